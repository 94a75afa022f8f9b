/*
 * Table-driven checks of WindowPlacement's pure helpers. They cover turning a DPI into a scale and
 * deciding whether it changed, reading the DPI from a message parameter, and spotting work-area
 * changes. The remaining checks fit, clamp and centre pixel rectangles inside a work area.
 */
#include <gtest/gtest.h>

#include "app/ui/WindowPlacement.h"

namespace varlune::ui {
namespace {

TEST(WindowPlacementTest, ScaleChangesAndDpiFromTheMessage) {
    struct Case {
        int dpi;
        float current;
        bool changed;
        float scale;
    };
    // The scale is dpi / 96, flagged as changed only for a positive DPI whose scale differs: 97
    // counts though only 0.0104 above 1.0, while 0 and −96 give their raw quotient unflagged.
    const Case cases[] = {
        {144, 1.5f, false, 1.5f},  {144, 1.0f, true, 1.5f},
        {0, 1.0f, false, 0.0f},    {97, 1.0f, true, 97.0f / 96.0f},  // 0.0104 apart
        {-96, 1.0f, false, -1.0f},
    };
    for (const auto& c : cases) {
        const ScaleChange change = WindowPlacement::TryGetChangedScale(c.dpi, c.current);
        EXPECT_EQ(change.changed, c.changed) << c.dpi;
        EXPECT_FLOAT_EQ(change.scale, c.scale) << c.dpi;
    }
    // 0x78 in both words reads as 120; the last two forms give back the fallback.
    EXPECT_EQ(WindowPlacement::DpiFromWParam(0x00780078, 96), 120);
    EXPECT_EQ(WindowPlacement::DpiFromWParam(0x00900090, 96), 144);
    EXPECT_EQ(WindowPlacement::DpiFromWParam(0xFFFF, 144), 144);
    EXPECT_EQ(WindowPlacement::DpiFromWParam(0, 120), 120);

    // 0x7E counts with any second argument, 0x1A only with 47, and 0x02E0 not even with 47.
    EXPECT_TRUE(WindowPlacement::IsWorkAreaChange(0x7E, 0));
    EXPECT_TRUE(WindowPlacement::IsWorkAreaChange(0x1A, 47));
    EXPECT_FALSE(WindowPlacement::IsWorkAreaChange(0x1A, 0));
    EXPECT_FALSE(WindowPlacement::IsWorkAreaChange(0x02E0, 47));
}

TEST(WindowPlacementTest, RestorableRectangles) {
    const PixelRect work{0, 0, 1920, 1040};
    struct Case {
        PixelRect rect;
        bool restorable;
    };
    // A rectangle must be at least 100 wide and 80 high and overlap every edge of the work area by
    // more than 40 pixels.
    const Case cases[] = {
        {{100, 100, 900, 700}, true},
        {{100, 100, 199, 700}, false},  // 99 wide
        {{100, 100, 200, 179}, false},  // 79 high
        {{-60, 100, 40, 300}, false},   // right edge exactly at work.Left + 40
        {{-59, 100, 41, 300}, true},
        {{1880, 100, 2500, 300}, false},  // left edge at work.Right − 40
        {{100, 1000, 500, 1300}, false},  // top edge at work.Bottom − 40
        {{100, -200, 500, 40}, false},    // bottom edge at work.Top + 40
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPlacement::IsRestorableIn(c.rect, work), c.restorable)
            << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
    }
    // Halves round toward negative infinity: (−101 + 0) / 2 = −50.5 gives −51, and −11 / 2 gives
    // −6.
    EXPECT_EQ(WindowPlacement::Centre({-101, -11, 0, 0}), (PixelPoint{-51, -6}));
}

TEST(WindowPlacementTest, ClampingAndCentring) {
    const PixelRect area{100, 50, 1100, 850};  // 1000 × 800
    struct Case {
        PixelRect rect;
        PixelRect clamped;
        PixelPoint position;
    };
    // The second case keeps its 400 × 300 size and is pushed back until its right and bottom edges
    // meet the area's at 1100 and 850.
    const Case cases[] = {
        {{200, 100, 600, 400}, {200, 100, 600, 400}, {200, 100}},
        {{900, 700, 1300, 1000}, {700, 550, 1100, 850}, {700, 550}},
        {{-500, -500, -100, -200}, {100, 50, 500, 350}, {100, 50}},
        // Wider than the area: its width and left edge; the position keeps the size.
        {{300, 100, 1600, 400}, {100, 100, 1100, 400}, {100, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPlacement::ClampRectInto(c.rect, area), c.clamped) << c.rect.Left;
        EXPECT_EQ(WindowPlacement::ClampPositionInto(c.rect, area), c.position) << c.rect.Left;
    }
    // (1000 − 400) / 2 + 100 = 400 and (800 − 200) / 2 + 50 = 350; a window larger than the area
    // goes to its top-left corner, and a one-pixel margin halves to 0.
    EXPECT_EQ(WindowPlacement::CenterIn(area, 400, 200), (PixelPoint{400, 350}));
    EXPECT_EQ(WindowPlacement::CenterIn(area, 1200, 900), (PixelPoint{100, 50}));
    EXPECT_EQ(WindowPlacement::CenterIn(area, 999, 799), (PixelPoint{100, 50}));  // dx = 0
    // The centre (300, 200) is kept, so a 200 × 100 window starts at (200, 150).
    EXPECT_EQ(WindowPlacement::KeepCentre({100, 100, 500, 300}, 200, 100), (PixelPoint{200, 150}));
}

}  // namespace
}  // namespace varlune::ui
