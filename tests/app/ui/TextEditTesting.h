#pragma once
// Texts and buffers the editing model's tests share.
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/TextEditBuffer.h"
#include "engine/core/Utf.h"

namespace varlune::ui::testing {

// Text elements of several units.
inline const std::u16string kAcute = u"e\u0301";                                      // 2 units
inline const std::u16string kGrin = u"\U0001F600";                                    // 2 units
inline const std::u16string kFamily = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 8 units
inline const std::u16string kFlag = u"\U0001F1EB\U0001F1F7";                          // 4 units

inline std::string U8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// A buffer holding text with the caret at caret (and the anchor at anchor); its history is
// the one step of that text's insertion.
inline TextEditBuffer Holding(std::u16string_view text, std::size_t caret,
                              std::optional<std::size_t> anchor = std::nullopt,
                              std::size_t maxLength = 1000) {
    TextEditBuffer buffer(maxLength);
    buffer.Insert(text, false);
    buffer.PlaceCaret(anchor.value_or(caret), false);
    buffer.PlaceCaret(caret, true);
    return buffer;
}

inline void Type(TextEditBuffer& buffer, std::u16string_view characters) {
    for (const char16_t c : characters) {
        buffer.Insert(std::u16string(1, c), true);
    }
}

}  // namespace varlune::ui::testing
