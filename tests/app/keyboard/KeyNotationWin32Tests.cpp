// Key notation drawn for real with GDI and GDI+ on a memory bitmap at 96 and 144 DPI: the
// drawn width is the measured one, chips and key caps take their colours, and the rows are
// written as a picture for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/KeyNotation.h"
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
using ui::ColourFromHex;
using ui::testing::PaintCanvas;
using Note = KeyNotationNote;

// The page colour fills the bitmap and is the colour every check below treats as empty paper.
constexpr ColorRef kPaper = ColourFromHex(0xFAF8F1);
constexpr ColorRef kSurface = ColourFromHex(0xFFFFFF);
constexpr ColorRef kAmber = ColourFromHex(0xA16207);

// Shift and Alt Gr come first to match the field order of GestureStep, and both default to off.
GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

// The scale is the DPI over 96, and the picture is the PNG file this case writes.
struct DpiCase {
    int dpi;
    float scale;
    const char* picture;
};

class KeyNotationWin32Test : public ::testing::TestWithParam<DpiCase> {
  protected:
    // The app fonts must be registered and GDI+ started before any drawing. The assertion stops
    // the test if GDI+ cannot start.
    void SetUp() override {
        ui::AppFonts::Process().EnsureRegistered();
        ASSERT_TRUE(ui::GdiHelpers::EnsureGdiplus());
    }
};

TEST_P(KeyNotationWin32Test, RowsOfKeyCapsAsAPicture) {
    const DpiCase& c = GetParam();
    testing::LanguageScope french(u"fr");
    const float s = c.scale;
    // The bitmap is 560 by 420 at scale 1 and grows with the scale, starting filled with paper.
    PaintCanvas pixels(static_cast<int>(560 * s), static_cast<int>(420 * s), kPaper);
    ui::GdiCanvas canvas(pixels.Dc());
    ui::FontCoverageCache cache;
    // The real screen measurer is used, so widths come from the installed fonts rather than fixed
    // advances.
    ui::PaperText text(canvas, ui::ScreenTextMeasurer::Instance(), cache);

    const KeyNotationStyle lessons = KeyNotationStyle::ForLessons(nullptr, s);
    const KeyNotationStyle keyboard = KeyNotationStyle::ForVirtualKeyboard(nullptr, s);
    const GestureSteps deadKey{Step(u"Digit2", u"\u00E9", false, true), Step(u"KeyQ", u"A", true)};
    // The next character 'b' is lower-case, so the plan gains a closing Caps Lock step with a
    // TurnsOff note.
    const KeyNotationPlan caps = KeyNotation::ForGesture(
        {GestureStep{false, false, u"CapsLock", u"Verr. Maj."}, Step(u"KeyE", u"E")}, u'b', false,
        std::nullopt, u"");
    const GestureSteps both{Step(u"Space", u"Espace"), Step(u"KeyW", u"Z", true, true)};

    struct Row {
        const GestureSteps* steps;
        const KeyNotationStyle* style;
        std::vector<Note> notes;
        KeyNotationColours colours;
    };
    // Each row shows one gesture in one style. The lessons Caps Lock row has its first step done,
    // and the keyboard rows set the flag and give a second colour.
    const Row rows[] = {
        {&deadKey, &lessons, {}, {KeyNotation::kAccentColour, kSurface}},
        {&caps.Steps, &lessons, caps.Notes, {KeyNotation::kAccentColour, kSurface, 1}},
        {&both, &lessons, {}, {KeyNotation::kAccentColour, kSurface}},
        {&deadKey, &keyboard, {}, {kAmber, kPaper, 0, true, KeyNotation::kAccentColour}},
        {&caps.Steps, &keyboard, caps.Notes, {kAmber, kPaper, 0, true, KeyNotation::kAccentColour}},
    };
    // The margins are design values scaled with the same rounding the styles use.
    const int left = KeyNotationStyle::ScalePixels(16, s);
    int top = KeyNotationStyle::ScalePixels(12, s);
    for (const Row& row : rows) {
        const KeyNotationSize size = KeyNotation::Measure(text, *row.steps, *row.style, row.notes);
        const int width =
            KeyNotation::Draw(text, *row.steps, *row.style, left, top, row.notes, row.colours);
        EXPECT_EQ(width, size.Width);
        // Something must be painted inside the measured box, and nothing more than 2 pixels past
        // the returned width.
        EXPECT_GT(pixels.CountOther({left, top, left + width, top + size.Height}, kPaper), 0);
        EXPECT_EQ(
            pixels.CountOther({left + width + 2, top, pixels.Width(), top + size.Height}, kPaper),
            0)
            << "nothing right of the measured width";
        // Each row starts below the previous one, after its measured height plus a scaled gap.
        top += size.Height + KeyNotationStyle::ScalePixels(14, s);
    }

    // The first row: an Alt Gr chip filled with the accent above the first key cap, which is
    // outlined in the accent.
    const int top0 = KeyNotationStyle::ScalePixels(12, s);
    // The key caps start below one chip row and the row gap.
    const int keyTop = top0 + lessons.ChipHeight + lessons.RowGap;
    // A point 3 pixels in from the left, at the chip's mid-height, lies in the Alt Gr chip's fill.
    EXPECT_EQ(pixels.Pixel(left + 3, top0 + lessons.ChipHeight / 2), KeyNotation::kAccentColour);
    // At least one key height of accent pixels within two chip widths shows that an outline edge
    // was drawn down the cap.
    EXPECT_GE(
        pixels.Count({left, keyTop, left + 2 * lessons.ChipMinWidth, keyTop + lessons.KeyHeight},
                     KeyNotation::kAccentColour),
        lessons.KeyHeight)
        << "the key cap's outline";
    // The picture is written only after every check has run.
    pixels.SavePng(c.picture);
}

// Each case is named after its DPI, for example At96Dpi.
INSTANTIATE_TEST_SUITE_P(Dpi, KeyNotationWin32Test,
                         ::testing::Values(DpiCase{96, 1.0f, "key-notation-96dpi.png"},
                                           DpiCase{144, 1.5f, "key-notation-144dpi.png"}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             return "At" + std::to_string(info.param.dpi) + "Dpi";
                         });

}  // namespace
}  // namespace varlune::keyboard
