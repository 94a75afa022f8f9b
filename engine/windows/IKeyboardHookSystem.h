#pragma once
// The few Windows calls behind the low-level keyboard hook (SetWindowsHookEx, UnhookWindowsHookEx,
// PeekMessage, GetTickCount64), so that the hook's logic runs and is tested without Windows.
#include <cstdint>
#include <functional>

namespace varlune {

using KeyboardHookHandle = std::uintptr_t;

// One hook call's KBDLLHOOKSTRUCT.
struct LowLevelKeyEvent {
    std::uint32_t VirtualKey = 0;
    std::uint32_t ScanCode = 0;
    std::uint32_t Flags = 0;  // LLKHF_*: bit 0 extended, 0x10 injected
    std::uint32_t Time = 0;   // event time, ms
    std::uintptr_t ExtraInfo = 0;

    friend bool operator==(const LowLevelKeyEvent&, const LowLevelKeyEvent&) = default;
};

inline constexpr std::uint32_t LowLevelExtended = 0x01;
inline constexpr std::uint32_t LowLevelInjected = 0x10;

inline constexpr std::uint64_t WindowMessageKeyDown = 0x100;
inline constexpr std::uint64_t WindowMessageKeyUp = 0x101;
inline constexpr std::uint64_t WindowMessageSysKeyDown = 0x104;
inline constexpr std::uint64_t WindowMessageSysKeyUp = 0x105;

// What a hook call runs: hook code, message (the call's wParam) and the event, which is all
// zero when the code is negative. Answers true to swallow the event, false to hand it on.
using KeyboardHookEntry =
    std::function<bool(int code, std::uint64_t message, const LowLevelKeyEvent& event)>;

class IKeyboardHookSystem {
  public:
    virtual ~IKeyboardHookSystem() = default;

    // A WH_KEYBOARD_LL hook for every thread of the desktop, whose calls run entry on the
    // installing thread; 0 when Windows refuses.
    virtual KeyboardHookHandle SetHook(const KeyboardHookEntry& entry) = 0;
    virtual bool Unhook(KeyboardHookHandle hook) = 0;
    // Lets hook calls already queued for this thread run (PeekMessage without removing).
    virtual void DeliverPendingHookCalls() = 0;
    // GetTickCount64.
    virtual std::uint64_t TickCount64() = 0;
};

}  // namespace varlune
