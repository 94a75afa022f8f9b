#pragma once
// A shortcut's modifier set as flags (Ctrl 1, Shift 2, Alt 4), with its settings text form.
#include <string>
#include <string_view>

namespace varlune::ShortcutModifiers {

inline constexpr int Ctrl = 1;
inline constexpr int Shift = 2;
inline constexpr int Alt = 4;
inline constexpr int Default = Ctrl | Shift;

// No bit other than Ctrl, Shift and Alt, and at least two of them (3, 5, 6 or 7).
constexpr bool IsValid(int set) {
    if (set < 0 || set > 7) {
        return false;
    }
    const int count = (set & Ctrl ? 1 : 0) + (set & Shift ? 1 : 0) + (set & Alt ? 1 : 0);
    return count >= 2;
}

constexpr int Combine(bool ctrl, bool shift, bool alt) {
    return (ctrl ? Ctrl : 0) | (shift ? Shift : 0) | (alt ? Alt : 0);
}

// "ctrl", "alt", "shift" in this order, joined by "+"; an invalid set is written as Ctrl + Shift.
std::string Format(int set);

// Parts split on "+", trimmed, empty ones dropped, each "ctrl", "shift" or "alt" in any case.
// Empty or white-space text, an unknown part or an invalid set reads as Ctrl + Shift.
int Parse(std::u16string_view text);
int Parse(std::string_view utf8);

}  // namespace varlune::ShortcutModifiers
