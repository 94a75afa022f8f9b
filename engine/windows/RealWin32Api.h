/*
 * Implements IWin32Api with a single piece of state: the error code of the last SendInput that
 * sent nothing. Every other member calls Win32 afresh each time, caching nothing. Default returns
 * one process-wide instance, so all code sharing it also shares that error value. The Try methods
 * reset their outputs before doing any work and return false on failure.
 */
#pragma once
// IWin32Api over the real Win32 calls (Windows build only).
#include "engine/windows/IWin32Api.h"

namespace varlune {

class RealWin32Api final : public IWin32Api {
  public:
    // The shared instance, for callers that have none of their own.
    static RealWin32Api& Default();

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
    // Reports only SendInput failures; it is 0 until the first one, and each later value stays
    // until the next total failure.
    int LastError() const override { return lastError_; }
    WindowHandle GetForegroundWindow() override;
    std::uint32_t CurrentProcessId() override;
    std::uint32_t GetWindowThreadId(WindowHandle window) override;
    std::uint32_t GetWindowProcessId(WindowHandle window) override;
    KeyboardLayoutHandle GetKeyboardLayout(std::uint32_t threadId) override;
    bool TryGetForegroundInfo(WindowHandle window, ForegroundInfo& info) override;
    bool TryGetProcessStartTime(std::uint32_t processId, std::int64_t& startTime) override;
    // Re-queries the focused window on every call.
    bool IsSecureInputFocused(WindowHandle window) override;
    bool TryGetModuleNames(std::uint32_t processId, std::vector<std::u16string>& names) override;
    WinEventHookHandle SetWinEventHook(std::uint32_t eventMin, std::uint32_t eventMax,
                                       ModuleHandle module, WinEventCallback callback,
                                       std::uint32_t processId, std::uint32_t threadId,
                                       std::uint32_t flags) override;
    bool UnhookWinEvent(WinEventHookHandle hook) override;
    bool GetCursorPos(ScreenPoint& point) override;
    std::optional<std::uint8_t> ToAnsiCodePageByte(char16_t unit) override;

  private:
    // Written only by SendInput when Windows sent nothing; it is never cleared.
    int lastError_ = 0;
};

}  // namespace varlune
