/*
 * Rewrites Unicode character names for use inside a sentence. The helpers walk UTF-16 text one
 * code point at a time, stepping two units over supplementary code points. A name that already
 * holds a lower-case letter only loses the capital of its first character; an all-capitals name is
 * lowered word by word.
 */
#include "app/keyboard/CharacterNameDisplay.h"

#include <cstddef>

#include "engine/core/InvariantCase.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::keyboard {

namespace {

std::size_t CodePointLength(std::u16string_view text, std::size_t index) {
    // Two units for a code point above 0xFFFF, which takes a surrogate pair; one otherwise.
    return unicode::CodePointAt(text, index) > 0xFFFF ? 2 : 1;
}

std::size_t CodePointCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CodePointLength(text, i)) {
        ++count;
    }
    return count;
}

bool HasLowercaseLetter(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); i += CodePointLength(text, i)) {
        if (unicode::GetGeneralCategory(unicode::CodePointAt(text, i)) ==
            unicode::GeneralCategory::Ll) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::u16string LowerFirst(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    const std::size_t first = CodePointLength(text, 0);
    // Only the first code point is lowered, even when it is two units; the rest is copied
    // unchanged.
    return ToLowerInvariant(text.substr(0, first)) + std::u16string(text.substr(first));
}

std::u16string NameForDisplay(std::u16string_view name) {
    // Any Ll letter, anywhere in the name, sends it to the light treatment.
    if (HasLowercaseLetter(name)) {
        return LowerFirst(name);
    }
    std::u16string result;
    std::size_t start = 0;
    while (true) {
        // Cut at single spaces: two spaces in a row give an empty piece that is kept, so the
        // spacing of the name survives.
        const std::size_t end = name.find(u' ', start);
        const std::u16string_view piece =
            name.substr(start, end == std::u16string_view::npos ? end : end - start);
        // Example: "LATIN SMALL LETTER E" gives "latin", "small", "letter" and then "E", which is
        // one code point and so keeps its capital.
        result += CodePointCount(piece) >= 2 ? ToLowerInvariant(piece) : std::u16string(piece);
        if (end == std::u16string_view::npos) {
            return result;
        }
        result += u' ';
        start = end + 1;
    }
}

}  // namespace varlune::keyboard
