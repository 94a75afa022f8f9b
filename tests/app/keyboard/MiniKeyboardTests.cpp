// The mini keyboard: its lengths by key size, which keys a gesture lights with what label and
// numbers, and both forms as drawing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/keyboard/Gesture.h"
#include "app/keyboard/KeyboardRenderer.h"
#include "app/keyboard/MiniKeyboardRenderer.h"
#include "app/keyboard/PaperKeyboard.h"
#include "app/ui/AppFonts.h"
#include "app/ui/AppText.h"
#include "app/ui/RecordingCanvas.h"
#include "engine/core/Utf.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::keyboard {
namespace {

using ui::ColorRef;
using ui::DrawCall;
using ui::TextCall;

// These are the colours the drawing is expected to use, and tests pick calls out by exact colour
// match.
constexpr ColorRef kAccent = ui::ColourFromHex(0x1A3EF2);
constexpr ColorRef kWhite = ui::ColourFromHex(0xFFFFFF);
constexpr ColorRef kInk = ui::ColourFromHex(0x1B1813);
constexpr ColorRef kCaption = ui::ColourFromHex(0x5B554A);

// Builds a step with Shift and AltGr off unless asked. The code selects the key, and the label is
// what the struck key should show.
GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

const GestureSteps kDirect{Step(u"KeyQ", u"A")};
// Caps Lock on, the A key with Shift cleared, Caps Lock off again.
const GestureSteps kCapsPlan{Step(u"CapsLock", u"Verr. Maj."), Step(u"KeyQ", u"A"),
                             Step(u"CapsLock", u"Verr. Maj.")};

// The name a test uses for a key: its context id, else its French label.
std::u16string NameOf(const VisualKey& key) {
    // Shift keys are named by ContextId ("ShiftLeft", "ShiftRight") because their labels repeat.
    // Every other key is named by its French label.
    return key.ContextId.value_or(key.Label);
}

// Name identifies the key as NameOf does. Numbers are the 1-based step positions it is badged
// with.
struct LitKey {
    std::u16string Name;
    MiniKeyState State;
    std::u16string Label;
    std::vector<std::int32_t> Numbers;
    friend bool operator==(const LitKey&, const LitKey&) = default;
};

std::ostream& operator<<(std::ostream& os, const LitKey& key) {
    os << Utf16ToUtf8(key.Name) << " " << static_cast<int>(key.State) << " \""
       << Utf16ToUtf8(key.Label) << "\" [";
    for (const std::int32_t n : key.Numbers) {
        os << " " << n;
    }
    return os << " ]";
}

// Keeps each key that is lit or badged, in keyboard order, so the expected lists are written in
// Keys() order too.
std::vector<LitKey> LitKeys(const std::vector<MiniKey>& keys) {
    std::vector<LitKey> lit;
    for (const MiniKey& key : keys) {
        if (key.State != MiniKeyState::Off || !key.Numbers.empty()) {
            lit.push_back({NameOf(key.Key), key.State, key.Label, key.Numbers});
        }
    }
    return lit;
}

// On a miss it records a failure and returns the first key, so the caller still gets a reference
// and the test carries on.
const MiniKey& KeyNamed(const std::vector<MiniKey>& keys, std::u16string_view name) {
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const MiniKey& key) { return NameOf(key.Key) == name; });
    if (found == keys.end()) {
        ADD_FAILURE() << "no key " << Utf16ToUtf8(name);
        return keys.front();
    }
    return *found;
}

class MiniKeyboardTest : public ::testing::Test {
  protected:
    MiniKeyboardTest() { device.answersCoverage = false; }
    void TearDown() override { ui::AppText::SetLanguage(u"fr"); }

    template <typename T>
    std::vector<T> CallsOf() const {
        std::vector<T> found;
        for (const DrawCall& call : canvas.Calls()) {
            if (const auto* typed = std::get_if<T>(&call)) {
                found.push_back(*typed);
            }
        }
        return found;
    }
    // Returns texts drawn in exactly the given colour, in draw order, so labels, badges and
    // captions can be checked apart.
    std::vector<std::u16string> TextsIn(ColorRef colour) const {
        std::vector<std::u16string> texts;
        for (const TextCall& call : CallsOf<TextCall>()) {
            if (call.Colour == colour) {
                texts.push_back(call.Text);
            }
        }
        return texts;
    }

    ui::testing::FakeTextMeasurer device;
    ui::NoTextMeasurer noScreen;
    ui::FontCoverageCache cache;
    // Members initialise in declaration order. The device is built before the canvas that takes
    // it, and the canvas, noScreen and cache are built before the PaperText that takes them.
    ui::RecordingCanvas canvas{device};
    ui::PaperText text{canvas, noScreen, cache};
};

struct MetricsCase {
    float keySize;
    // Keyboard is left empty in the table and filled in from PaperKeyboard::Measure below.
    MiniKeyboardMetrics expected;  // keyboard size filled in by the test
};

// Metrics compare as a whole, so the expected keyboard size is rebuilt per case. At key size 20
// the metrics are margin 10, badge 16 = 0.8 × 20, gap 2, key radius 3 and frame radius 5. Key
// sizes 4 and 10 both give a badge of 10.
TEST(MiniKeyboardMetrics, LengthsByKeySize) {
    const MetricsCase cases[] = {
        // margin, badge, gap, key radius, frame radius
        {4.0f, {3, 10, 1, 1, 3, {}}},
        {10.0f, {5, 10, 1, 1, 3, {}}},
        {13.0f, {7, 10, 1, 2, 3, {}}},  // 6.5 goes away from zero
        {15.0f, {8, 12, 2, 2, 4, {}}},  // 7.5 too; 0.8 × 15 = 12
        {20.0f, {10, 16, 2, 3, 5, {}}},
        {30.0f, {15, 24, 3, 4, 8, {}}},  // 7.5 goes to even for the frame
    };
    for (const MetricsCase& c : cases) {
        MiniKeyboardMetrics expected = c.expected;
        const PaperKeyboardSize keys = PaperKeyboard::Measure(c.keySize);
        // The mini keyboard is the paper keyboard plus one margin on each side.
        expected.Keyboard = {keys.Width + 2 * expected.Margin, keys.Height + 2 * expected.Margin};
        EXPECT_EQ(MiniKeyboardMetrics::ForKeySize(c.keySize), expected) << c.keySize;
    }
}

struct LitCase {
    const char* name;
    const char* language;
    GestureSteps steps;
    // onlyStep, when set, is the 0-based index of the one step to light. Expected numbers stay
    // 1-based, so index 1 yields badge 2.
    std::optional<std::size_t> onlyStep;
    std::vector<LitKey> expected;  // in keyboard order
};

// Each struck key shows its step's label and is badged with its step number, and held modifiers
// take the same number. Caps Lock is struck in steps 1 and 3, so it carries {1, 3} and the short
// label "VM" or "Caps". A code with no key, F13, lights nothing but still takes number 1, so A
// gets 2.
TEST(MiniKeyboardKeys, LitKeysStatesLabelsAndNumbers) {
    using enum MiniKeyState;
    const LitCase cases[] = {
        {"direct key", "fr", kDirect, std::nullopt, {{u"A", Struck, u"A", {1}}}},
        {"Caps Lock plan",
         "fr",
         kCapsPlan,
         std::nullopt,
         {{u"A", Struck, u"A", {2}}, {u"Verr. Maj.", Struck, u"VM", {1, 3}}}},
        {"Caps Lock plan in English",
         "en",
         kCapsPlan,
         std::nullopt,
         {{u"A", Struck, u"A", {2}}, {u"Verr. Maj.", Struck, u"Caps", {1, 3}}}},
        {"Shift and Alt Gr",
         "fr",
         {Step(u"Digit2", u"\u00E9", true, true)},
         std::nullopt,
         {{u"2", Struck, u"\u00E9", {1}},
          {u"ShiftLeft", Held, u"Maj", {1}},
          {u"AltGr", Held, u"Alt\u00A0Gr", {1}}}},
        {"Shift in English",
         "en",
         {Step(u"KeyW", u"Z", true)},
         std::nullopt,
         {{u"Z", Struck, u"Z", {1}}, {u"ShiftLeft", Held, u"Shift", {1}}}},
        {"a key without scan code still counts",
         "fr",
         {Step(u"F13", u"F13"), Step(u"KeyQ", u"A")},
         std::nullopt,
         {{u"A", Struck, u"A", {2}}}},
        {"space bar has no label",
         "fr",
         {Step(u"Space", u"Espace", false, true)},
         std::nullopt,
         {{u"Espace", Struck, u"", {1}}, {u"AltGr", Held, u"Alt\u00A0Gr", {1}}}},
        {"one step only", "fr", kCapsPlan, 1, {{u"A", Struck, u"A", {2}}}},
        {"a step without a label shows the key cap",
         "fr",
         {Step(u"KeyW", u"")},
         std::nullopt,
         {{u"Z", Struck, u"Z", {1}}}},
        {"the last step only", "fr", kCapsPlan, 2, {{u"Verr. Maj.", Struck, u"VM", {3}}}},
        {"no steps", "fr", {}, std::nullopt, {}},
    };
    for (const LitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::AppText::SetLanguage(Utf8ToUtf16(c.language));
        // Origin (0, 0) and key size 20. The next check requires exactly one MiniKey per visual
        // key.
        const std::vector<MiniKey> keys =
            MiniKeyboardRenderer::BuildKeys(c.steps, c.onlyStep, 0, 0, 20.0f);
        EXPECT_EQ(keys.size(), KeyboardRenderer::Keys().size());
        EXPECT_EQ(LitKeys(keys), c.expected);
    }
    ui::AppText::SetLanguage(u"fr");
}

// Each rectangle is the paper keyboard's, moved in by the margin. Unlit function keys, exactly the
// contextual ones, show no label. Other keys show their caps, with the "2" key labelled as Gesture
// gives it for "Digit2".
TEST(MiniKeyboardKeys, UnlitLabelsAndPlaces) {
    const std::vector<MiniKey> keys = MiniKeyboardRenderer::BuildKeys(kDirect, 0, 3, 4, 20.0f);
    const std::int32_t m = MiniKeyboardMetrics::ForKeySize(20.0f).Margin;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].Rect,
                  PaperKeyboard::KeyRect(KeyboardRenderer::Keys()[i], 3 + m, 4 + m, 20.0f));
        EXPECT_EQ(keys[i].IsFunction(), keys[i].Key.IsContextual);
        if (keys[i].IsFunction()) {
            EXPECT_EQ(keys[i].Label, u"") << Utf16ToUtf8(NameOf(keys[i].Key));
        }
    }
    EXPECT_EQ(KeyNamed(keys, u"Z").Label, u"Z");
    EXPECT_EQ(KeyNamed(keys, u"2").Label, Gesture::LabelForKeyCode(u"Digit2"));
    EXPECT_EQ(KeyNamed(keys, u"Espace").Label, u"");
    EXPECT_EQ(KeyNamed(keys, u"Verr. Maj.").Label, u"");
    // The step has no Shift, so the left Shift stays off.
    EXPECT_EQ(KeyNamed(keys, u"ShiftLeft").State, MiniKeyState::Off);
}

// With no steps, every entry point reports zero size or zero height, and nothing is drawn.
TEST_F(MiniKeyboardTest, NoStepsDrawsNothing) {
    EXPECT_EQ(MiniKeyboardRenderer::Measure(text, {}, 20.0f, nullptr, 1.0f),
              (MiniKeyboardSize{0, 0}));
    EXPECT_EQ(MiniKeyboardRenderer::MeasureSequence(text, {}, nullptr, 1.0f, 20.0f),
              (MiniKeyboardSize{0, 0}));
    EXPECT_EQ(MiniKeyboardRenderer::Draw(text, 0, 0, 20.0f, {}, nullptr, 1.0f), 0);
    EXPECT_EQ(MiniKeyboardRenderer::DrawSequence(text, 0, 0, 20.0f, {}, nullptr, 1.0f), 0);
    EXPECT_TRUE(canvas.Calls().empty());
}

// The frame is drawn first, then one shape per key, and exactly one key is struck with accent fill
// and outline. Draw returns the height it used, which must equal Measure's height.
TEST_F(MiniKeyboardTest, DirectKeyStruckBadgedAndCaptioned) {
    const float k = 20.0f;
    const MiniKeyboardMetrics metrics = MiniKeyboardMetrics::ForKeySize(k);
    const int used = MiniKeyboardRenderer::Draw(text, 10, 20, k, kDirect, nullptr, 1.0f);

    // The frame first, then one shape per key.
    const auto shapes = CallsOf<ui::RoundedRectCall>();
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes[0].Style,
              (ui::ShapeStyle{kWhite, ui::Stroke{ui::ColourFromHex(0xD9D2C3), 1.0f}}));
    // The frame's bounds sit half a pixel in and are one pixel narrower than the keyboard, so a 1
    // px stroke centred on them covers exactly 10 to 10 + width.
    EXPECT_EQ(shapes[0].Bounds.X, 10.5f);
    EXPECT_EQ(shapes[0].Bounds.Width, static_cast<float>(metrics.Keyboard.Width - 1));
    const auto struck = std::count_if(shapes.begin(), shapes.end(), [](const auto& shape) {
        return shape.Style == ui::ShapeStyle{kAccent, ui::Stroke{kAccent, 1.0f}};
    });
    EXPECT_EQ(struck, 1);

    // White texts: the struck key's label and the badge's number.
    EXPECT_EQ(TextsIn(kWhite), (std::vector<std::u16string>{u"A", u"1"}));
    const auto texts = CallsOf<TextCall>();
    const auto label = *std::find_if(texts.begin(), texts.end(), [](const TextCall& call) {
        return call.Colour == kWhite && call.Text == u"A";
    });
    const MiniKey a = KeyNamed(MiniKeyboardRenderer::BuildKeys(kDirect, {}, 10, 20, k), u"A");
    EXPECT_EQ(label.Font, (ui::FontSpec{std::u16string(ui::kMonoFamily), 12, 500, nullptr}));
    EXPECT_EQ(label.X, a.Rect.Left + 3);  // nearest(2.8)

    // The badge: a white disc grown by the gap, then the ink disc over the top-right corner.
    const auto discs = CallsOf<ui::EllipseCall>();
    ASSERT_EQ(discs.size(), 2u);
    // Worked at key size 20: margin 10 and gap 2 give o = 7. The 16 px badge's right edge is then
    // 8 px past the key's right, and its top is 7 px above the key. The white disc under it is 2
    // px larger on every side.
    const int o = metrics.Margin - metrics.BadgeGap - 1;
    const float d = static_cast<float>(metrics.BadgeDiameter);
    const ui::RectF badge{static_cast<float>(a.Rect.Right + o + 1) - d,
                          static_cast<float>(a.Rect.Top - o), d, d};
    const float g = static_cast<float>(metrics.BadgeGap);
    EXPECT_EQ(discs[0].Bounds, (ui::RectF{badge.X - g, badge.Y - g, d + 2 * g, d + 2 * g}));
    EXPECT_EQ(discs[0].Style.Fill, kWhite);
    EXPECT_EQ(discs[1].Bounds, badge);
    EXPECT_EQ(discs[1].Style.Fill, kInk);

    EXPECT_EQ(TextsIn(kCaption),
              (std::vector<std::u16string>{u"frapp\u00E9e", u"tenue", u"tout en m\u00EAme temps"}));
    EXPECT_EQ(used, MiniKeyboardRenderer::Measure(text, kDirect, k, nullptr, 1.0f).Height);
}

// Caps Lock carries two badges along its top edge, placed right to left. At key size 30 the margin
// is 15, the gap 3 and the badge 24. The first badge drawn ends 12 px past the key's right edge,
// and the next sits 2 × 24 + 1 px further left of that edge, leaving a 1 px space between them.
TEST_F(MiniKeyboardTest, CapsLockPlanBadgesGoLeftwards) {
    ui::AppText::SetLanguage(u"en");
    const float k = 30.0f;
    const MiniKeyboardMetrics metrics = MiniKeyboardMetrics::ForKeySize(k);
    MiniKeyboardRenderer::Draw(text, 0, 0, k, kCapsPlan, nullptr, 1.5f);
    const MiniKey caps =
        KeyNamed(MiniKeyboardRenderer::BuildKeys(kCapsPlan, {}, 0, 0, k), u"Verr. Maj.");
    std::vector<ui::EllipseCall> inkDiscs;
    for (const ui::EllipseCall& disc : CallsOf<ui::EllipseCall>()) {
        if (disc.Style.Fill == kInk) {
            inkDiscs.push_back(disc);
        }
    }
    ASSERT_EQ(inkDiscs.size(), 3u);  // "1" and "3" on Caps Lock, "2" on A
    const float d = static_cast<float>(metrics.BadgeDiameter);
    const float firstRight =
        static_cast<float>(caps.Rect.Right + metrics.Margin - metrics.BadgeGap - 1 + 1);
    const auto onCaps = [&](const ui::EllipseCall& disc) {
        // A top 11 px above Caps Lock is margin − gap − 1 at this size, which selects discs on
        // Caps Lock's row.
        return disc.Bounds.Y == static_cast<float>(caps.Rect.Top - 11);
    };
    std::vector<float> lefts;
    for (const auto& disc : inkDiscs) {
        if (onCaps(disc) && disc.Bounds.X < static_cast<float>(caps.Rect.Right + 20) &&
            disc.Bounds.X > static_cast<float>(caps.Rect.Left - 20)) {
            lefts.push_back(disc.Bounds.X);
        }
    }
    EXPECT_EQ(lefts, (std::vector<float>{firstRight - d, firstRight - 2 * d - 1}));
    const std::vector<std::u16string> white = TextsIn(kWhite);
    // Only one "3" and one "Caps" text appear, so the badge and the key label are each drawn once.
    EXPECT_EQ(std::count(white.begin(), white.end(), u"3"), 1);
    EXPECT_EQ(std::count(white.begin(), white.end(), u"Caps"), 1);
    const std::vector<std::u16string> caption = TextsIn(kCaption);
    EXPECT_EQ(caption, (std::vector<std::u16string>{u"pressed", u"held", u"1, then 2, then 3"}));
}

TEST_F(MiniKeyboardTest, HeldModifiersTintedWithThickOutline) {
    ui::AppText::SetLanguage(u"en");
    const GestureSteps steps{Step(u"Digit2", u"\u00E9", true, true)};
    // At scale 1 the outline is 2 px, its minimum.
    MiniKeyboardRenderer::Draw(text, 0, 0, 20.0f, steps, nullptr, 1.0f);
    // At scale 1 the held outline is at its 2 px minimum, and the fill is a blend of accent and
    // white.
    const ui::ShapeStyle held{ui::BlendColours(kAccent, kWhite, 0.15f), ui::Stroke{kAccent, 2.0f}};
    const auto shapes = CallsOf<ui::RoundedRectCall>();
    EXPECT_EQ(std::count_if(shapes.begin(), shapes.end(),
                            [&](const auto& shape) { return shape.Style == held; }),
              3);  // left Shift, AltGr and the caption's held swatch
    const std::vector<std::u16string> accentTexts = TextsIn(kAccent);
    // Held keys draw their labels in accent, in keyboard order, so left Shift comes before AltGr.
    EXPECT_EQ(accentTexts, (std::vector<std::u16string>{u"Shift", u"Alt\u00A0Gr"}));
    EXPECT_EQ(TextsIn(kCaption),
              (std::vector<std::u16string>{u"pressed", u"held", u"all at once"}));
}

// Worked for the direct step in French: the caption takes 86 + 8 + 66 + 8 + 18 × 10 = 348 px.
// Whichever is wider sets the width, while the height always adds 6 px and one 12 px caption line
// below the keyboard.
TEST_F(MiniKeyboardTest, MeasureTakesTheWiderOfKeyboardAndCaption) {
    // Every unit 10 px wide; font height 12 gives a 12 px line.
    struct Case {
        float keySize;
        GestureSteps steps;
    };
    for (const Case& c : {Case{4.0f, kDirect}, Case{40.0f, kCapsPlan}}) {
        const MiniKeyboardMetrics metrics = MiniKeyboardMetrics::ForKeySize(c.keySize);
        // "frappée", "tenue", then the order, with 13 + 3 per swatch and 8 between items.
        const std::u16string order =
            c.steps.size() > 1 ? u"1, puis 2, puis 3" : u"tout en m\u00EAme temps";
        // order.size() counts UTF-16 units, and each is measured at 10 px.
        const int caption =
            (13 + 3 + 70) + 8 + (13 + 3 + 50) + 8 + static_cast<int>(order.size()) * 10;
        const MiniKeyboardSize size =
            MiniKeyboardRenderer::Measure(text, c.steps, c.keySize, nullptr, 1.0f);
        EXPECT_EQ(size.Width, std::max(metrics.Keyboard.Width, caption)) << c.keySize;
        EXPECT_EQ(size.Height, metrics.Keyboard.Height + 6 + 12) << c.keySize;
    }
}

// Frames sit side by side. Each is as wide as the larger of the keyboard and its caption plus 27,
// with a 10 px arrow and 6 px on each side between frames. The height is the 20 px disc, 5 px,
// then the keyboard. Worked: "ensemble, en un temps" is 21 units, so 210 + 27 = 237 unless the
// keyboard is wider.
TEST_F(MiniKeyboardTest, SequenceFramesCaptionsAndArrows) {
    struct Case {
        const char* language;
        GestureSteps steps;
        std::vector<std::u16string> captions;
    };
    const Case cases[] = {
        {"en", kDirect, {u"together, in one step"}},
        {"fr", kDirect, {u"ensemble, en un temps"}},
        {"fr", kCapsPlan, {u"d\u2019abord", u"puis", u"puis"}},
        {"en", kCapsPlan, {u"first", u"then", u"then"}},
    };
    for (const Case& c : cases) {
        for (const float k : {4.0f, 20.0f}) {
            SCOPED_TRACE(std::string(c.language) + " " + std::to_string(k));
            ui::AppText::SetLanguage(Utf8ToUtf16(c.language));
            canvas.Clear();
            const MiniKeyboardMetrics metrics = MiniKeyboardMetrics::ForKeySize(k);
            // c = 20, p = 7, a = 10 (one unit), e = 6, v = 5.
            int total = 0;
            std::vector<int> frameLefts;
            for (const std::u16string& caption : c.captions) {
                frameLefts.push_back(total);
                total += std::max(metrics.Keyboard.Width,
                                  static_cast<int>(caption.size()) * 10 + 20 + 7) +
                         10 + 12;
            }
            // No arrow follows the last frame, so its trailing spacing is taken back.
            total -= 10 + 12;
            const MiniKeyboardSize size =
                MiniKeyboardRenderer::MeasureSequence(text, c.steps, nullptr, 1.0f, k);
            EXPECT_EQ(size, (MiniKeyboardSize{total, 20 + 5 + metrics.Keyboard.Height}));
            EXPECT_EQ(MiniKeyboardRenderer::DrawSequence(text, 0, 0, k, c.steps, nullptr, 1.0f),
                      size.Height);

            // Caption-coloured texts are the captions plus one arrow between each pair of frames.
            EXPECT_EQ(TextsIn(kCaption).size(), c.captions.size() * 2 - 1);
            std::vector<std::u16string> captions;
            std::vector<std::u16string> arrows;
            for (const std::u16string& t : TextsIn(kCaption)) {
                (t == u"\u2192" ? arrows : captions).push_back(t);
            }
            EXPECT_EQ(captions, c.captions);
            EXPECT_EQ(arrows.size(), c.captions.size() - 1);
            // One numbered disc per frame at its top-left, no badges in the keyboards.
            std::vector<int> discLefts;
            for (const ui::EllipseCall& disc : CallsOf<ui::EllipseCall>()) {
                EXPECT_EQ(disc.Bounds.Width, 20.0f);
                EXPECT_EQ(disc.Bounds.Y, 0.0f);
                discLefts.push_back(static_cast<int>(disc.Bounds.X));
            }
            // Disc lefts must equal the frame lefts computed above. Every ellipse counted here is
            // a step disc, so no badge may be drawn inside a frame.
            EXPECT_EQ(discLefts, frameLefts);
            // Each frame lights its own step only: one struck key per frame.
            const auto shapes = CallsOf<ui::RoundedRectCall>();
            EXPECT_EQ(
                std::count_if(
                    shapes.begin(), shapes.end(),
                    [](const auto& shape) {
                        return shape.Style == ui::ShapeStyle{kAccent, ui::Stroke{kAccent, 1.0f}};
                    }),
                static_cast<long>(c.captions.size()));
        }
    }
}

// Passing only the plan's first step draws a single frame, with Caps Lock struck.
TEST_F(MiniKeyboardTest, FunctionLabelShrinksToFitItsKey) {
    ui::AppText::SetLanguage(u"en");
    // At key size 10 Caps Lock is 17 px wide: "Caps" at 10 px per unit never fits, so the
    // smallest size is kept; at 40 it fits at the first.
    struct Case {
        float keySize;
        std::int32_t height;
    };
    for (const Case& c : {Case{10.0f, 6}, Case{40.0f, 23}}) {
        canvas.Clear();
        MiniKeyboardRenderer::DrawSequence(text, 0, 0, c.keySize, {kCapsPlan[0]}, nullptr, 1.0f);
        std::optional<TextCall> caps;
        for (const TextCall& call : CallsOf<TextCall>()) {
            if (call.Text == u"Caps") {
                caps = call;
            }
        }
        ASSERT_TRUE(caps) << c.keySize;
        // The label uses the text family at weight 600. Shrinking stops at size 6 for key size 10,
        // while at 40 the first size, 23, already fits.
        EXPECT_EQ(caps->Font,
                  (ui::FontSpec{std::u16string(ui::kTextFamily), c.height, 600, nullptr}))
            << c.keySize;
    }
}

}  // namespace
}  // namespace varlune::keyboard
