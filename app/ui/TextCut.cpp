/*
 * Two UTF-16 helpers: cutting a view at a unit count without splitting a surrogate pair, and
 * copying a clipboard block's text up to its first zero unit or its byte limit.
 */
#include "app/ui/TextCut.h"

#include <cstring>

namespace varlune::ui {

std::u16string_view TextCut::ToLength(std::u16string_view text, std::size_t maxUnits) {
    if (text.size() <= maxUnits) {
        return text;
    }
    std::size_t length = maxUnits;
    // With a cut at 3 where text[2] is high and text[3] is low, the length drops to 2. A limit of
    // 0 returns an empty view.
    if (length > 0 && IsHighSurrogate(text[length - 1]) && IsLowSurrogate(text[length])) {
        --length;
    }
    return text.substr(0, length);
}

std::u16string TextCut::FromBlock(const void* data, std::size_t byteSize) {
    std::u16string text;
    if (data == nullptr) {
        return text;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t units = byteSize / sizeof(char16_t);
    for (std::size_t i = 0; i < units; ++i) {
        char16_t unit = 0;
        // memcpy reads each unit without assuming the block is aligned for char16_t.
        std::memcpy(&unit, bytes + i * sizeof(char16_t), sizeof(unit));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

}  // namespace varlune::ui
