// The visual keys, their placement in a rectangle, key and hit-test rectangles, which outputs a
// lesson keyboard keeps, the names of invisible spaces and the key tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/keyboard/KeyboardRenderer.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {
namespace {

using ui::PixelRect;

// Joins every label with a trailing "|" so one string comparison checks all 62 labels and their
// order at once, in rows of 14, 14, 13, 13 and 8 keys. Scancodes are then checked for the whole
// top row and for four keys outside it.
TEST(VisualKeys, SixtyTwoKeysInRowOrderWithTheirLabels) {
    const auto keys = KeyboardRenderer::Keys();
    // ASSERT rather than EXPECT, since the indexed reads below would go past the end of a shorter
    // list.
    ASSERT_EQ(keys.size(), 62u);
    std::u16string labels;
    for (const VisualKey& key : keys) {
        labels += key.Label + u"|";
    }
    EXPECT_EQ(Utf16ToUtf8(labels),
              "²|1|2|3|4|5|6|7|8|9|0|)|=|⌫|"
              "Tab|A|Z|E|R|T|Y|U|I|O|P|^|$|Entrée|"
              "Verr. Maj.|Q|S|D|F|G|H|J|K|L|M|ù|*|"
              "Maj ⇧|<|W|X|C|V|B|N|,|.|:|!|Maj ⇧|"
              "Ctrl|Win|Alt|Espace|AltGr|Win|Menu|Ctrl|");
    // Indices 0 to 13 are the whole top row. Its first key, "²", comes before the otherwise
    // ascending run 0x02 to 0x0E.
    const std::vector<std::int32_t> digitRow{0x29, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                             0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
    for (std::size_t i = 0; i < digitRow.size(); ++i) {
        EXPECT_EQ(keys[i].Scancode, digitRow[i]) << i;
    }
    // Counting through the labels above, index 27 is Entrée, 40 is "*", 42 is "<" and 57 is
    // Espace.
    EXPECT_EQ(keys[27].Scancode, 0x1C);
    EXPECT_EQ(keys[40].Scancode, 0x2B);
    EXPECT_EQ(keys[42].Scancode, 0x56);
    EXPECT_EQ(keys[57].Scancode, 0x39);
}

// Each key is held to two rules in both directions. It has a ContextId exactly when its label is
// "Maj ⇧", and scancode 0 exactly when it is Shift, Alt or AltGr, so Ctrl, Win and Menu must carry
// nonzero codes. Contextual labels are collected in list order.
TEST(VisualKeys, ContextualKeysAndShiftIdentifiers) {
    std::u16string contextual;
    for (const VisualKey& key : KeyboardRenderer::Keys()) {
        if (key.IsContextual) {
            contextual += key.Label + u"|";
        }
        EXPECT_EQ(key.ContextId.has_value(), key.Label == u"Maj \u21E7") << Utf16ToUtf8(key.Label);
        EXPECT_EQ(key.Scancode == 0,
                  key.Label == u"Maj \u21E7" || key.Label == u"Alt" || key.Label == u"AltGr")
            << Utf16ToUtf8(key.Label);
    }
    // The contextual keys are the editing and lock keys plus the whole bottom row except Espace.
    // Shift appears twice because both sides are listed.
    EXPECT_EQ(Utf16ToUtf8(contextual),
              "⌫|Tab|Entrée|Verr. Maj.|Maj ⇧|Maj ⇧|Ctrl|Win|Alt|AltGr|Win|Menu|Ctrl|");
    const auto keys = KeyboardRenderer::Keys();
    // Index 41 is the first "Maj ⇧" in the list and 53 the second, so the left and right
    // identifiers follow list order.
    EXPECT_EQ(keys[41].ContextId, u"ShiftLeft");
    EXPECT_EQ(keys[53].ContextId, u"ShiftRight");
}

// Positions come from repeated single-precision additions of 1.1, row tops included.
struct Placed {
    // Index into KeyboardRenderer::Keys(); X, Y, W and H are the expected place and size in key
    // units, compared with exact float equality.
    std::size_t Index;
    float X, Y, W, H;
};

// Because the checks are exact, each expected X keeps the float rounding of adding width plus a
// 0.1 gap key after key. Each Y keeps the rounding of adding 1.1 per row. Writing 13.2 for "="
// would fail against 13.200002.
TEST(VisualKeys, PositionsAccumulateInSinglePrecision) {
    // Worked: Enter's X is Tab's width 1.5 plus the 0.1 gap, then twelve keys of 1.0 + 0.1, so 1.6
    // + 13.2 = 14.8, stored as 14.800002. Its height 2.1 spans two 1.0 rows and the gap between
    // them. Right Shift starts at 1.35 + 11 × 1.1 = 13.45, and its 2.85 width ends the row at
    // 16.3.
    const Placed cases[] = {
        {0, 0.0f, 0.0f, 1.0f, 1.0f},
        {12, 13.200002f, 0.0f, 1.0f, 1.0f},         // "=", the thirteenth key
        {13, 14.300002f, 0.0f, 2.0f, 1.0f},         // Backspace where the run stops
        {14, 0.0f, 1.1f, 1.5f, 1.0f},               // Tab
        {15, 1.6f, 1.1f, 1.0f, 1.0f},               // A
        {27, 14.800002f, 1.1f, 1.5f, 2.1f},         // Enter over two rows
        {28, 0.0f, 2.2f, 1.75f, 1.0f},              // Caps Lock
        {29, 1.85f, 2.2f, 1.0f, 1.0f},              // Q
        {40, 13.950002f, 2.2f, 1.0f, 1.0f},         // "*"
        {41, 0.0f, 3.3000002f, 1.25f, 1.0f},        // left Shift
        {53, 13.450002f, 3.3000002f, 2.85f, 1.0f},  // right Shift
        {54, 0.0f, 4.4f, 1.25f, 1.0f},              // left Ctrl
        {57, 4.05f, 4.4f, 6.25f, 1.0f},             // space bar
        {61, 14.45f, 4.4f, 1.85f, 1.0f},            // right Ctrl
    };
    const auto keys = KeyboardRenderer::Keys();
    for (const Placed& c : cases) {
        const VisualKey& key = keys[c.Index];
        EXPECT_EQ(key.X, c.X) << c.Index;
        EXPECT_EQ(key.Y, c.Y) << c.Index;
        EXPECT_EQ(key.W, c.W) << c.Index;
        EXPECT_EQ(key.H, c.H) << c.Index;
    }
    // The width is the right edge of the rows, about 16.3 units after float rounding. The height
    // is the last row's top 4.4 plus its 1.0.
    EXPECT_EQ(KeyboardRenderer::WidthUnits(), 16.300003f);
    EXPECT_EQ(KeyboardRenderer::HeightUnits(), 5.4f);
}

struct PlacementCase {
    // Target is the rectangle given to ComputePlacement as left, top, right, bottom. Width and
    // Height are what it writes to its out-parameters, and OriginX and OriginY are the top-left it
    // returns.
    PixelRect Target;
    std::int32_t Width, Height, OriginX, OriginY;
};

// Worked for the first case: the scale is min(1000 / 16.3, 400 / 5.4) ≈ min(61.35, 74.07), so the
// width binds. 16.3 × 61.35 gives 1000, 5.4 × 61.35 = 331.29 truncates to 331, and the 69 spare
// rows split as 34 above. In the third case the 1000-pixel height leaves 934 spare, giving 50 +
// 467 = 517.
TEST(KeyboardPlacement, CentresTheKeyboardAtTheLargestScaleThatFits) {
    const PlacementCase cases[] = {
        {{0, 0, 1000, 400}, 1000, 331, 0, 34},
        {{0, 0, 1630, 1000}, 1630, 539, 0, 230},  // 5.4 x 99.99998 truncates
        {{100, 50, 300, 1050}, 200, 66, 100, 517},
        {{-40, -30, 1590, 20}, 150, 50, 700, -30},
        // Empty and inverted rectangles count as one pixel.
        {{5, 7, 5, 7}, 1, 0, 5, 7},
        {{10, 10, 0, 0}, 1, 0, 10, 10},
    };
    for (const PlacementCase& c : cases) {
        // Both start at -1, which no case expects, so each call must write both out-parameters
        // even for empty or inverted rectangles.
        std::int32_t width = -1, height = -1;
        const KeyboardPlacement placement = KeyboardRenderer::ComputePlacement(
            c.Target.Left, c.Target.Top, c.Target.Right, c.Target.Bottom, width, height);
        EXPECT_EQ(width, c.Width) << c.Target.Right;
        EXPECT_EQ(height, c.Height) << c.Target.Right;
        EXPECT_EQ(placement.OriginX, c.OriginX) << c.Target.Right;
        EXPECT_EQ(placement.OriginY, c.OriginY) << c.Target.Right;
    }
    std::int32_t width = 0, height = 0;
    // Scale is checked on its own, with a tolerance, since 1000 / 16.3 is not exact in float.
    EXPECT_NEAR(KeyboardRenderer::ComputePlacement(0, 0, 1000, 400, width, height).Scale, 61.35f,
                0.01f);
}

struct RectCase {
    // Index picks a key from Keys(); the origin and Scale go to KeyRect, and Rect is the expected
    // rectangle with inclusive right and bottom.
    std::size_t Index;
    std::int32_t OriginX, OriginY;
    float Scale;
    PixelRect Rect;
};

// Every case matches left = origin + trunc(X × scale) and right = origin + trunc((X + W) × scale)
// − 1, and the same for top and bottom. For Enter at scale 48, the top is 1.1 × 48 = 52.8 → 52 and
// the bottom is 3.2 × 48 = 153.6 → 153, less one is 152. Truncating the height 100.8 alone would
// give 151. At scale 0 the right edge lands one below the left.
TEST(KeyRect, TruncatesProductsAndKeepsRightAndBottomInclusive) {
    const RectCase cases[] = {
        {0, 10, 20, 48.0f, {10, 20, 57, 67}},
        {12, 0, 0, 48.0f, {633, 0, 680, 47}},     // 13.200002 x 48 = 633.6
        {27, 0, 0, 48.0f, {710, 52, 781, 152}},   // Enter, 2.1 units high
        {57, 5, 5, 48.0f, {199, 216, 498, 263}},  // space bar
        {61, 0, 0, 61.349f, {886, 269, 998, 330}},
        {0, -3, -4, 0.0f, {-3, -4, -4, -5}},
    };
    const auto keys = KeyboardRenderer::Keys();
    for (const RectCase& c : cases) {
        EXPECT_EQ(KeyboardRenderer::KeyRect(keys[c.Index], c.OriginX, c.OriginY, c.Scale), c.Rect)
            << c.Index;
    }
}

// Edges that would pass 2147483647 clamp to it instead of wrapping. A NaN scale gives the same
// shape as scale 0, with right and bottom one below the origin.
TEST(KeyRect, WildScalesSaturateInsteadOfOverflowing) {
    const VisualKey& last = KeyboardRenderer::Keys().back();
    const PixelRect huge = KeyboardRenderer::KeyRect(last, 2147483000, 0, 1.0e30f);
    EXPECT_EQ(huge.Left, 2147483647);
    EXPECT_EQ(huge.Right, 2147483647);
    const PixelRect notANumber = KeyboardRenderer::KeyRect(last, 0, 0, std::nanf(""));
    EXPECT_EQ(notANumber, (PixelRect{0, 0, -1, -1}));
}

// The returned range is copied twice, and equal copies show it yields the same items on a second
// pass. Entry 15 is "A": at scale 48 from (10, 20), its left is 10 + trunc(1.6 × 48) = 86 and its
// top is 20 + trunc(1.1 × 48) = 72.
TEST(HitTestRects, OnePerKeyInListOrderAndWalkableTwice) {
    const auto rects = KeyboardRenderer::BuildHitTestRects(10, 20, 48.0f);
    std::vector<KeyboardHitTestResult> first(rects.begin(), rects.end());
    std::vector<KeyboardHitTestResult> second(rects.begin(), rects.end());
    ASSERT_EQ(first.size(), 62u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0], (KeyboardHitTestResult{0x29, u"\u00B2", {10, 20, 57, 67}}));
    EXPECT_EQ(Utf16ToUtf8(ToString(first[15])),
              "KeyboardHitTestResult { Scancode = 16, Label = A, Rect = (86, 72, 133, 119) }");
}

struct HitCase {
    // X and Y are the point tested at scale 48 from origin (0, 0). An empty Scancode means no key
    // holds it.
    std::int32_t X, Y;
    bool EdgesIncluded;
    std::optional<std::int32_t> Scancode;
};

// A hit returns the first key in list order whose rectangle holds the point. Without edges, the
// right column and bottom row of each rectangle stop counting, so (47, 20) misses "²" while (46,
// 46) still hits it. Enter's rectangle, 710..781 by 52..152, takes points in both its rows, and
// (800, 300) lies right of the last key's edge at 781.
TEST(HitTest, FirstKeyHoldingThePointWithOrWithoutItsFarEdges) {
    // Keys at scale 48 from the origin: "²" spans 0..47 and "1" starts at 52.
    const HitCase cases[] = {
        {0, 0, true, 0x29},
        {47, 47, true, 0x29},
        {47, 20, false, std::nullopt},  // the right edge belongs only with edges included
        {20, 47, false, std::nullopt},
        {46, 46, false, 0x29},
        {50, 20, true, std::nullopt},  // the gap between keys
        {-1, 0, true, std::nullopt},
        {760, 60, true, 0x1C},   // Enter, upper row
        {770, 140, true, 0x1C},  // Enter, lower row
        {300, 240, false, 0x39},
        {800, 300, true, std::nullopt},
    };
    for (const HitCase& c : cases) {
        const auto hit = KeyboardRenderer::HitTest(0, 0, 48.0f, c.X, c.Y, c.EdgesIncluded);
        EXPECT_EQ(hit ? std::optional(hit->Scancode) : std::nullopt, c.Scancode)
            << c.X << "," << c.Y << " " << c.EdgesIncluded;
    }
}

struct ShownCase {
    // Restricted marks a lesson keyboard. WithTargets passes the target set, otherwise null.
    // Target is a single wanted output, and Shown is the expected answer.
    bool Restricted;
    std::int32_t Scancode, Layer;
    std::optional<std::u16string> Output;
    bool WithTargets;
    std::optional<std::u16string> Target;
    bool Shown;
};

// A missing or empty output is never shown. An unrestricted keyboard shows "≥" on 0x56 layer 3,
// which a restricted one hides unless Target equals it. On a restricted keyboard, "é" on 0x03
// layer 0 shows with or without targets, while "≤" on 0x56 layer 2 shows because the set holds it.
TEST(IsOutputShown, LessonKeyboardsKeepBasicOutputsAndTargets) {
    // The set spells the dead key "dk:caron" while the output is "dk_caron". The cases show the
    // set lookup matching across that spelling, yet Target "dk:caron" does not match, so Target is
    // compared with the output as written.
    const std::set<std::u16string> targets{u"\u2264", u"dk:caron"};
    const ShownCase cases[] = {
        {false, 0x10, 0, std::nullopt, false, std::nullopt, false},
        {false, 0x10, 0, u"", false, std::nullopt, false},
        {false, 0x56, 3, u"\u2265", false, std::nullopt, true},
        {true, 0x56, 3, u"\u2265", false, std::nullopt, false},
        {true, 0x56, 3, u"\u2265", true, std::nullopt, false},
        {true, 0x56, 3, u"\u2265", false, u"\u2265", true},
        {true, 0x56, 2, u"\u2264", true, std::nullopt, true},
        {true, 0x03, 0, u"\u00E9", false, std::nullopt, true},
        {true, 0x03, 0, u"\u00E9", true, u"x", true},
        {true, 0x2E, 2, u"dk_caron", false, std::nullopt, false},
        {true, 0x2E, 2, u"dk_caron", true, std::nullopt, true},
        {true, 0x2E, 2, u"dk_caron", false, u"dk:caron", false},
        {true, 0x2E, 2, u"dk_ogonek", true, std::nullopt, false},
        {true, 0x1A, 0, u"dk_circumflex", false, std::nullopt, true},
    };
    for (const ShownCase& c : cases) {
        EXPECT_EQ(KeyboardRenderer::IsOutputShown(c.Restricted, c.Scancode, c.Layer, c.Output,
                                                  c.WithTargets ? &targets : nullptr, c.Target),
                  c.Shown)
            << c.Scancode << "/" << c.Layer << " " << Utf16ToUtf8(c.Output.value_or(u"none"));
    }
}

// With key and layer held at 0x10 and 0, only the dead-key name differs between the first two
// checks and the last, so the name alone decides. On 0x2D the layer decides.
TEST(IsBasicOutput, AdvancedDeadKeysAndPlacesAreNotBasic) {
    EXPECT_FALSE(KeyboardRenderer::IsBasicOutput(0x10, 0, u"dk_misc_symbols"));
    EXPECT_FALSE(KeyboardRenderer::IsBasicOutput(0x10, 0, u"dk_cyrillic_ext"));
    EXPECT_FALSE(KeyboardRenderer::IsBasicOutput(0x2D, 3, u"x"));
    EXPECT_TRUE(KeyboardRenderer::IsBasicOutput(0x2D, 2, u"x"));
    EXPECT_TRUE(KeyboardRenderer::IsBasicOutput(0x10, 0, u"dk_acute"));
}

class SpaceLabelTest : public ::testing::Test {
  protected:
    // TearDown runs even after a failed assertion ends the test, so a language set inside a test
    // never reaches the next one.
    void TearDown() override { ui::AppText::SetLanguage(u"fr"); }
};

// A short name is given only when the whole text is one of the eight listed spaces. Other spaces,
// a plain space, two NBSPs in a row and the empty string all come back as they are. With names
// off, the text always comes back unchanged.
TEST_F(SpaceLabelTest, ShortNamesOfInvisibleSpacesInBothLanguages) {
    struct Case {
        std::u16string Text;
        const char* English;
        const char* French;
    };
    const Case cases[] = {
        {u"\u00A0", "NBSP", "esp. ins."},
        {u"\u202F", "narrow NBSP", "esp. ins. fine"},
        {u"\u200B", "ZWSP", "esp. nulle"},
        {u"\u200A", "hair sp.", "esp. ultrafine"},
        {u"\u2009", "thin sp.", "esp. fine"},
        {u"\u2007", "figure sp.", "esp. chiffre"},
        {u"\u2003", "em sp.", "esp. cadr."},
        {u"\u2002", "en sp.", "esp. ½ cadr."},
        {u"\u2005", "\u2005", "\u2005"},
        {u"\u2004", "\u2004", "\u2004"},
        {u" ", " ", " "},
        {u"\u00A0\u00A0", "\u00A0\u00A0", "\u00A0\u00A0"},
        {u"", "", ""},
    };
    for (const Case& c : cases) {
        // SpaceLabel reads the current interface language, so the language is set before each
        // call.
        ui::AppText::SetLanguage(u"en");
        EXPECT_EQ(Utf16ToUtf8(KeyboardRenderer::SpaceLabel(c.Text, true)), c.English);
        EXPECT_EQ(KeyboardRenderer::SpaceLabel(c.Text, false), c.Text);
        ui::AppText::SetLanguage(u"fr");
        EXPECT_EQ(Utf16ToUtf8(KeyboardRenderer::SpaceLabel(c.Text, true)), c.French);
        EXPECT_EQ(KeyboardRenderer::SpaceLabel(c.Text, false), c.Text);
    }
}

// Five ranges count as combining: U+0300–036F, 1AB0–1AFF, 1DC0–1DFF, 20D0–20FF and FE20–FE2F. Each
// is probed one below its start, at both ends, and one above its end.
TEST(IsCombiningMark, TheFiveBlocksAndTheirEdges) {
    const std::pair<char16_t, bool> cases[] = {
        {u'\u02FF', false}, {u'\u0300', true},  {u'\u036F', true},  {u'\u0370', false},
        {u'\u1AAF', false}, {u'\u1AB0', true},  {u'\u1AFF', true},  {u'\u1DBF', false},
        {u'\u1DC0', true},  {u'\u1DFF', true},  {u'\u20CF', false}, {u'\u20D0', true},
        {u'\u20FF', true},  {u'\u2100', false}, {u'\uFE1F', false}, {u'\uFE20', true},
        {u'\uFE2F', true},  {u'\uFE30', false}, {u'e', false},
    };
    for (const auto& [c, combining] : cases) {
        EXPECT_EQ(KeyboardRenderer::IsCombiningMark(c), combining) << std::hex << int(c);
    }
}

// The Caps Lock table holds all 26 letter keys plus four keys of the top row. std::includes needs
// both ranges sorted, so this check also relies on both tables iterating in ascending order.
TEST(KeyTables, LettersAndTheKeysCapsLockChanges) {
    const auto& letters = KeyboardRenderer::LetterScanCodes();
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_TRUE(letters.contains(0x10) && letters.contains(0x19) && letters.contains(0x1E) &&
                letters.contains(0x27) && letters.contains(0x2C) && letters.contains(0x31));
    // 0x1A, 0x28 and 0x32 each sit one past a member checked above (0x19, 0x27, 0x31) and must be
    // excluded.
    EXPECT_FALSE(letters.contains(0x1A) || letters.contains(0x28) || letters.contains(0x32));
    const auto& caps = KeyboardRenderer::CapsAffectedKeys();
    EXPECT_EQ(caps.size(), 30u);
    EXPECT_TRUE(std::includes(caps.begin(), caps.end(), letters.begin(), letters.end()));
    for (std::int32_t accented : {0x03, 0x08, 0x0A, 0x0B}) {
        EXPECT_TRUE(caps.contains(accented)) << accented;
    }
    // 0x02, the "1" key by the top row's order, is kept out of the table, unlike 0x03, 0x08, 0x0A
    // and 0x0B.
    EXPECT_FALSE(caps.contains(0x02));
    EXPECT_TRUE(KeyboardRenderer::IsDottedCircleDeadKey(u"dk_caron"));
    EXPECT_FALSE(KeyboardRenderer::IsDottedCircleDeadKey(u"dk_acute"));
}

// Modifier and key names compare without regard to letter case, so "ALTGR" and "AltGr" collapse
// into one entry. Targets compare exactly, so "é" does not match "É".
TEST(KeyboardRenderState, ModifierAndKeyNamesIgnoreCaseWhileTargetsDoNot) {
    KeyboardRenderState state;
    state.HeldModifierNames.insert(u"shiftleft");
    state.NamedKeys.insert(u"ALTGR");
    state.NamedKeys.insert(u"AltGr");
    state.Targets.insert(u"\u00E9");
    EXPECT_TRUE(state.HeldModifierNames.contains(u"ShiftLeft"));
    EXPECT_EQ(state.NamedKeys.size(), 1u);
    EXPECT_FALSE(state.NamedKeys.contains(u"verr. maj."));
    EXPECT_TRUE(state.NamedKeys.contains(u"altgr"));
    EXPECT_FALSE(state.Targets.contains(u"\u00C9"));
}

}  // namespace
}  // namespace varlune::keyboard
