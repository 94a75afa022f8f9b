#pragma once
// The physical keys the keyboard drawings share: the scan code of each W3C key code.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varlune::keyboard {

struct KeyboardModel {
    struct KeyCodeScanCode {
        std::u16string_view KeyCode;
        std::uint32_t ScanCode = 0;
    };

    // Caps Lock is not in the table: the drawings name it apart.
    static constexpr std::uint32_t kCapsLockScanCode = 0x3A;

    // The 48 character keys in keyboard order, then "Space".
    static std::span<const KeyCodeScanCode> ScanCodeByKeyCode();
    // The scan code of a key code (ordinal), none for a code outside the table.
    static std::optional<std::uint32_t> ScanCodeOf(std::u16string_view keyCode);
    // The reverse, for the character keys only (Space excluded); none for another scan code.
    static std::optional<std::u16string_view> KeyCodeOf(std::uint32_t scanCode);
};

}  // namespace varlune::keyboard
