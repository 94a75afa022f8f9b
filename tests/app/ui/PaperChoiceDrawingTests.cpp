// The drawing calls of a paper check box and radio button: shapes in order and colour, then
// the label clipped to its box and drawn through the font fallback.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/AppFonts.h"
#include "app/ui/PaperChoiceDrawing.h"
#include "app/ui/RecordingCanvas.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::ui {
namespace {

using testing::FakeTextMeasurer;

// The label's font covers ordinary characters; the emoji font is the one the star must fall back
// to.
const FontSpec kLabel{std::u16string(kTextFamily), 20, 400, nullptr};
const FontSpec kEmoji{std::u16string(kSegoeUiEmoji), 14, 400, nullptr};

// These helpers turn a square or a rounded path into the RectF that the recorded calls hold, so
// the expected calls can be built from the layout functions.
RectF Bounds(const SquareF& s) {
    return {s.X, s.Y, s.Side, s.Side};
}
RectF Bounds(const RoundedPathF& p) {
    return {p.X, p.Y, p.Width, p.Height};
}

class PaperChoiceDrawingTest : public ::testing::Test {
  protected:
    // The fake device covers only " CapsLock" in the text family and only the star in the emoji
    // family, so "Caps Lock ★" splits into two runs.
    PaperChoiceDrawingTest() {
        device.covers[std::u16string(kTextFamily)] = u" CapsLock";
        device.covers[std::u16string(kSegoeUiEmoji)] = u"\u2605";
    }

    FakeTextMeasurer device;
    NoTextMeasurer noScreen;
    FontCoverageCache cache;
    RecordingCanvas canvas{device};
    PaperText text{canvas, noScreen, cache};
    PaperPalette palette = PaperPalette::PaperColours();
    const PixelRect row{0, 0, 200, 30};
};

// An enabled, checked, unfocused box: the rounded box is filled and stroked in Accent, the check
// mark is drawn in OnHighlight, and the label is clipped from the text start to the row's right
// edge. The star run starts 100 past TextLeft, after the first run.
TEST_F(PaperChoiceDrawingTest, CheckedBoxWithAFallbackLabel) {
    DrawPaperChoice(text, row, u"Caps Lock \u2605", kLabel, false, true, true, 1.0f, false,
                    palette);
    const ChoiceLayout l = LayoutChoice(row, 1.0f);
    const ChoiceShapes s = LayoutChoiceShapes(l, 1.0f);
    const RoundedPathF box = RoundedSquarePath(s.Box, s.BoxRadius, s.BoxPen);
    // Ascent 15 and descent 5 centred in 30: baseline 20.
    const std::vector<DrawCall> expected{
        RoundedRectCall{Bounds(box), box.Radius,
                        ShapeStyle{palette.Accent, Stroke{palette.Accent, s.BoxPen}}},
        LinesCall{{s.CheckMark.begin(), s.CheckMark.end()},
                  Stroke{palette.OnHighlight, s.CheckPen}},
        PushClipCall{{l.TextLeft, 0, 200, 30}},
        TextCall{kLabel, u"Caps Lock ", l.TextLeft, 20, palette.Ink},
        TextCall{kEmoji, u"\u2605", l.TextLeft + 100, 20, palette.Ink},
        PopClipCall{},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

// A disabled, checked, focused radio at scale 1.5: a stroked ring with no fill, a Surface face,
// and the outline, dot and label all in Muted because the control is disabled.
TEST_F(PaperChoiceDrawingTest, FocusedDisabledRadioOn) {
    DrawPaperChoice(text, row, u"Lock", kLabel, true, true, false, 1.5f, true, palette);
    const ChoiceLayout l = LayoutChoice(row, 1.5f);
    const ChoiceShapes s = LayoutChoiceShapes(l, 1.5f);
    const std::vector<DrawCall> expected{
        EllipseCall{Bounds(s.RadioFocusRing),
                    ShapeStyle{std::nullopt, Stroke{palette.Accent, s.FocusPen}}},
        EllipseCall{Bounds(s.Box), ShapeStyle{palette.Surface, std::nullopt}},
        EllipseCall{Bounds(s.RadioOutline),
                    ShapeStyle{std::nullopt, Stroke{palette.Muted, s.RadioPen}}},
        EllipseCall{Bounds(s.RadioDot), ShapeStyle{palette.Muted, std::nullopt}},
        PushClipCall{{l.TextLeft, 0, 200, 30}},
        TextCall{kLabel, u"Lock", l.TextLeft, 20, palette.Muted},
        PopClipCall{},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

// In a row 20 wide, the text starts past the row's right edge (32 at scale 1). The focus ring is
// filled with Paper, and the unchecked box has a Surface face with an Ink outline.
TEST_F(PaperChoiceDrawingTest, FocusedUncheckedBoxInANarrowRow) {
    const PixelRect narrow{0, 0, 20, 30};
    DrawPaperChoice(text, narrow, u"Caps", kLabel, false, false, true, 1.0f, true, palette);
    const ChoiceLayout l = LayoutChoice(narrow, 1.0f);
    const ChoiceShapes s = LayoutChoiceShapes(l, 1.0f);
    const RoundedPathF ring = RoundedSquarePath(s.CheckFocusRing, s.FocusRingRadius, s.FocusPen);
    const RoundedPathF box = RoundedSquarePath(s.Box, s.BoxRadius, s.BoxPen);
    const std::vector<DrawCall> expected{
        RoundedRectCall{Bounds(ring), ring.Radius,
                        ShapeStyle{palette.Paper, Stroke{palette.Accent, s.FocusPen}}},
        RoundedRectCall{Bounds(box), box.Radius,
                        ShapeStyle{palette.Surface, Stroke{palette.Ink, s.BoxPen}}},
        // No room left: the clip is empty and the label is cut away, not wrapped.
        PushClipCall{{l.TextLeft, 0, l.TextLeft, 30}},
        TextCall{kLabel, u"Caps", l.TextLeft, 20, palette.Ink},
        PopClipCall{},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

}  // namespace
}  // namespace varlune::ui
