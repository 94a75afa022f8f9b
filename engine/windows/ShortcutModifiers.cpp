/*
 * Converts a shortcut's modifier flags to and from settings text. Format writes the set bits in
 * the fixed order ctrl, alt, shift, and Parse reads "+"-separated words from UTF-16 or UTF-8 text.
 * Both fall back to Default whenever a set fails IsValid, so neither yields a single modifier or
 * an out-of-range set.
 */
#include "engine/windows/ShortcutModifiers.h"

#include "engine/core/Utf.h"

namespace varlune::ShortcutModifiers {

namespace {

// The white space that trimming removes (Unicode White_Space).
bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Trims only the ends; white space inside a part stays and makes the word unknown.
std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsWhiteSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsWhiteSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Invariant lower case: no other letter lower-cases into one of the three words (the dotted
// capital I keeps its dot).
std::u16string Lower(std::u16string_view s) {
    std::u16string lower(s);
    // Only ASCII letters change; every other character is kept as it is.
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return lower;
}

}  // namespace

std::string Format(int set) {
    // Format(1) has only Ctrl, so it writes "ctrl+shift".
    if (!IsValid(set)) {
        set = Default;
    }
    std::string text;
    auto append = [&text](const char* part) {
        if (!text.empty()) {
            text += '+';
        }
        text += part;
    };
    if (set & Ctrl) {
        append("ctrl");
    }
    if (set & Alt) {
        append("alt");
    }
    if (set & Shift) {
        append("shift");
    }
    return text;
}

int Parse(std::u16string_view text) {
    if (Trim(text).empty()) {
        return Default;
    }
    int set = 0;
    std::size_t start = 0;
    // Uses <= so the part after the last "+" is read too; "Ctrl + Alt" gives 1 | 4 = 5, and
    // "ctrl+" reads "ctrl" and then an empty part that is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find(u'+', start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        const std::u16string_view part = Trim(text.substr(start, end - start));
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        const std::u16string word = Lower(part);
        if (word == u"ctrl") {
            set |= Ctrl;
        } else if (word == u"shift") {
            set |= Shift;
        } else if (word == u"alt") {
            set |= Alt;
        } else {
            // One unknown word rejects the whole text, not just that part.
            return Default;
        }
    }
    // "ctrl" alone gives 1, which is invalid, so the result is Default.
    return IsValid(set) ? set : Default;
}

int Parse(std::string_view utf8) {
    const std::u16string text = Utf8ToUtf16(utf8);
    return Parse(std::u16string_view(text));
}

}  // namespace varlune::ShortcutModifiers
