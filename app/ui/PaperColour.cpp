/*
 * Blends two COLORREFs channel by channel and rounds with std::nearbyint, which rounds halves to
 * even under the default rounding mode.
 */
#include "app/ui/PaperColour.h"

#include <algorithm>
#include <cmath>

namespace varlune::ui {

int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}
int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

ColorRef BlendColours(ColorRef a, ColorRef b, float t) {
    // The negated test also catches NaN, which a plain t < 0 would let through. Example: t = 0.25,
    // red 200 in a and 100 in b gives 50 + 75 = 125.
    if (!(t >= 0.0f)) {
        t = 0.0f;
    }
    t = std::min(t, 1.0f);
    const float u = 1.0f - t;
    auto channel = [&](std::uint8_t x, std::uint8_t y) {
        const float v = static_cast<float>(x) * t + static_cast<float>(y) * u;
        return static_cast<std::uint8_t>(std::clamp(RoundHalfEven(v), 0, 255));
    };
    return ColourFromRgb(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
                         channel(BlueOf(a), BlueOf(b)));
}

}  // namespace varlune::ui
