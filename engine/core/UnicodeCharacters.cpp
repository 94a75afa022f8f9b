/*
 * Answers character-class questions from the per-code-point property record, and reads code points
 * out of UTF-16 text.
 */
#include "engine/core/UnicodeCharacters.h"

#include "engine/core/UnicodeProperties.h"

namespace varlune::unicode {

GeneralCategory GetGeneralCategory(char32_t c) {
    // The stored category byte is cast straight to GeneralCategory, so the byte and the enum must
    // keep the same order.
    return static_cast<GeneralCategory>(GetCharacterProperties(c).Category);
}

bool IsFormatCharacter(char32_t c) {
    return GetGeneralCategory(c) == GeneralCategory::Cf;
}

bool IsWhiteSpace(char32_t c) {
    return GetCharacterProperties(c).WhiteSpace;
}

bool IsLetter(char32_t c) {
    const GeneralCategory category = GetGeneralCategory(c);
    // Relies on Lu through Lo being adjacent in GeneralCategory, as IsCombiningMark does for Mn
    // through Me.
    return category >= GeneralCategory::Lu && category <= GeneralCategory::Lo;
}

bool IsNonSpacingMark(char32_t c) {
    return GetGeneralCategory(c) == GeneralCategory::Mn;
}

bool IsCombiningMark(char32_t c) {
    const GeneralCategory category = GetGeneralCategory(c);
    return category >= GeneralCategory::Mn && category <= GeneralCategory::Me;
}

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    // White space lies in the BMP: code units are enough.
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char32_t CodePointAt(std::u16string_view text, std::size_t index) {
    const char16_t unit = text[index];
    // A high surrogate followed by a low one joins, so D800 DC00 gives 0x10000. A high surrogate
    // at the end of the text stays alone.
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size()) {
        const char16_t next = text[index + 1];
        if (next >= 0xDC00 && next <= 0xDFFF) {
            return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00);
        }
    }
    return unit;
}

}  // namespace varlune::unicode
