#include "app/ui/CombiningDisplay.h"

#include <algorithm>

#include "app/ui/CombiningMarkRanges.h"

namespace varlune::ui {

bool CombiningDisplay::IsCombiningMark(char32_t c) {
    const auto& ranges = mark_tables::kCombiningMarkRanges;
    const auto it = std::upper_bound(
        ranges.begin(), ranges.end(), c,
        [](char32_t value, const mark_tables::MarkRange& range) { return value < range.first; });
    return it != ranges.begin() && c <= std::prev(it)->last;
}

std::u16string CombiningDisplay::ForDisplay(std::u16string_view text) {
    // A surrogate unit is never a mark by itself (category Cs).
    if (!text.empty() && IsCombiningMark(text.front())) {
        std::u16string shown(1, kDottedCircle);
        shown.append(text);
        return shown;
    }
    return std::u16string(text);
}

}  // namespace varlune::ui
