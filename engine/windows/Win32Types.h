#pragma once
// The plain values the engine exchanges with Windows, so that engine code and its tests
// compile without <windows.h>. Handles are pointer-sized integers; 0 is "none".
#include <cstdint>
#include <optional>
#include <string>

namespace varlune {

using WindowHandle = std::uintptr_t;
using KeyboardLayoutHandle = std::uintptr_t;
using ModuleHandle = std::uintptr_t;
using WinEventHookHandle = std::uintptr_t;

// One keyboard INPUT record (type INPUT_KEYBOARD); the engine sends no other kind.
struct InputRecord {
    std::uint16_t VirtualKey = 0;
    std::uint16_t ScanCode = 0;
    std::uint32_t Flags = 0;
    std::uint32_t Time = 0;
    std::uintptr_t ExtraInfo = 0;

    friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

// KEYEVENTF_* flags of an InputRecord.
inline constexpr std::uint32_t KeyEventExtendedKey = 0x1;
inline constexpr std::uint32_t KeyEventKeyUp = 0x2;
inline constexpr std::uint32_t KeyEventUnicode = 0x4;
inline constexpr std::uint32_t KeyEventScanCode = 0x8;

struct ScreenPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// What IWin32Api::TryGetForegroundInfo reads about the owner of a window.
struct ForegroundInfo {
    std::optional<std::u16string> ProcessName;  // image file name, such as notepad.exe
    std::optional<std::u16string> FullPath;     // full image path
    KeyboardLayoutHandle Hkl = 0;
    std::uint32_t ProcessId = 0;

    friend bool operator==(const ForegroundInfo&, const ForegroundInfo&) = default;
};

}  // namespace varlune
