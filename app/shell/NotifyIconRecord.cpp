/*
 * Cuts and copies texts into the icon record's fixed-size buffers.
 */
#include "app/shell/NotifyIconRecord.h"

#include <algorithm>

namespace varlune::shell {

std::u16string_view NotifyIconRecord::Cut(std::u16string_view text, std::size_t maxUnits) {
    if (text.size() <= maxUnits) {
        return text;
    }
    std::size_t n = maxUnits;
    // A high surrogate at the last kept position would lose its low half, so it is dropped too:
    // cutting at 4 with a pair at indexes 3 and 4 keeps 3 units.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) {
        --n;
    }
    return text.substr(0, n);
}

void NotifyIconRecord::Copy(std::span<char16_t> buffer, std::u16string_view text) {
    std::fill(buffer.begin(), buffer.end(), u'\0');
    if (buffer.empty()) {
        return;
    }
    // One unit is kept back for the terminating null that the fill has already written.
    const auto cut = Cut(text, buffer.size() - 1);
    std::copy(cut.begin(), cut.end(), buffer.begin());
}

}  // namespace varlune::shell
