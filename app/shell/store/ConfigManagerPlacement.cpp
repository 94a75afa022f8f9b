// Shortcut keys and window placements.
#include <limits>

#include "app/shell/store/ConfigManager.h"
#include "engine/core/UnicodeCharacters.h"
#include "engine/core/VirtualKeys.h"
#include "engine/windows/ShortcutModifiers.h"

namespace varlune::shell {

using namespace virtual_keys;

namespace {

// One bounds number: format characters and white space dropped, U+2212 read as "-", an
// optional sign and decimal digits within the 32-bit range.
std::optional<std::int32_t> ParseBoundsNumber(std::u16string_view part) {
    std::u16string cleaned;
    // Surrogate pairs are combined so that a supplementary-plane character is judged as one code
    // point, while kept characters are copied in their original units.
    for (std::size_t i = 0; i < part.size(); ++i) {
        char32_t c = part[i];
        std::size_t units = 1;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < part.size() && part[i + 1] >= 0xDC00 &&
            part[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (part[i + 1] - 0xDC00);
            units = 2;
        }
        if (!IsFormatCharacter(c) && !IsWhiteSpace(c)) {
            cleaned.append(part.substr(i, units));
        }
        // Together with the loop's own increment, this skips the low surrogate of a pair.
        i += units - 1;
    }
    std::size_t pos = 0;
    bool negative = false;
    // At most one leading sign is read; '-' and U+2212 mean negative.
    if (pos < cleaned.size() &&
        (cleaned[pos] == u'+' || cleaned[pos] == u'-' || cleaned[pos] == u'\u2212')) {
        negative = cleaned[pos] != u'+';
        ++pos;
    }
    // Empty text, or a sign on its own, is no number.
    if (pos == cleaned.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; pos < cleaned.size(); ++pos) {
        if (cleaned[pos] < u'0' || cleaned[pos] > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (cleaned[pos] - u'0');
        // Accumulation stops once the magnitude passes 2147483648, the largest one a negative
        // value may reach, so long digit strings cannot overflow 64 bits. "2147483648" gets past
        // this check and is rejected below unless it carries a minus sign.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

std::u16string Decimal(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// ---- Shortcuts ----

bool ConfigManager::IsValidShortcut(int modifiers, int virtualKey) {
    if (!ShortcutModifiers::IsValid(modifiers)) {
        return false;
    }
    // A negative input becomes a very large unsigned value and falls outside every range below.
    const auto key = static_cast<std::uint32_t>(virtualKey);  // a negative number is no key
    // Function keys F1 to F12 and the digit keys are valid with any valid modifiers.
    if ((key >= kVkF1 && key <= kVkF12) || (key >= kVk0 && key <= kVk9)) {
        return true;
    }
    if (key < kVkA || key > kVkZ) {
        return false;
    }
    // Ctrl + Shift with these letters belongs to common editing and browser commands.
    constexpr std::string_view kTakenWithCtrlShift = "BCFINPRSTVZ";
    // Letters are refused only with the Default modifiers and only when the key code, taken as a
    // character, is in the list.
    return modifiers != ShortcutModifiers::Default ||
           kTakenWithCtrlShift.find(static_cast<char>(virtualKey)) == std::string_view::npos;
}

std::u16string ConfigManager::FormatShortcutKey(int virtualKey) {
    const auto key = static_cast<std::uint32_t>(virtualKey);
    // Function keys are named by their position, so the fifth function key gives "F5"; digits and
    // letters give their code as one character, and any other key gives empty text.
    if (key >= kVkF1 && key <= kVkF12) {
        std::u16string name = u"F";
        name += Decimal(key - kVkF1 + 1);
        return name;
    }
    if ((key >= kVk0 && key <= kVk9) || (key >= kVkA && key <= kVkZ)) {
        return std::u16string(1, static_cast<char16_t>(key));
    }
    return {};
}

// The stored key is returned only while it is valid with the currently stored modifiers; otherwise
// the fallback is returned, so changing the modifiers alone can bring the fallback back.
int ConfigManager::ShortcutVk(std::string_view vkKey, std::string_view modifiersKey, int fallback) {
    auto lock = Lock();
    const int virtualKey = GetInt(vkKey);
    const int modifiers = ShortcutModifiers::Parse(GetString(modifiersKey).value_or(u""));
    return IsValidShortcut(modifiers, virtualKey) ? virtualKey : fallback;
}

void ConfigManager::SetShortcutVk(std::string_view vkKey, std::string_view modifiersKey,
                                  int virtualKey) {
    auto lock = Lock();
    const int modifiers = ShortcutModifiers::Parse(GetString(modifiersKey).value_or(u""));
    // A key that is invalid with the stored modifiers is dropped without error.
    if (IsValidShortcut(modifiers, virtualKey)) {
        SetInt(vkKey, virtualKey);
    }
}

int ConfigManager::ShortcutCharacterSearchVk() {
    return ShortcutVk(keys::ShortcutCharacterSearchVk, keys::ShortcutCharacterSearchModifiers,
                      keys::kDefaultCharacterSearchVk);
}

void ConfigManager::SetShortcutCharacterSearchVk(int virtualKey) {
    SetShortcutVk(keys::ShortcutCharacterSearchVk, keys::ShortcutCharacterSearchModifiers,
                  virtualKey);
}

int ConfigManager::ShortcutCharacterSearchModifiers() {
    return ShortcutModifiers::Parse(
        GetString(keys::ShortcutCharacterSearchModifiers).value_or(u""));
}

void ConfigManager::SetShortcutCharacterSearchModifiers(int modifiers) {
    // Invalid modifiers are ignored; valid ones are stored in the text form that Parse reads back.
    if (ShortcutModifiers::IsValid(modifiers)) {
        Set(keys::ShortcutCharacterSearchModifiers,
            json::Value::String(ShortcutModifiers::Format(modifiers)));
    }
}

int ConfigManager::ShortcutVirtualKeyboardVk() {
    return ShortcutVk(keys::ShortcutVirtualKeyboardVk, keys::ShortcutVirtualKeyboardModifiers,
                      keys::kDefaultVirtualKeyboardVk);
}

void ConfigManager::SetShortcutVirtualKeyboardVk(int virtualKey) {
    SetShortcutVk(keys::ShortcutVirtualKeyboardVk, keys::ShortcutVirtualKeyboardModifiers,
                  virtualKey);
}

int ConfigManager::ShortcutVirtualKeyboardModifiers() {
    return ShortcutModifiers::Parse(
        GetString(keys::ShortcutVirtualKeyboardModifiers).value_or(u""));
}

void ConfigManager::SetShortcutVirtualKeyboardModifiers(int modifiers) {
    if (ShortcutModifiers::IsValid(modifiers)) {
        Set(keys::ShortcutVirtualKeyboardModifiers,
            json::Value::String(ShortcutModifiers::Format(modifiers)));
    }
}

// ---- Window placements ----

std::optional<WindowBounds> ConfigManager::TryGetBounds(std::string_view key) {
    // Bounds are stored as "left,top,width,height"; missing or blank text gives no bounds.
    const auto text = GetString(key);
    if (!text || TrimWhiteSpace(*text).empty()) {
        return std::nullopt;
    }
    std::int32_t numbers[4] = {};
    std::size_t count = 0;
    std::u16string_view rest(*text);
    for (;;) {
        const auto comma = rest.find(u',');
        // This check comes before parsing, so a fifth part such as in "1,2,3,4,5" fails at once.
        if (count == 4) {
            return std::nullopt;
        }
        // When no comma follows, substr with npos takes the rest of the text as the last part.
        const auto number = ParseBoundsNumber(rest.substr(0, comma));
        if (!number) {
            return std::nullopt;
        }
        numbers[count++] = *number;
        if (comma == std::u16string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    // For example, "10,20,800,600" passes if the minimum sizes allow it, and becomes left 10, top
    // 20, right 810, bottom 620.
    if (count != 4 || numbers[2] < keys::kMinBoundsWidth || numbers[3] < keys::kMinBoundsHeight) {
        return std::nullopt;
    }
    // Right and bottom in 64 bits: a placement reaching outside the 32-bit range is unusable.
    const std::int64_t right = std::int64_t{numbers[0]} + numbers[2];
    const std::int64_t bottom = std::int64_t{numbers[1]} + numbers[3];
    if (!FitsInt32(right) || !FitsInt32(bottom)) {
        return std::nullopt;
    }
    return WindowBounds{numbers[0], numbers[1], static_cast<std::int32_t>(right),
                        static_cast<std::int32_t>(bottom)};
}

void ConfigManager::SaveBounds(std::string_view key, const WindowBounds& bounds) {
    // Width and height are computed in 64 bits; reversed edges give a negative size, which the
    // minimum checks reject.
    const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
    const std::int64_t height = std::int64_t{bounds.bottom} - bounds.top;
    // A size that could not be read back is not stored either.
    if (width < keys::kMinBoundsWidth || height < keys::kMinBoundsHeight || !FitsInt32(width) ||
        !FitsInt32(height)) {
        return;
    }
    SetString(key, Decimal(bounds.left) + u"," + Decimal(bounds.top) + u"," + Decimal(width) +
                       u"," + Decimal(height));
}

}  // namespace varlune::shell
