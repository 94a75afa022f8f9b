/*
 * Keeps the wheel's partial notches and computes the scroll offset and height clamping that
 * scrolled windows use.
 */
#include "app/ui/SettingsScrollState.h"

#include <algorithm>

namespace varlune::ui {

std::int32_t SettingsScrollState::AddWheelDelta(std::int32_t delta) {
    // In 64 bits: a hostile delta near the 32-bit limit must not overflow.
    const std::int64_t total = static_cast<std::int64_t>(delta) + remainder_;
    // Both % and / truncate toward zero, so the remainder keeps the total's sign: deltas 60 then
    // 90 give 0 then 1 notch with 30 left, and -150 gives -1 with -30 left.
    remainder_ = static_cast<std::int32_t>(total % kWheelDelta);
    return static_cast<std::int32_t>(total / kWheelDelta);
}

std::int32_t SettingsScrollState::ScrollIntoView(std::int32_t offset, std::int32_t itemTop,
                                                 std::int32_t itemBottom, std::int32_t viewHeight,
                                                 std::int32_t margin) {
    // Top is tested first, so an item taller than the view aligns to the top margin. Example:
    // offset 100, top -20, margin 10 gives 70.
    if (itemTop < margin) {
        return offset + itemTop - margin;
    }
    if (itemBottom > viewHeight - margin) {
        return offset + itemBottom + margin - viewHeight;
    }
    return offset;
}

ClampedHeight SettingsScrollState::ClampHeight(std::int32_t available, std::int32_t requested,
                                               std::span<const std::int32_t> heights) {
    ClampedHeight result;
    // Never below 1, even when available is 0 or negative; overflow flags any item taller than
    // that height.
    result.height = std::max<std::int32_t>(1, std::min(requested, available));
    result.overflow = std::any_of(heights.begin(), heights.end(),
                                  [&](std::int32_t h) { return h > result.height; });
    return result;
}

}  // namespace varlune::ui
