// The paper theme's colour arithmetic, palette and shape geometry, as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/ui/PaperColour.h"
#include "app/ui/PaperGeometry.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/RoundedButtonColours.h"

namespace varlune::ui {
namespace {

// This is shorthand for writing colours as RRGGBB in the tables below.
constexpr ColorRef Hex(std::uint32_t rrggbb) {
    return ColourFromHex(rrggbb);
}

TEST(PaperColourTest, HexIsWrittenAsColorrefAndArgb) {
    // The red byte ends up lowest in a COLORREF: 0xFAF8F1 becomes 0x00F1F8FA. As ARGB it reads
    // 0xFFFAF8F1, fully opaque.
    EXPECT_EQ(Hex(0xFAF8F1), 0x00F1F8FAu);
    EXPECT_EQ(ColourToArgb(Hex(0xFAF8F1)), 0xFFFAF8F1u);
    EXPECT_EQ(ColourToArgb(Hex(0x1A3EF2)), 0xFF1A3EF2u);
}

// BlendColours takes t of the first colour and 1 − t of the second. With 0x1B1813 and 0x1A3EF2 at
// 0.25, the red is 6.75 + 19.5 = 26.25 → 0x1A, the green 6 + 46.5 = 52.5 → 52 = 0x34, and the blue
// 4.75 + 181.5 = 186.25 → 0xBA.
TEST(PaperColourTest, BlendRoundsEachChannelHalfToEven) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::uint32_t a, b;
        float t;
        std::uint32_t expected;
    };
    // A t outside 0 to 1 acts as its nearer end, 2 as 1 and −1 as 0, and NaN gives the second
    // colour, the same as t = 0.
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0.5f, 0x808080},   // 127.5 rounds to 128
        {0x1B1813, 0x1A3EF2, 0.25f, 0x1A34BA},  // hovered primary paper button; 52.5 → 52
        {0x123456, 0xABCDEF, 1.0f, 0x123456},  {0x123456, 0xABCDEF, 0.0f, 0xABCDEF},
        {0x010101, 0x000000, 0.5f, 0x000000},  // 0.5 rounds to 0
        {0x030303, 0x000000, 0.5f, 0x020202},  // 1.5 rounds to 2
        {0x123456, 0xABCDEF, 2.0f, 0x123456},  // out of range: the nearest end
        {0x123456, 0xABCDEF, -1.0f, 0xABCDEF}, {0x123456, 0xABCDEF, nan, 0xABCDEF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendColours(Hex(c.a), Hex(c.b), c.t), Hex(c.expected))
            << std::hex << c.a << " " << c.b << " t=" << c.t;
    }
}

// Ties go to the even integer and negatives mirror positives (−1.5 → −2); other values round to
// the nearest (2.4999 → 2). Both the double and float overloads are checked.
TEST(PaperColourTest, RoundHalfEven) {
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},
                                            {-1.5, -2}, {2.4999, 2}, {127.5, 128}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
        EXPECT_EQ(RoundHalfEven(static_cast<float>(value)), expected) << value;
    }
}

TEST(PaperPaletteTest, PaperColoursInSlotOrder) {
    // There is one expected colour per slot, 14 in all. Slots 5 and 6 share 0x1A3EF2, and slots 1
    // and 7 share white.
    const std::uint32_t expected[] = {0xFAF8F1, 0xFFFFFF, 0x1B1813, 0x5B554A, 0xD9D2C3,
                                      0x1A3EF2, 0x1A3EF2, 0xFFFFFF, 0x8C8474, 0x6F685A,
                                      0xA3261A, 0x0F7B0F, 0xEFF1FE, 0xF1EDE2};
    const PaperPalette paper = PaperPalette::PaperColours();
    const auto colours = paper.Colours();
    for (std::size_t i = 0; i < PaperPalette::kColourCount; ++i) {
        EXPECT_EQ(colours[i], Hex(expected[i])) << "slot " << i;
    }
    EXPECT_FALSE(paper.HighContrast);
}

// Each slot reads one system colour index. The lookup is called once per slot, even where indexes
// repeat (slots 0 and 1 both read 5).
TEST(PaperPaletteTest, HighContrastSlotsReadTheirSystemColours) {
    // COLOR_WINDOW 5, WINDOWTEXT 8, HOTLIGHT 26, HIGHLIGHT 13, HIGHLIGHTTEXT 14, GRAYTEXT 17.
    const int expected[] = {5, 5, 8, 8, 8, 26, 13, 14, 8, 17, 8, 8, 5, 5};
    std::vector<int> asked;
    // The fake lookup returns 0x10000 plus the index, so each slot's colour shows which index it
    // asked for.
    const PaperPalette hc = PaperPalette::FromSystemColours([&](int index) {
        asked.push_back(index);
        return static_cast<ColorRef>(0x10000 + index);
    });
    const auto colours = hc.Colours();
    for (std::size_t i = 0; i < PaperPalette::kColourCount; ++i) {
        EXPECT_EQ(colours[i], static_cast<ColorRef>(0x10000 + expected[i])) << "slot " << i;
    }
    EXPECT_TRUE(hc.HighContrast);
    EXPECT_EQ(asked.size(), PaperPalette::kColourCount);
}

// Two palettes with the same colours but different HighContrast flags are unequal, and so are two
// that differ in a single colour.
TEST(PaperPaletteTest, EqualsComparesEveryColourAndTheFlag) {
    const PaperPalette paper = PaperPalette::PaperColours();
    PaperPalette sameColoursHighContrast = paper;
    sameColoursHighContrast.HighContrast = true;
    EXPECT_FALSE(paper.Equals(sameColoursHighContrast));
    EXPECT_TRUE(paper.Equals(PaperPalette::PaperColours()));
    PaperPalette oneDiffers = paper;
    oneDiffers.PaperShade = Hex(0xF1EDE3);
    EXPECT_FALSE(paper.Equals(oneDiffers));
}

// The expected values fit this arithmetic: a box of 18·scale truncated, the box's left edge at
// rect.left + 4·scale and its top at (height − box)/2 truncated, text starting 10·scale truncated
// past the box, and a right end of the larger of rect.right and the text start. At scale 1 in {10,
// 20, 200, 50}: 14, then 20 + 6 = 26, then 14 + 18 + 10 = 42.
TEST(PaperGeometryTest, ChoiceBoxAndLabelByScale) {
    struct Case {
        float scale;
        PixelRect rect;
        ChoiceLayout expected;
    };
    const Case cases[] = {
        {1.0f, {10, 20, 200, 50}, {18, 14, 26, 42, 200}},
        {1.25f, {0, 0, 200, 40}, {22, 5, 9, 39, 200}},  // 22.5 truncated
        {1.5f, {0, 0, 200, 40}, {27, 6, 6, 48, 200}},
        {2.0f, {0, 0, 300, 60}, {36, 8, 12, 64, 300}},
        {1.0f, {0, 0, 30, 18}, {18, 4, 0, 32, 32}},    // no room left: the text box is empty
        {1.0f, {0, 0, 100, 17}, {18, 4, 0, 32, 100}},  // (17 − 18) / 2 truncates to 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutChoice(c.rect, c.scale), c.expected) << "scale " << c.scale;
    }
}

TEST(PaperGeometryTest, ChoiceShapesAtScaleOneAndAHalf) {
    // At scale 1.5 the box is 27 wide, placed at (6, 6).
    const ChoiceLayout layout = LayoutChoice({0, 0, 200, 40}, 1.5f);  // box 27 at (6, 6)
    const ChoiceShapes s = LayoutChoiceShapes(layout, 1.5f);
    // The radio ring lies 2·scale = 3 outside the box (side 33), and the check ring 4.5 outside
    // (side 36). The radio outline is inset by half the 2.25 pen: 6 + 1.125 = 7.125, with side 27
    // − 2.25 = 24.75. The dot is half the box, 13.5, centred at 12.75.
    EXPECT_EQ(s.RadioFocusRing, (SquareF{3.0f, 3.0f, 33.0f}));
    EXPECT_EQ(s.CheckFocusRing, (SquareF{1.5f, 1.5f, 36.0f}));
    EXPECT_FLOAT_EQ(s.FocusRingRadius, 7.5f);
    EXPECT_FLOAT_EQ(s.FocusPen, 3.0f);
    EXPECT_EQ(s.Box, (SquareF{6.0f, 6.0f, 27.0f}));
    EXPECT_FLOAT_EQ(s.BoxRadius, 4.5f);
    EXPECT_FLOAT_EQ(s.BoxPen, 2.25f);
    EXPECT_EQ(s.RadioOutline, (SquareF{7.125f, 7.125f, 24.75f}));
    EXPECT_EQ(s.RadioDot, (SquareF{12.75f, 12.75f, 13.5f}));
    EXPECT_EQ(s.CheckMark[0], (PointF{12.75f, 20.25f}));
    EXPECT_EQ(s.CheckMark[1], (PointF{17.25f, 24.75f}));
    EXPECT_EQ(s.CheckMark[2], (PointF{26.25f, 14.25f}));
    EXPECT_FLOAT_EQ(s.CheckPen, 3.0f);
}

// Inset by half the 1.5 pen: 10 + 0.75 = 10.75, and side 18 − 1.5 = 16.5.
TEST(PaperGeometryTest, RoundedSquarePathIsInsetByHalfThePen) {
    EXPECT_EQ(RoundedSquarePath({10, 10, 18}, 3, 1.5f),
              (RoundedPathF{10.75f, 10.75f, 16.5f, 16.5f, 3}));
    // A radius larger than half the inset square is kept within it.
    EXPECT_EQ(RoundedSquarePath({0, 0, 10}, 8, 2), (RoundedPathF{1, 1, 8, 8, 4}));
    // With side 1 and pen 2, the inset side would be −1; it becomes 0, and so does the radius.
    EXPECT_EQ(RoundedSquarePath({0, 0, 1}, 3, 2), (RoundedPathF{1, 1, 0, 0, 0}));
}

TEST(PaperGeometryTest, OutlineBandsLieInsideTheRectangle) {
    // The bands come in the order top, bottom, left, right, each 3 pixels thick. The left and
    // right bands run the full height, so they overlap the top and bottom bands at the corners.
    const auto bands = OutlineBands({10, 20, 110, 70}, 3);
    EXPECT_EQ(bands[0], (PixelRect{10, 20, 110, 23}));
    EXPECT_EQ(bands[1], (PixelRect{10, 67, 110, 70}));
    EXPECT_EQ(bands[2], (PixelRect{10, 20, 13, 70}));
    EXPECT_EQ(bands[3], (PixelRect{107, 20, 110, 70}));
}

TEST(PaperGeometryTest, RoundedRectEdgesAreInclusiveAndWideBordersRingInward) {
    // The right and bottom edges are inclusive, so they grow by one: {0, 0, 10, 10} gives {0, 0,
    // 11, 11}. A width of 3 adds rings one pixel further in each.
    EXPECT_EQ(RoundedRectOutlines({0, 0, 10, 10}, 1, true),
              (std::vector<PixelRect>{{0, 0, 11, 11}}));
    EXPECT_EQ(RoundedRectOutlines({0, 0, 10, 10}, 3, true),
              (std::vector<PixelRect>{{0, 0, 11, 11}, {1, 1, 10, 10}, {2, 2, 9, 9}}));
    // Other pen styles are 1 pixel wide: one outline only.
    EXPECT_EQ(RoundedRectOutlines({0, 0, 10, 10}, 3, false),
              (std::vector<PixelRect>{{0, 0, 11, 11}}));
}

TEST(PaperGeometryTest, SmoothRoundedRectPath) {
    struct Case {
        PixelRect rect;
        float radius, width;
        RoundedPathF expected;
    };
    // Edges are inclusive, then the pen is taken off: (39 − 0 + 1) − 2 = 38 wide, starting at 0 +
    // 1. The radius loses half the pen (6 − 1 = 5), and it is capped at half the smaller side.
    const Case cases[] = {
        {{0, 0, 39, 29}, 6, 2, {1, 1, 38, 28, 5}},
        {{10, 10, 19, 13}, 10, 1, {10.5f, 10.5f, 9, 3, 1.5f}},  // radius capped at half height
        {{0, 0, 9, 9}, 0.5f, 2, {1, 1, 8, 8, 0}},               // radius below half the pen
        {{5, 5, 5, 5}, 4, 3, {6.5f, 6.5f, 0, 0, 0}},            // smaller than its border
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SmoothRoundedRectPath(c.rect, c.radius, c.width), c.expected);
    }
    // These two expectations fit half-even rounding of the first value (2.5 → 2, 3.5 → 4) and a
    // minimum of 1 on the second (0.4 → 1, 1.5 → 2).
    EXPECT_EQ(SmoothRoundedRectFallback(2.5f, 0.4f), (RoundedRectFallback{2, 1}));
    EXPECT_EQ(SmoothRoundedRectFallback(3.5f, 1.5f), (RoundedRectFallback{4, 2}));
}

// Each expected value holds a bottom bar and left and right ticks. The bar's bottom is the
// baseline plus the larger of 1 and markHeight / 3 (50 + 2 = 52), and the ticks rise markHeight
// above that. The strokes are 2 pixels for a space and 1 for U+202F at scale 1.
TEST(PaperGeometryTest, SpaceMarkerStrokes) {
    struct Case {
        char16_t character;
        float scale;
        int markHeight;
        SpaceMarkerBands expected;
    };
    // x 10, width 8, baseline 50.
    const Case cases[] = {
        {u'\u202F', 1.0f, 6, {{10, 51, 18, 52}, {10, 46, 11, 52}, {17, 46, 18, 52}}},
        {u' ', 1.0f, 6, {{10, 50, 18, 52}, {10, 46, 12, 52}, {16, 46, 18, 52}}},
        {u'\u00A0', 1.5f, 9, {{10, 50, 18, 53}, {10, 44, 13, 53}, {15, 44, 18, 53}}},
        {u'\u202F', 1.5f, 9, {{10, 51, 18, 53}, {10, 44, 12, 53}, {16, 44, 18, 53}}},
        {u' ', 0.4f, 2, {{10, 50, 18, 51}, {10, 49, 11, 51}, {17, 49, 18, 51}}},  // at least 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutSpaceMarker(c.character, 10, 8, 50, c.markHeight, c.scale), c.expected)
            << static_cast<int>(c.character) << " at " << c.scale;
    }
}

TEST(PaperGeometryTest, LinkFocusRing) {
    const PixelRect client{0, 0, 100, 20};
    // Text 60 wide and 16 high gives a ring 2 pixels wider and 1 taller. The ring never passes the
    // client edges, and text with no width gives the whole client rectangle.
    EXPECT_EQ(LinkFocusRingRect(client, {0, 0, 0, 16}), client);  // no text
    EXPECT_EQ(LinkFocusRingRect(client, {0, 0, 60, 16}), (PixelRect{0, 0, 62, 17}));
    EXPECT_EQ(LinkFocusRingRect(client, {0, 0, 99, 20}), (PixelRect{0, 0, 100, 20}));
    // The thickness fits dpi / 96 truncated, with a minimum of 1: 144 → 1, 192 → 2, 288 → 3.
    const std::pair<int, int> thickness[] = {{0, 1}, {96, 1}, {144, 1}, {192, 2}, {288, 3}};
    for (const auto& [dpi, expected] : thickness) {
        EXPECT_EQ(FocusRingThickness(dpi), expected) << dpi;
    }
}

// Disabled wins over every other state, and pressed wins over hovered. A hovered or pressed
// primary paper button gets 0x1A34BA, the blend traced in the rounding test above.
TEST(RoundedButtonColoursTest, ColoursByState) {
    struct Case {
        bool primary, hovered, pressed, enabled, paper;
        std::uint32_t fill, border, text;
    };
    const Case cases[] = {
        {false, false, false, false, true, 0xFAF8F1, 0xD9D2C3, 0x8C8474},
        {true, true, true, false, true, 0xFAF8F1, 0xD9D2C3, 0x8C8474},  // disabled wins
        {true, false, false, true, true, 0x1A3EF2, 0x1A3EF2, 0xFFFFFF},
        {true, true, false, true, true, 0x1A34BA, 0x1A34BA, 0xFFFFFF},
        {true, false, true, true, true, 0x1A34BA, 0x1A34BA, 0xFFFFFF},
        {false, false, false, true, true, 0xFFFFFF, 0x1B1813, 0x1B1813},
        {false, true, false, true, true, 0xF1EDE2, 0x1B1813, 0x1B1813},
        {false, false, true, true, true, 0xF1EDE2, 0x1B1813, 0x1B1813},
        {false, false, false, false, false, 0xF2F4F7, 0xDDE1E6, 0x5A616B},
        {true, false, false, true, false, 0x005FB8, 0x005FB8, 0xFFFFFF},
        {true, true, false, true, false, 0x003E92, 0x003E92, 0xFFFFFF},
        {false, false, false, true, false, 0xFFFFFF, 0x8A8A8A, 0x1A1D21},
        {false, true, false, true, false, 0xF3F5F8, 0x8A8A8A, 0x1A1D21},
        {false, true, true, true, false, 0xE9ECF0, 0x8A8A8A, 0x1A1D21},  // pressed wins
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseButtonColours(c.primary, c.hovered, c.pressed, c.enabled, c.paper),
                  (ButtonColours{Hex(c.fill), Hex(c.border), Hex(c.text)}))
            << c.primary << c.hovered << c.pressed << c.enabled << c.paper;
    }
    // The results fit twice the radius with a minimum of 2: −3, 0 and 1 all give 2, and 4 gives 8.
    const std::pair<int, int> corners[] = {{-3, 2}, {0, 2}, {1, 2}, {4, 8}};
    for (const auto& [radius, expected] : corners) {
        EXPECT_EQ(ButtonCornerEllipse(radius), expected) << radius;
    }
}

}  // namespace
}  // namespace varlune::ui
