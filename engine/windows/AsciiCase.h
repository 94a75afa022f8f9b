#pragma once
// Case-blind comparisons of UTF-16 text for the engine's name tables (process, module and
// shell names): ASCII letters fold, every other unit compares as it is.
#include <string_view>

namespace varlune {

constexpr char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

constexpr bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

constexpr bool EndsWithIgnoreCase(std::u16string_view text, std::u16string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

constexpr bool ContainsIgnoreCase(std::u16string_view text, std::u16string_view part) {
    if (part.size() > text.size()) {
        return false;
    }
    for (std::size_t start = 0; start + part.size() <= text.size(); ++start) {
        if (EqualsIgnoreCase(text.substr(start, part.size()), part)) {
            return true;
        }
    }
    return false;
}

}  // namespace varlune
