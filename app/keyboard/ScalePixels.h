#pragma once
// The rounding rule of the keyboard drawings: a 96-DPI length times the window's scale, the
// product in single precision, rounded to the nearest integer with halves to even, at least 1.
#include <cmath>
#include <cstdint>
#include <limits>

namespace varlune::keyboard {

inline std::int32_t ScalePixels(float value, float scale) {
    // volatile keeps the product in single precision whatever the compiler would contract.
    volatile float product = value * scale;
    const float rounded = std::nearbyint(product);  // the default mode rounds halves to even
    if (!(rounded >= 1.0f)) {
        return 1;  // also a NaN
    }
    if (rounded >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace varlune::keyboard
