#pragma once
// Conversions between UTF-8 (files, JSON) and UTF-16 (the program's text). Invalid input
// becomes U+FFFD; nothing here fails.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varlune {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Decodes a whole file: a UTF-8, UTF-16 or UTF-32 byte-order mark selects that encoding
// (and is dropped); without one the bytes are UTF-8. The result is UTF-8.
std::string DecodeTextWithBom(std::span<const std::uint8_t> bytes);

// True when the UTF-16 text holds a surrogate without its partner.
bool HasLoneSurrogate(std::u16string_view utf16);

}  // namespace varlune
