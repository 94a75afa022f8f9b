// The drawing calls of the shared paper shapes: pixel rounded rectangles with their nested
// borders, the smooth one and its fallback on a device without smooth shapes, focus rings
// and space marks.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/PaperShapes.h"
#include "app/ui/RecordingCanvas.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::ui {
namespace {

using testing::FakeTextMeasurer;

// Drives the shared paper-shape drawing calls against a RecordingCanvas backed by a
// FakeTextMeasurer and compares the recorded draw calls with expected lists. The table-driven
// tests clear the canvas before each case, so every comparison sees only that case's calls, and
// SCOPED_TRACE tags each failure with the case name. The last test pins the text that failure
// messages print for recorded calls.
const ColorRef kFill = ColourFromHex(0xEFF1FE);
const ColorRef kBorder = ColourFromHex(0x1A3EF2);

class PaperShapesTest : public ::testing::Test {
  protected:
    FakeTextMeasurer device;
    RecordingCanvas canvas{device};
};

TEST_F(PaperShapesTest, PixelRoundedRectsAddAnInnerOutlinePerExtraPixelOfASolidBorder) {
    struct Case {
        const char* name;
        int borderWidth;
        PenStyle style;
        std::vector<DrawCall> expected;
    };
    const PixelPen solid3{kBorder, 3, PenStyle::Solid};
    const Case cases[] = {
        {"solid 1",
         1,
         PenStyle::Solid,
         {PixelRoundedRectCall{{10, 10, 51, 31}, 8, kFill, {kBorder, 1, PenStyle::Solid}}}},
        {"solid 3: filled once, then two unfilled outlines inside",
         3,
         PenStyle::Solid,
         {PixelRoundedRectCall{{10, 10, 51, 31}, 8, kFill, solid3},
          PixelRoundedRectCall{{11, 11, 50, 30}, 8, std::nullopt, solid3},
          PixelRoundedRectCall{{12, 12, 49, 29}, 8, std::nullopt, solid3}}},
        {"dashed: always 1 pixel",
         3,
         PenStyle::Dash,
         {PixelRoundedRectCall{{10, 10, 51, 31}, 8, kFill, {kBorder, 1, PenStyle::Dash}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        // The inclusive rectangle {10, 10, 50, 30} is recorded one pixel larger on the right and
        // bottom, and radius 4 becomes ellipse 8. With a solid width of 3, every outline keeps the
        // width-3 pen, and each extra outline steps in one pixel per side: {11, 11, 50, 30}, then
        // {12, 12, 49, 29}.
        DrawRoundedRect(canvas, {10, 10, 50, 30}, kFill, kBorder, 4, c.borderWidth, c.style);
        EXPECT_EQ(canvas.Calls(), c.expected);
    }
}

TEST_F(PaperShapesTest, SmoothRoundedRectFallsBackToPixelsWithoutSmoothShapes) {
    // Inclusive edges: 100 x 40 less the 2.5 border, the radius less half of it.
    DrawRoundedRectSmooth(canvas, {0, 0, 99, 39}, kFill, kBorder, 6.5f, 2.5f);
    // The smooth call records the rectangle as origin and size rather than as edges: 97.5 by 37.5,
    // starting at 1.25.
    const std::vector<DrawCall> smooth{RoundedRectCall{
        {1.25f, 1.25f, 97.5f, 37.5f}, 5.25f, ShapeStyle{kFill, Stroke{kBorder, 2.5f}}}};
    EXPECT_EQ(canvas.Calls(), smooth);

    // Radius and width rounded half to even: 6 and 2.
    canvas.Clear();
    // FailSmoothShapes stays in force across the later Clear, so the hairline block below also
    // takes the pixel path.
    canvas.FailSmoothShapes();
    DrawRoundedRectSmooth(canvas, {0, 0, 99, 39}, kFill, kBorder, 6.5f, 2.5f);
    const PixelPen pen{kBorder, 2, PenStyle::Solid};
    // Width 2 gives the filled rectangle plus one inner outline, and ellipse 12 is twice the
    // rounded radius of 6.
    const std::vector<DrawCall> plain{
        PixelRoundedRectCall{{0, 0, 100, 40}, 12, kFill, pen},
        PixelRoundedRectCall{{1, 1, 99, 39}, 12, std::nullopt, pen},
    };
    EXPECT_EQ(canvas.Calls(), plain);

    // A hairline border still draws at least one pixel.
    canvas.Clear();
    DrawRoundedRectSmooth(canvas, {0, 0, 99, 39}, kFill, kBorder, 0.0f, 0.25f);
    // Width 0.25 rounds to 0 but the pen is 1, so there is no extra outline, and radius 0 gives
    // ellipse 0.
    const std::vector<DrawCall> hairline{
        PixelRoundedRectCall{{0, 0, 100, 40}, 0, kFill, {kBorder, 1, PenStyle::Solid}}};
    EXPECT_EQ(canvas.Calls(), hairline);
}

TEST_F(PaperShapesTest, FocusRingsAreUnfilledOutlinesOfAtLeastOnePixel) {
    struct Case {
        const char* name;
        int outset, pen;
        DrawCall expected;
    };
    const Case cases[] = {
        {"outside", 2, 2,
         PixelRoundedRectCall{{8, 8, 52, 32}, 6, std::nullopt, {kBorder, 2, PenStyle::Solid}}},
        {"inside, pen 0 drawn as 1", -3, 0,
         PixelRoundedRectCall{{13, 13, 47, 27}, 6, std::nullopt, {kBorder, 1, PenStyle::Solid}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        // The outset moves each edge with no inclusive-edge adjustment: with 2, 10 becomes 8 and
        // 50 becomes 52; with -3, they become 13 and 47. The ellipse 6 is passed through unchanged
        // and does not shrink with the rectangle.
        DrawFocusRing(canvas, {10, 10, 50, 30}, kBorder, c.outset, c.pen, 6);
        EXPECT_EQ(canvas.Calls(), std::vector<DrawCall>{c.expected});
    }
}

TEST_F(PaperShapesTest, SpaceMarksAreThreeBandsThinnerForTheNarrowSpace) {
    struct Case {
        const char* name;
        char16_t character;
        float scale;
        std::vector<DrawCall> expected;
    };
    const Case cases[] = {
        {"space at 1: 2-pixel strokes",
         u' ',
         1.0f,
         {FillRectCall{{10, 20, 22, 22}, kBorder}, FillRectCall{{10, 16, 12, 22}, kBorder},
          FillRectCall{{20, 16, 22, 22}, kBorder}}},
        {"narrow no-break space at 1: 1-pixel strokes",
         u'\u202F',
         1.0f,
         {FillRectCall{{10, 21, 22, 22}, kBorder}, FillRectCall{{10, 16, 11, 22}, kBorder},
          FillRectCall{{21, 16, 22, 22}, kBorder}}},
        {"no-break space at 1.5: 3-pixel strokes",
         u'\u00A0',
         1.5f,
         {FillRectCall{{10, 19, 22, 22}, kBorder}, FillRectCall{{10, 16, 13, 22}, kBorder},
          FillRectCall{{19, 16, 22, 22}, kBorder}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        // Each case records the floor band first, then the left and right uprights, all within x
        // 10 to 22 and y 16 to 22. The stroke is 2 pixels for a space at scale 1, 1 for U+202F and
        // 3 for U+00A0 at 1.5, so the floor starts at 22 minus the stroke.
        DrawSpaceMarker(canvas, c.character, 10, 12, 20, 6, kBorder, c.scale);
        EXPECT_EQ(canvas.Calls(), c.expected);
    }
}

// The colour prints as #RRGGBB hex, the font handle 0x42 prints in decimal as 66, and UTF-16 text
// prints as UTF-8, so U+00A0 becomes the bytes C2 A0.
TEST(PaperShapesRecords, PrintForFailureMessages) {
    EXPECT_EQ(ToString(DrawCall{PixelRoundedRectCall{
                  {1, 2, 30, 40}, 8, std::nullopt, {kBorder, 1, PenStyle::Dash}}}),
              "PixelRoundedRect { {1, 2, 30, 40}, ellipse 8, fill none, #1A3EF2 pen 1 dashed }");
    EXPECT_EQ(ToString(DrawCall{CentredTextCall{
                  reinterpret_cast<FontHandle>(0x42), u"Caps\u00A0Lock", {0, 0, 80, 20}, kBorder}}),
              "CentredText { font 66, \"Caps\xC2\xA0Lock\", {0, 0, 80, 20}, #1A3EF2 }");
}

}  // namespace
}  // namespace varlune::ui
