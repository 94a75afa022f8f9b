// Where the toggle notification goes: the top-right corner of the work area at each scale,
// the screen's width when no monitor answered.
#include <gtest/gtest.h>

#include <optional>

#include "app/shell/ToggleNotificationLayout.h"

namespace varlune::shell {
namespace {

TEST(ToggleNotificationLayout, TopRightOfTheWorkArea) {
    struct Case {
        std::optional<ui::PixelRect> workArea;
        int screenWidth;
        float scale;
        ui::PixelRect expected;
    };
    const Case cases[] = {
        {ui::PixelRect{0, 0, 1280, 984}, 1280, 1.0f, {1024, 16, 1264, 72}},
        // A taskbar at the top moves the work area down.
        {ui::PixelRect{0, 40, 1920, 1080}, 1920, 1.0f, {1664, 56, 1904, 112}},
        // A second monitor left of the primary, at 150 %: 360 × 84, margin 24.
        {ui::PixelRect{-1920, 0, 0, 1040}, 1280, 1.5f, {-384, 24, -24, 108}},
        // 125 %: 300 × 70, margin 20.
        {ui::PixelRect{1280, 100, 2560, 1124}, 1280, 1.25f, {2240, 120, 2540, 190}},
        // No monitor: the screen's width and the top of the screen.
        {std::nullopt, 1280, 1.0f, {1024, 16, 1264, 72}},
        {std::nullopt, 800, 2.0f, {288, 32, 768, 144}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToggleNotificationBounds(c.workArea, c.screenWidth, c.scale), c.expected)
            << c.scale << " " << c.screenWidth;
    }
}

TEST(ToggleNotificationLayout, LengthsRoundHalfAwayFromZero) {
    EXPECT_EQ(ScaleToggleNotificationLength(240, 1.0f), 240);
    EXPECT_EQ(ScaleToggleNotificationLength(56, 1.75f), 98);
    EXPECT_EQ(ScaleToggleNotificationLength(14, 1.25f), 18);  // 17.5
    EXPECT_EQ(ScaleToggleNotificationLength(16, 0.0f), 0);
}

}  // namespace
}  // namespace varlune::shell
