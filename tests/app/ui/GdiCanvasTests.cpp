// The program's canvas on a real memory device context under Wine: one pixel-level check of
// each kind of drawing call (away from shape edges: nothing assumes anti-aliasing), the device
// context left as it was, and a sample of text with font fallback written as a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/AppFonts.h"
#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/GdiTextMeasurer.h"
#include "app/ui/PaperText.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::ui {
namespace {

using testing::PaintCanvas;

// Pixels are compared with these colours exactly, which only holds well inside or well outside a
// shape, away from blended edges.
constexpr ColorRef kWhite = ColourFromHex(0xFFFFFF);
constexpr ColorRef kInk = ColourFromHex(0x1B1813);
constexpr ColorRef kBlue = ColourFromHex(0x1A3EF2);
constexpr ColorRef kRed = ColourFromHex(0xA3261A);

class GdiCanvasTest : public ::testing::Test {
  protected:
    // Fonts must be registered before any text is drawn, and GDI+ must be running for the smooth
    // shapes.
    void SetUp() override {
        AppFonts::Process().EnsureRegistered();
        ASSERT_TRUE(GdiHelpers::EnsureGdiplus());
    }
    // Declared before canvas, so its DC exists when canvas is built from it: 200 by 120, filled
    // white.
    PaintCanvas pixels{200, 120, kWhite};
    GdiCanvas canvas{pixels.Dc()};
};

TEST_F(GdiCanvasTest, FillAndFrameRectanglesHaveExclusiveEdges) {
    // FillRect reads the rectangle as left, top, right, bottom, with right and bottom exclusive.
    // {10,10,20,30} fills 10 columns by 20 rows, and x 20 and y 30 stay white.
    canvas.FillRect({10, 10, 20, 30}, kBlue);
    EXPECT_EQ(pixels.Count({10, 10, 20, 30}, kBlue), 10 * 20);
    EXPECT_EQ(pixels.Pixel(20, 15), kWhite);
    EXPECT_EQ(pixels.Pixel(15, 30), kWhite);

    // The 3-pixel frame is drawn inside the rectangle. Columns 40 to 42 and 77 to 79 are red, the
    // interior from 43 to 76 across and 13 to 46 down is 34 by 34 white, and x 80 lies outside.
    canvas.FrameRect({40, 10, 80, 50}, kRed, 3);
    EXPECT_EQ(pixels.Pixel(40, 10), kRed);
    EXPECT_EQ(pixels.Pixel(42, 30), kRed);
    EXPECT_EQ(pixels.Pixel(77, 30), kRed);
    EXPECT_EQ(pixels.Pixel(60, 47), kRed);
    EXPECT_EQ(pixels.Count({43, 13, 77, 47}, kWhite), 34 * 34);
    EXPECT_EQ(pixels.Pixel(80, 30), kWhite);
}

TEST_F(GdiCanvasTest, SmoothShapesFillThenOutline) {
    canvas.DrawRoundedRect({10, 10, 60, 40}, 12, ShapeStyle{kBlue, Stroke{kRed, 2}});
    EXPECT_EQ(pixels.Pixel(40, 30), kBlue) << "fill";
    EXPECT_EQ(pixels.Pixel(40, 10), kRed) << "outline on the top edge";
    // (11,11) is inside the box but cut away by the 12-pixel corner radius.
    EXPECT_EQ(pixels.Pixel(11, 11), kWhite) << "rounded corner";

    // The ellipse box reads as left, top, width, height: 100 to 140 across, centre (120, 30).
    // (102, 12) lies in the box's corner, outside the circle.
    canvas.DrawEllipse({100, 10, 40, 40}, ShapeStyle{kInk, std::nullopt});
    EXPECT_EQ(pixels.Pixel(120, 30), kInk);
    EXPECT_EQ(pixels.Pixel(102, 12), kWhite);

    const std::vector<PointF> triangle{{150, 60}, {190, 60}, {150, 100}};
    canvas.DrawPolygon(triangle, ShapeStyle{kRed, std::nullopt});
    EXPECT_EQ(pixels.Pixel(158, 68), kRed);
    EXPECT_EQ(pixels.Pixel(185, 95), kWhite);

    const std::vector<PointF> line{{10, 80}, {60, 80}, {60, 110}};
    // An open polyline: the side from (60,110) back to (10,80) is never drawn, so (35, 95) stays
    // white.
    canvas.DrawLines(line, Stroke{kBlue, 3});
    EXPECT_EQ(pixels.Pixel(35, 80), kBlue);
    EXPECT_EQ(pixels.Pixel(60, 95), kBlue);
    EXPECT_EQ(pixels.Pixel(35, 95), kWhite);
}

TEST_F(GdiCanvasTest, PixelRoundedRectsAreExactAndLeaveTheObjectsSelected) {
    const HDC dc = pixels.Dc();
    // The DC's current pen and brush are captured so the end of the test can check that the canvas
    // put them back.
    const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
    canvas.DrawPixelRoundedRect({10, 10, 60, 40}, 12, kBlue, PixelPen{kRed, 1, PenStyle::Solid});
    EXPECT_EQ(pixels.Pixel(35, 10), kRed) << "top edge";
    EXPECT_EQ(pixels.Pixel(35, 39), kRed) << "bottom edge, inside the exclusive bottom";
    EXPECT_EQ(pixels.Pixel(35, 40), kWhite);
    EXPECT_EQ(pixels.Pixel(35, 25), kBlue) << "fill";
    EXPECT_EQ(pixels.Pixel(10, 10), kWhite) << "rounded corner";

    // No fill: the inside stays; a dashed pen leaves gaps along the edge.
    canvas.DrawPixelRoundedRect({80, 10, 180, 40}, 4, std::nullopt,
                                PixelPen{kInk, 1, PenStyle::Dash});
    EXPECT_EQ(pixels.Pixel(130, 25), kWhite);
    // The top edge from x 90 to 170 spans 80 pixels. A dashed pen must ink some of them but not
    // all.
    const int dashes = pixels.Count({90, 10, 170, 11}, kInk);
    EXPECT_GT(dashes, 0);
    EXPECT_LT(dashes, 80);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
}

TEST_F(GdiCanvasTest, CentredTextIsCentredCutWithAnEllipsisAndRestoresTheDeviceContext) {
    const HDC dc = pixels.Dc();
    const HGDIOBJ previous = ::GetCurrentObject(dc, OBJ_FONT);
    ::SetBkMode(dc, OPAQUE);
    ::SetTextColor(dc, kRed);
    UniqueGdiObject<HFONT> font(
        ::CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    canvas.DrawCentredText(font.get(), u"HH", {0, 0, 200, 40}, kInk);
    const int left = pixels.Count({0, 0, 100, 40}, kInk);
    const int right = pixels.Count({100, 0, 200, 40}, kInk);
    EXPECT_GT(left, 10);
    // The allowed difference is a quarter of the left count: 40 inked pixels on the left allow 30
    // to 50 on the right.
    EXPECT_NEAR(left, right, left / 4) << "centred across";
    EXPECT_EQ(pixels.CountOther({0, 0, 200, 8}, kWhite), 0) << "centred down, no background";
    EXPECT_EQ(pixels.CountOther({0, 32, 200, 40}, kWhite), 0);

    // Too wide for its box: kept inside it.
    canvas.DrawCentredText(font.get(), u"Jusqu'\u00E0 demain matin", {20, 60, 80, 90}, kBlue);
    EXPECT_GT(pixels.Count({20, 60, 80, 90}, kBlue), 0);
    EXPECT_EQ(pixels.Count({80, 60, 200, 90}, kBlue), 0);
    EXPECT_EQ(pixels.Count({0, 60, 20, 90}, kBlue), 0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), previous);
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
    EXPECT_EQ(::GetTextColor(dc), kRed);
}

TEST_F(GdiCanvasTest, ClipCutsDrawingUntilItIsPopped) {
    {
        // The clip lasts only for this block. ScopedClip's destructor pops it, which the fill
        // outside the old clip after the block proves.
        ScopedClip clip(canvas, {0, 0, 100, 120});
        canvas.FillRect({0, 0, 200, 60}, kBlue);
        canvas.DrawEllipse({80, 0, 40, 40}, ShapeStyle{kRed, std::nullopt});
    }
    // Inside the clip area every pixel is white, blue or red, so the three counts must add up to
    // its 6000 pixels.
    EXPECT_EQ(
        pixels.Count({0, 0, 100, 60}, kWhite),
        100 * 60 - pixels.Count({0, 0, 100, 60}, kBlue) - pixels.Count({0, 0, 100, 60}, kRed));
    EXPECT_EQ(pixels.Count({100, 0, 200, 120}, kWhite), 100 * 120) << "nothing right of the clip";
    canvas.FillRect({150, 100, 160, 110}, kInk);
    EXPECT_EQ(pixels.Pixel(155, 105), kInk) << "clip undone";
}

TEST_F(GdiCanvasTest, TextSitsOnItsBaselineAndTheDeviceContextIsRestored) {
    const HDC dc = pixels.Dc();
    const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
    ::SetTextAlign(dc, TA_TOP | TA_LEFT);
    ::SetBkMode(dc, OPAQUE);
    ::SetTextColor(dc, kRed);
    const FontSpec request{std::u16string(kTextFamily), 40, 400, nullptr};
    // The y argument is the baseline. The 40-pixel "HH" must ink above y 60 and nothing from y 62
    // down, while the alignment, mode and colour set just before come back unchanged.
    canvas.DrawTextAt(request, u"HH", 20, 60, kInk);
    EXPECT_GT(pixels.Count({20, 25, 90, 60}, kInk), 50) << "ink above the baseline";
    EXPECT_EQ(pixels.CountOther({0, 62, 200, 120}, kWhite), 0) << "H has no descender";
    EXPECT_EQ(pixels.CountOther({0, 0, 200, 20}, kWhite), 0) << "no opaque background";
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(::GetTextAlign(dc), static_cast<UINT>(TA_TOP | TA_LEFT));
    EXPECT_EQ(::GetBkMode(dc), OPAQUE);
    EXPECT_EQ(::GetTextColor(dc), kRed);
}

TEST_F(GdiCanvasTest, MeasurerAnswersOnTheDeviceAndOnTheScreen) {
    const FontSpec request{std::u16string(kTextFamily), 20, 400, nullptr};
    const auto here = canvas.Measurer().MeasureText(request, u"Bonjour");
    const auto screen = ScreenTextMeasurer::Instance().MeasureText(request, u"Bonjour");
    ASSERT_TRUE(here && screen);
    EXPECT_GT(here->Width, 0);
    // The device measurer and the screen measurer must agree on the width of the same request.
    EXPECT_EQ(here->Width, screen->Width);
    const auto metrics = canvas.Measurer().GetFontMetrics(request);
    ASSERT_TRUE(metrics);
    EXPECT_GT(metrics->Ascent, metrics->Descent);
    // The text face lacks this cluster and the keyboard face has it, as in the coverage tests.
    EXPECT_EQ(canvas.Measurer().CoversCluster(request, u"\u025B"), false);
    EXPECT_EQ(canvas.Measurer().CoversCluster({std::u16string(kKeyboardFamily), 20, 400, nullptr},
                                              u"\u025B"),
              true);
    // No device: no answers, so PaperText goes to the screen.
    GdiTextMeasurer none(nullptr);
    EXPECT_FALSE(none.MeasureText(request, u"a"));
    EXPECT_FALSE(none.GetFontMetrics(request));
    EXPECT_FALSE(none.CoversCluster(request, u"a"));
}

// Builds a mixed sample, checks how it splits into pieces by face, and writes the drawing as a PNG
// for a person to look at; the picture itself is not compared.
TEST(PaperTextWin32Test, FallbackSampleAsAPicture) {
    AppFonts::Process().EnsureRegistered();
    ASSERT_TRUE(GdiHelpers::EnsureGdiplus());
    PaintCanvas pixels(640, 300, ColourFromHex(0xFAF8F1));
    GdiCanvas canvas(pixels.Dc());
    FontCoverageCache cache;
    PaperText text(canvas, ScreenTextMeasurer::Instance(), cache);
    const FontSpec body{std::u16string(kTextFamily), 24, 400, nullptr};
    const FontSpec strong{std::u16string(kTextFamily), 24, 600, nullptr};
    const std::u16string sample =
        u"Caf\u00E9 a\u0301 \u025B\u0254 \u03A9\u03B1 \u2605\u2708 \u2318 \u20BF \U0001F600";

    const std::vector<PaperText::Piece> pieces = text.Pieces(sample, body);
    // At least three pieces are expected, since the sample mixes the text face, the keyboard face
    // and further fallbacks.
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].Font, body);
    EXPECT_EQ(pieces[0].Text.substr(0, 4), u"Caf\u00E9");
    bool keyboardFace = false;
    for (const PaperText::Piece& piece : pieces) {
        EXPECT_GT(piece.Width, 0) << piece;
        keyboardFace = keyboardFace || (piece.Font.Family == kKeyboardFamily &&
                                        piece.Text.find(u'\u025B') != std::u16string::npos);
    }
    EXPECT_TRUE(keyboardFace) << "the IPA letters come from the keyboard face";

    // DrawAt returns the x where the drawing ended, which must equal the start plus the measured
    // width.
    const int end = text.DrawAt(sample, body, 16, 50, kInk);
    EXPECT_EQ(end, 16 + text.MeasureWidth(sample, body));
    // CountOther counts every pixel that is not the paper colour within the inked band.
    EXPECT_GT(pixels.CountOther({16, 20, end, 60}, ColourFromHex(0xFAF8F1)), 100);

    text.DrawAligned(u"Centr\u00E9 \u2605", body, {0, 70, 640, 110}, kBlue, TextAlignment::Centre);
    const std::vector<TextRun> runs{{u"Le porte-monnaie d\u2019un ", false},
                                    {u"Alt\u00A0Gr", true},
                                    {u", puis\u00A0: un mot bien trop long pour la ligne, "
                                     u"anticonstitutionnellementanticonstitutionnellement.",
                                     false}};
    // The long run cannot fit the box, so the returned height must cover several wrapped lines: at
    // least 90.
    const int height = text.DrawRuns(runs, body, strong, {16, 120, 400, 300}, kInk, kRed, 30, true);
    EXPECT_GE(height, 90);
    pixels.SavePng("paper-text-sample.png");
}

}  // namespace
}  // namespace varlune::ui
