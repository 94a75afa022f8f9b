/*
 * Wraps the Win32 calls whose last error matters in KeepingLastError, so each returns its value
 * with the error read straight after it. The DPI and DWM functions are reached through late-bound
 * lookups, so a system without one fails only that call, which then returns a fixed fallback
 * value. It also sets the dark title bar and reads a window's full text as UTF-16.
 */
#include "app/ui/Win32.h"

#include <wtsapi32.h>

#include <vector>

namespace varlune::ui::win32 {

WithLastError<ATOM> RegisterClassExW(const WNDCLASSEXW& windowClass) {
    return KeepingLastError([&] { return ::RegisterClassExW(&windowClass); });
}

WithLastError<ULONG_PTR> SetClassLongPtrW(HWND window, int index, LONG_PTR value) {
    return KeepingLastError([&] { return ::SetClassLongPtrW(window, index, value); });
}

WithLastError<int> SetScrollInfo(HWND window, int bar, const SCROLLINFO& info, bool redraw) {
    return KeepingLastError([&] { return ::SetScrollInfo(window, bar, &info, redraw ? 1 : 0); });
}

WithLastError<bool> GetScrollInfo(HWND window, int bar, SCROLLINFO& info) {
    // The BOOL becomes a bool; when it is false, the caller reads lastError.
    return KeepingLastError([&] { return ::GetScrollInfo(window, bar, &info) != 0; });
}

WithLastError<bool> ShowScrollBar(HWND window, int bar, bool show) {
    return KeepingLastError([&] { return ::ShowScrollBar(window, bar, show ? 1 : 0) != 0; });
}

WithLastError<UINT_PTR> SetTimer(HWND window, UINT_PTR id, UINT periodMs) {
    // A null timer procedure makes the system post WM_TIMER to the window's queue.
    return KeepingLastError([&] { return ::SetTimer(window, id, periodMs, nullptr); });
}

WithLastError<bool> WTSRegisterSessionNotification(HWND window, DWORD flags) {
    return KeepingLastError([&] { return ::WTSRegisterSessionNotification(window, flags) != 0; });
}

namespace {

// Each lookup names the DLL and the export, resolved at first call rather than at load.
LateBoundFunction setProcessDpiAwarenessContext{L"user32.dll", "SetProcessDpiAwarenessContext"};
LateBoundFunction getDpiForWindow{L"user32.dll", "GetDpiForWindow"};
LateBoundFunction dwmSetWindowAttribute{L"dwmapi.dll", "DwmSetWindowAttribute"};

}  // namespace

bool SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
    // FALSE is the fallback when the export is missing, so the caller sees an ordinary failure.
    return CallLateBound<BOOL WINAPI(DPI_AWARENESS_CONTEXT)>(setProcessDpiAwarenessContext, FALSE,
                                                             context) != 0;
}

UINT GetDpiForWindow(HWND window) {
    return CallLateBound<UINT WINAPI(HWND)>(getDpiForWindow, 0u, window);
}

HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) {
    // A missing export is reported as HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), which is a failure
    // HRESULT.
    return CallLateBound<HRESULT WINAPI(HWND, DWORD, LPCVOID, DWORD)>(
        dwmSetWindowAttribute, HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), window, attribute, value,
        size);
}

void UseImmersiveDarkMode(HWND window, bool dark) {
    if (window == nullptr) {
        return;
    }
    const BOOL value = dark ? TRUE : FALSE;
    // The HRESULT is ignored, so a failed call leaves the title bar as it was.
    DwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &value, sizeof(value));
}

std::u16string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    // Zero means either an empty text or a failure; both give an empty string.
    if (length <= 0) {
        return {};
    }
    // The extra unit holds the NUL that GetWindowTextW writes; copied excludes it, so a text that
    // shrank since the length call yields only the units actually copied.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = ::GetWindowTextW(window, buffer.data(), length + 1);
    return FromWide(
        std::wstring_view(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0));
}

}  // namespace varlune::ui::win32
