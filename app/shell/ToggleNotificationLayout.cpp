/*
 * Turns the design units into pixels at a scale and places the window at a work area's top-right
 * corner.
 */
#include "app/shell/ToggleNotificationLayout.h"

#include <cmath>

namespace varlune::shell {

std::int32_t ScaleToggleNotificationLength(std::int32_t designUnits, float scale) {
    return static_cast<std::int32_t>(std::lround(static_cast<double>(designUnits) * scale));
}

ui::PixelRect ToggleNotificationBounds(const std::optional<ui::PixelRect>& workArea,
                                       std::int32_t screenWidth, float scale) {
    namespace tn = toggle_notification;
    const std::int32_t width = ScaleToggleNotificationLength(tn::Width, scale);
    const std::int32_t height = ScaleToggleNotificationLength(tn::Height, scale);
    const std::int32_t margin = ScaleToggleNotificationLength(tn::Margin, scale);
    const std::int32_t right = workArea ? workArea->Right : screenWidth;
    const std::int32_t top = workArea ? workArea->Top : 0;
    // At scale 1.5 the size is 360 by 84 with margin 24. A work area with right 1920 and top 0
    // gives x = 1920 - 360 - 24 = 1536, y = 24, so {1536, 24, 1896, 108}.
    const std::int32_t x = right - width - margin;
    const std::int32_t y = top + margin;
    return {x, y, x + width, y + height};
}

}  // namespace varlune::shell
