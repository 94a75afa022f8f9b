/*
 * Holds one fixed table that pairs W3C key codes with scan codes, and answers lookups both ways
 * over it. Both lookups walk the table from the start and stop at the first match. No scan code
 * appears twice, so the first match is the only one. Returned key codes view string literals, so
 * they stay valid for the whole program.
 */
#include "app/keyboard/KeyboardModel.h"

#include <algorithm>
#include <array>

namespace varlune::keyboard {

namespace {

using Entry = KeyboardModel::KeyCodeScanCode;

// Entries follow the keyboard rows, with IntlBackslash before KeyZ on the bottom row and Space
// last. ScanCodeByKeyCode hands this order out unchanged.
constexpr std::array kScanCodes{
    Entry{u"Backquote", 0x29},    Entry{u"Digit1", 0x02},        Entry{u"Digit2", 0x03},
    Entry{u"Digit3", 0x04},       Entry{u"Digit4", 0x05},        Entry{u"Digit5", 0x06},
    Entry{u"Digit6", 0x07},       Entry{u"Digit7", 0x08},        Entry{u"Digit8", 0x09},
    Entry{u"Digit9", 0x0A},       Entry{u"Digit0", 0x0B},        Entry{u"Minus", 0x0C},
    Entry{u"Equal", 0x0D},        Entry{u"KeyQ", 0x10},          Entry{u"KeyW", 0x11},
    Entry{u"KeyE", 0x12},         Entry{u"KeyR", 0x13},          Entry{u"KeyT", 0x14},
    Entry{u"KeyY", 0x15},         Entry{u"KeyU", 0x16},          Entry{u"KeyI", 0x17},
    Entry{u"KeyO", 0x18},         Entry{u"KeyP", 0x19},          Entry{u"BracketLeft", 0x1A},
    Entry{u"BracketRight", 0x1B}, Entry{u"KeyA", 0x1E},          Entry{u"KeyS", 0x1F},
    Entry{u"KeyD", 0x20},         Entry{u"KeyF", 0x21},          Entry{u"KeyG", 0x22},
    Entry{u"KeyH", 0x23},         Entry{u"KeyJ", 0x24},          Entry{u"KeyK", 0x25},
    Entry{u"KeyL", 0x26},         Entry{u"Semicolon", 0x27},     Entry{u"Quote", 0x28},
    Entry{u"Backslash", 0x2B},    Entry{u"IntlBackslash", 0x56}, Entry{u"KeyZ", 0x2C},
    Entry{u"KeyX", 0x2D},         Entry{u"KeyC", 0x2E},          Entry{u"KeyV", 0x2F},
    Entry{u"KeyB", 0x30},         Entry{u"KeyN", 0x31},          Entry{u"KeyM", 0x32},
    Entry{u"Comma", 0x33},        Entry{u"Period", 0x34},        Entry{u"Slash", 0x35},
    Entry{u"Space", 0x39},
};
// Guards the count the header promises: 48 character keys plus Space.
static_assert(kScanCodes.size() == 49);

}  // namespace

std::span<const KeyboardModel::KeyCodeScanCode> KeyboardModel::ScanCodeByKeyCode() {
    return kScanCodes;
}

std::optional<std::uint32_t> KeyboardModel::ScanCodeOf(std::u16string_view keyCode) {
    // The comparison is exact and case-sensitive: "keyq" finds nothing, while "KeyQ" gives 0x10.
    const auto* found = std::find_if(kScanCodes.begin(), kScanCodes.end(),
                                     [&](const Entry& e) { return e.KeyCode == keyCode; });
    if (found == kScanCodes.end()) {
        return std::nullopt;
    }
    return found->ScanCode;
}

std::optional<std::u16string_view> KeyboardModel::KeyCodeOf(std::uint32_t scanCode) {
    const auto* found = std::find_if(kScanCodes.begin(), kScanCodes.end(), [&](const Entry& e) {
        // Space is skipped, so KeyCodeOf(0x39) gives none although ScanCodeOf("Space") gives 0x39.
        return e.ScanCode == scanCode && e.KeyCode != u"Space";
    });
    if (found == kScanCodes.end()) {
        return std::nullopt;
    }
    return found->KeyCode;
}

}  // namespace varlune::keyboard
