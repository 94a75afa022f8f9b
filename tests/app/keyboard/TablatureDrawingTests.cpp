// The tablature's drawing calls: row labels, the current band, lines, glyphs and space marks,
// bars, chips and "then" words coloured by column state, columns outside the clip skipped;
// and the compact one-line form in measure and draw modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/TablatureRenderer.h"
#include "app/ui/AppFonts.h"
#include "app/ui/RecordingCanvas.h"
#include "tests/app/keyboard/LanguageScope.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::keyboard {
namespace {

using testing::LanguageScope;
using ui::ColourFromHex;
using ui::DrawCall;
using ui::FillRectCall;
using ui::FontSpec;
using ui::PopClipCall;
using ui::PushClipCall;
using ui::RectF;
using ui::RoundedRectCall;
using ui::ShapeStyle;
using ui::Stroke;
using ui::TextCall;
using R = TablatureRenderer;

const std::u16string kText(ui::kTextFamily);
const std::u16string kMono(ui::kMonoFamily);
const std::u16string kTitle(ui::kTitleFamily);
// 7 % accent on white, and the done and chosen space marks (55 % of their colour on white).
constexpr ui::ColorRef kBand = ColourFromHex(0xEFF1FE);
constexpr ui::ColorRef kChosenSpace = ColourFromHex(0x8195F8);

GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

TabColumn Glyph(std::u16string glyph, TabState state) {
    return TabColumn{std::move(glyph), false, false, std::nullopt, state, false};
}

class TablatureDrawingTest : public ::testing::Test {
  protected:
    TablatureDrawingTest() {
        const std::u16string all =
            u" .2ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00A0\u202F\u00E9\u00C9^";
        for (const std::u16string* family : {&kText, &kMono, &kTitle}) {
            device.covers[*family] = all;
        }
        device.advances[kText] = 7;
        device.advances[kMono] = 10;
        device.advances[kTitle] = 30;
    }
    std::vector<DrawCall> Draw(const std::vector<TabColumn>& columns, const TablatureStyle& style,
                               int x, int y, int clipRight, int offset) {
        const std::vector<std::int32_t> widths = R::MeasureColumns(text, columns, style);
        canvas.Clear();
        R::Draw(text, columns, widths, style, x, y, clipRight, offset);
        return canvas.Calls();
    }

    ui::testing::FakeTextMeasurer device;
    ui::NoTextMeasurer noScreen;
    ui::FontCoverageCache cache;
    ui::RecordingCanvas canvas{device};
    ui::PaperText text{canvas, noScreen, cache};
    LanguageScope french{u"fr"};
    const TablatureStyle preview = TablatureStyle::ForPreview(nullptr, 1.0f);
    const TablatureStyle lesson = TablatureStyle::ForLesson(nullptr, 1.0f);
    const FontSpec labelFont{kText, 13, 400, nullptr};
    const FontSpec glyphFont{kTitle, 50, 600, nullptr};
    const FontSpec keyFont{kMono, 12, 600, nullptr};
    const FontSpec thenFont{kText, 12, 400, nullptr};
};

// Preview style at scale 1 from x 10, y 40: rows at 118, 152 and 186, bottom 220, grid from
// 84. Widths 32, 32, 28 ("puis") and 38 (the chip "Esp"): columns at 84, 116, 148, 176.
TEST_F(TablatureDrawingTest, PreviewGridWithEveryKindOfColumn) {
    const std::vector<TabColumn> columns{
        {u"a", false, false, u"A", TabState::Done, false},
        {u"\u00C9", true, false, u"E", TabState::Current, false},
        {std::nullopt, false, false, std::nullopt, TabState::Upcoming, true},
        {u"\u00A0", false, true, u"Esp", TabState::Chosen, false},
    };
    const ui::ColorRef soft = R::kInkSoft;
    const ui::ColorRef ink = R::kInk;
    const ui::ColorRef accent = R::kAccent;
    const ui::ColorRef white = R::kWhite;
    // Labels centred in their rows (metrics 10 + 3); glyphs on 40 + (78 - 50) / 2 + 38; key
    // names on 191 + (24 - 12) / 2 + 9.
    const std::vector<DrawCall> expected{
        TextCall{labelFont, u"Maj", 28, 138, soft},
        TextCall{labelFont, u"Alt\u00A0Gr", 28, 172, soft},
        TextCall{labelFont, u"Touche", 28, 206, soft},
        PushClipCall{{84, 14, 400, 242}},
        FillRectCall{{116, 14, 148, 242}, kBand},
        FillRectCall{{116, 14, 118, 242}, accent},
        FillRectCall{{84, 135, 214, 136}, R::kRule},
        FillRectCall{{84, 169, 214, 170}, R::kRule},
        FillRectCall{{84, 203, 116, 204}, R::kRule},
        FillRectCall{{116, 203, 148, 204}, R::kRule},
        FillRectCall{{176, 203, 214, 204}, R::kRule},
        TextCall{glyphFont, u"a", 85, 92, ink},
        RoundedRectCall{RectF{89.5f, 191.5f, 22, 24}, 2.5f, ShapeStyle{white, Stroke{ink, 1}}},
        TextCall{keyFont, u"A", 95, 206, ink},
        TextCall{glyphFont, u"\u00C9", 117, 92, accent},
        FillRectCall{{118, 131, 146, 139}, accent},  // the Shift bar: 32 - 2 x 2 wide
        RoundedRectCall{RectF{121.5f, 191.5f, 22, 24}, 2.5f, ShapeStyle{accent, Stroke{accent, 1}}},
        TextCall{keyFont, u"E", 127, 206, white},
        TextCall{thenFont, u"puis", 148, 206, soft},
        // The no-break space as a U 22 wide centred in 38, 15 high, 2 thick, its bottom at
        // baseline + 5.
        FillRectCall{{184, 95, 206, 97}, kChosenSpace},
        FillRectCall{{184, 82, 186, 97}, kChosenSpace},
        FillRectCall{{204, 82, 206, 97}, kChosenSpace},
        FillRectCall{{178, 165, 212, 173}, accent},
        RoundedRectCall{RectF{176.5f, 191.5f, 38, 24}, 2.5f, ShapeStyle{accent, Stroke{accent, 1}}},
        TextCall{keyFont, u"Esp", 180, 206, white},
        PopClipCall{},
    };
    EXPECT_EQ(Draw(columns, preview, 10, 40, 400, 0), expected);

    // English labels, right-aligned labels ending 18 before the grid.
    LanguageScope english(u"en");
    TablatureStyle right = preview;
    right.RowLabelsRightAligned = true;
    const std::vector<DrawCall> calls = Draw({Glyph(u"a", TabState::Done)}, right, 10, 40, 400, 0);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], DrawCall(TextCall{labelFont, u"Shift", 66 - 35, 138, soft}));
    EXPECT_EQ(calls[1], DrawCall(TextCall{labelFont, u"Alt\u00A0Gr", 66 - 42, 172, soft}));
    EXPECT_EQ(calls[2], DrawCall(TextCall{labelFont, u"Key", 66 - 21, 206, soft}));
}

// Lesson style from x 0, y 30 scrolled by 64, clip right 126: the grid starts at 30, the
// columns, each 32 wide, at -34, -2, 30, 62, 94, 126 and 158.
TEST_F(TablatureDrawingTest, LessonGridScrolledAndClipped) {
    const std::vector<TabColumn> columns{
        Glyph(u"a", TabState::Current),  Glyph(u"b", TabState::Done),
        Glyph(u"c", TabState::Current),  Glyph(u"d", TabState::Chosen),
        Glyph(u"e", TabState::Upcoming), Glyph(u"f", TabState::Done),
        Glyph(u"g", TabState::Current),
    };
    // No labels and no lines; a band for every current column, none for the chosen one;
    // glyphs of the columns touching the clip only.
    const std::vector<DrawCall> expected{
        PushClipCall{{30, 8, 126, 112}},
        FillRectCall{{-34, 8, -2, 112}, kBand},
        FillRectCall{{-34, 8, -32, 112}, R::kAccent},
        FillRectCall{{30, 8, 62, 112}, kBand},
        FillRectCall{{30, 8, 32, 112}, R::kAccent},
        FillRectCall{{158, 8, 190, 112}, kBand},
        FillRectCall{{158, 8, 160, 112}, R::kAccent},
        TextCall{glyphFont, u"b", -1, 82, R::kInk},  // its right edge on the grid's left
        TextCall{glyphFont, u"c", 31, 82, R::kAccent},
        TextCall{glyphFont, u"d", 63, 82, R::kAccent},
        TextCall{glyphFont, u"e", 95, 82, R::kFaint},
        TextCall{glyphFont, u"f", 127, 82, R::kInk},  // its left edge on the clip's right
        PopClipCall{},
    };
    EXPECT_EQ(Draw(columns, lesson, 0, 30, 126, 64), expected);
}

TEST_F(TablatureDrawingTest, SpaceMarksOfBothWidthsAndGlyphSizes) {
    const TablatureStyle compact = TablatureStyle::ForLessonCompact(nullptr, 1.0f);
    // Compact: glyph font 44 (scale 0.88), mark 19 or 11 wide and 13 high.
    const std::vector<DrawCall> calls =
        Draw({Glyph(u"\u00A0", TabState::Done), Glyph(u"\u202F", TabState::Upcoming)}, compact, 0,
             30, 400, 0);
    // Baseline 30 + (68 - 44) / 2 + 33 = 75, bottom 75 + 4; done: 55 % of #1B1813 on white.
    const ui::ColorRef done = ColourFromHex(0x82807D);
    const ui::ColorRef upcoming = ColourFromHex(0xC0BBB3);  // 55 % of #8C8474
    const std::vector<DrawCall> expected{
        PushClipCall{{30, 8, 400, 102}},          FillRectCall{{31, 78, 50, 79}, done},
        FillRectCall{{31, 66, 32, 79}, done},     FillRectCall{{49, 66, 50, 79}, done},
        FillRectCall{{52, 78, 63, 79}, upcoming}, FillRectCall{{52, 66, 53, 79}, upcoming},
        FillRectCall{{62, 66, 63, 79}, upcoming}, PopClipCall{},
    };
    EXPECT_EQ(calls, expected);
    for (const DrawCall& call : calls) {
        EXPECT_FALSE(std::holds_alternative<TextCall>(call)) << "a space mark is never text";
    }
}

TEST_F(TablatureDrawingTest, NothingToDrawAndShortWidths) {
    EXPECT_TRUE(Draw({}, preview, 0, 0, 400, 0).empty());
    // Widths shorter than the columns: only the columns with a width are drawn.
    const std::vector<TabColumn> columns{Glyph(u"a", TabState::Done),
                                         Glyph(u"b", TabState::Current)};
    const std::vector<std::int32_t> one{32};
    R::Draw(text, columns, one, lesson, 0, 30, 400, 0);
    const std::vector<DrawCall> expected{
        PushClipCall{{30, 8, 400, 112}},
        TextCall{glyphFont, u"a", 31, 82, R::kInk},
        PopClipCall{},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

class TablatureCompactTest : public TablatureDrawingTest {
  protected:
    const FontSpec compactLabel{kText, 11, 600, nullptr};
    const FontSpec compactKey{kMono, 12, 600, nullptr};
    const FontSpec compactThen{kText, 12, 400, nullptr};
    const GestureSteps altGrShiftThenKey{Step(u"KeyE", u"E", true, true), Step(u"KeyQ", u"A")};
};

// Items: "Maj" 21 + 12, "Alt Gr" 42 + 12, E 22, "puis" 28 + 6, A 22, four gaps of 5: 185,
// laid out from 300 - 185, centred on 50.
TEST_F(TablatureCompactTest, ItemsInOrderInBothModes) {
    const ui::ScaledFonts fonts{nullptr, 1.0f};
    EXPECT_EQ(R::DrawCompact(text, altGrShiftThenKey, false, fonts, 300, 50, false, false), 185);
    EXPECT_TRUE(canvas.Calls().empty()) << "measure mode draws nothing";
    EXPECT_EQ(R::DrawCompact(text, altGrShiftThenKey, false, fonts, 300, 50, true, false), 185);
    const ui::ColorRef ink = R::kInk;
    const std::vector<DrawCall> expected{
        RoundedRectCall{RectF{115.5f, 40.5f, 33, 20}, 1.5f, ShapeStyle{ink, Stroke{ink, 1}}},
        TextCall{compactLabel, u"Maj", 121, 53, R::kPaper},
        RoundedRectCall{RectF{153.5f, 40.5f, 54, 20}, 1.5f, ShapeStyle{ink, Stroke{ink, 1}}},
        TextCall{compactLabel, u"Alt\u00A0Gr", 159, 53, R::kPaper},
        RoundedRectCall{RectF{212.5f, 39.5f, 22, 22}, 2.5f, ShapeStyle{R::kWhite, Stroke{ink, 1}}},
        TextCall{compactKey, u"E", 218, 53, ink},
        TextCall{compactThen, u"puis", 242, 53, R::kInkSoft},
        RoundedRectCall{RectF{278.5f, 39.5f, 22, 22}, 2.5f, ShapeStyle{R::kWhite, Stroke{ink, 1}}},
        TextCall{compactKey, u"A", 284, 53, ink},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

TEST_F(TablatureCompactTest, SelectedColoursAndEnglish) {
    LanguageScope english(u"en");
    const ui::ColorRef accent = R::kAccent;
    R::DrawCompact(text, {Step(u"KeyQ", u"A", true)}, true, {nullptr, 1.0f}, 100, 50, true, false);
    // "Shift" 35 + 12, A 22, one gap: from 100 - 74.
    const std::vector<DrawCall> expected{
        RoundedRectCall{RectF{26.5f, 40.5f, 47, 20}, 1.5f, ShapeStyle{accent, Stroke{accent, 1}}},
        TextCall{compactLabel, u"Shift", 32, 53, R::kWhite},
        RoundedRectCall{RectF{78.5f, 39.5f, 22, 22}, 2.5f,
                        ShapeStyle{R::kWhite, Stroke{accent, 1}}},
        TextCall{compactKey, u"A", 84, 53, accent},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

TEST_F(TablatureCompactTest, CapsLockNamesScaleAndNoSteps) {
    const GestureSteps caps{Step(u"CapsLock", u"Verr. Maj."), Step(u"KeyQ", u"A")};
    const struct {
        const char* name;
        const char16_t* language;
        bool compactName;
        std::u16string key;
        std::int32_t width;  // key + "then" + A + two gaps
    } cases[] = {
        {"French, compact", u"fr", true, u"VM", 32 + 34 + 22 + 10},
        {"French, full", u"fr", false, u"Verr. Maj.", 112 + 34 + 22 + 10},
        {"English, compact", u"en", true, u"Caps", 52 + 34 + 22 + 10},
        {"English, full", u"en", false, u"Caps", 52 + 34 + 22 + 10},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        canvas.Clear();
        EXPECT_EQ(R::DrawCompact(text, caps, false, {nullptr, 1.0f}, 400, 50, true, c.compactName),
                  c.width)
            << c.name;
        ASSERT_GE(canvas.Calls().size(), 2u) << c.name;
        const auto* key = std::get_if<TextCall>(&canvas.Calls()[1]);
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_EQ(key->Text, c.key) << c.name;
    }
    // At 1.5 the fonts and lengths scale: "Maj" in 16 (7 x 3 + 2 x 9), A max(33, 10 + 2 x 8 + 2).
    EXPECT_EQ(R::DrawCompact(text, {Step(u"KeyQ", u"A", true)}, false, {nullptr, 1.5f}, 0, 0, false,
                             false),
              39 + 33 + 8);
    canvas.Clear();
    EXPECT_EQ(R::DrawCompact(text, {}, true, {nullptr, 1.0f}, 100, 50, true, true), 0);
    EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace varlune::keyboard
