// The paper keyboard as drawing calls: which shape, fill, outline and texts each key gets in
// the all-legends and current-layer modes, per profile and state.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/keyboard/KeyboardRenderer.h"
#include "app/keyboard/PaperKeyboard.h"
#include "app/ui/AppFonts.h"
#include "app/ui/AppText.h"
#include "app/ui/RecordingCanvas.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"
#include "engine/core/Utf.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::keyboard {
namespace {

using namespace paper_keyboard_colours;
using ui::ColorRef;
using ui::DrawCall;
using ui::FontSpec;
using ui::TextCall;

// Tests that check the paper keyboard through the drawing calls it records. The fixture's Draw
// runs PaperKeyboard::Draw on a RecordingCanvas backed by a fake text measurer, then groups the
// calls into one KeyCalls per key, in the order of KeyboardRenderer::Keys. The tests look keys up
// with IndexOf and compare shape styles, ring counts, texts, badges and markers with values worked
// out from each key's rectangle. The layout is read once from the embedded resource into a
// function-local static and shared by every test. TearDown sets the language back to French
// because some cases switch to English.
const Layout& ShippedLayout() {
    static const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    return layout;
}

// What one key was drawn with.
struct KeyCalls {
    // Style of the shape that opened the group; for the ISO Enter key it comes from the polygon,
    // and Points holds its corners.
    ui::ShapeStyle Shape;
    bool Polygon = false;
    std::vector<ui::PointF> Points{};
    std::vector<TextCall> Texts{};
    // Outline-only rounded rectangles drawn after the key shape, such as the extra rings around a
    // wrong key.
    int Rings = 0;
    // Only the last ellipse seen in the group is kept.
    std::optional<ui::EllipseCall> Badge{};
    // Filled rounded rectangles that do not lie on the next key's corner, such as the map face's
    // marker.
    std::vector<ui::RoundedRectCall> Markers{};
};

// A non-zero scan code matches on Scancode, and zero matches on Label. This is how keys without a
// scan code, such as Shift or Alt Gr, are found.
std::size_t IndexOf(std::int32_t scanCode, std::u16string_view label = {}) {
    const auto keys = KeyboardRenderer::Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if ((scanCode != 0 && keys[i].Scancode == scanCode) ||
            (scanCode == 0 && keys[i].Label == label)) {
            return i;
        }
    }
    // The failure is reported and index 0 is returned, so the test carries on with the first key
    // instead of crashing.
    ADD_FAILURE() << "no key " << scanCode;
    return 0;
}

class PaperKeyboardTest : public ::testing::Test {
  protected:
    PaperKeyboardTest() { device.answersCoverage = false; }
    // Several cases call SetLanguage(u"en"), so French is restored after each test to keep the
    // next test's captions as it expects them.
    void TearDown() override { ui::AppText::SetLanguage(u"fr"); }

    // Draws at the origin and cuts the calls into one group per key: a group starts with a
    // filled shape lying exactly on the key's rectangle.
    std::vector<KeyCalls> Draw(PaperKeyboardMode mode, float keySize = 48.0f) {
        // Each Draw starts from an empty recording, so loops that draw several times never mix
        // calls from different states.
        canvas.Clear();
        PaperKeyboard::Draw(text, 0, 0, keySize, *layout, mode, state, nullptr);
        const auto keys = KeyboardRenderer::Keys();
        std::vector<KeyCalls> groups;
        std::size_t next = 0;
        // A shape is only compared with the next expected key. The canvas insets an outlined shape
        // by half its pen, so adding pen / 2 back must give the key's top-left exactly. For
        // example, a pen of 1 on a key at x 76 gives bounds at 76.5. Halves are exact in float, so
        // == is reliable.
        auto startsKey = [&](float x, float y, float pen) {
            if (next >= keys.size()) {
                return false;
            }
            const ui::PixelRect r = PaperKeyboard::KeyRect(keys[next], 0, 0, keySize);
            return x - pen / 2 == static_cast<float>(r.Left) &&
                   y - pen / 2 == static_cast<float>(r.Top);
        };
        for (const DrawCall& call : canvas.Calls()) {
            if (const auto* shape = std::get_if<ui::RoundedRectCall>(&call)) {
                // A shape with both fill and outline on the next key's corner opens a new group. A
                // shape with no fill is counted as a ring. Any other filled shape is kept as a
                // marker.
                if (shape->Style.Fill && shape->Style.Outline &&
                    startsKey(shape->Bounds.X, shape->Bounds.Y, shape->Style.Outline->Width)) {
                    groups.push_back(KeyCalls{.Shape = shape->Style});
                    ++next;
                } else if (!shape->Style.Fill) {
                    groups.back().Rings++;
                } else {
                    groups.back().Markers.push_back(*shape);
                }
            } else if (const auto* polygon = std::get_if<ui::PolygonCall>(&call)) {
                // A polygon always opens a group, and the check confirms that its first corner
                // lies on the next key.
                EXPECT_TRUE(startsKey(polygon->Points[0].X, polygon->Points[0].Y,
                                      polygon->Style.Outline->Width));
                groups.push_back(
                    KeyCalls{.Shape = polygon->Style, .Polygon = true, .Points = polygon->Points});
                ++next;
            } else if (const auto* t = std::get_if<TextCall>(&call)) {
                groups.back().Texts.push_back(*t);
            } else if (const auto* e = std::get_if<ui::EllipseCall>(&call)) {
                groups.back().Badge = *e;
            } else {
                ADD_FAILURE() << ToString(call);
            }
        }
        // The shipped keyboard has 62 keys. The resize keeps later keys[IndexOf(...)] lookups in
        // range even when the count is off and the check has already failed.
        EXPECT_EQ(groups.size(), 62u);
        groups.resize(62);
        return groups;
    }

    ui::testing::FakeTextMeasurer device;
    ui::NoTextMeasurer noScreen;
    ui::FontCoverageCache cache;
    // Members are initialised in declaration order, so device must come before canvas, and canvas,
    // noScreen and cache must come before text, which holds references to them.
    ui::RecordingCanvas canvas{device};
    ui::PaperText text{canvas, noScreen, cache};
    PaperKeyboardState state;
    // A pointer rather than a reference, so a test can point Draw at a changed copy of the layout.
    const Layout* layout = &ShippedLayout();
};

// Font specs as the renderer builds them. The mono face has weight 500, the text face defaults to
// 400 and the title face uses 600.
FontSpec Mono(std::int32_t height) {
    return {std::u16string(ui::kMonoFamily), height, 500, nullptr};
}
FontSpec Dezir(std::int32_t height, std::int32_t weight = 400) {
    return {std::u16string(ui::kTextFamily), height, weight, nullptr};
}
FontSpec Titre(std::int32_t height) {
    return {std::u16string(ui::kTitleFamily), height, 600, nullptr};
}

// A fill plus an outline stroke of the given width, optionally dashed, which is the shape form
// that Draw records.
ui::ShapeStyle Style(ColorRef fill, ColorRef outline, float width, bool dashed = false) {
    return {fill, ui::Stroke{outline, width, dashed}};
}

TEST(PaperKeyboardGeometry, MeasureAndKeyRect) {
    // A key size of zero gives an empty keyboard, not a margin-only box.
    EXPECT_EQ(PaperKeyboard::Measure(48.0f), (PaperKeyboardSize{782, 259}));
    EXPECT_EQ(PaperKeyboard::Measure(0.0f), (PaperKeyboardSize{0, 0}));
    // PaperKeyboard::KeyRect must agree with KeyboardRenderer::KeyRect at any offset and size,
    // because the grouping in Draw relies on it.
    for (const VisualKey& key : KeyboardRenderer::Keys()) {
        EXPECT_EQ(PaperKeyboard::KeyRect(key, 3, 4, 36.0f),
                  KeyboardRenderer::KeyRect(key, 3, 4, 36.0f));
    }
}

// In the fake device a unit is 10 pixels wide and a font's ascent is its height less a quarter,
// so a corner's baseline is its line top + ascent (+ the rounding of the half).
TEST_F(PaperKeyboardTest, AllLegendsWritesTheFourCornersOfACharacterKey) {
    const auto keys = Draw(PaperKeyboardMode::AllLegends);
    // "A" (x 76..123, y 52..99): the letter top-left, large; Æ top-right; æ bottom-right.
    const KeyCalls& a = keys[IndexOf(0x10)];
    EXPECT_EQ(a.Shape, Style(kCharacterFill, kOutline, 1));
    // The top-left letter is the lowercase "a" in the 17-high mono face, whose ascent rounds 12.75
    // to 13. x 82 is 6 in from 76. The right corners end 5 in from 123, and a one-unit glyph is 10
    // wide. The bottom line ends 6 above 99, and a 13-high line has ascent 10.
    const std::vector<TextCall> letter{
        {Mono(17), u"a", 82, 52 + 5 + 13, kMainText},
        {Mono(13), u"\u00C6", 123 - 5 - 10, 52 + 5 + 10, kSecondaryText},
        {Mono(13), u"\u00E6", 123 - 5 - 10, 99 - 6 - 13 + 10, kSecondaryText},
    };
    EXPECT_EQ(a.Texts, letter);
    // "é" (105..152): Shift top-left, Base bottom-left, its two dead keys on the right.
    const KeyCalls& e = keys[IndexOf(0x03)];
    // The double-acute dead-key sign is two characters, so two units (20 px), and it starts at 152
    // - 5 - 20.
    const std::vector<TextCall> accented{
        {Mono(15), u"\u00E9", 105 + 6, 47 - 6 - 15 + 12, kMainText},
        {Mono(13), u"2", 105 + 6, 5 + 10, kSecondaryText},
        {Mono(13), u"\u25CC\u030F", 152 - 5 - 20, 5 + 10, kSecondaryText},
        {Mono(13), u"\u02DD", 152 - 5 - 10, 47 - 6 - 13 + 10, kSecondaryText},
    };
    EXPECT_EQ(e.Texts, accented);
    // E: "€" alone on the right side.
    const KeyCalls& eKey = keys[IndexOf(0x12)];
    // The E key writes its letter first and the euro sign second, in the bottom-right corner.
    ASSERT_EQ(eKey.Texts.size(), 2u);
    EXPECT_EQ(eKey.Texts[1].Text, u"\u20AC");
    EXPECT_EQ(eKey.Texts[1].BaselineY, 99 - 6 - 13 + 10);
    // Function keys: their caption centred, in the text face.
    const KeyCalls& tab = keys[IndexOf(0x0F)];
    EXPECT_EQ(tab.Shape, Style(kFunctionFill, kOutline, 1));
    ASSERT_EQ(tab.Texts.size(), 1u);
    EXPECT_EQ(tab.Texts[0].Font, Dezir(11));
    EXPECT_EQ(tab.Texts[0].Colour, kSecondaryText);
    const KeyCalls& backspace = keys[IndexOf(0x0E)];
    ASSERT_EQ(backspace.Texts.size(), 1u);
    // The symbol face at 20 x 0.96 (the toolkit's fallback picks the face that draws it).
    EXPECT_EQ(backspace.Texts[0].Text, u"\u232B");
    // 20 x 0.96 = 19.2, which rounds to 19.
    EXPECT_EQ(backspace.Texts[0].Font.Height, 19);
}

TEST_F(PaperKeyboardTest, RestrictedProfilesLeaveOutAdvancedOutputsUnlessTargeted) {
    struct Case {
        KeyboardRenderProfile Profile;
        std::set<std::u16string> Targets;
        std::optional<std::u16string> Target;
        std::vector<std::u16string> AngleKey;  // "<" key
        std::vector<std::u16string> AcuteKey;  // "é" key
    };
    using enum KeyboardRenderProfile;
    // Full shows every legend. Lesson and Onboarding drop the advanced outputs, here ≥, ≤ and the
    // double-acute signs. Targets bring single outputs back, and dead keys are named as "dk:" plus
    // their name. A lone Target brings back its own output only.
    const Case cases[] = {
        {Full,
         {},
         std::nullopt,
         {u"<", u">", u"\u2265", u"\u2264"},
         {u"\u00E9", u"2", u"\u25CC\u030F", u"\u02DD"}},
        {Lesson, {}, std::nullopt, {u"<", u">"}, {u"\u00E9", u"2"}},
        {Onboarding, {}, std::nullopt, {u"<", u">"}, {u"\u00E9", u"2"}},
        {Lesson,
         {u"\u2264", u"dk:double_acute"},
         std::nullopt,
         {u"<", u">", u"\u2264"},
         {u"\u00E9", u"2", u"\u02DD"}},
        {Lesson, {}, u"\u2265", {u"<", u">", u"\u2265"}, {u"\u00E9", u"2"}},
    };
    // state is not reset between cases, so every case sets all three fields this test reads.
    for (const Case& c : cases) {
        state.Profile = c.Profile;
        state.Targets = c.Targets;
        state.Target = c.Target;
        const auto keys = Draw(PaperKeyboardMode::AllLegends);
        auto texts = [&](std::int32_t scanCode) {
            std::vector<std::u16string> out;
            for (const TextCall& t : keys[IndexOf(scanCode)].Texts) {
                out.push_back(t.Text);
            }
            return out;
        };
        EXPECT_EQ(texts(0x56), c.AngleKey) << static_cast<int>(c.Profile);
        EXPECT_EQ(texts(0x03), c.AcuteKey) << static_cast<int>(c.Profile);
    }
}

TEST_F(PaperKeyboardTest, FillsAndOutlinesFollowTheFirstRuleThatApplies) {
    struct Case {
        const char* Name;
        std::function<void(PaperKeyboardState&)> Set;
        PaperKeyboardMode Mode;
        std::size_t Key;
        ui::ShapeStyle Shape;
        int Rings;
    };
    using enum PaperKeyboardMode;
    const std::size_t q = IndexOf(0x1E), shiftLeft = IndexOf(0, u"Maj \u21E7"),
                      altGr = IndexOf(0, u"AltGr"), caps = IndexOf(0x3A);
    // Each case names one key and the style it must get. Held modifiers beat hints and the pressed
    // look. A wrong key's red outline and its 2 rings at size 48 win over pressed, but a step fill
    // survives. The dashed dead-key outline appears only on the current layer.
    const Case cases[] = {
        {"plain", [](PaperKeyboardState&) {}, AllLegends, q, Style(kCharacterFill, kOutline, 1), 0},
        {"held shift", [](PaperKeyboardState& s) { s.ShiftHeld = true; }, AllLegends, shiftLeft,
         Style(kAccent, kAccent, 1), 0},
        {"held caps", [](PaperKeyboardState& s) { s.CapsLockOn = true; }, CurrentLayer, caps,
         Style(kAccent, kAccent, 1), 0},
        {"hinted key", [](PaperKeyboardState& s) { s.HighlightedScanCodes = {0x1E}; }, AllLegends,
         q, Style(kCharacterFill, kAccent, 2), 0},
        {"hinted by name", [](PaperKeyboardState& s) { s.HighlightedKeyNames = {u"AltGr"}; },
         AllLegends, altGr, Style(kFunctionFill, kAccent, 2), 0},
        {"hint by context id",
         [](PaperKeyboardState& s) { s.HighlightedKeyNames = {u"ShiftLeft"}; }, AllLegends,
         shiftLeft, Style(kFunctionFill, kAccent, 2), 0},
        {"first step",
         [](PaperKeyboardState& s) {
             // Step 1 gets its own fill and outline colour.
             s.StepNumbers = {{0x1E, 1}};
         },
         AllLegends, q, Style(kFirstStepFill, kFirstStep, 2), 0},
        {"second step",
         [](PaperKeyboardState& s) {
             // A later step gets the hint's accent outline of 2 and keeps the key's normal fill.
             s.StepNumbersByName = {{u"AltGr", 2}};
         },
         AllLegends, altGr, Style(kFunctionFill, kAccent, 2), 0},
        {"held beats hint",
         [](PaperKeyboardState& s) {
             s.AltGrHeld = true;
             s.HighlightedKeyNames = {u"AltGr"};
         },
         AllLegends, altGr, Style(kAccent, kAccent, 1), 0},
        {"pressed", [](PaperKeyboardState& s) { s.PressedScanCode = 0x1E; }, AllLegends, q,
         Style(kPressedFill, kAccent, 2), 0},
        {"pressed held modifier",
         [](PaperKeyboardState& s) {
             s.CapsLockOn = true;
             s.PressedScanCode = 0x3A;
         },
         AllLegends, caps, Style(kAccent, kAccent, 1), 0},
        {"wrong", [](PaperKeyboardState& s) { s.ErrorScanCode = 0x1E; }, AllLegends, q,
         Style(kCharacterFill, kWrong, 2), 2},
        {"wrong and pressed",
         [](PaperKeyboardState& s) {
             s.ErrorScanCode = 0x1E;
             s.PressedScanCode = 0x1E;
         },
         AllLegends, q, Style(kCharacterFill, kWrong, 2), 2},
        {"wrong hint keeps the step fill",
         [](PaperKeyboardState& s) {
             s.ErrorScanCode = 0x1E;
             s.StepNumbers = {{0x1E, 1}};
         },
         AllLegends, q, Style(kFirstStepFill, kWrong, 2), 2},
        {"dead key on the current layer", [](PaperKeyboardState&) {}, CurrentLayer, IndexOf(0x1A),
         Style(kCharacterFill, kDeadKeyOutline, 1, true), 0},
        {"dead key with all legends", [](PaperKeyboardState&) {}, AllLegends, IndexOf(0x1A),
         Style(kCharacterFill, kOutline, 1), 0},
        {"nothing on this layer", [](PaperKeyboardState& s) { s.AltGrHeld = true; }, CurrentLayer,
         IndexOf(0x12) + 1, Style(kEmptyFill, kEmptyOutline, 1), 0},  // R: no Alt Gr output
        {"space bar is never empty", [](PaperKeyboardState&) {}, CurrentLayer, IndexOf(0x39),
         Style(kCharacterFill, kOutline, 1), 0},
        {"no wrong key for 0", [](PaperKeyboardState& s) { s.ErrorScanCode = 0; }, AllLegends,
         shiftLeft, Style(kFunctionFill, kOutline, 1), 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a default state, so only its own setter applies.
        state = PaperKeyboardState{};
        c.Set(state);
        const auto keys = Draw(c.Mode);
        EXPECT_EQ(keys[c.Key].Shape, c.Shape) << c.Name;
        EXPECT_EQ(keys[c.Key].Rings, c.Rings) << c.Name;
    }
}

TEST_F(PaperKeyboardTest, ThickLinesAndRingsGrowWithTheKeySize) {
    state.ErrorScanCode = 0x1E;
    // At 72 the thick pen grows from 2 to 3 (2 x 1.5), and a wrong key gets 3 rings instead of 2.
    const auto keys = Draw(PaperKeyboardMode::AllLegends, 72.0f);
    EXPECT_EQ(keys[IndexOf(0x1E)].Shape, Style(kCharacterFill, kWrong, 3));
    EXPECT_EQ(keys[IndexOf(0x1E)].Rings, 3);
    // Radius max(2, nearest(3 x 1.5)) = 4, less half the pen.
    canvas.Clear();
    PaperKeyboard::Draw(text, 0, 0, 72.0f, ShippedLayout(), PaperKeyboardMode::AllLegends,
                        PaperKeyboardState{}, nullptr);
    // The first recorded call is the first key's outline with a pen of 1. Its bounds start 0.5 in
    // and are 72 - 1 wide.
    const auto& first = std::get<ui::RoundedRectCall>(canvas.Calls().front());
    EXPECT_EQ(first.Bounds, (ui::RectF{0.5f, 0.5f, 71.0f, 71.0f}));
    EXPECT_EQ(first.Radius, 3.5f);
}

TEST_F(PaperKeyboardTest, IsoEnterIsAnInvertedLWithItsLegendInTheUpperRow) {
    // A hint gives the pen of 2 that places the polygon's corners 1 inside the key rectangle.
    state.HighlightedScanCodes = {0x1C};
    const KeyCalls enter = Draw(PaperKeyboardMode::AllLegends)[IndexOf(0x1C)];
    // Key rectangle (710, 52, 781, 152), upper row to 52 + trunc(100 / 2.1) = 99, lower part
    // from 781 - trunc(71 x 1.25 / 1.5) = 722; a pen of 2 runs 1 inside the edges.
    ASSERT_TRUE(enter.Polygon);
    const std::vector<ui::PointF> points{{711, 53},  {781, 53}, {781, 152},
                                         {723, 152}, {723, 99}, {711, 99}};
    EXPECT_EQ(enter.Points, points);
    EXPECT_EQ(enter.Shape, Style(kFunctionFill, kAccent, 2));
    ASSERT_EQ(enter.Texts.size(), 1u);
    // Centred in rows 52 to 99: line of height 11 (ascent 9, descent 2), baseline 52 + 18 + 9.
    EXPECT_EQ(enter.Texts[0].BaselineY, 79);
}

TEST_F(PaperKeyboardTest, CurrentLayerShowsWhatEachKeyTypesUnderThePendingDeadKey) {
    state.PendingDeadKey = u"dk_circumflex";
    const auto keys = Draw(PaperKeyboardMode::CurrentLayer);
    const KeyCalls& e = keys[IndexOf(0x12)];
    ASSERT_EQ(e.Texts.size(), 1u);
    // ê is what the pending circumflex composes with the E key's output.
    EXPECT_EQ(e.Texts[0].Text, u"\u00EA");
    EXPECT_EQ(e.Texts[0].Font, Titre(22));  // 23 x 0.96
    EXPECT_EQ(e.Texts[0].Colour, kMainText);
    // The dead key's own key: what its standalone character composes into, pressed look.
    const KeyCalls& circumflex = keys[IndexOf(0x1A)];
    // The pending dead key's own key takes the pressed style.
    EXPECT_EQ(circumflex.Shape, Style(kPressedFill, kAccent, 2));
    const DeadKeyDefinition& dead = *ShippedLayout().FindDeadKey(u"dk_circumflex");
    // TryCompose may give null, and the expected text then falls back to the standalone character
    // itself.
    const std::u16string* composed = dead.TryCompose(*dead.StandaloneCharacter());
    ASSERT_EQ(circumflex.Texts.size(), 1u);
    // The standalone character is a lone combining mark: it sits on a dotted circle.
    EXPECT_EQ(circumflex.Texts[0].Text,
              u"\u25CC" + (composed ? *composed : *dead.StandaloneCharacter()));
    // A key the dead key does not compose: empty look, nothing written.
    const KeyCalls& ampersand = keys[IndexOf(0x02)];
    // Under a pending dead key, a key whose output does not compose is drawn in the empty style
    // with no text.
    EXPECT_EQ(ampersand.Shape, Style(kEmptyFill, kEmptyOutline, 1));
    EXPECT_TRUE(ampersand.Texts.empty());
}

TEST_F(PaperKeyboardTest, UnderAPendingDeadKeyOtherDeadKeysAndAnUnknownOneShowNothing) {
    state.PendingDeadKey = u"dk_circumflex";
    state.AltGrHeld = true;
    // With Alt Gr held, the é key's output on that layer is itself a dead key, which shows nothing
    // while another dead key is pending.
    const KeyCalls other = Draw(PaperKeyboardMode::CurrentLayer)[IndexOf(0x03)];
    EXPECT_EQ(other.Shape, Style(kEmptyFill, kEmptyOutline, 1));
    EXPECT_TRUE(other.Texts.empty());
    // A dead-key name the layout does not know empties every key checked, even those that compose
    // under the circumflex.
    state.PendingDeadKey = u"dk_unknown";
    state.AltGrHeld = false;
    const auto keys = Draw(PaperKeyboardMode::CurrentLayer);
    for (std::int32_t scanCode : {0x10, 0x12, 0x1A}) {
        EXPECT_EQ(keys[IndexOf(scanCode)].Shape, Style(kEmptyFill, kEmptyOutline, 1)) << scanCode;
        EXPECT_TRUE(keys[IndexOf(scanCode)].Texts.empty()) << scanCode;
    }
}

TEST_F(PaperKeyboardTest, CurrentLayerWritesLegendsCaptionsAndSpaceNames) {
    struct Case {
        const char16_t* Language;
        bool Shift, AltGr, Caps;
        std::int32_t Scancode;
        std::u16string_view Label;
        // An empty Text means the key must draw no text at all.
        std::optional<TextCall> Text;  // only font, text and colour are compared
    };
    // Shift gives "A". Caps Lock gives É on the é key. The dead key "^" is drawn at 27. The space
    // bar writes nothing on the base layer but names its Alt Gr space in the current language.
    // Held Shift writes a short caption at weight 600 in the on-accent colour.
    const Case cases[] = {
        {u"fr", false, false, false, 0x10, {}, TextCall{Titre(22), u"a", 0, 0, kMainText}},
        {u"fr", true, false, false, 0x10, {}, TextCall{Titre(22), u"A", 0, 0, kMainText}},
        {u"fr", false, false, true, 0x03, {}, TextCall{Titre(22), u"\u00C9", 0, 0, kMainText}},
        {u"fr", false, false, false, 0x1A, {}, TextCall{Titre(27), u"^", 0, 0, kMainText}},
        {u"fr", false, false, false, 0x39, {}, std::nullopt},
        {u"en",
         false,
         true,
         false,
         0x39,
         {},
         TextCall{Dezir(12), u"narrow no-break", 0, 0, kSecondaryText}},
        {u"fr",
         true,
         true,
         false,
         0x39,
         {},
         TextCall{Dezir(12), u"ins\u00E9cable", 0, 0, kSecondaryText}},
        {u"en", false, false, false, 0, u"Maj \u21E7",
         TextCall{Dezir(12), u"Shift", 0, 0, kSecondaryText}},
        {u"fr", true, false, false, 0, u"Maj \u21E7",
         TextCall{Dezir(12, 600), u"Maj", 0, 0, kOnAccent}},
    };
    for (const Case& c : cases) {
        // The language is set for each case, and TearDown restores French once the loop ends.
        ui::AppText::SetLanguage(c.Language);
        state = PaperKeyboardState{};
        state.ShiftHeld = c.Shift;
        state.AltGrHeld = c.AltGr;
        state.CapsLockOn = c.Caps;
        const auto keys = Draw(PaperKeyboardMode::CurrentLayer);
        const KeyCalls& key = keys[IndexOf(c.Scancode, c.Label)];
        if (!c.Text) {
            EXPECT_TRUE(key.Texts.empty()) << c.Scancode;
            continue;
        }
        ASSERT_EQ(key.Texts.size(), 1u) << c.Scancode;
        EXPECT_EQ(key.Texts[0].Font, c.Text->Font) << c.Scancode;
        EXPECT_EQ(key.Texts[0].Text, c.Text->Text) << c.Scancode;
        EXPECT_EQ(key.Texts[0].Colour, c.Text->Colour) << c.Scancode;
    }
}

TEST_F(PaperKeyboardTest, StepsGetABadgeAndTheirTextWithTheOutputSmallAtTheTopLeft) {
    // E is step 1 and "^" is step 2, both by scan code, and Alt Gr is step 3 by name. The step
    // texts replace what the key would show.
    state.StepNumbers = {{0x12, 1}, {0x1A, 2}};
    state.StepNumbersByName = {{u"AltGr", 3}};
    state.StepTexts = {{0x12, u"E"}, {0x1A, u"\u00EA"}};
    const auto keys = Draw(PaperKeyboardMode::CurrentLayer);
    // E (x 182..229, y 52..99) types "e", the same as its step text ignoring case.
    const KeyCalls& e = keys[IndexOf(0x12)];
    EXPECT_EQ(e.Shape, Style(kFirstStepFill, kFirstStep, 2));
    ASSERT_EQ(e.Texts.size(), 2u);
    EXPECT_EQ(e.Texts[0].Text, u"E");
    EXPECT_EQ(e.Texts[0].Font, Titre(22));
    // Badge: diameter 16, 4 in from the top and right edges; number in the step colour.
    ASSERT_TRUE(e.Badge);
    // Diameter 16 and 4 in from the edges gives x 229 - 4 - 16 = 209 and y 52 + 4 = 56. Each is
    // then moved 0.5 inward by the half pen.
    EXPECT_EQ(e.Badge->Bounds, (ui::RectF{209.5f, 56.5f, 16, 16}));
    EXPECT_EQ(e.Badge->Style, Style(kCharacterFill, kFirstStep, 1));
    EXPECT_EQ(e.Texts[1].Text, u"1");
    EXPECT_EQ(e.Texts[1].Font, Dezir(11, 600));
    EXPECT_EQ(e.Texts[1].Colour, kFirstStep);
    // "^" types a dead key: its sign small at the top-left, raised, in the main colour.
    const KeyCalls& circumflex = keys[IndexOf(0x1A)];
    // The ê step text comes first, then the dead key's own sign, then the number 2. The sign is
    // written small and raised, and the number uses the accent as a later step.
    ASSERT_EQ(circumflex.Texts.size(), 3u);
    EXPECT_EQ(circumflex.Texts[0].Text, u"\u00EA");
    // Key from x 604: 6 in; line box of 21 from 52 - 2, ascent 16.
    EXPECT_EQ(circumflex.Texts[1], (TextCall{Titre(21), u"^", 610, 66, kMainText}));
    EXPECT_EQ(circumflex.Texts[2].Colour, kAccent);
    // A function key's step: a badge and its caption.
    const KeyCalls& altGr = keys[IndexOf(0, u"AltGr")];
    ASSERT_TRUE(altGr.Badge);
    EXPECT_EQ(altGr.Texts.back().Text, u"3");
}

TEST_F(PaperKeyboardTest, ActiveLegendInTheAccentAndTheOthersMuted) {
    // With Shift held, the Shift-layer legend of each key is drawn in the accent and every other
    // legend is muted.
    state.ShowActiveLegend = true;
    state.ShiftHeld = true;
    const auto keys = Draw(PaperKeyboardMode::AllLegends);
    std::vector<std::pair<std::u16string, ColorRef>> acute, letter;
    for (const TextCall& t : keys[IndexOf(0x03)].Texts) {
        acute.emplace_back(t.Text, t.Colour);
    }
    for (const TextCall& t : keys[IndexOf(0x10)].Texts) {
        letter.emplace_back(t.Text, t.Colour);
    }
    const std::vector<std::pair<std::u16string, ColorRef>> acuteExpected{
        {u"\u00E9", kMutedText},
        {u"2", kAccent},
        {u"\u25CC\u030F", kMutedText},
        {u"\u02DD", kMutedText}};
    // On the é key, Shift types "2", so that legend is the one in the accent.
    EXPECT_EQ(acute, acuteExpected);
    // A letter's Base matches ignoring case and is written as what Shift types.
    const std::vector<std::pair<std::u16string, ColorRef>> letterExpected{
        {u"A", kAccent}, {u"\u00C6", kMutedText}, {u"\u00E6", kMutedText}};
    EXPECT_EQ(letter, letterExpected);
}

TEST_F(PaperKeyboardTest, SpaceBarCornersNameTheInvisibleSpaces) {
    ui::AppText::SetLanguage(u"en");
    const auto keys = Draw(PaperKeyboardMode::AllLegends);
    std::vector<std::u16string> texts;
    for (const TextCall& t : keys[IndexOf(0x39)].Texts) {
        texts.push_back(t.Text);
        // Both names of the space bar's invisible spaces are written in the 10-high text face.
        EXPECT_EQ(t.Font, Dezir(10));
    }
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"no-break", u"narrow no-break"}));
}

TEST_F(PaperKeyboardTest, MapFaceCirclesChosenKeysAndWritesChosenCaptions) {
    state.MapFace = true;
    state.MapScanCodes = {0x10};
    state.MapKeyNames = {u"Verr. Maj."};
    state.StepNumbers = {{0x10, 1}};
    const auto keys = Draw(PaperKeyboardMode::AllLegends);
    // "A" (76..123, 52..99): centre (100, 76); marker 31 x 38 lowered by nearest(0.08 x 20.16).
    const KeyCalls& a = keys[IndexOf(0x10)];
    ASSERT_EQ(a.Markers.size(), 1u);
    // The marker's border is 1.25 scaled from 38 to the key size 48, about 1.58.
    const float border = 1.25f * 48.0f / 38.0f;
    EXPECT_EQ(a.Markers[0].Style, Style(kCharacterFill, kAccent, border));
    // The left edge 85 is the centre 100 less half of 31, truncated to 15. The top is the centre
    // 76 lowered by 2 and raised by 19, which is half of 38. Both are then moved in by half the
    // border.
    EXPECT_EQ(a.Markers[0].Bounds.X, 85.0f + border / 2);
    EXPECT_EQ(a.Markers[0].Bounds.Y, 78.0f - 19 + border / 2);
    ASSERT_EQ(a.Texts.size(), 1u);
    // x 95 centres a one-unit glyph on 100. The step number set above gives no badge on the map
    // face.
    EXPECT_EQ(a.Texts[0], (TextCall{Mono(20), u"a", 95, 76 + 7, kMainText}));
    EXPECT_FALSE(a.Badge);  // nothing else on the map face
    // A dead key written as another sign stays in the legend face (key 604..651, centre 628).
    const KeyCalls& circumflex = keys[IndexOf(0x1A)];
    EXPECT_TRUE(circumflex.Markers.empty());
    ASSERT_EQ(circumflex.Texts.size(), 1u);
    EXPECT_EQ(circumflex.Texts[0], (TextCall{Mono(20), u"^", 628 - 5, 76 + 7, kMainText}));
    // The space bar and Tab lose their captions. Caps Lock keeps one because "Verr. Maj." is in
    // MapKeyNames.
    EXPECT_TRUE(keys[IndexOf(0x39)].Texts.empty());
    EXPECT_EQ(keys[IndexOf(0x3A)].Texts.size(), 1u);
    EXPECT_TRUE(keys[IndexOf(0x0F)].Texts.empty());
}

TEST_F(PaperKeyboardTest, MapFaceWritesSpacingAccentsLargeInTheTextFace) {
    // The changed copy lives until the end of the test, and the fixture's layout pointer reads it
    // for this Draw only.
    Layout diaeresis = ShippedLayout();
    diaeresis.Keys.at(0x1A).Base = u"dk_diaeresis";
    layout = &diaeresis;
    state.MapFace = true;
    const KeyCalls key = Draw(PaperKeyboardMode::AllLegends)[IndexOf(0x1A)];
    // Size nearest(38.4) = 38, baseline cy + nearest(0.62 x 38).
    ASSERT_EQ(key.Texts.size(), 1u);
    // The spacing diaeresis is written in the text face rather than the mono face, centred 5 left
    // of 628 for one unit. Its baseline is the centre plus 24, which is 0.62 x 38 rounded.
    EXPECT_EQ(key.Texts[0], (TextCall{Dezir(38), u"\u00A8", 628 - 5, 76 + 24, kMainText}));
}

}  // namespace
}  // namespace varlune::keyboard
