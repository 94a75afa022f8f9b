#pragma once
// The engine's only way to Windows: the key mapper, the foreground monitor and input recovery
// receive an IWin32Api, so that tests can run them against a scripted Windows.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/windows/Win32Types.h"

namespace varlune {

// A WinEvent notification: hook, event, window, object id, child id, thread id, event time (ms).
using WinEventCallback = std::function<void(
    WinEventHookHandle hook, std::uint32_t event, WindowHandle window, std::int32_t objectId,
    std::int32_t childId, std::uint32_t threadId, std::uint32_t eventTimeMs)>;

class IWin32Api {
  public:
    virtual ~IWin32Api() = default;

    virtual std::int16_t GetKeyState(int virtualKey) = 0;
    virtual std::int16_t GetAsyncKeyState(int virtualKey) = 0;
    // keyState is the 256-byte key-state array; buffer receives the characters.
    virtual int ToUnicode(std::uint32_t virtualKey, std::uint32_t scanCode,
                          std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                          std::uint32_t flags) = 0;
    virtual int ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                            std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                            std::uint32_t flags, KeyboardLayoutHandle layout) = 0;
    // Low byte virtual key, high byte shift state (Shift 1, Ctrl 2, Alt 4); -1 when none.
    virtual std::int16_t VkKeyScanEx(char16_t unit, KeyboardLayoutHandle layout) = 0;
    virtual std::uint32_t MapVirtualKeyEx(std::uint32_t code, std::uint32_t mapType,
                                          KeyboardLayoutHandle layout) = 0;
    // The number of records Windows accepted (0 for an empty array).
    virtual std::uint32_t SendInput(std::span<const InputRecord> records) = 0;
    // The Win32 error of the last SendInput that sent nothing; 0 until one failed; never cleared.
    virtual int LastError() const = 0;

    virtual WindowHandle GetForegroundWindow() = 0;
    // kernel32 GetCurrentProcessId: the foreground monitor tells the program's own windows apart.
    virtual std::uint32_t CurrentProcessId() = 0;
    // 0 for a null window; the process id is dropped.
    virtual std::uint32_t GetWindowThreadId(WindowHandle window) = 0;
    // The id of the window's process, without opening it; 0 for a null or vanished window.
    virtual std::uint32_t GetWindowProcessId(WindowHandle window) = 0;
    virtual KeyboardLayoutHandle GetKeyboardLayout(std::uint32_t threadId) = 0;
    // info is cleared first; on false the layout and process id may still have been read.
    virtual bool TryGetForegroundInfo(WindowHandle window, ForegroundInfo& info) = 0;
    // The process creation time as one 64-bit FILETIME value; 0 on failure.
    virtual bool TryGetProcessStartTime(std::uint32_t processId, std::int64_t& startTime) = 0;
    // True when the window's focused control takes a password, and whenever it cannot tell.
    virtual bool IsSecureInputFocused(WindowHandle window) = 0;
    // The file names (last path component) of the process's modules, in module order.
    virtual bool TryGetModuleNames(std::uint32_t processId, std::vector<std::u16string>& names) = 0;

    // The callback is kept until UnhookWinEvent; 0 when the hook could not be set.
    virtual WinEventHookHandle SetWinEventHook(std::uint32_t eventMin, std::uint32_t eventMax,
                                               ModuleHandle module, WinEventCallback callback,
                                               std::uint32_t processId, std::uint32_t threadId,
                                               std::uint32_t flags) = 0;
    virtual bool UnhookWinEvent(WinEventHookHandle hook) = 0;
    virtual bool GetCursorPos(ScreenPoint& point) = 0;
    // The unit's one byte in the system's ANSI code page (GetACP), exact, without best-fit
    // replacement; none when that code page cannot hold it in a single byte. Game-mode Alt
    // codes are built from it.
    virtual std::optional<std::uint8_t> ToAnsiCodePageByte(char16_t unit) = 0;
};

}  // namespace varlune
