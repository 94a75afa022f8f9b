// Tablature columns from gestures, the styles and their scaling, column widths and the scroll
// offset that keeps a column in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/TablatureColumn.h"
#include "app/keyboard/TablatureRenderer.h"
#include "app/keyboard/TablatureStyle.h"
#include "app/ui/AppFonts.h"
#include "app/ui/RecordingCanvas.h"
#include "tests/app/keyboard/LanguageScope.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::keyboard {
namespace {

using testing::LanguageScope;
using ui::FontSpec;

// Builds one gesture step; shift and AltGr default to off.
GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

// A key column: no glyph, a key label, and not a separator.
TabColumn Key(std::u16string key, bool shift, bool altGr, TabState state) {
    return TabColumn{std::nullopt, shift, altGr, std::move(key), state, false};
}

// A separator column: no glyph and no key, with the IsThen flag set.
TabColumn Then(TabState state) {
    return TabColumn{std::nullopt, false, false, std::nullopt, state, true};
}

TEST(TabColumnTest, FromStepsPutsASeparatorBetweenStepsAndGivesEveryColumnTheState) {
    // LanguageScope sets the language used for key names; the English scope below switches it for
    // the rest of the test.
    LanguageScope french(u"fr");
    const GestureStep caps = Step(u"CapsLock", u"Verr. Maj.");
    const GestureStep deadKey = Step(u"BracketLeft", u"^", true, true);
    const GestureStep space = Step(u"Space", u"Espace");
    // A step becomes a key column carrying its shift and AltGr flags, and a Then column sits
    // between neighbouring steps but not after the last. So three steps give five columns, and
    // every column gets the requested state. In French, "Verr. Maj." stays whole while "Espace"
    // shortens to "Esp".
    const struct {
        const char* name;
        GestureSteps steps;
        TabState state;
        std::vector<TabColumn> columns;
    } cases[] = {
        {"nothing", {}, TabState::Current, {}},
        {"one step",
         {Step(u"KeyQ", u"A", true)},
         TabState::Upcoming,
         {Key(u"A", true, false, TabState::Upcoming)}},
        {"three steps, short key names",
         {caps, deadKey, space},
         TabState::Chosen,
         {Key(u"Verr. Maj.", false, false, TabState::Chosen), Then(TabState::Chosen),
          Key(u"^", true, true, TabState::Chosen), Then(TabState::Chosen),
          Key(u"Esp", false, false, TabState::Chosen)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TabColumn::FromSteps(c.steps, c.state), c.columns) << c.name;
    }
    // The steps still carry the French labels, yet the names come out as Caps and Spc. So these
    // short names follow the current language, not the step's label.
    LanguageScope english(u"en");
    EXPECT_EQ(
        TabColumn::FromSteps({caps, space}, TabState::Done),
        (std::vector<TabColumn>{Key(u"Caps", false, false, TabState::Done), Then(TabState::Done),
                                Key(u"Spc", false, false, TabState::Done)}));
}

TEST(TabColumnTest, TextForm) {
    // ToString spells booleans as True and False and prints an absent glyph or key as nothing.
    EXPECT_EQ(ToString(TabColumn{u"\u00E9", true, false, u"2", TabState::Current, false}),
              u"TabColumn { Glyph = \u00E9, Shift = True, AltGr = False, Key = 2, State = "
              u"Current, IsThen = False }");
    EXPECT_EQ(ToString(Then(TabState::Upcoming)),
              u"TabColumn { Glyph = , Shift = False, AltGr = False, Key = , State = Upcoming, "
              u"IsThen = True }");
    // A style prints with no fields.
    EXPECT_EQ(ToString(TablatureStyle::ForPreview(nullptr, 1.0f)), u"TablatureStyle { }");
}

struct StyleCase {
    const char* name;
    TablatureStyle style;
    // HeaderWidth, RowLabelPadding, GlyphRowHeight, GlyphPadding, NbspGlyphWidth,
    // NarrowNbspGlyphWidth, SpaceMarkSize, the three row heights, ColumnPadding, MinColumnWidth,
    // the three mark lengths, the four chip lengths, BandAbove, BandBelow, CurrentBarWidth
    std::vector<std::int32_t> lengths;
    // row labels, glyphs, keys, "then"
    std::vector<std::int32_t> fontHeights;
};

// Flattens a style's integer lengths in the order listed in the StyleCase comment, so a whole
// style compares as one vector.
std::vector<std::int32_t> Lengths(const TablatureStyle& s) {
    return {s.HeaderWidth,    s.RowLabelPadding, s.GlyphRowHeight,
            s.GlyphPadding,   s.NbspGlyphWidth,  s.NarrowNbspGlyphWidth,
            s.SpaceMarkSize,  s.ShiftRowHeight,  s.AltGrRowHeight,
            s.KeyRowHeight,   s.ColumnPadding,   s.MinColumnWidth,
            s.MarkHeight,     s.MarkWidth,       s.MarkPadding,
            s.KeyChipHeight,  s.KeyChipMinWidth, s.KeyChipPadding,
            s.KeyChipRadius,  s.BandAbove,       s.BandBelow,
            s.CurrentBarWidth};
}

std::vector<std::int32_t> FontHeights(const TablatureStyle& s) {
    return {s.RowLabelFont.Height, s.GlyphFont.Height, s.KeyFont.Height, s.ThenFont.Height};
}

TEST(TablatureStyleTest, DesignValuesScaledHalvesToEvenAndUnsetLengthsStayZero) {
    // Scaling uses ScalePixels. At 1.5, a GlyphPadding of 1 becomes 2, NarrowNbspGlyphWidth 13
    // (19.5) becomes 20, and KeyChipPadding 3 (4.5) becomes 4. At 0.25, GlyphPadding 1 and
    // CurrentBarWidth 2 rise to 1, and the 50 glyph font becomes 12 (12.5). Lengths that are 0 at
    // scale 1 stay 0 at every scale, even though ScalePixels(0, s) would give 1.
    const StyleCase cases[] = {
        {"preview at 1",
         TablatureStyle::ForPreview(nullptr, 1.0f),
         {74, 18, 78, 1, 22, 13, 30, 34, 34, 34, 0, 10, 8, 22, 2, 24, 22, 3, 3, 26, 22, 2},
         {13, 50, 12, 12}},
        {"preview at 1.5",
         TablatureStyle::ForPreview(nullptr, 1.5f),
         {111, 27, 117, 2, 33, 20, 45, 51, 51, 51, 0, 15, 12, 33, 3, 36, 33, 4, 4, 39, 33, 3},
         {19, 75, 18, 18}},
        {"lesson at 1",
         TablatureStyle::ForLesson(nullptr, 1.0f),
         {30, 0, 78, 1, 22, 13, 30, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 22, 4, 2},
         {13, 50, 12, 12}},
        {"lesson at 1.25",
         TablatureStyle::ForLesson(nullptr, 1.25f),
         {38, 0, 98, 1, 28, 16, 38, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 28, 5, 2},
         {16, 62, 15, 15}},
        {"lesson at 0.25: set lengths at least 1",
         TablatureStyle::ForLesson(nullptr, 0.25f),
         {8, 0, 20, 1, 6, 3, 8, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1},
         {3, 12, 3, 3}},
        {"compact lesson at 1",
         TablatureStyle::ForLessonCompact(nullptr, 1.0f),
         {30, 0, 68, 1, 19, 11, 26, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 22, 4, 2},
         {13, 44, 12, 12}},
        {"compact lesson at 1.25",
         TablatureStyle::ForLessonCompact(nullptr, 1.25f),
         {38, 0, 85, 1, 24, 14, 32, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 28, 5, 2},
         {16, 55, 15, 15}},
    };
    for (const StyleCase& c : cases) {
        EXPECT_EQ(Lengths(c.style), c.lengths) << c.name;
        EXPECT_EQ(FontHeights(c.style), c.fontHeights) << c.name;
    }
}

TEST(TablatureStyleTest, FontsColoursHeightsAndEquality) {
    // The owner is an arbitrary non-null address. The fonts carry it and style equality compares
    // it, as the nullptr comparison below shows.
    ui::WindowFonts* const owner = reinterpret_cast<ui::WindowFonts*>(0x10);
    const std::u16string text(ui::kTextFamily);
    const TablatureStyle preview = TablatureStyle::ForPreview(owner, 1.0f);
    EXPECT_EQ(preview.RowLabelFont, (FontSpec{text, 13, 400, owner}));
    EXPECT_EQ(preview.GlyphFont, (FontSpec{std::u16string(ui::kTitleFamily), 50, 600, owner}));
    EXPECT_EQ(preview.KeyFont, (FontSpec{std::u16string(ui::kMonoFamily), 12, 600, owner}));
    EXPECT_EQ(preview.ThenFont, (FontSpec{text, 12, 400, owner}));
    EXPECT_EQ(preview.RowLabelColour, ui::ColourFromHex(0x5B554A));
    EXPECT_EQ(preview.SurfaceColour, ui::ColourFromHex(0xFFFFFF));
    EXPECT_FALSE(preview.RowLabelsRightAligned);
    // The preview's height is the glyph row plus the shift, AltGr and key rows: 78 + 3 x 34 = 180.
    EXPECT_EQ(preview.TotalHeight(), 78 + 3 * 34);
    EXPECT_TRUE(preview.HasMarkRows());
    for (const TablatureStyle& lesson :
         {TablatureStyle::ForLesson(owner, 1.5f), TablatureStyle::ForLessonCompact(owner, 1.5f)}) {
        // Lesson styles have no mark rows, so their height is the glyph row alone.
        EXPECT_EQ(lesson.TotalHeight(), lesson.GlyphRowHeight);
        EXPECT_FALSE(lesson.HasMarkRows());
    }
    EXPECT_EQ(preview, TablatureStyle::ForPreview(owner, 1.0f));
    EXPECT_NE(preview, TablatureStyle::ForPreview(nullptr, 1.0f));  // fonts of another owner
    EXPECT_NE(TablatureStyle::ForLesson(owner, 1.0f),
              TablatureStyle::ForLessonCompact(owner, 1.0f));
}

TEST(TablatureColumnsTest, ColumnColoursByState) {
    using C = TablatureRenderer::Colours;
    const ui::ColorRef ink = ui::ColourFromHex(0x1B1813);
    const ui::ColorRef white = ui::ColourFromHex(0xFFFFFF);
    const ui::ColorRef accent = ui::ColourFromHex(0x1A3EF2);
    // Each state maps to three colours. Current and Chosen share the accent scheme, while Done and
    // Upcoming differ in their first two colours.
    EXPECT_EQ(TablatureRenderer::ColumnColours(TabState::Done), (C{ink, ink, white}));
    EXPECT_EQ(TablatureRenderer::ColumnColours(TabState::Upcoming),
              (C{ui::ColourFromHex(0x8C8474), ui::ColourFromHex(0x6F685A), white}));
    EXPECT_EQ(TablatureRenderer::ColumnColours(TabState::Current), (C{accent, white, accent}));
    EXPECT_EQ(TablatureRenderer::ColumnColours(TabState::Chosen), (C{accent, white, accent}));
}

class TablatureMeasureTest : public ::testing::Test {
  protected:
    TablatureMeasureTest() {
        // Every character the cases draw is listed as covered in all three families, and each
        // family gets a fixed advance. Any width therefore reduces to character count times
        // advance.
        const std::u16string all =
            u" .2ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00A0\u202F\u00E9\u00C9^";
        for (const std::u16string_view family :
             {ui::kTextFamily, ui::kMonoFamily, ui::kTitleFamily}) {
            device.covers[std::u16string(family)] = all;
        }
        device.advances[std::u16string(ui::kTextFamily)] = 7;
        device.advances[std::u16string(ui::kMonoFamily)] = 10;
        device.advances[std::u16string(ui::kTitleFamily)] = 30;
    }
    ui::testing::FakeTextMeasurer device;
    ui::NoTextMeasurer noScreen;
    ui::FontCoverageCache cache;
    // Measuring goes through a recording canvas; the test checks at its end that the canvas
    // recorded no calls.
    ui::RecordingCanvas canvas{device};
    ui::PaperText text{canvas, noScreen, cache};
    // The French scope makes the separator text "puis", 4 x 7 = 28 wide.
    LanguageScope french{u"fr"};
    const TablatureStyle preview = TablatureStyle::ForPreview(nullptr, 1.0f);
    const TablatureStyle lesson = TablatureStyle::ForLesson(nullptr, 1.0f);
};

// Advances: 7 in DE Dezir, 10 in VL Mono, 30 in VL Titre.
TEST_F(TablatureMeasureTest, ColumnWidths) {
    // Two variants of the preview: one adds 3 of column padding per side, and the other hides the
    // glyph row.
    TablatureStyle padded = preview;
    padded.ColumnPadding = 3;
    TablatureStyle noGlyphRow = preview;
    noGlyphRow.GlyphRowHeight = 0;
    const TabState s = TabState::Done;
    // Each width is the widest of the column's glyph, mark and key chip, with a floor of 10, the
    // MinColumnWidth. For example, "a" in the title font is 30 + 2 x 1 = 32. "Verr. Maj." is ten
    // mono characters, 100 + 2 x 3 + 2 = 108. Two no-break spaces are measured as text, 2 x 30 + 2
    // = 62, rather than as the 22-wide space mark. With the glyph row hidden, "a" falls back to
    // the floor of 10.
    const struct {
        const char* name;
        TabColumn column;
        const TablatureStyle* style;
        std::int32_t width;
    } cases[] = {
        {"glyph 30 + 2, wider than its chip", {u"a", false, false, u"A", s, false}, &preview, 32},
        {"a bar: 22 + 2 x 2", {std::nullopt, true, false, u"A", s, false}, &preview, 26},
        {"an Alt Gr bar", {std::nullopt, false, true, std::nullopt, s, false}, &preview, 26},
        {"a key alone: the chip's minimum", Key(u"A", false, false, s), &preview, 22},
        {"a long key: 100 + 2 x 3 + 2", Key(u"Verr. Maj.", false, false, s), &preview, 108},
        {"\"puis\" in the then font", Then(s), &preview, 28},
        {"a separator ignores its key",
         {std::nullopt, false, false, u"Verr. Maj.", s, true},
         &preview,
         28},
        {"no-break space: 22 + 2 x 1",
         {u"\u00A0", false, false, std::nullopt, s, false},
         &preview,
         24},
        {"narrow no-break space", {u"\u202F", false, false, std::nullopt, s, false}, &preview, 15},
        {"two no-break spaces are text",
         {u"\u00A0\u00A0", false, false, std::nullopt, s, false},
         &preview,
         62},
        {"empty glyph and key: the minimum", {u"", false, false, u"", s, false}, &preview, 10},
        {"glyph row hidden", {u"a", false, false, std::nullopt, s, false}, &noGlyphRow, 10},
        {"padding on both sides", {u"a", false, false, std::nullopt, s, false}, &padded, 38},
        {"lesson: chip 10 + 2, bar 0",
         {u"\u00E9", true, false, u"Verr. Maj.", s, false},
         &lesson,
         102},
        {"lesson glyph", {u"\u00E9", true, true, u"2", s, false}, &lesson, 32},
    };
    for (const auto& c : cases) {
        const std::vector<TabColumn> one{c.column};
        EXPECT_EQ(TablatureRenderer::MeasureColumns(text, one, *c.style),
                  std::vector<std::int32_t>{c.width})
            << c.name;
    }
    LanguageScope english(u"en");
    // "then" is also four text characters, so the English separator is 28 as well.
    EXPECT_EQ(TablatureRenderer::MeasureColumns(text, std::vector<TabColumn>{Then(s)}, preview),
              std::vector<std::int32_t>{28});  // "then"
    // No columns give no widths.
    EXPECT_TRUE(TablatureRenderer::MeasureColumns(text, {}, preview).empty());
    // Measuring drew nothing on the canvas.
    EXPECT_TRUE(canvas.Calls().empty());
}

// Five 100-wide columns total 500 in a 240 view, so the margin is 240 / 6 = 40. A column whose
// start or end crosses into a margin moves to start a third of the view, 80, from the left. For
// column 2, which spans 200 to 300, that gives 200 - 80 = 120. The offset is then clamped to
// 0..500 - 240 = 260.
TEST(TablatureScrollTest, ScrollToColumn) {
    const std::vector<std::int32_t> five(5, 100);
    const std::vector<std::int32_t> narrow{50, 50};
    const struct {
        const char* name;
        const std::vector<std::int32_t>* widths;
        // With offset 60, column 1 starts at 100, exactly 60 + 40, so the offset stays. With
        // offset 61 the start falls inside the margin and the offset becomes 100 - 80 = 20. An
        // out-of-range index such as -1 or 5 leaves the offset as given, only clamped to 0..260.
        // When the lines are narrower than the view, the offset is 0.
        std::int32_t index, view, offset, expected;
    } cases[] = {
        {"column 1 clear of both margins keeps 0", &five, 1, 240, 0, 0},
        {"column 2 past the right margin: a third from the left", &five, 2, 240, 0, 120},
        {"column 0 left of the margin: -80 clamped", &five, 0, 240, 120, 0},
        {"the last column: clamped to total - view", &five, 4, 240, 0, 260},
        {"start exactly a sixth in", &five, 1, 240, 60, 60},
        {"start just inside the margin", &five, 1, 240, 61, 20},
        {"end exactly at view - margin", &five, 2, 240, 100, 100},
        {"end just past it", &five, 2, 240, 99, 120},
        {"index past the end clamps the offset", &five, 5, 240, 300, 260},
        {"index -1 clamps the offset", &five, -1, 240, -5, 0},
        {"index -1 keeps an offset in range", &five, -1, 240, 100, 100},
        {"lines narrower than the view: 0", &narrow, 1, 240, 30, 0},
        {"narrower, no index: 0", &narrow, -1, 240, 30, 0},
        {"no columns", nullptr, 0, 240, 10, 0},
    };
    const std::vector<std::int32_t> none;
    for (const auto& c : cases) {
        // A null widths pointer stands for an empty width list, which always scrolls to 0.
        const std::vector<std::int32_t>& widths = c.widths ? *c.widths : none;
        EXPECT_EQ(TablatureRenderer::ScrollToColumn(widths, c.index, c.view, c.offset), c.expected)
            << c.name;
    }
}

}  // namespace
}  // namespace varlune::keyboard
