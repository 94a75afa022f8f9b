#include "engine/windows/Win32SecureInputSystem.h"

#include "engine/windows/Win32.h"

#include "engine/windows/SecureInputDetector.h"

namespace varlune {

namespace {

HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

std::optional<std::u16string> ReadName(int length, const wchar_t* buffer) {
    if (length <= 0) {
        return std::nullopt;
    }
    return std::u16string(reinterpret_cast<const char16_t*>(buffer),
                          static_cast<std::size_t>(length));
}

}  // namespace

WindowHandle Win32SecureInputSystem::ForegroundWindow() {
    return reinterpret_cast<WindowHandle>(::GetForegroundWindow());
}

std::uint32_t Win32SecureInputSystem::WindowThreadId(WindowHandle window) {
    return ::GetWindowThreadProcessId(ToHwnd(window), nullptr);
}

std::optional<WindowHandle> Win32SecureInputSystem::FocusedWindow(std::uint32_t threadId) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    if (!::GetGUIThreadInfo(threadId, &gui)) {
        return std::nullopt;
    }
    return reinterpret_cast<WindowHandle>(gui.hwndFocus);
}

std::uint32_t Win32SecureInputSystem::WindowStyle(WindowHandle window) {
    return static_cast<std::uint32_t>(::GetWindowLongW(ToHwnd(window), GWL_STYLE));
}

std::optional<std::u16string> Win32SecureInputSystem::ClassName(WindowHandle window) {
    wchar_t name[64] = {};
    return ReadName(::GetClassNameW(ToHwnd(window), name, 64), name);
}

std::optional<std::u16string> Win32SecureInputSystem::RealClassName(WindowHandle window) {
    wchar_t name[64] = {};
    std::optional<std::u16string> real =
        ReadName(static_cast<int>(::RealGetWindowClassW(ToHwnd(window), name, 64)), name);
    // Wine answers a superclass's own name; a class that runs the edit control's window
    // procedure is an edit all the same.
    static const WNDPROC editProcedure = [] {
        WNDCLASSEXW edit{};
        edit.cbSize = sizeof(edit);
        return ::GetClassInfoExW(nullptr, L"EDIT", &edit) ? edit.lpfnWndProc : nullptr;
    }();
    if (real && editProcedure != nullptr &&
        reinterpret_cast<WNDPROC>(::GetClassLongPtrW(ToHwnd(window), GCLP_WNDPROC)) ==
            editProcedure) {
        return u"Edit";
    }
    return real;
}

AutomationAnswer Win32SecureInputSystem::AskAutomation(WindowHandle window) {
    // Once creation showed that UI Automation is missing, the worker is not woken again: the
    // answer would be the same.
    if (SecureInputDetector::AutomationUnavailable()) {
        return AutomationAnswer::Unavailable;
    }
    if (!SecureInputDetector::Probe().Query(window)) {
        return AutomationAnswer::NotPassword;
    }
    return SecureInputDetector::AutomationUnavailable() ? AutomationAnswer::Unavailable
                                                        : AutomationAnswer::Password;
}

}  // namespace varlune
