#pragma once
// Lookups into the generated Unicode tables, for the Unicode text library's own sources.
#include <cstdint>
#include <optional>
#include <utility>

namespace varlune::unicode {

enum class GraphemeBreak : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
};

enum class NfcQuickCheck : std::uint8_t { Yes, No, Maybe };

struct CharacterProperties {
    std::uint8_t Category;  // GeneralCategory
    GraphemeBreak Break;
    std::uint8_t CombiningClass;
    bool WhiteSpace;
    bool ExtendedPictographic;
    bool Decomposes;  // has a canonical decomposition in the table (Hangul is computed)
    bool CombinesBackward;
    NfcQuickCheck Nfc;
    // Normalization never joins this character with anything before it.
    bool CompositionBoundary;
};

// Out of range (above U+10FFFF) answers as an unassigned code point.
CharacterProperties GetCharacterProperties(char32_t c);
std::uint8_t GetCombiningClass(char32_t c);

// One level of canonical decomposition; second is 0 for a single code point.
std::optional<std::pair<char32_t, char32_t>> GetCanonicalDecomposition(char32_t c);
// The primary composite of a canonical pair, Hangul included.
std::optional<char32_t> GetPrimaryComposite(char32_t first, char32_t second);

char32_t GetSimpleLowercase(char32_t c);
char32_t GetSimpleUppercase(char32_t c);

}  // namespace varlune::unicode
