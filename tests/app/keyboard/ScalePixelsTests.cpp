// The keyboard drawings' rounding: halves to even, never below 1, the product in single
// precision.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/keyboard/ScalePixels.h"

namespace varlune::keyboard {
namespace {

struct ScaleCase {
    float value;
    float scale;
    std::int32_t expected;
};

// Each product rounds half to even: 26 x 1.25 = 32.5 gives 32 and 10 x 1.25 = 12.5 gives 12, while
// 14 x 1.25 = 17.5 goes up to 18. Products below 1, such as 0 x 1.25 and -4, still give 1.
TEST(ScalePixelsTest, RoundsHalvesToEvenWithAMinimumOfOne) {
    const ScaleCase cases[] = {
        {1.5f, 1.0f, 2},  {2.5f, 1.0f, 2},    {0.2f, 1.0f, 1},    {0.0f, 1.25f, 1},
        {3.5f, 1.0f, 4},  {26.0f, 1.25f, 32}, {34.0f, 1.25f, 42}, {14.0f, 1.25f, 18},
        {5.0f, 1.5f, 8},  {1.0f, 1.5f, 2},    {2.0f, 1.25f, 2},   {10.0f, 1.25f, 12},
        {-4.0f, 1.0f, 1}, {3.0f, 1.75f, 5},   {16.0f, 2.0f, 32},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(ScalePixels(c.value, c.scale), c.expected) << c.value << " x " << c.scale;
    }
}

TEST(ScalePixelsTest, HugeProductsSaturate) {
    // 3e9 is past the int32 range, so the result is pinned at the largest int32.
    EXPECT_EQ(ScalePixels(3.0e9f, 1.0f), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace varlune::keyboard
