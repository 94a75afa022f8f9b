/*
 * Computes the byte count in 64-bit arithmetic and rejects any result that does not fit an int32.
 */
#include "app/ui/IconMask.h"

#include <limits>
#include <stdexcept>

namespace varlune::ui {

std::int32_t MaskByteCount(std::int32_t width, std::int32_t height) {
    if (width < 0) {
        throw std::invalid_argument("width must not be negative");
    }
    if (height < 0) {
        throw std::invalid_argument("height must not be negative");
    }
    // Width 17 gives (17+15)/16 = 2 words, 4 bytes per row, so height 10 gives 40; for any pair of
    // int32 inputs the 64-bit product stays far below its limit.
    const std::int64_t count =
        (static_cast<std::int64_t>(width) + 15) / 16 * 2 * static_cast<std::int64_t>(height);
    if (count > std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error("mask byte count overflows a 32-bit integer");
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace varlune::ui
