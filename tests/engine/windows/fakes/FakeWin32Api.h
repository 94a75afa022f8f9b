#pragma once
// A scripted Windows for engine tests: each operation answers from its ScriptedCall (queue,
// responder, default) and records its arguments. WinEvent hooks keep their callbacks so that
// a test can fire events at them.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/windows/IWin32Api.h"
#include "tests/engine/windows/fakes/ScriptedCall.h"

namespace varlune::testing {

struct ToUnicodeAnswer {
    int result = 0;
    std::u16string text;  // copied into the caller's buffer, cut to its size
};

struct ForegroundInfoAnswer {
    bool ok = false;
    ForegroundInfo info;  // given back also on false, as Windows may have filled part of it
};

struct ModuleNamesAnswer {
    bool ok = false;
    std::vector<std::u16string> names;
};

using KeyStateArray = std::array<std::uint8_t, 256>;

class FakeWin32Api : public IWin32Api {
  public:
    FakeWin32Api();

    // Defaults: key states 0, ToUnicode 0, VkKeyScanEx -1, MapVirtualKeyEx 0, SendInput
    // accepts everything, no foreground window, every query fails, not a password field,
    // WinEvent hooks get handles 1, 2, 3...
    ScriptedCall<std::int16_t(int)> getKeyState;
    ScriptedCall<std::int16_t(int)> getAsyncKeyState;
    // Arguments: virtual key, scan code, key state, buffer size, flags.
    ScriptedCall<ToUnicodeAnswer(std::uint32_t, std::uint32_t, KeyStateArray, std::size_t,
                                 std::uint32_t)>
        toUnicode;
    // Arguments: as toUnicode, then the layout.
    ScriptedCall<ToUnicodeAnswer(std::uint32_t, std::uint32_t, KeyStateArray, std::size_t,
                                 std::uint32_t, KeyboardLayoutHandle)>
        toUnicodeEx;
    ScriptedCall<std::int16_t(char16_t, KeyboardLayoutHandle)> vkKeyScanEx{-1};
    ScriptedCall<std::uint32_t(std::uint32_t, std::uint32_t, KeyboardLayoutHandle)> mapVirtualKeyEx;
    ScriptedCall<std::uint32_t(std::vector<InputRecord>)> sendInput;
    ScriptedCall<WindowHandle()> getForegroundWindow;
    // The test process's own id defaults to 4242, an id no scripted foreground uses by chance.
    ScriptedCall<std::uint32_t()> currentProcessId{4242};
    ScriptedCall<std::uint32_t(WindowHandle)> getWindowThreadId;
    ScriptedCall<std::uint32_t(WindowHandle)> getWindowProcessId;
    ScriptedCall<KeyboardLayoutHandle(std::uint32_t)> getKeyboardLayout;
    ScriptedCall<ForegroundInfoAnswer(WindowHandle)> tryGetForegroundInfo;
    ScriptedCall<std::optional<std::int64_t>(std::uint32_t)> tryGetProcessStartTime;
    ScriptedCall<bool(WindowHandle)> isSecureInputFocused;
    ScriptedCall<ModuleNamesAnswer(std::uint32_t)> tryGetModuleNames;
    // Arguments: first event, last event, module, process id, thread id, flags.
    ScriptedCall<WinEventHookHandle(std::uint32_t, std::uint32_t, ModuleHandle, std::uint32_t,
                                    std::uint32_t, std::uint32_t)>
        setWinEventHook;
    ScriptedCall<bool(WinEventHookHandle)> unhookWinEvent{true};
    ScriptedCall<std::optional<ScreenPoint>()> getCursorPos;
    // Answers as a Western system (Windows-1252) unless scripted otherwise.
    ScriptedCall<std::optional<std::uint8_t>(char16_t)> toAnsiCodePageByte;

    // The error LastError takes when SendInput accepts nothing of a non-empty batch.
    int refusalError = 5;
    // Runs inside SendInput, before it returns, with the records Windows accepted: where
    // FakeInputLoop hands them back to the keyboard hooks. None by default.
    std::function<void(std::span<const InputRecord>)> acceptedInputSink;

    // Every record of every SendInput call, in order.
    std::vector<InputRecord> SentRecords() const;

    // Hooks set and not yet unhooked, with their callbacks.
    std::size_t ActiveWinEventHooks() const { return winEventCallbacks_.size(); }
    bool IsWinEventHookActive(WinEventHookHandle hook) const {
        return winEventCallbacks_.count(hook) != 0;
    }
    // Calls the callback of one active hook; false when there is none.
    bool FireWinEvent(WinEventHookHandle hook, std::uint32_t event, WindowHandle window,
                      std::int32_t objectId = 0, std::int32_t childId = 0,
                      std::uint32_t threadId = 0, std::uint32_t eventTimeMs = 0);
    // Calls every active hook whose event range holds the event; the number called.
    int FireWinEventToAll(std::uint32_t event, WindowHandle window, std::uint32_t eventTimeMs = 0);

    std::int16_t GetKeyState(int virtualKey) override;
    std::int16_t GetAsyncKeyState(int virtualKey) override;
    int ToUnicode(std::uint32_t virtualKey, std::uint32_t scanCode,
                  std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                  std::uint32_t flags) override;
    int ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                    std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                    std::uint32_t flags, KeyboardLayoutHandle layout) override;
    std::int16_t VkKeyScanEx(char16_t unit, KeyboardLayoutHandle layout) override;
    std::uint32_t MapVirtualKeyEx(std::uint32_t code, std::uint32_t mapType,
                                  KeyboardLayoutHandle layout) override;
    std::uint32_t SendInput(std::span<const InputRecord> records) override;
    int LastError() const override { return lastError_; }
    WindowHandle GetForegroundWindow() override;
    std::uint32_t CurrentProcessId() override { return currentProcessId(); }
    std::uint32_t GetWindowThreadId(WindowHandle window) override;
    std::uint32_t GetWindowProcessId(WindowHandle window) override;
    KeyboardLayoutHandle GetKeyboardLayout(std::uint32_t threadId) override;
    bool TryGetForegroundInfo(WindowHandle window, ForegroundInfo& info) override;
    bool TryGetProcessStartTime(std::uint32_t processId, std::int64_t& startTime) override;
    bool IsSecureInputFocused(WindowHandle window) override;
    bool TryGetModuleNames(std::uint32_t processId, std::vector<std::u16string>& names) override;
    WinEventHookHandle SetWinEventHook(std::uint32_t eventMin, std::uint32_t eventMax,
                                       ModuleHandle module, WinEventCallback callback,
                                       std::uint32_t processId, std::uint32_t threadId,
                                       std::uint32_t flags) override;
    bool UnhookWinEvent(WinEventHookHandle hook) override;
    bool GetCursorPos(ScreenPoint& point) override;
    std::optional<std::uint8_t> ToAnsiCodePageByte(char16_t unit) override;

    // The byte of Windows-1252 for the unit, or none.
    static std::optional<std::uint8_t> Windows1252Byte(char16_t unit);

  private:
    struct ActiveHook {
        std::uint32_t eventMin;
        std::uint32_t eventMax;
        WinEventCallback callback;
    };
    int lastError_ = 0;
    WinEventHookHandle nextHook_ = 1;
    std::map<WinEventHookHandle, ActiveHook> winEventCallbacks_;
};

}  // namespace varlune::testing
