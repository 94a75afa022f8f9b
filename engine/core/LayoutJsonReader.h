#pragma once
// Reads the layout description ("layout.json") into a Layout.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Layout.h"
#include "engine/core/LayoutFormatException.h"

namespace varlune {

class LayoutJsonReader {
  public:
    // One strict JSON document in UTF-8 (a byte-order mark is skipped). Text that is not JSON
    // throws json::JsonParseError; JSON that is not a layout throws LayoutFormatException.
    static Layout Load(std::span<const std::uint8_t> utf8);
    static Layout Load(std::string_view utf8);
    // Reads the stream to its end; a stream that fails while reading throws
    // std::ios_base::failure rather than yielding a truncated document.
    static Layout Load(std::istream& stream);

    // Builds the layout from a parsed document; stops at the first fault.
    static Layout Parse(const json::Value& root);

    // "SC029" and "sc029" (hex), "0x29" (hex) or "41" (decimal), blanks around the digits
    // allowed. Anything else, or a value beyond 32 bits, throws LayoutFormatException at path.
    static std::uint32_t ParseScanCode(std::string_view text, std::string_view path);
};

}  // namespace varlune
