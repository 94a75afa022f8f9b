#pragma once
// Cutting UTF-16 text to a number of units without splitting a surrogate pair, and reading
// the text of a clipboard block that may lack its terminating zero.
#include <cstddef>
#include <string>
#include <string_view>

namespace varlune::ui {

class TextCut {
  public:
    static constexpr bool IsHighSurrogate(char16_t unit) {
        return unit >= 0xD800 && unit <= 0xDBFF;
    }
    static constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
    // At most maxUnits units; one fewer when the cut would leave a high surrogate without
    // the low surrogate that follows it.
    static std::u16string_view ToLength(std::u16string_view text, std::size_t maxUnits);
    // The units of a CF_UNICODETEXT block up to its first zero unit, never past byteSize
    // (an odd last byte is not a unit).
    static std::u16string FromBlock(const void* data, std::size_t byteSize);
};

}  // namespace varlune::ui
