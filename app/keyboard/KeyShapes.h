#pragma once
// Pixel arithmetic and the ISO Enter outline that every drawn keyboard shares.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/ui/PaperGeometry.h"

namespace varlune::keyboard {

// Truncation toward zero; a value beyond 32 bits saturates and not-a-number gives 0, so a
// wild scale cannot reach undefined behaviour.
inline std::int32_t TruncatePixels(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The ISO Enter key's inverted L in its inclusive rectangle: the upper row's last pixel row is
// upperBottom, the lower part starts 1.25 key units left of the right edge. The pen runs
// centred on the outline, inside the inclusive edges.
inline std::array<ui::PointF, 6> IsoEnterOutline(const ui::PixelRect& r, float keyWidthUnits,
                                                 std::int32_t upperBottom, float penWidth) {
    const std::int32_t stepX =
        r.Right - TruncatePixels(static_cast<float>(r.Right - r.Left) * 1.25f / keyWidthUnits);
    const float w = penWidth;
    const float left = static_cast<float>(r.Left) + w / 2;
    const float top = static_cast<float>(r.Top) + w / 2;
    const float right = static_cast<float>(r.Right + 1) - w / 2;
    const float bottom = static_cast<float>(r.Bottom + 1) - w / 2;
    const float step = static_cast<float>(stepX) + w / 2;
    const float middle = static_cast<float>(upperBottom + 1) - w / 2;
    return {{{left, top},
             {right, top},
             {right, bottom},
             {step, bottom},
             {step, middle},
             {left, middle}}};
}

}  // namespace varlune::keyboard
