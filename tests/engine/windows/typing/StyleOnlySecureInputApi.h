/*
 * Wraps a RealWin32Api and forwards each operation it overrides to that object, so the engine
 * under test talks to the real system. The exception is IsSecureInputFocused: while styleOnly is
 * set, it skips the real check. Instead it looks up the focused control of the window's thread and
 * answers from that control's ES_PASSWORD style bit. A test can flip styleOnly at any time, and
 * the next password-field question follows the new setting.
 */
#pragma once
// The real Win32 layer, except that, once switched, the password-field question is answered
// from the focused control's ES_PASSWORD style alone. Wine has no UI Automation client, so the
// full test always answers "password field" (fail-closed), and lockable layers stay off there.
#include "engine/windows/RealWin32Api.h"
#include "engine/windows/Win32.h"

namespace varlune::testing {

class StyleOnlySecureInputApi final : public IWin32Api {
  public:
    // False by default, which gives the real layer's answer; true switches to the style-only
    // answer.
    bool styleOnly = false;

    std::int16_t GetKeyState(int vk) override { return real_.GetKeyState(vk); }
    std::int16_t GetAsyncKeyState(int vk) override { return real_.GetAsyncKeyState(vk); }
    int ToUnicode(std::uint32_t vk, std::uint32_t scan, std::span<const std::uint8_t, 256> state,
                  std::span<char16_t> buffer, std::uint32_t flags) override {
        return real_.ToUnicode(vk, scan, state, buffer, flags);
    }
    int ToUnicodeEx(std::uint32_t vk, std::uint32_t scan, std::span<const std::uint8_t, 256> state,
                    std::span<char16_t> buffer, std::uint32_t flags,
                    KeyboardLayoutHandle layout) override {
        return real_.ToUnicodeEx(vk, scan, state, buffer, flags, layout);
    }
    std::int16_t VkKeyScanEx(char16_t unit, KeyboardLayoutHandle layout) override {
        return real_.VkKeyScanEx(unit, layout);
    }
    std::uint32_t MapVirtualKeyEx(std::uint32_t code, std::uint32_t mapType,
                                  KeyboardLayoutHandle layout) override {
        return real_.MapVirtualKeyEx(code, mapType, layout);
    }
    std::uint32_t SendInput(std::span<const InputRecord> records) override {
        return real_.SendInput(records);
    }
    int LastError() const override { return real_.LastError(); }
    WindowHandle GetForegroundWindow() override { return real_.GetForegroundWindow(); }
    std::uint32_t CurrentProcessId() override { return real_.CurrentProcessId(); }
    std::uint32_t GetWindowThreadId(WindowHandle window) override {
        return real_.GetWindowThreadId(window);
    }
    KeyboardLayoutHandle GetKeyboardLayout(std::uint32_t threadId) override {
        return real_.GetKeyboardLayout(threadId);
    }
    bool TryGetForegroundInfo(WindowHandle window, ForegroundInfo& info) override {
        return real_.TryGetForegroundInfo(window, info);
    }
    bool TryGetProcessStartTime(std::uint32_t processId, std::int64_t& startTime) override {
        return real_.TryGetProcessStartTime(processId, startTime);
    }
    bool IsSecureInputFocused(WindowHandle window) override {
        if (!styleOnly) {
            return real_.IsSecureInputFocused(window);
        }
        // cbSize must be set before GetGUIThreadInfo is called; without it the call fails and the
        // fail-closed branch below answers true.
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        const DWORD thread = ::GetWindowThreadProcessId(reinterpret_cast<HWND>(window), nullptr);
        // Each failure answers true. A window with no thread, a thread whose GUI state cannot be
        // read, and a thread with nothing focused all count as a password field.
        if (thread == 0 || !::GetGUIThreadInfo(thread, &info) || info.hwndFocus == nullptr) {
            return true;
        }
        // Only the style bit decides. An edit created with ES_PASSWORD gives true and a plain edit
        // gives false, in whatever process it lives.
        return (::GetWindowLongW(info.hwndFocus, GWL_STYLE) & ES_PASSWORD) != 0;
    }
    bool TryGetModuleNames(std::uint32_t processId, std::vector<std::u16string>& names) override {
        return real_.TryGetModuleNames(processId, names);
    }
    WinEventHookHandle SetWinEventHook(std::uint32_t eventMin, std::uint32_t eventMax,
                                       ModuleHandle module, WinEventCallback callback,
                                       std::uint32_t processId, std::uint32_t threadId,
                                       std::uint32_t flags) override {
        // The callback is moved on, so this wrapper keeps no copy of it.
        return real_.SetWinEventHook(eventMin, eventMax, module, std::move(callback), processId,
                                     threadId, flags);
    }
    bool UnhookWinEvent(WinEventHookHandle hook) override { return real_.UnhookWinEvent(hook); }
    bool GetCursorPos(ScreenPoint& point) override { return real_.GetCursorPos(point); }
    std::optional<std::uint8_t> ToAnsiCodePageByte(char16_t unit) override {
        return real_.ToAnsiCodePageByte(unit);
    }

  private:
    // The single real layer behind every forwarded call. Because LastError also comes from it, the
    // error of a forwarded SendInput stays readable.
    RealWin32Api real_;
};

}  // namespace varlune::testing
