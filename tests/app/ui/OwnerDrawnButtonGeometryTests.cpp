// The chip and light buttons' metrics and colours by DPI and state, as tables.
#include <gtest/gtest.h>

#include "app/ui/OwnerDrawnButtonGeometry.h"

namespace varlune::ui {
namespace {

constexpr ColorRef Hex(std::uint32_t rrggbb) {
    return ColourFromHex(rrggbb);
}

TEST(OwnerDrawnButtonGeometryTest, DesignLengthsRoundHalfToEvenAndNeverShrinkBelow96Dpi) {
    struct Case {
        int n, dpi, expected;
    };
    const Case cases[] = {
        {3, 96, 3},  {3, 144, 4},                 // 4.5 rounds to 4
        {3, 120, 4},                              // 3.75
        {2, 120, 2},                              // 2.5 rounds to 2
        {2, 144, 3}, {1, 144, 2},                 // 1.5 rounds to 2
        {5, 144, 8},                              // 7.5 rounds to 8
        {4, 72, 4},  {3, 0, 3},     {3, -20, 3},  // below 96: the 96-DPI length
        {0, 192, 0}, {-3, 144, -4},               // -4.5 rounds to -4
        {3, 288, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleDesignLength(c.n, c.dpi), c.expected) << c.n << " at " << c.dpi;
    }
}

TEST(OwnerDrawnButtonGeometryTest, ChipRectangleBorderAndRingFollowTheDpi) {
    struct Case {
        int dpi;
        bool checked;
        ChipLayout expected;
    };
    const PixelRect client{0, 0, 100, 32};
    const Case cases[] = {
        // Inset 3 left and top, 4 right and bottom; radius half of 25; border 1 or 2.
        {96, false, {{3, 3, 96, 28}, 12, 1, 2, 2, 28}},
        {96, true, {{3, 3, 96, 28}, 12, 2, 2, 2, 28}},
        // 144 DPI: inset 4 (4.5), checked border 3, ring outset and pen 3, corner 6 + 2r.
        {144, true, {{4, 4, 95, 27}, 11, 3, 3, 3, 28}},
        {144, false, {{4, 4, 95, 27}, 11, 2, 3, 3, 28}},
        // 120 DPI: inset 4 (3.75), checked border 2 (2.5), unchecked 1 (1.25).
        {120, true, {{4, 4, 95, 27}, 11, 2, 2, 2, 27}},
        {120, false, {{4, 4, 95, 27}, 11, 1, 2, 2, 27}},
        // Below 96 DPI: the 96-DPI metrics.
        {72, true, {{3, 3, 96, 28}, 12, 2, 2, 2, 28}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutChip(client, c.dpi, c.checked), c.expected) << c.dpi << " " << c.checked;
    }
    // A client too small for the insets gives an empty chip, not a negative radius.
    const ChipLayout tiny = LayoutChip({0, 0, 6, 6}, 96, false);
    EXPECT_EQ(tiny.Chip, (PixelRect{3, 3, 2, 2}));
    EXPECT_LE(tiny.Radius, 0);
}

TEST(OwnerDrawnButtonGeometryTest, ChipColoursByState) {
    struct Case {
        bool enabled, checked, hot;
        ChipColours expected;
    };
    const Case cases[] = {
        {true, false, false, {Hex(0xFFFFFF), Hex(0x1B1813), Hex(0x1B1813)}},
        {true, false, true, {Hex(0xF1EDE2), Hex(0x1B1813), Hex(0x1B1813)}},
        {true, true, false, {Hex(0xEFF1FE), Hex(0x1A3EF2), Hex(0x1B1813)}},
        {true, true, true, {Hex(0xEFF1FE), Hex(0x1A3EF2), Hex(0x1B1813)}},  // checked wins
        {false, true, true, {Hex(0xFAF8F1), Hex(0xD9D2C3), Hex(0x8C8474)}},
        {false, false, false, {Hex(0xFAF8F1), Hex(0xD9D2C3), Hex(0x8C8474)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseChipColours(c.enabled, c.checked, c.hot), c.expected)
            << c.enabled << c.checked << c.hot;
    }
}

TEST(OwnerDrawnButtonGeometryTest, LightButtonFocusOutlineAndBackground) {
    struct Case {
        int dpi;
        bool primary, enabled, paper;
        LightButtonFocus expected;
    };
    const Case cases[] = {
        {96, true, true, true, {3, 4, 1, Hex(0xFFFFFF)}},
        {96, true, false, true, {3, 4, 1, Hex(0x1B1813)}},  // a disabled primary is light
        {96, false, true, true, {3, 4, 1, Hex(0x1B1813)}},
        {96, false, true, false, {3, 4, 1, Hex(0x1A1D21)}},
        {144, true, true, false, {4, 6, 2, Hex(0xFFFFFF)}},
        {120, false, true, false, {4, 5, 1, Hex(0x1A1D21)}},
        {48, false, true, true, {3, 4, 1, Hex(0x1B1813)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutLightButtonFocus(c.dpi, c.primary, c.enabled, c.paper), c.expected)
            << c.dpi << c.primary << c.enabled << c.paper;
    }
    EXPECT_EQ(LightButtonRadius(144), 6);
    EXPECT_EQ(LightButtonBackground(Hex(0x123456), true), Hex(0x123456));
    EXPECT_EQ(LightButtonBackground(std::nullopt, true), Hex(0xFAF8F1));
    EXPECT_EQ(LightButtonBackground(std::nullopt, false), Hex(0xF2F4F7));
}

TEST(OwnerDrawnButtonGeometryTest, CheckButtonStateCombinesItsFlags) {
    EXPECT_EQ(CheckButtonState(true, true), 0x100014u);
    EXPECT_EQ(CheckButtonState(true, false), 0x100010u);
    EXPECT_EQ(CheckButtonState(false, true), 0x100004u);
    EXPECT_EQ(CheckButtonState(false, false), 0x100000u);
}

}  // namespace
}  // namespace varlune::ui
