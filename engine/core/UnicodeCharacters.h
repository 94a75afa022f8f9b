#pragma once
// Character classes that must answer the same in every build, from the generated tables.
#include <cstddef>
#include <string>
#include <string_view>

namespace varlune::unicode {

enum class GeneralCategory {
    Lu,
    Ll,
    Lt,
    Lm,
    Lo,
    Mn,
    Mc,
    Me,
    Nd,
    Nl,
    No,
    Pc,
    Pd,
    Ps,
    Pe,
    Pi,
    Pf,
    Po,
    Sm,
    Sc,
    Sk,
    So,
    Zs,
    Zl,
    Zp,
    Cc,
    Cf,
    Cs,
    Co,
    Cn,
};

// Above U+10FFFF answers Cn.
GeneralCategory GetGeneralCategory(char32_t c);

bool IsFormatCharacter(char32_t c);  // general category Cf
bool IsWhiteSpace(char32_t c);       // the White_Space property
bool IsLetter(char32_t c);           // general categories Lu, Ll, Lt, Lm, Lo
bool IsNonSpacingMark(char32_t c);   // general category Mn
bool IsCombiningMark(char32_t c);    // general categories Mn, Mc, Me
// Without white space at either end.
std::u16string_view TrimWhiteSpace(std::u16string_view text);

// The code point that starts at index (< size): a surrogate pair gives one code point, a
// lone surrogate is its own code point, and so is a low surrogate in the middle of a pair.
char32_t CodePointAt(std::u16string_view text, std::size_t index);

}  // namespace varlune::unicode

namespace varlune {

// Callers all over the program name these without the namespace.
using unicode::IsCombiningMark;
using unicode::IsFormatCharacter;
using unicode::IsLetter;
using unicode::IsNonSpacingMark;
using unicode::IsWhiteSpace;
using unicode::TrimWhiteSpace;

}  // namespace varlune
