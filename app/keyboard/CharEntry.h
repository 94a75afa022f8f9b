#pragma once
// One searchable character: its index data with the names and aliases already normalised and
// split into words, so that a search only compares strings.
#include <optional>
#include <string>
#include <vector>

#include "app/keyboard/MethodData.h"

namespace varlune::keyboard {

using WordList = std::vector<std::u16string>;

struct CharEntry {
    std::u16string Character;
    std::u16string CodePoint;  // "U+00E9"
    std::u16string NameFr;
    std::u16string NameEn;
    // The method shown and taught: the primary one, or the one a special query prefers.
    std::optional<MethodData> Method;
    std::vector<MethodData> Methods;
    std::u16string NormalizedNameFr;
    std::u16string NormalizedNameEn;
    std::vector<WordList> FrenchAliasWords;
    std::vector<WordList> EnglishAliasWords;
    WordList NameFrWords;
    WordList NameEnWords;
    std::u16string NormalizedCharacter;
    std::vector<WordList> LanguageAliasWords;
    std::vector<WordList> SignAliasWords;
    // The recommended (or the special query's) method types the character directly.
    bool IsDirect = false;

    friend bool operator==(const CharEntry&, const CharEntry&) = default;
};

}  // namespace varlune::keyboard
