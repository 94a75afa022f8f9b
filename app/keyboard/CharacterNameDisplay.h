#pragma once
// Unicode character names written for a sentence.
#include <string>
#include <string_view>

namespace varlune::keyboard {

// The text with its first character in invariant lower case; the empty text unchanged.
std::u16string LowerFirst(std::u16string_view text);

// A name that already holds a lower-case letter only loses the capital of its first
// character; an all-capitals name is lower-cased word by word, one-letter words kept as they
// are ("LATIN SMALL LETTER E WITH ACUTE" → "latin small letter E with acute").
std::u16string NameForDisplay(std::u16string_view name);

}  // namespace varlune::keyboard
