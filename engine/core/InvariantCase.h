#pragma once
// Culture-free case mapping by the simple Unicode mappings, the same in every build.
#include <string>
#include <string_view>

namespace varlune::unicode {

char32_t ToLowerInvariant(char32_t c);
char32_t ToUpperInvariant(char32_t c);
// Code point by code point; a lone surrogate stays as it is.
std::u16string ToLowerInvariant(std::u16string_view text);
std::u16string ToUpperInvariant(std::u16string_view text);

}  // namespace varlune::unicode

namespace varlune {

// Callers all over the program name these without the namespace.
using unicode::ToLowerInvariant;
using unicode::ToUpperInvariant;

}  // namespace varlune
