// Tablatures drawn for real with GDI and GDI+ on a memory bitmap at 96 and 144 DPI: the
// preview grid with its labels, lines, bars and chips, a scrolled lesson line and the compact
// form, checked where their colours must be and written as a picture for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/KeyNotationStyle.h"
#include "app/keyboard/TablatureRenderer.h"
#include "app/ui/AppFonts.h"
#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiTextMeasurer.h"
#include "app/ui/PaperText.h"
#include "tests/app/keyboard/LanguageScope.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::keyboard {
namespace {

using ui::ColorRef;
using ui::testing::PaintCanvas;
using R = TablatureRenderer;

// The page colour; every emptiness check below counts the pixels that differ from it, so anything
// drawn in pure white on the background would go unseen.
constexpr ColorRef kSurface = ui::ColourFromHex(0xFFFFFF);

// Field order is shift, altGr, code, label, so a bare call gives a plain key, Step(u"KeyE", u"E",
// false, true) gives Alt Gr alone, and true, true gives both.
GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

// The columns of one typed character: its gesture's columns, the glyph over the last one.
void AddCharacter(std::vector<TabColumn>& columns, std::u16string glyph, const GestureSteps& steps,
                  TabState state) {
    // back() needs FromSteps to return at least one column; with the two-step circumflex the glyph
    // lands on the last column, the E, not on the dead key's.
    std::vector<TabColumn> own = TabColumn::FromSteps(steps, state);
    own.back().Glyph = std::move(glyph);
    columns.insert(columns.end(), own.begin(), own.end());
}

// Sums the unscrolled widths before index from gridLeft: widths 32, 32, 28 with index 3 from 84
// give 176. The index must not exceed widths.size(), and callers subtract the scroll offset
// themselves.
int Left(const std::vector<std::int32_t>& widths, std::size_t index, int gridLeft) {
    int left = gridLeft;
    for (std::size_t i = 0; i < index; ++i) {
        left += widths[i];
    }
    return left;
}

// dpi only names the instantiation; scale drives every font and length through px and the styles;
// picture is the PNG file written at the end.
struct DpiCase {
    int dpi;
    float scale;
    const char* picture;
};

class TablatureWin32Test : public ::testing::TestWithParam<DpiCase> {
  protected:
    // Runs before each case: the app fonts must be registered before any measuring, and the ASSERT
    // ends the test early if GDI+ cannot start, since the drawing relies on it.
    void SetUp() override {
        ui::AppFonts::Process().EnsureRegistered();
        ASSERT_TRUE(ui::GdiHelpers::EnsureGdiplus());
    }
};

TEST_P(TablatureWin32Test, PreviewLessonLineAndCompactFormsAsAPicture) {
    const DpiCase& c = GetParam();
    testing::LanguageScope french(u"fr");
    const float s = c.scale;
    // Converts a design length at scale 1 into device pixels for this case, so 16 becomes 24 at
    // scale 1.5.
    const auto px = [s](float v) { return KeyNotationStyle::ScalePixels(v, s); };
    PaintCanvas pixels(px(720), px(660), kSurface);
    ui::GdiCanvas canvas(pixels.Dc());
    ui::FontCoverageCache cache;
    // Measuring goes through the real screen measurer, so widths and chip sizes come from the
    // registered fonts rather than from fixed advances.
    ui::PaperText text(canvas, ui::ScreenTextMeasurer::Instance(), cache);

    // "Là, ê€ ?" typed so far up to the circumflex's second step.
    std::vector<TabColumn> line;
    // The call order fixes the column indices used below: L 0, à 1, comma 2, space 3, the
    // circumflex gesture 4 to 6 (^, "then", E), euro 7, then the narrow space, question mark and
    // no-break space.
    AddCharacter(line, u"L", {Step(u"KeyL", u"L", true)}, TabState::Done);
    AddCharacter(line, u"\u00E0", {Step(u"Digit0", u"\u00E0")}, TabState::Done);
    AddCharacter(line, u",", {Step(u"KeyM", u",")}, TabState::Done);
    AddCharacter(line, u" ", {Step(u"Space", u"Espace")}, TabState::Done);
    AddCharacter(line, u"\u00EA", {Step(u"BracketLeft", u"^"), Step(u"KeyE", u"E")},
                 TabState::Current);
    AddCharacter(line, u"\u20AC", {Step(u"KeyE", u"E", false, true)}, TabState::Upcoming);
    AddCharacter(line, u"\u202F", {Step(u"Space", u"Espace", true, true)}, TabState::Upcoming);
    AddCharacter(line, u"?", {Step(u"KeyM", u",", true)}, TabState::Chosen);
    AddCharacter(line, u"\u00A0", {Step(u"Space", u"Espace", false, true)}, TabState::Upcoming);

    const TablatureStyle preview = TablatureStyle::ForPreview(nullptr, s);
    const std::vector<std::int32_t> widths = R::MeasureColumns(text, line, preview);
    const int x = px(16);
    // y is the top of the glyph row; the band reaches BandAbove higher, which is where bandTop
    // comes from.
    const int y = px(16) + preview.BandAbove;
    const int clipRight = pixels.Width() - px(16);
    const int gridLeft = x + preview.HeaderWidth;
    const int view = clipRight - gridLeft;
    // Offset that brings column 5 into the view width, starting from no scroll; every expected
    // position below subtracts it.
    const int offset = R::ScrollToColumn(widths, 5, view, 0);
    R::Draw(text, line, widths, preview, x, y, clipRight, offset);

    // The current columns (the circumflex, "then" and E) stand in the band with the accent
    // bar at the left of each.
    const ColorRef band = ui::BlendColours(R::kAccent, preview.SurfaceColour, 0.07f);
    const int bandTop = y - preview.BandAbove;
    const int current = Left(widths, 4, gridLeft) - offset;
    // One pixel below the band's top at the column's left edge lies on the accent bar; one pixel
    // past the bar's width lies on the 7 % tinted band.
    EXPECT_EQ(pixels.Pixel(current, bandTop + 1), R::kAccent);
    EXPECT_EQ(pixels.Pixel(current + preview.CurrentBarWidth + 1, bandTop + 1), band);
    // The Shift line crosses the grid; the Alt Gr bar of the euro sign sits on its line.
    const int shiftLine = y + preview.GlyphRowHeight + preview.ShiftRowHeight / 2;
    const int altGrTop = y + preview.GlyphRowHeight + preview.ShiftRowHeight;
    const int keyTop = altGrTop + preview.AltGrRowHeight;
    // Column 1 (à) has no Shift, so finding the rule colour there shows the Shift line runs across
    // every column.
    EXPECT_EQ(pixels.Pixel(Left(widths, 1, gridLeft) - offset + 1, shiftLine), R::kRule);
    const int euro = Left(widths, 7, gridLeft) - offset;
    // The euro sign is upcoming, so its Alt Gr bar is drawn in the faint colour, probed at the
    // centre of its column and row.
    EXPECT_EQ(pixels.Pixel(euro + widths[7] / 2, altGrTop + preview.AltGrRowHeight / 2), R::kFaint);
    // The current key E is a filled accent chip, the done key à an outlined white one.
    const int chipTop = keyTop + (preview.KeyRowHeight - preview.KeyChipHeight) / 2;
    // The area is one pixel wider and taller than the chip so the outline's right and bottom
    // pixels are counted too.
    const auto chipArea = [&](std::size_t index, std::u16string_view key) {
        const int left = Left(widths, index, gridLeft) - offset;
        const int chipLeft = left + (widths[index] - R::KeyChipWidth(text, key, preview)) / 2;
        return ui::PixelRect{chipLeft, chipTop, chipLeft + R::KeyChipWidth(text, key, preview) + 1,
                             chipTop + preview.KeyChipHeight + 1};
    };
    const ui::PixelRect e = chipArea(6, u"E");
    // A filled chip covers more than half its area with accent; an outlined chip would not.
    EXPECT_GT(pixels.Count(e, R::kAccent), e.Width() * e.Height() / 2);
    EXPECT_EQ(pixels.Pixel(e.Left + 3, e.Top + e.Height() / 2), R::kAccent);
    const ui::PixelRect a = chipArea(1, u"\u00E0");
    // At least twice the chip height in ink pixels accounts for the two sides of the outline
    // alone, while the inside stays white.
    EXPECT_GE(pixels.Count(a, R::kInk), 2 * preview.KeyChipHeight) << "its outline";
    EXPECT_EQ(pixels.Pixel(a.Left + 3, a.Top + a.Height() / 2), R::kWhite);
    const int bottom = keyTop + preview.KeyRowHeight + preview.BandBelow;
    // The area right of the clip must stay untouched even though the line is longer than the view.
    EXPECT_EQ(pixels.CountOther({clipRight, 0, pixels.Width(), bottom}, kSurface), 0)
        << "nothing right of the clip";
    EXPECT_GT(pixels.CountOther({x, y, gridLeft, bottom}, kSurface), 0) << "the row labels";

    // A lesson line scrolled to its current column, in both glyph sizes.
    int top = bottom + px(24);
    // One column per UTF-16 unit: index 9 (the à) is current, those before are done and those
    // after are upcoming.
    const std::u16string sentence = u"Bonjour \u00E0 tous, \u00E7a va\u202F?";
    for (const TablatureStyle& lesson :
         {TablatureStyle::ForLesson(nullptr, s), TablatureStyle::ForLessonCompact(nullptr, s)}) {
        std::vector<TabColumn> glyphs;
        for (std::size_t i = 0; i < sentence.size(); ++i) {
            const TabState state = i < 9    ? TabState::Done
                                   : i == 9 ? TabState::Current
                                            : TabState::Upcoming;
            glyphs.push_back(
                {std::u16string(1, sentence[i]), false, false, std::nullopt, state, false});
        }
        const std::vector<std::int32_t> w = R::MeasureColumns(text, glyphs, lesson);
        const int lessonY = top + lesson.BandAbove;
        const int lessonRight = x + px(420);
        // The view for a lesson line is its right edge less the start and the header width,
        // matching the grid start used for currentLeft.
        const int lessonOffset = R::ScrollToColumn(w, 9, lessonRight - x - lesson.HeaderWidth, 0);
        R::Draw(text, glyphs, w, lesson, x, lessonY, lessonRight, lessonOffset);
        const int lessonBottom = lessonY + lesson.TotalHeight() + lesson.BandBelow;
        // Lesson styles draw no row labels, so the header strip stays empty.
        EXPECT_EQ(pixels.CountOther({x, top, x + lesson.HeaderWidth, lessonBottom}, kSurface), 0)
            << "no row labels in a lesson line";
        EXPECT_EQ(pixels.CountOther({lessonRight, top, pixels.Width(), lessonBottom}, kSurface), 0);
        const int currentLeft = Left(w, 9, x + lesson.HeaderWidth) - lessonOffset;
        // top is the band's top here, so top + 1 lands on the current column's accent bar.
        EXPECT_EQ(pixels.Pixel(currentLeft, top + 1), R::kAccent);
        top = lessonBottom + px(16);
    }

    // The compact form, right-aligned, plain then selected.
    const GestureSteps deadKeyCapital{Step(u"BracketLeft", u"^"), Step(u"KeyE", u"E", true)};
    // This is the only gesture drawn with compact names, via the steps == &capsThenAltGr argument.
    const GestureSteps capsThenAltGr{Step(u"CapsLock", u"Verr. Maj."),
                                     Step(u"Digit2", u"\u00E9", true, true)};
    const int rightX = px(700);
    for (const bool selected : {false, true}) {
        for (const GestureSteps* steps : {&deadKeyCapital, &capsThenAltGr}) {
            const int centreY = top + px(14);
            // Measure mode first, then draw mode; both must report the same width, which bounds
            // the checks below.
            const int measured = R::DrawCompact(text, *steps, selected, {nullptr, s}, rightX,
                                                centreY, false, steps == &capsThenAltGr);
            const int drawn = R::DrawCompact(text, *steps, selected, {nullptr, s}, rightX, centreY,
                                             true, steps == &capsThenAltGr);
            EXPECT_EQ(drawn, measured);
            const ui::PixelRect row{0, top, pixels.Width(), top + px(28)};
            // Boxes take their right edge inclusive, and Wine's aliased GDI+ puts the pen's
            // pixel one further still.
            EXPECT_EQ(pixels.CountOther({rightX + 2, row.Top, row.Right, row.Bottom}, kSurface), 0)
                << "nothing right of the right x";
            // Together with the check above, everything drawn lies between rightX minus the width
            // and just past rightX.
            EXPECT_EQ(pixels.CountOther({0, row.Top, rightX - drawn, row.Bottom}, kSurface), 0)
                << "nothing left of the total width";
            EXPECT_GT(pixels.Count({rightX - drawn, row.Top, rightX + 1, row.Bottom},
                                   selected ? R::kAccent : R::kInk),
                      0);
            top += px(32);
        }
    }
    // Writes the whole canvas as a PNG for a person to compare by eye.
    pixels.SavePng(c.picture);
}

INSTANTIATE_TEST_SUITE_P(Dpi, TablatureWin32Test,
                         ::testing::Values(DpiCase{96, 1.0f, "tablature-96dpi.png"},
                                           DpiCase{144, 1.5f, "tablature-144dpi.png"}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             // The suffix names the instantiations At96Dpi and At144Dpi.
                             return "At" + std::to_string(info.param.dpi) + "Dpi";
                         });

}  // namespace
}  // namespace varlune::keyboard
