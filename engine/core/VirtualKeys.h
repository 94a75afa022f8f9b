#pragma once
// The Windows virtual-key codes and scan codes the program reads and sends, under their Windows
// names (without the VK_ macros, which platform-free code cannot include). The one table of
// them: the engine, the windows and the tests all name keys from here.
#include <cstdint>

namespace varlune::virtual_keys {

inline constexpr std::uint32_t kVkBack = 0x08;
inline constexpr std::uint32_t kVkTab = 0x09;
inline constexpr std::uint32_t kVkReturn = 0x0D;
inline constexpr std::uint32_t kVkShift = 0x10;
inline constexpr std::uint32_t kVkControl = 0x11;
inline constexpr std::uint32_t kVkMenu = 0x12;  // Alt
inline constexpr std::uint32_t kVkCapital = 0x14;
inline constexpr std::uint32_t kVkEscape = 0x1B;
inline constexpr std::uint32_t kVkSpace = 0x20;
inline constexpr std::uint32_t kVkPrior = 0x21;
inline constexpr std::uint32_t kVkNext = 0x22;
inline constexpr std::uint32_t kVkEnd = 0x23;
inline constexpr std::uint32_t kVkHome = 0x24;
inline constexpr std::uint32_t kVkLeft = 0x25;
inline constexpr std::uint32_t kVkUp = 0x26;
inline constexpr std::uint32_t kVkRight = 0x27;
inline constexpr std::uint32_t kVkDown = 0x28;
inline constexpr std::uint32_t kVkInsert = 0x2D;
inline constexpr std::uint32_t kVkDelete = 0x2E;
// Digit and letter keys are their ASCII codes (letters upper case).
inline constexpr std::uint32_t kVk0 = '0';
inline constexpr std::uint32_t kVk2 = '2';
inline constexpr std::uint32_t kVk9 = '9';
inline constexpr std::uint32_t kVkA = 'A';
inline constexpr std::uint32_t kVkC = 'C';
inline constexpr std::uint32_t kVkQ = 'Q';
inline constexpr std::uint32_t kVkV = 'V';
inline constexpr std::uint32_t kVkW = 'W';
inline constexpr std::uint32_t kVkX = 'X';
inline constexpr std::uint32_t kVkY = 'Y';
inline constexpr std::uint32_t kVkZ = 'Z';
inline constexpr std::uint32_t kVkLWin = 0x5B;
inline constexpr std::uint32_t kVkRWin = 0x5C;
inline constexpr std::uint32_t kVkNumpad0 = 0x60;  // Numpad1 ... Numpad9 follow
inline constexpr std::uint32_t kVkF1 = 0x70;       // F2 ... F11 follow
inline constexpr std::uint32_t kVkF4 = 0x73;
inline constexpr std::uint32_t kVkF12 = 0x7B;
inline constexpr std::uint32_t kVkNumLock = 0x90;
inline constexpr std::uint32_t kVkLShift = 0xA0;
inline constexpr std::uint32_t kVkRShift = 0xA1;
inline constexpr std::uint32_t kVkLControl = 0xA2;
inline constexpr std::uint32_t kVkRControl = 0xA3;
inline constexpr std::uint32_t kVkLMenu = 0xA4;
inline constexpr std::uint32_t kVkRMenu = 0xA5;
inline constexpr std::uint32_t kVkOemPlus = 0xBB;
inline constexpr std::uint32_t kVkOem4 = 0xDB;
inline constexpr std::uint32_t kVkOem6 = 0xDD;
// Unicode input sent by SendInput arrives under this key.
inline constexpr std::uint32_t kVkPacket = 0xE7;
// Unassigned: no keyboard sends it, so the engine may press it to mask an Alt tap.
inline constexpr std::uint32_t kVkUnassignedE8 = 0xE8;
inline constexpr std::uint32_t kVkOemClear = 0xFE;

// Scan codes (set 1). Right Ctrl and Right Alt share the left keys' codes with the extended flag.
inline constexpr std::uint32_t kScanEscape = 0x01;
inline constexpr std::uint32_t kScanBack = 0x0E;
inline constexpr std::uint32_t kScanControl = 0x1D;
inline constexpr std::uint32_t kScanLShift = 0x2A;
inline constexpr std::uint32_t kScanRShift = 0x36;
inline constexpr std::uint32_t kScanMenu = 0x38;
inline constexpr std::uint32_t kScanSpace = 0x39;
inline constexpr std::uint32_t kScanCapital = 0x3A;
inline constexpr std::uint32_t kScanF1 = 0x3B;
inline constexpr std::uint32_t kScanF4 = 0x3E;
inline constexpr std::uint32_t kScanNumpad7 = 0x47;
inline constexpr std::uint32_t kScanNumpad8 = 0x48;
inline constexpr std::uint32_t kScanNumpad9 = 0x49;
inline constexpr std::uint32_t kScanNumpad4 = 0x4B;
inline constexpr std::uint32_t kScanLeft = 0x4B;  // extended
inline constexpr std::uint32_t kScanNumpad5 = 0x4C;
inline constexpr std::uint32_t kScanNumpad6 = 0x4D;
inline constexpr std::uint32_t kScanNumpad1 = 0x4F;
inline constexpr std::uint32_t kScanNumpad2 = 0x50;
inline constexpr std::uint32_t kScanNumpad3 = 0x51;
inline constexpr std::uint32_t kScanNumpad0 = 0x52;
inline constexpr std::uint32_t kScanLWin = 0x5B;  // extended

// Shift, Ctrl and Alt with and without side, and the two Windows keys.
constexpr bool IsModifierKey(std::uint32_t virtualKey) {
    return (virtualKey >= kVkShift && virtualKey <= kVkMenu) || virtualKey == kVkLWin ||
           virtualKey == kVkRWin || (virtualKey >= kVkLShift && virtualKey <= kVkRMenu);
}

}  // namespace varlune::virtual_keys
