#pragma once
// The size of an icon's 1-bit mask.
#include <cstdint>

namespace varlune::ui {

// ((width + 15) / 16) × 2 × height: one bit per pixel, rows padded to 16 bits. A negative
// width or height throws std::invalid_argument naming it; a count beyond a signed 32-bit
// integer throws std::overflow_error.
std::int32_t MaskByteCount(std::int32_t width, std::int32_t height);

}  // namespace varlune::ui
