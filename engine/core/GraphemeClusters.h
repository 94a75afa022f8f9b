#pragma once
// Extended grapheme cluster boundaries (user-perceived characters) over UTF-16 text. Offsets
// are in code units; a lone surrogate is a code point of its own, and no boundary ever falls
// inside a surrogate pair.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace varlune::unicode {

// The first boundary after index, or text.size() when there is none.
std::size_t NextGraphemeBoundary(std::u16string_view text, std::size_t index);
// The last boundary before index, or 0 when there is none.
std::size_t PreviousGraphemeBoundary(std::u16string_view text, std::size_t index);
// 0 and text.size() are boundaries; an index past the end is not.
bool IsGraphemeBoundary(std::u16string_view text, std::size_t index);

// Every boundary in order, from 0 to text.size() (only 0 for an empty text).
std::vector<std::size_t> GraphemeBoundaries(std::u16string_view text);
// The same into out, without allocating: the number written, or std::nullopt when out is too
// small (out then holds the first out.size() boundaries).
std::optional<std::size_t> GraphemeBoundaries(std::u16string_view text, std::span<std::size_t> out);

}  // namespace varlune::unicode
