#include <gtest/gtest.h>

#include <vector>

#include "app/ui/WindowSizing.h"

namespace varlune::ui {
namespace {

TEST(WindowSizingTest, ScaleRoundsHalfAwayFromZero) {
    struct Case {
        int value, dpi, expected;
    };
    const Case cases[] = {
        {15, 144, 23},  // 22.5
        {15, 0, 15},   {15, -96, 15}, {-15, 144, -23},
        {16, 120, 20}, {10, 96, 10},  {1, 48, 1},  // 0.5 away from zero
        {3, 72, 2},                                // 2.25
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowSizing::Scale(c.value, c.dpi), c.expected) << c.value << " @ " << c.dpi;
    }
}

TEST(WindowSizingTest, FitAspectAndClampSize) {
    struct Case {
        int width, height, maxWidth, maxHeight;
        float scale;
        PixelSize fit, clamp;
    };
    const Case cases[] = {
        {1600, 900, 800, 800, 1.0f, {800, 450}, {800, 800}},
        {900, 1600, 800, 800, 1.0f, {450, 800}, {800, 800}},
        {400, 300, 800, 800, 1.0f, {400, 300}, {400, 300}},     // fits: unchanged
        {1600, 900, 800, 800, 1.5f, {1200, 675}, {1200, 900}},  // limits scaled
        {1600, 900, 0, 800, 1.0f, {1600, 900}, {1600, 900}},    // a limit of 0
        {0, -5, 800, 800, 1.0f, {1, 1}, {1, 1}},                // at least 1
        {1600, 900, 800, 800, 0.0f, {1600, 900}, {1600, 900}},  // no scale
        {10000, 1, 100, 100, 1.0f, {100, 1}, {100, 1}},         // height kept at least 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowSizing::FitAspect(c.width, c.height, c.maxWidth, c.maxHeight, c.scale),
                  c.fit)
            << c.width << "x" << c.height;
        EXPECT_EQ(WindowSizing::ClampSize(c.width, c.height, c.maxWidth, c.maxHeight, c.scale),
                  c.clamp)
            << c.width << "x" << c.height;
    }
}

TEST(WindowSizingTest, ClampWithScrollBarsMakesRoomForTheBars) {
    struct Case {
        int width, height, areaWidth, areaHeight, barWidth, barHeight;
        PixelSize expected;
    };
    const Case cases[] = {
        {500, 400, 1000, 1000, 17, 17, {500, 400}},    // fits: no bars
        {500, 2000, 1000, 1000, 17, 17, {517, 1000}},  // taller: vertical bar widens
        {2000, 400, 1000, 1000, 17, 17, {1000, 417}},  // wider: horizontal bar heightens
        {2000, 2000, 1000, 1000, 17, 17, {1000, 1000}},
        // The vertical bar pushes the width past the area, which needs a horizontal bar.
        {990, 2000, 1000, 1000, 17, 17, {1000, 1000}},
        {500, 2000, 1000, 1000, 0, 17, {500, 1000}},  // no bar width
        {0, 400, 1000, 1000, 17, 17, {1, 400}},       // degenerate: as ClampSize
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowSizing::ClampWithScrollBars(c.width, c.height, c.areaWidth, c.areaHeight,
                                                    c.barWidth, c.barHeight, 1.0f),
                  c.expected)
            << c.width << "x" << c.height;
    }
}

TEST(WindowSizingTest, ZoomOrScroll) {
    struct Case {
        int areaWidth, areaHeight, designWidth, designHeight;
        ZoomOrScrollResult expected;
    };
    const Case cases[] = {
        {2000, 1000, 1000, 500, {2.0f, 2000, 1000, 2000, 1000, false, false}},
        {1000, 500, 1000, 500, {1.0f, 1000, 500, 1000, 500, false, false}},
        // Too short: a vertical bar, the width left fits.
        {1200, 400, 1000, 500, {1.0f, 1183, 400, 1183, 500, false, true}},
        // Too narrow: a horizontal bar only.
        {900, 800, 1000, 500, {1.0f, 900, 783, 1000, 783, true, false}},
        // Both.
        {900, 400, 1000, 500, {1.0f, 883, 383, 1000, 500, true, true}},
        // The horizontal bar makes the height too short.
        {900, 510, 1000, 500, {1.0f, 883, 493, 1000, 500, true, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowSizing::ZoomOrScroll(c.areaWidth, c.areaHeight, c.designWidth,
                                             c.designHeight, 17, 17),
                  c.expected)
            << c.areaWidth << "x" << c.areaHeight;
    }
}

TEST(WindowSizingTest, RevealOffsetShowsTheItemAndClamps) {
    struct Case {
        int offset, start, end, view, content, margin, expected;
    };
    const Case cases[] = {
        {0, 50, 80, 100, 1000, 10, 0},      // visible: unchanged
        {100, 50, 80, 100, 1000, 10, 40},   // above: start − margin
        {0, 150, 180, 100, 1000, 10, 90},   // below: end + margin − view
        {0, 100, 300, 100, 1000, 10, 90},   // longer than the view: its start
        {0, 950, 990, 100, 1000, 20, 900},  // clamped to content − view
        {50, 0, 10, 100, 1000, 10, 0},      // never below 0
        {0, 150, 180, 100, 50, 10, 0},      // content shorter than the view
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowSizing::RevealOffset(c.offset, c.start, c.end, c.view, c.content, c.margin),
                  c.expected)
            << c.offset << " " << c.start << "-" << c.end;
    }
}

TEST(WindowSizingTest, FitOuterKeepingAspectAndSizeForAspect) {
    // The client part keeps its ratio; the chrome is added back.
    EXPECT_EQ(WindowSizing::FitOuterKeepingAspect(1616, 939, 16, 39, 816, 839),
              (PixelSize{816, 489}));
    EXPECT_EQ(WindowSizing::FitOuterKeepingAspect(500, 300, 16, 39, 816, 839),
              (PixelSize{500, 300}));
    EXPECT_EQ(WindowSizing::FitOuterKeepingAspect(10, 300, 16, 39, 816, 839), (PixelSize{10, 300}));
    EXPECT_EQ(WindowSizing::FitOuterKeepingAspect(0, 0, -4, -4, 816, 839), (PixelSize{1, 1}));

    struct Case {
        int minWidth, minHeight, chromeWidth, chromeHeight, areaWidth, areaHeight;
        double ratio;
        float scale;
        PixelSize expected;
    };
    const Case cases[] = {
        {800, 100, 0, 0, 0, 0, 2.0, 1.0f, {800, 400}},
        {800, 500, 0, 0, 0, 0, 2.0, 1.0f, {1000, 500}},          // the height wins
        {5, 0, 0, 0, 0, 0, 2.0, 1.0f, {5, 2}},                   // 2.5 to even
        {7, 0, 0, 0, 0, 0, 2.0, 1.0f, {7, 4}},                   // 3.5 to even
        {800, 300, 0, 0, 0, 0, 0.0, 1.0f, {800, 300}},           // no ratio
        {1600, 100, 16, 39, 1000, 900, 2.0, 1.0f, {984, 492}},   // fitted into area − chrome
        {1600, 100, 16, 39, 1000, 900, 2.0, 1.5f, {1484, 742}},  // area scaled first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            WindowSizing::SizeForAspect(c.minWidth, c.minHeight, c.chromeWidth, c.chromeHeight,
                                        c.areaWidth, c.areaHeight, c.ratio, c.scale),
            c.expected)
            << c.minWidth << "x" << c.minHeight << " ratio " << c.ratio;
    }
}

TEST(WindowSizingTest, FitScrollable) {
    std::vector<int> asked;
    // A text that wraps: narrower means taller.
    const WindowSizing::HeightForWidth wrap = [&](int width) {
        asked.push_back(width);
        return 400000 / width;
    };
    struct Case {
        int preferred, maxWidth, maxHeight;
        ScrollableFit expected;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {800, 1000, 1000, {800, 800, 500, 500, false}, {800}},
        // Too tall: a scroll bar, the content narrowed to leave room for it.
        {800, 820, 300, {787, 804, 260, 508, true}, {800, 787}},
        // Room for the bar beside it: the width is kept.
        {400, 1000, 500, {400, 417, 460, 1000, true}, {400}},
        // No height limit never scrolls.
        {200, 1000, 0, {200, 200, 2000, 2000, false}, {200}},
        // No width limit.
        {800, 0, 300, {800, 817, 260, 500, true}, {800}},
    };
    for (const auto& c : cases) {
        asked.clear();
        EXPECT_EQ(
            WindowSizing::FitScrollable(c.preferred, wrap, 16, 40, c.maxWidth, c.maxHeight, 17),
            c.expected)
            << c.preferred << " in " << c.maxWidth << "x" << c.maxHeight;
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(WindowSizingTest, ShrinkFactor) {
    struct Case {
        int needed, reserved, available;
        float factor, expected;
    };
    const Case cases[] = {
        {1000, 0, 400, 1.0f, 0.5f},    // 0.4 floored at 0.5
        {1000, 100, 900, 1.0f, 0.8f},  // (900 − 100) / 1000
        {800, 100, 900, 1.0f, 1.0f},   // fits: unchanged
        {1000, -50, 900, 1.0f, 0.9f},  // a negative reserve counts as 0
        {0, 0, 400, 1.0f, 1.0f},      {1000, 0, 0, 1.0f, 1.0f}, {1000, 0, 400, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(WindowSizing::ShrinkFactor(c.needed, c.reserved, c.available, c.factor),
                        c.expected)
            << c.needed << " " << c.reserved << " " << c.available;
    }
}

}  // namespace
}  // namespace varlune::ui
