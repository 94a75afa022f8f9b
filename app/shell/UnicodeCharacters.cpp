/*
 * Answers Unicode class membership by binary search over range tables sorted by first code point,
 * and trims white space from both ends of UTF-16 text.
 */
#include "app/shell/UnicodeCharacters.h"

#include <algorithm>

#include "app/shell/UnicodeTables.h"

namespace varlune::shell {

namespace {

template <std::size_t N>
bool InRanges(const std::array<unicode_tables::CodePointRange, N>& ranges, char32_t c) {
    // upper_bound finds the first range starting after c, so c can only belong to the range just
    // before it. Example: with ranges {0x41–0x5A, 0x61–0x7A} and c = 0x62, the second range is
    // chosen and 0x62 ≤ 0x7A gives true.
    const auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                                     [](char32_t value, const auto& r) { return value < r.first; });
    return it != ranges.begin() && c <= std::prev(it)->last;
}

}  // namespace

bool IsFormatCharacter(char32_t c) {
    return InRanges(unicode_tables::kFormatRanges, c);
}

bool IsWhiteSpace(char32_t c) {
    return InRanges(unicode_tables::kWhiteSpaceRanges, c);
}

bool IsLetter(char32_t c) {
    return InRanges(unicode_tables::kLetterRanges, c);
}

bool IsNonSpacingMark(char32_t c) {
    return InRanges(unicode_tables::kNonSpacingMarkRanges, c);
}

bool IsCombiningMark(char32_t c) {
    return InRanges(unicode_tables::kCombiningMarkRanges, c);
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

}  // namespace varlune::shell
