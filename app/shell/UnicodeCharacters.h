#pragma once
// Character classes that must answer the same in every build, from the generated tables.
#include <string>
#include <string_view>

namespace varlune::shell {

bool IsFormatCharacter(char32_t c);  // general category Cf
bool IsWhiteSpace(char32_t c);
bool IsLetter(char32_t c);          // general categories Lu, Ll, Lt, Lm, Lo
bool IsNonSpacingMark(char32_t c);  // general category Mn
bool IsCombiningMark(char32_t c);   // general categories Mn, Mc, Me
// Without white space at either end.
std::u16string_view TrimWhiteSpace(std::u16string_view text);

}  // namespace varlune::shell
