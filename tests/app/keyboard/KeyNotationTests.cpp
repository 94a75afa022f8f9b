// Key notation: the styles and their scaling, the plan of a gesture, its measure and its
// drawing calls, and its wording in both languages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/keyboard/KeyNotation.h"
#include "app/keyboard/KeyNotationStyle.h"
#include "app/ui/AppFonts.h"
#include "app/ui/RecordingCanvas.h"
#include "engine/core/Utf.h"
#include "tests/app/keyboard/LanguageScope.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::keyboard {
namespace {

using testing::LanguageScope;
using ui::ColourFromHex;
using ui::DrawCall;
using ui::FontSpec;
using ui::RectF;
using ui::RoundedRectCall;
using ui::ShapeStyle;
using ui::Stroke;
using ui::TextCall;
using ui::TextRun;
using Note = KeyNotationNote;

// The family names are held as u16strings so that the expected FontSpec values below can be built
// from them and compared field by field.
const std::u16string kText(ui::kTextFamily);
const std::u16string kMono(ui::kMonoFamily);

// Shift and Alt Gr come first to match the field order of the GestureStep aggregate. Both default
// to false, so a bare call stands for a plain key press.
GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

// kCaps is a Caps Lock step with its French label. kA is the key at code KeyQ, labelled A, and is
// the letter most gestures below type.
const GestureStep kCaps = Step(u"CapsLock", u"Verr. Maj.");
const GestureStep kA = Step(u"KeyQ", u"A");

// Each case pairs one style factory and scale with its expected values. The values are kept as
// vectors so that a failure prints every column at once.
struct StyleCase {
    const char* name;
    KeyNotationStyle style;
    std::vector<std::int32_t> lengths;      // the twelve lengths in declaration order
    std::vector<std::int32_t> fontHeights;  // chip, key, long key, then, note (0: none)
};

// The order here must match the columns in the cases below. Moving a field would shift every
// expected value by one place.
std::vector<std::int32_t> Lengths(const KeyNotationStyle& s) {
    return {s.ChipHeight, s.ChipMinWidth, s.ChipPadding, s.ChipRadius, s.KeyHeight,   s.KeyMinWidth,
            s.KeyPadding, s.KeyRadius,    s.KeyBorder,   s.RowGap,     s.ThenPadding, s.NoteHeight};
}

// A style without a note font reports 0 in the last place, which is why every on-screen keyboard
// row ends in 0.
std::vector<std::int32_t> FontHeights(const KeyNotationStyle& s) {
    return {s.ChipFont.Height, s.KeyFont.Height, s.KeyLongFont.Height, s.ThenFont.Height,
            s.NoteFont ? s.NoteFont->Height : 0};
}

// Lengths round half to even: at 1.25, chip height 26 becomes 32.5 and then 32, and key padding 8
// becomes 10. At 1.5, row gap 5 becomes 7.5 and then 8, and chip radius 3 becomes 4.5 and then 4.
// Font heights are truncated: 14 × 1.25 = 17.5 gives 17. At 0.25, every length that is not zero is
// held at 1 or more, while the note height of 0 stays 0.
TEST(KeyNotationStyleTest, DesignValuesScaledHalvesToEvenAndFontsTruncated) {
    const StyleCase cases[] = {
        {"lessons at 1",
         KeyNotationStyle::ForLessons(nullptr, 1.0f),
         {26, 52, 10, 3, 34, 34, 8, 4, 2, 5, 5, 14},
         {14, 17, 15, 14, 12}},
        {"lessons at 1.25",
         KeyNotationStyle::ForLessons(nullptr, 1.25f),
         {32, 65, 12, 4, 42, 42, 10, 5, 2, 6, 6, 18},
         {17, 21, 18, 17, 15}},
        {"lessons at 1.5",
         KeyNotationStyle::ForLessons(nullptr, 1.5f),
         {39, 78, 15, 4, 51, 51, 12, 6, 2, 8, 8, 21},
         {21, 25, 22, 21, 18}},
        {"lessons at 2",
         KeyNotationStyle::ForLessons(nullptr, 2.0f),
         {52, 104, 20, 6, 68, 68, 16, 8, 3, 10, 10, 28},
         {28, 34, 30, 28, 24}},
        {"on-screen keyboard at 1",
         KeyNotationStyle::ForVirtualKeyboard(nullptr, 1.0f),
         {16, 38, 7, 2, 24, 24, 5, 3, 1, 2, 4, 0},
         {10, 13, 12, 12, 0}},
        {"on-screen keyboard at 1.25",
         KeyNotationStyle::ForVirtualKeyboard(nullptr, 1.25f),
         {20, 48, 9, 2, 30, 30, 6, 4, 1, 2, 5, 0},
         {12, 16, 15, 15, 0}},
        {"on-screen keyboard at 1.5",
         KeyNotationStyle::ForVirtualKeyboard(nullptr, 1.5f),
         {24, 57, 10, 3, 36, 36, 8, 4, 2, 3, 6, 0},
         {15, 19, 18, 18, 0}},
        {"on-screen keyboard at 0.25",
         KeyNotationStyle::ForVirtualKeyboard(nullptr, 0.25f),
         {4, 10, 2, 1, 6, 6, 1, 1, 1, 1, 1, 0},
         {2, 3, 3, 3, 0}},
    };
    // Each failure carries the case name, so it shows which factory and scale went wrong.
    for (const StyleCase& c : cases) {
        EXPECT_EQ(Lengths(c.style), c.lengths) << c.name;
        EXPECT_EQ(FontHeights(c.style), c.fontHeights) << c.name;
    }
}

// The owner is a made-up address used only as a value distinct from nullptr. Each FontSpec stores
// it, and equality compares it.
TEST(KeyNotationStyleTest, FamiliesWeightsOwnerEqualityAndTextForm) {
    ui::WindowFonts* const owner = reinterpret_cast<ui::WindowFonts*>(0x10);
    const KeyNotationStyle lessons = KeyNotationStyle::ForLessons(owner, 1.0f);
    EXPECT_EQ(lessons.ChipFont, (FontSpec{kText, 14, 600, owner}));
    EXPECT_EQ(lessons.KeyFont, (FontSpec{kMono, 17, 600, owner}));
    EXPECT_EQ(lessons.KeyLongFont, (FontSpec{kText, 15, 600, owner}));
    EXPECT_EQ(lessons.ThenFont, (FontSpec{kText, 14, 400, owner}));
    EXPECT_EQ(lessons.NoteFont, (FontSpec{kText, 12, 400, owner}));
    // The on-screen keyboard style has no note font at all, so no notes can be drawn with it.
    EXPECT_EQ(KeyNotationStyle::ForVirtualKeyboard(owner, 1.0f).NoteFont, std::nullopt);

    EXPECT_EQ(lessons, KeyNotationStyle::ForLessons(owner, 1.0f));
    // The two styles differ only in the owner carried by their fonts, and they still compare
    // unequal.
    EXPECT_NE(lessons, KeyNotationStyle::ForLessons(nullptr, 1.0f));  // fonts of another owner
    EXPECT_NE(lessons, KeyNotationStyle::ForLessons(owner, 1.25f));
    // The text form is fixed and lists no fields, so it cannot be used to tell two styles apart.
    EXPECT_EQ(ToString(lessons), u"KeyNotationStyle { }");
    // Both 1.5 and 2.5 land on 2, which shows that halves go to the even neighbour. 0.2 is raised
    // to the minimum of 1 rather than dropping to 0.
    EXPECT_EQ(KeyNotationStyle::ScalePixels(1.5f, 1.0f), 2);
    EXPECT_EQ(KeyNotationStyle::ScalePixels(2.5f, 1.0f), 2);
    EXPECT_EQ(KeyNotationStyle::ScalePixels(0.2f, 1.0f), 1);
}

// ForGesture appends a second Caps Lock step marked TurnsOff only when the next character is a
// lower-case letter, such as b or é. For an upper-case letter, a digit or no next character, the
// gesture ends on the letter. Notes run parallel to the steps, and the first Caps Lock is always
// TurnsOn.
TEST(KeyNotationPlanTest, ClosingCapsLockBeforeALowerCaseLetter) {
    const struct {
        const char* name;
        std::optional<char16_t> next;
        GestureSteps steps;
        std::vector<Note> notes;
    } cases[] = {
        {"next b", u'b', {kCaps, kA, kCaps}, {Note::TurnsOn, Note::None, Note::TurnsOff}},
        {"next \u00E9", u'\u00E9', {kCaps, kA, kCaps}, {Note::TurnsOn, Note::None, Note::TurnsOff}},
        {"next B", u'B', {kCaps, kA}, {Note::TurnsOn, Note::None}},
        {"next 1", u'1', {kCaps, kA}, {Note::TurnsOn, Note::None}},
        {"no next", std::nullopt, {kCaps, kA}, {Note::TurnsOn, Note::None}},
    };
    for (const auto& c : cases) {
        // Caps Lock is off and no dead key is involved, so the next character is the only thing
        // that changes between cases.
        const KeyNotationPlan plan =
            KeyNotation::ForGesture({kCaps, kA}, c.next, false, std::nullopt, u"");
        EXPECT_EQ(plan.Steps, c.steps) << c.name;
        EXPECT_EQ(plan.Notes, c.notes) << c.name;
    }
    // A gesture without Caps Lock comes back unchanged, with one None note per step and
    // FirstStepDone false.
    const KeyNotationPlan plain = KeyNotation::ForGesture({kA}, u'b', false, std::nullopt, u"");
    EXPECT_EQ(plain, (KeyNotationPlan{{kA}, {Note::None}, false}));
    // An empty gesture yields an empty plan, even though Caps Lock is on and the pending dead key
    // matches the armed one.
    EXPECT_EQ(KeyNotation::ForGesture({}, u'b', true, u"dk_acute", u"dk_acute"),
              (KeyNotationPlan{}));
}

// FirstStepDone is true in two cases: Caps Lock leads the gesture and is already on, or a gesture
// of two or more steps has its own dead key pending. A matching dead key does not count when Caps
// Lock comes first or when the gesture has only one step. Caps Lock being on does not count when
// the first step is not Caps Lock.
TEST(KeyNotationPlanTest, FirstStepDoneOnlyForCapsLockOnOrTheGesturesOwnDeadKey) {
    const GestureSteps deadKey{Step(u"BracketLeft", u"^"), Step(u"KeyE", u"E")};
    const struct {
        const char* name;
        GestureSteps steps;
        bool capsLockOn;
        std::optional<std::u16string_view> pending;
        std::u16string_view armed;
        bool done;
    } cases[] = {
        {"Caps Lock already on", {kCaps, kA}, true, std::nullopt, u"", true},
        {"Caps Lock off", {kCaps, kA}, false, std::nullopt, u"", false},
        {"Caps Lock first: a pending dead key does not count",
         {kCaps, kA},
         false,
         u"dk_circumflex",
         u"dk_circumflex",
         false},
        {"its dead key pending", deadKey, false, u"dk_circumflex", u"dk_circumflex", true},
        {"another dead key pending", deadKey, false, u"dk_acute", u"dk_circumflex", false},
        {"a dead key pending, the gesture's unknown", deadKey, false, u"dk_acute", u"", false},
        {"no dead key pending", deadKey, true, std::nullopt, u"dk_circumflex", false},
        {"one step with its dead key pending",
         {kA},
         false,
         u"dk_circumflex",
         u"dk_circumflex",
         false},
    };
    // The next character is absent, so no closing Caps Lock step is appended to change the steps
    // under test.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyNotation::ForGesture(c.steps, std::nullopt, c.capsLockOn, c.pending, c.armed)
                      .FirstStepDone,
                  c.done)
            << c.name;
    }
}

// The fake device covers every character the labels use, in both families, and gives fixed
// advances of 7 and 10. That makes every width below a hand-computable sum. The French scope makes
// the words come out as "puis", "Maj" and "Verr. Maj.".
class KeyNotationDrawingTest : public ::testing::Test {
  protected:
    KeyNotationDrawingTest() {
        const std::u16string all = u" .ABEGMQVZacdefhijlmnoprstuvwxy\u00A0\u00E9\u00C9^&";
        device.covers[kText] = all;
        device.covers[kMono] = all;
        device.advances[kText] = 7;
        device.advances[kMono] = 10;
    }

    ui::testing::FakeTextMeasurer device;
    ui::NoTextMeasurer noScreen;
    ui::FontCoverageCache cache;
    // The canvas records draw calls instead of painting, and it measures text through the fake
    // device.
    ui::RecordingCanvas canvas{device};
    ui::PaperText text{canvas, noScreen, cache};
    LanguageScope french{u"fr"};
    // Both styles are built with a nullptr owner, so the expected FontSpec values use nullptr too.
    const KeyNotationStyle lessons = KeyNotationStyle::ForLessons(nullptr, 1.0f);
    const KeyNotationStyle keyboard = KeyNotationStyle::ForVirtualKeyboard(nullptr, 1.0f);
};

// Widths at advance 7 (DE Dezir) and 10 (VL Mono), lessons style at scale 1.
TEST_F(KeyNotationDrawingTest, MeasureWidthsAndHeights) {
    const std::vector<Note> capsNotes{Note::TurnsOn, Note::None, Note::TurnsOff};
    const struct {
        const char* name;
        GestureSteps steps;
        const KeyNotationStyle* style;
        std::vector<Note> notes;
        KeyNotationSize size;
    } cases[] = {
        // "é": 10 + 2 × 8 + 2 × 2 = 30, raised to 34.
        {"short label in the key font", {Step(u"Digit2", u"\u00E9")}, &lessons, {}, {34, 34}},
        // "Espace" in the long font: 42 + 16 + 4 = 62 (not 80 in the key font).
        {"long label in the long font", {Step(u"Space", u"Espace")}, &lessons, {}, {62, 34}},
        // "Maj" 21 + 20 raised to 52; one chip row of 26 + 5 over the key.
        {"one chip", {Step(u"KeyQ", u"A", true)}, &lessons, {}, {52, 65}},
        // "Alt Gr" 42 + 20 = 62; two rows.
        {"two chips", {Step(u"KeyQ", u"A", true, true)}, &lessons, {}, {62, 96}},
        // 90 + 38 ("puis" 28 + 10) + 34 + 38 + 90; the note row 5 + 14.
        {"Caps Lock with notes", {kCaps, kA, kCaps}, &lessons, capsNotes, {290, 53}},
        {"notes all none", {kCaps, kA, kCaps}, &lessons, {Note::None}, {290, 34}},
        {"no notes on the on-screen keyboard",
         {kCaps, kA, kCaps},
         &keyboard,
         capsNotes,
         {82 + 36 + 24 + 36 + 82, 24}},
        {"a chip makes every step lower",
         {kA, Step(u"KeyW", u"Z", true, true)},
         &lessons,
         {},
         {34 + 38 + 62, 96}},
        {"nothing", {}, &lessons, capsNotes, {0, 0}},
    };
    // A key cap is as wide as its label, plus two paddings and two borders, and never narrower
    // than KeyMinWidth. On the on-screen keyboard, "Verr. Maj." is 70 + 10 + 2 = 82 wide, "puis"
    // is 28 + 2 × 4 = 36 and "A" is 10 + 10 + 2 = 22, which is raised to 24. Chips stack above the
    // key caps, and every step drops below the tallest stack. A note row is added only when some
    // note is not None and the style has a note font.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyNotation::Measure(text, c.steps, *c.style, c.notes), c.size) << c.name;
    }
    // Measuring never touches the canvas.
    EXPECT_TRUE(canvas.Calls().empty());
}

// With a done count of 0, the flag set and amber as the fifth colour, the first step is drawn in
// the accent and the second in amber. That covers both its chip and its key cap outline.
TEST_F(KeyNotationDrawingTest, ChipsKeyCapsSeparatorAndColours) {
    const ui::ColorRef accent = KeyNotation::kAccentColour;
    const ui::ColorRef amber = ColourFromHex(0xA16207);
    const ui::ColorRef white = ColourFromHex(0xFFFFFF);
    const GestureSteps steps{Step(u"Digit2", u"\u00E9", false, true), Step(u"KeyQ", u"A", true)};
    // The "é" step is as wide as its Alt Gr chip, 62, and its key cap of 34 is centred in that
    // width. That puts the cap at 10 + 14 = 24, drawn at 25 once the 1-pixel border inset is
    // added. "puis" starts at 72 + 5 = 77. The second step starts at 72 + 38 = 110, and its Maj
    // chip is 52 wide, so the total is 110 + 52 − 10 = 152.
    const std::int32_t width =
        KeyNotation::Draw(text, steps, lessons, 10, 20, {}, {accent, white, 0, true, amber});
    const FontSpec chip{kText, 14, 600, nullptr};
    const FontSpec key{kMono, 17, 600, nullptr};
    const FontSpec then{kText, 14, 400, nullptr};
    // Key caps' top at 20 + 26 + 5; chips 1 pixel outlined, key caps 2, both inside their box.
    const std::vector<DrawCall> expected{
        RoundedRectCall{RectF{10.5f, 20.5f, 61, 25}, 2.5f, ShapeStyle{accent, Stroke{accent, 1}}},
        TextCall{chip, u"Alt\u00A0Gr", 20, 37, white},
        RoundedRectCall{RectF{25, 52, 32, 32}, 3, ShapeStyle{white, Stroke{accent, 2}}},
        TextCall{key, u"\u00E9", 36, 72, accent},
        TextCall{then, u"puis", 77, 72, KeyNotation::kMutedColour},
        RoundedRectCall{RectF{110.5f, 20.5f, 51, 25}, 2.5f, ShapeStyle{amber, Stroke{amber, 1}}},
        TextCall{chip, u"Maj", 125, 37, ColourFromHex(0xFAF8F1)},
        RoundedRectCall{RectF{120, 52, 32, 32}, 3, ShapeStyle{white, Stroke{amber, 2}}},
        TextCall{key, u"A", 131, 72, amber},
    };
    EXPECT_EQ(canvas.Calls(), expected);
    EXPECT_EQ(width, 152);
    // Draw returns the same width that Measure predicts, so callers can lay out rows before
    // drawing them.
    EXPECT_EQ(width, KeyNotation::Measure(text, steps, lessons, {}).Width);
}

// A done count of 1 draws the first key cap and its label in the done colour. Without the flag,
// the second step keeps the accent rather than a second colour. Each note is drawn right after its
// own key cap and before the following separator.
TEST_F(KeyNotationDrawingTest, DoneStepsNotesAndTheUnmarkedSecondStep) {
    const ui::ColorRef accent = KeyNotation::kAccentColour;
    const ui::ColorRef surface = ColourFromHex(0xFFFFFF);
    const std::vector<Note> notes{Note::TurnsOn, Note::None, Note::TurnsOff};
    // Columns at origin 0: Caps Lock spans 0 to 90, then "puis" to 128, A to 162, "puis" to 200
    // and Caps Lock to 290. Each separator's text starts ThenPadding to the right of the step
    // before it.
    KeyNotation::Draw(text, {kCaps, kA, kCaps}, lessons, 0, 0, notes, {accent, surface, 1});
    const FontSpec longKey{kText, 15, 600, nullptr};
    const FontSpec key{kMono, 17, 600, nullptr};
    const FontSpec note{kText, 12, 400, nullptr};
    const FontSpec then{kText, 14, 400, nullptr};
    const ui::ColorRef done = KeyNotation::kDoneColour;
    const ui::ColorRef muted = KeyNotation::kMutedColour;
    // Caps Lock 90 wide, "puis" 38, A 34. Notes from 5 under the key caps, 14 high, 5 wider on
    // each side: "allume" (42) centred in -5…95, "éteint" in 195…295.
    const std::vector<DrawCall> expected{
        RoundedRectCall{RectF{1, 1, 88, 32}, 3, ShapeStyle{surface, Stroke{done, 2}}},
        TextCall{longKey, u"Verr. Maj.", 10, 21, done},
        TextCall{note, u"allume", 24, 49, muted},
        TextCall{then, u"puis", 95, 21, muted},
        RoundedRectCall{RectF{129, 1, 32, 32}, 3, ShapeStyle{surface, Stroke{accent, 2}}},
        TextCall{key, u"A", 140, 21, accent},
        TextCall{then, u"puis", 167, 21, muted},
        RoundedRectCall{RectF{201, 1, 88, 32}, 3, ShapeStyle{surface, Stroke{accent, 2}}},
        TextCall{longKey, u"Verr. Maj.", 210, 21, accent},
        TextCall{note, u"\u00E9teint", 224, 49, muted},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

// The keyboard style has no note font, so the TurnsOn note is dropped and only the key caps and
// the separator remain.
TEST_F(KeyNotationDrawingTest, TheOnScreenKeyboardStyleDrawsNoNotesAndNothingDrawsNothing) {
    const std::vector<Note> notes{Note::TurnsOn, Note::None};
    KeyNotation::Draw(text, {kCaps, kA}, keyboard, 0, 0, notes,
                      {KeyNotation::kAccentColour, ColourFromHex(0xFAF8F1)});
    for (const DrawCall& call : canvas.Calls()) {
        if (const auto* t = std::get_if<TextCall>(&call)) {
            EXPECT_NE(t->Text, u"allume");
        }
    }
    EXPECT_EQ(canvas.Calls().size(), 5u);  // two key caps with labels, one separator
    canvas.Clear();
    // An empty gesture draws nothing and reports width 0, even when notes and empty colours are
    // passed.
    EXPECT_EQ(KeyNotation::Draw(text, {}, lessons, 0, 0, notes, {}), 0);
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(KeyNotationDescribeTest, WordingInBothLanguages) {
    // P builds plain runs and S builds runs flagged true. The flagged runs are the key and
    // modifier names.
    const auto P = [](std::u16string t) { return TextRun{std::move(t), false}; };
    const auto S = [](std::u16string t) { return TextRun{std::move(t), true}; };
    const std::vector<Note> closing{Note::TurnsOn, Note::None, Note::TurnsOff};
    // Steps are joined by ", ", except before the last, where the join is ", then " or ", puis ".
    // Held modifiers come before the key, joined by " + ". Only a TurnsOff note adds wording, as a
    // plain run after its step, while TurnsOn adds nothing.
    const struct {
        const char* name;
        std::u16string_view language;
        GestureSteps steps;
        std::vector<Note> notes;
        std::vector<TextRun> runs;
    } cases[] = {
        {"Caps Lock closed, English",
         u"en",
         {Step(u"CapsLock", u"Caps Lock"), kA, Step(u"CapsLock", u"Caps Lock")},
         closing,
         {S(u"Caps Lock"), P(u", "), S(u"A"), P(u", then "), S(u"Caps Lock"),
          P(u" (to switch it off)")}},
        {"Caps Lock closed, French",
         u"fr",
         {kCaps, kA, kCaps},
         closing,
         {S(u"Verr. Maj."), P(u", "), S(u"A"), P(u", puis "), S(u"Verr. Maj."),
          P(u" (pour l\u2019\u00E9teindre)")}},
        {"modifiers, French",
         u"fr",
         {Step(u"Digit2", u"\u00E9", false, true), Step(u"KeyQ", u"A", true, true)},
         {},
         {S(u"Alt\u00A0Gr"), P(u" + "), S(u"\u00E9"), P(u", puis "), S(u"Maj"), P(u" + "),
          S(u"Alt\u00A0Gr"), P(u" + "), S(u"A")}},
        {"modifiers, English",
         u"en",
         {Step(u"KeyQ", u"A", true)},
         {},
         {S(u"Shift"), P(u" + "), S(u"A")}},
        {"nothing", u"en", {}, closing, {}},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        EXPECT_EQ(KeyNotation::Describe(c.steps, c.notes), c.runs) << c.name;
        // DescribeText must equal the runs joined end to end, with no extra spacing.
        std::u16string joined;
        for (const TextRun& run : c.runs) {
            joined += run.Text;
        }
        EXPECT_EQ(KeyNotation::DescribeText(c.steps, c.notes), joined) << c.name;
    }
}

// Shift is listed before Alt Gr. A step with neither modifier gives an empty list.
TEST(KeyNotationDescribeTest, HeldNamesInOrder) {
    LanguageScope french(u"fr");
    EXPECT_EQ(KeyNotation::HeldNames(Step(u"KeyQ", u"A", true, true)),
              (std::vector<std::u16string>{u"Maj", u"Alt\u00A0Gr"}));
    EXPECT_TRUE(KeyNotation::HeldNames(kA).empty());
    // The English scope opens while the French one is still alive, and the names that follow are
    // English.
    LanguageScope english(u"en");
    EXPECT_EQ(KeyNotation::HeldNames(Step(u"KeyQ", u"A", true)),
              (std::vector<std::u16string>{u"Shift"}));
}

}  // namespace
}  // namespace varlune::keyboard
