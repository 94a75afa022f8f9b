#pragma once
// Canonical normalization forms D and C of UTF-16 text. A lone surrogate passes through as a
// code point of its own.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varlune::unicode {

std::u16string ToNfd(std::u16string_view text);
std::u16string ToNfc(std::u16string_view text);

// Into out, without allocating for any ordinary text: the length written, or std::nullopt
// when out is too small (out then holds an unspecified prefix). The text and out must not
// overlap.
std::optional<std::size_t> ToNfd(std::u16string_view text, std::span<char16_t> out);
std::optional<std::size_t> ToNfc(std::u16string_view text, std::span<char16_t> out);

// Whether ToNfc would give the text back unchanged.
bool IsNfc(std::u16string_view text);

}  // namespace varlune::unicode
