// Key tooltips over the layout and the character index the program ships.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/keyboard/KeyboardRenderer.h"
#include "app/ui/AppText.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {
namespace {

// A function-local static parses the embedded layout once, on the first call, and every test in
// the file reuses it. The returned reference stays valid for the rest of the process.
const Layout& ShippedLayout() {
    static const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    return layout;
}

struct TooltipCase {
    // Language is set before the call. Pending becomes the state's pending dead key, and
    // SpaceLabels turns the short space names on or off. An empty Tooltip means no tooltip is
    // expected.
    const char16_t* Language;
    KeyboardRenderProfile Profile;
    std::optional<std::u16string> Pending;
    bool SpaceLabels;
    std::int32_t Scancode;
    std::u16string Label;
    std::optional<std::string> Tooltip;
};

class KeyTooltip : public ::testing::Test {
  protected:
    void TearDown() override { ui::AppText::SetLanguage(u"fr"); }
};

// Each line reads "layer : output — name", with layer and character names in the interface
// language. A layer with no output is left out, so E has no fourth line. Shift, AltGr, Menu, Caps
// Lock and Backspace get a fixed description, which Onboarding replaces with a notice for
// Backspace. Espace with scancode 0 and the key 0x77 give none.
TEST_F(KeyTooltip, LinesPerLayerSpecialKeysAndCompositions) {
    using enum KeyboardRenderProfile;
    const TooltipCase cases[] = {
        // Keys the layout does not know are described by their label.
        {u"en", Full, std::nullopt, true, 0, u"Maj \u21E7", "Shift"},
        {u"fr", Full, std::nullopt, true, 0, u"Maj \u21E7", "Majuscule (Maj)"},
        {u"en", Lesson, std::nullopt, true, 0, u"AltGr", "Right Alt (Alt\u00A0Gr)"},
        {u"fr", Full, std::nullopt, true, 0, u"AltGr", "Alt droite (Alt\u00A0Gr)"},
        {u"fr", Full, std::nullopt, true, 0x5D, u"Menu", "Menu contextuel"},
        {u"en", Full, std::nullopt, true, 0x3A, u"Verr. Maj.", "Caps Lock"},
        {u"fr", Full, std::nullopt, true, 0x0E, u"\u232B", "Retour arrière"},
        {u"en", Onboarding, std::nullopt, true, 0x0E, u"\u232B",
         "Disabled during exercises — type the correct character\nto continue"},
        {u"fr", Onboarding, std::nullopt, true, 0x0E, u"\u232B",
         "Désactivé pendant les exercices — tapez le bon caractère\npour continuer"},
        {u"fr", Full, std::nullopt, true, 0, u"Espace", std::nullopt},
        {u"en", Full, std::nullopt, true, 0x77, u"?", std::nullopt},
        // The space bar: short names of the invisible spaces, or the spaces themselves.
        {u"en", Full, std::nullopt, true, 0x39, u"Espace",
         "Base :   — SPACE\nShift :   — SPACE\nAlt\u00A0Gr : narrow NBSP — NARROW NO-BREAK "
         "SPACE\nShift + Alt\u00A0Gr : NBSP — NO-BREAK SPACE"},
        {u"fr", Full, std::nullopt, true, 0x39, u"Espace",
         "Base :   — ESPACE\nMaj :   — ESPACE\nAlt\u00A0Gr : esp. ins. fine — ESPACE FINE "
         "INSÉCABLE\nMaj + Alt\u00A0Gr : esp. ins. — ESPACE INSÉCABLE"},
        {u"en", Full, std::nullopt, false, 0x39, u"Espace",
         "Base :   — SPACE\nShift :   — SPACE\nAlt\u00A0Gr : \u202F — NARROW NO-BREAK "
         "SPACE\nShift + Alt\u00A0Gr : \u00A0 — NO-BREAK SPACE"},
        {u"en", Full, std::nullopt, true, 0x12, u"E",
         "Base : e — LATIN SMALL LETTER E\nShift : E — LATIN CAPITAL LETTER E\n"
         "Alt\u00A0Gr : € — EURO SIGN"},
        // Dead keys: their sign, on a dotted circle for some, and their name.
        {u"fr", Full, std::nullopt, true, 0x03, u"2",
         "Base : é — LETTRE E MINUSCULE AVEC ACCENT AIGU\nMaj : 2 — CHIFFRE DEUX\n"
         "Alt\u00A0Gr : ◌˝ — touche morte DOUBLE ACCENT AIGU\n"
         "Maj + Alt\u00A0Gr : ◌̏ — touche morte DOUBLE ACCENT GRAVE"},
        // The typographic apostrophe has a name of its own.
        {u"en", Full, std::nullopt, true, 0x05, u"4",
         "Base : ' — APOSTROPHE\nShift : 4 — DIGIT FOUR\nAlt\u00A0Gr : ’ — TYPOGRAPHIC "
         "APOSTROPHE\nShift + Alt\u00A0Gr : ‘ — LEFT SINGLE QUOTATION MARK"},
        // A pending dead key lists only what it composes, never a dead key.
        {u"en", Full, u"dk_circumflex", true, 0x12, u"E",
         "Base : ê — LATIN SMALL LETTER E WITH CIRCUMFLEX\nShift : Ê — LATIN CAPITAL LETTER E "
         "WITH CIRCUMFLEX"},
        {u"fr", Full, u"dk_circumflex", true, 0x1A, u"^", std::nullopt},
        // An unknown pending dead key counts as none.
        {u"en", Full, u"dk_nothing", true, 0x12, u"E",
         "Base : e — LATIN SMALL LETTER E\nShift : E — LATIN CAPITAL LETTER E\n"
         "Alt\u00A0Gr : € — EURO SIGN"},
    };
    for (const TooltipCase& c : cases) {
        // BuildKeyTooltip follows the current language, so the language is set per case. A fresh
        // state per case keeps one case's pending dead key out of the next.
        ui::AppText::SetLanguage(c.Language);
        KeyboardRenderState state;
        state.PendingDeadKey = c.Pending;
        state.ShowSpaceLabels = c.SpaceLabels;
        const auto tooltip = KeyboardRenderer::BuildKeyTooltip(ShippedLayout(), c.Profile, state,
                                                               c.Scancode, c.Label);
        // Comparing optionals checks both the text and whether a tooltip exists at all.
        EXPECT_EQ(tooltip ? std::optional(Utf16ToUtf8(*tooltip)) : std::nullopt, c.Tooltip)
            << Utf16ToUtf8(c.Label) << " " << std::hex << c.Scancode;
    }
}

// The same dead key reads differently by profile. Full shows its sign on a dotted circle,
// Onboarding shows what it types alone on the circle, and Lesson shows the plain text "." without
// a circle.
TEST_F(KeyTooltip, OnboardingWritesADeadKeyAsWhatItTypesAlone) {
    ui::AppText::SetLanguage(u"en");
    struct Case {
        KeyboardRenderProfile Profile;
        std::int32_t Scancode;
        std::u16string Line;
    };
    // The horizontal stroke types "-" alone and its sign is "−"; both sit on a dotted circle.
    // The dot below types a lone combining mark.
    const Case cases[] = {
        {KeyboardRenderProfile::Full, 0x08,
         u"Shift + Alt\u00A0Gr : \u25CC\u2212 \u2014 dead key HORIZONTAL STROKE"},
        {KeyboardRenderProfile::Onboarding, 0x08,
         u"Shift + Alt\u00A0Gr : \u25CC- \u2014 dead key HORIZONTAL STROKE"},
        {KeyboardRenderProfile::Onboarding, 0x04,
         u"Alt\u00A0Gr : \u25CC\u0323 \u2014 dead key DOT BELOW"},
        {KeyboardRenderProfile::Lesson, 0x04, u"Alt\u00A0Gr : . \u2014 dead key DOT BELOW"},
    };
    for (const Case& c : cases) {
        // An empty label and a default state are enough here, because both keys have layout
        // entries and get per-layer lines.
        const auto tooltip = KeyboardRenderer::BuildKeyTooltip(
            ShippedLayout(), c.Profile, KeyboardRenderState{}, c.Scancode, u"");
        ASSERT_TRUE(tooltip);
        // Only the line under test is searched for, so the other lines of the tooltip are not
        // pinned down.
        EXPECT_NE(tooltip->find(c.Line), std::u16string::npos) << Utf16ToUtf8(*tooltip);
    }
}

}  // namespace
}  // namespace varlune::keyboard
