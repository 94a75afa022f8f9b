// The tables the keyboard drawings share: scan codes, dead-key symbols, names and signs, and
// character names in sentence form.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "app/keyboard/CharacterNameDisplay.h"
#include "app/keyboard/DeadKeyNames.h"
#include "app/keyboard/KeyboardModel.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/keyboard/LanguageScope.h"

namespace varlune::keyboard {
namespace {

using testing::LanguageScope;

// Lookups are case-sensitive, so "keyq" misses. Caps Lock, function keys and the empty code have
// no entry. The table holds 49 keys.
TEST(KeyboardModelTest, ScanCodesOfTheCharacterKeysAndSpace) {
    const struct {
        std::u16string_view code;
        std::optional<std::uint32_t> scanCode;
    } cases[] = {
        {u"Backquote", 0x29},     {u"Digit1", 0x02},
        {u"Digit9", 0x0A},        {u"Digit0", 0x0B},
        {u"Minus", 0x0C},         {u"Equal", 0x0D},
        {u"KeyQ", 0x10},          {u"KeyP", 0x19},
        {u"BracketLeft", 0x1A},   {u"KeyA", 0x1E},
        {u"KeyL", 0x26},          {u"Semicolon", 0x27},
        {u"Quote", 0x28},         {u"Backslash", 0x2B},
        {u"IntlBackslash", 0x56}, {u"KeyZ", 0x2C},
        {u"KeyM", 0x32},          {u"Slash", 0x35},
        {u"Space", 0x39},         {u"CapsLock", std::nullopt},
        {u"keyq", std::nullopt},  {u"F5", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardModel::ScanCodeOf(c.code), c.scanCode) << Utf16ToUtf8(c.code);
    }
    EXPECT_EQ(KeyboardModel::ScanCodeByKeyCode().size(), 49u);
}

// Every scan code appears once, and KeyCodeOf maps it back to its key code. Space is the
// exception: its scan code does not map back. Neither the Caps Lock scan code nor 0 maps back to
// anything.
TEST(KeyboardModelTest, EveryScanCodeIsUniqueAndMapsBackExceptSpace) {
    std::set<std::uint32_t> seen;
    for (const auto& key : KeyboardModel::ScanCodeByKeyCode()) {
        EXPECT_TRUE(seen.insert(key.ScanCode).second) << Utf16ToUtf8(key.KeyCode);
        const auto back = KeyboardModel::KeyCodeOf(key.ScanCode);
        if (key.KeyCode == u"Space") {
            EXPECT_EQ(back, std::nullopt);
        } else {
            EXPECT_EQ(back, key.KeyCode);
        }
    }
    EXPECT_EQ(KeyboardModel::KeyCodeOf(KeyboardModel::kCapsLockScanCode), std::nullopt);
    EXPECT_EQ(KeyboardModel::KeyCodeOf(0), std::nullopt);
}

// A combining mark is shown after a dotted circle so that it has something to sit on. An unknown,
// empty or absent id gives the bare circle.
TEST(DeadKeyNamesTest, SymbolsWithCombiningOnesOnADottedCircle) {
    const struct {
        std::optional<std::u16string_view> id;
        std::u16string_view symbol;
    } cases[] = {
        {u"dk_circumflex", u"^"},
        {u"dk_hook", u"\u25CC\u0309"},
        {u"dk_double_grave", u"\u25CC\u030F"},
        {u"dk_horn", u"\u25CC\u031B"},
        {u"dk_acute", u"\u00B4"},
        {u"dk_tilde", u"~"},
        {u"dk_stroke", u"/"},
        {u"dk_punctuation", u"\u00A7"},
        {u"dk_unknown", u"\u25CC"},
        {u"", u"\u25CC"},
        {std::nullopt, u"\u25CC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeadKeySymbol(c.id), c.symbol) << Utf16ToUtf8(c.id.value_or(u"(none)"));
    }
}

// There are exactly 30 French names. Each has an English counterpart and a symbol other than the
// bare circle.
TEST(DeadKeyNamesTest, ThirtyFrenchNamesForTheThirtyDeadKeysThatHaveEnglishOnes) {
    const auto& french = FrenchDeadKeyNames();
    ASSERT_EQ(french.size(), 30u);
    for (const auto& [id, name] : french) {
        EXPECT_TRUE(ui::AppText::DeadKeyEnglishName(id).has_value()) << Utf16ToUtf8(id);
        EXPECT_NE(DeadKeySymbol(id), u"\u25CC") << Utf16ToUtf8(id);
    }
    EXPECT_EQ(french.at(u"dk_inverted_breve"), u"Br\u00E8ve invers\u00E9e");
    EXPECT_EQ(french.at(u"dk_currencies"), u"Symboles mon\u00E9taires");
}

// DeadKeyName gives the upper-case form and DeadKeyDisplayName the lower-case one, in the current
// language. Unknown ids, including a known id spelled in another case, come back unchanged from
// both.
TEST(DeadKeyNamesTest, NamesInBothLanguagesUpperAndDisplayForms) {
    const struct {
        std::u16string_view language;
        std::u16string_view id;
        std::u16string_view name;
        std::u16string_view display;
    } cases[] = {
        {u"fr", u"dk_circumflex", u"ACCENT CIRCONFLEXE", u"accent circonflexe"},
        {u"fr", u"dk_extended_latin", u"LATIN \u00C9TENDU", u"latin \u00E9tendu"},
        {u"fr", u"dk_cedilla", u"C\u00C9DILLE", u"c\u00E9dille"},
        {u"en", u"dk_circumflex", u"CIRCUMFLEX ACCENT", u"circumflex accent"},
        {u"en", u"dk_acute", u"ACUTE ACCENT", u"acute accent"},
        {u"fr", u"dk_unknown", u"dk_unknown", u"dk_unknown"},
        {u"en", u"dk_unknown", u"dk_unknown", u"dk_unknown"},
        {u"fr", u"Dk_Circumflex", u"Dk_Circumflex", u"Dk_Circumflex"},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        EXPECT_EQ(DeadKeyName(c.id), c.name) << Utf16ToUtf8(c.id);
        EXPECT_EQ(DeadKeyDisplayName(c.id), c.display) << Utf16ToUtf8(c.id);
    }
}

// The sign is the layout's output for a space, when there is one and it is not blank once trimmed;
// otherwise it is the symbol. A combining output goes on the circle, and other output is kept
// untrimmed. A missing layout, a missing entry or no space mapping all fall back to the symbol.
TEST(DeadKeyNamesTest, SignIsTheLayoutsStandaloneCharacterElseTheSymbol) {
    Layout layout;
    layout.DeadKeys[u"dk_circumflex"] = {u"dk_circumflex", u"", {{u" ", u"^"}, {u"e", u"\u00EA"}}};
    layout.DeadKeys[u"dk_hook"] = {u"dk_hook", u"", {{u" ", u"\u0309"}}};
    layout.DeadKeys[u"dk_tilde"] = {u"dk_tilde", u"", {{u" ", u" \u00A0"}}};
    layout.DeadKeys[u"dk_acute"] = {u"dk_acute", u"", {{u"e", u"\u00E9"}}};
    layout.DeadKeys[u"dk_greek"] = {u"dk_greek", u"", {{u" ", u" \u03BC "}}};
    const struct {
        const Layout* layout;
        std::u16string_view id;
        std::u16string_view sign;
    } cases[] = {
        {&layout, u"dk_circumflex", u"^"},
        {&layout, u"dk_hook", u"\u25CC\u0309"},  // a combining mark goes on the circle
        {&layout, u"dk_tilde", u"~"},            // blank once trimmed: the symbol
        {&layout, u"dk_acute", u"\u00B4"},       // no entry for a space: the symbol
        {&layout, u"dk_greek", u" \u03BC "},     // kept as the layout gives it
        {&layout, u"dk_caron", u"\u02C7"},       // not in the layout
        {nullptr, u"dk_circumflex", u"^"},
        {&layout, u"dk_nothing", u"\u25CC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignOfDeadKey(c.layout, c.id), c.sign) << Utf16ToUtf8(c.id);
    }
}

// Words of one letter, such as E or Ω, keep their case while longer words are lowered. Runs of
// spaces and trailing spaces survive.
TEST(CharacterNameDisplayTest, SentenceFormsOfUnicodeNames) {
    const struct {
        std::u16string_view name;
        std::u16string_view display;
    } cases[] = {
        {u"LATIN SMALL LETTER E WITH ACUTE", u"latin small letter E with acute"},
        {u"Latin small letter e", u"latin small letter e"},
        {u"LETTRE E MAJUSCULE AVEC ACCENT AIGU", u"lettre E majuscule avec accent aigu"},
        {u"DIGIT ONE", u"digit one"},
        {u"A", u"A"},
        {u"", u""},
        {u"NO-BREAK  SPACE ", u"no-break  space "},  // empty pieces kept
        {u"GREEK CAPITAL LETTER \u03A9", u"greek capital letter \u03A9"},
        {u"\u00C9COLE \u00C9t\u00E9", u"\u00E9COLE \u00C9t\u00E9"},  // one lower-case letter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameForDisplay(c.name), c.display) << Utf16ToUtf8(c.name);
    }
}

// Only the first code point changes, and that includes one written as a surrogate pair. A leading
// non-letter is left as it is.
TEST(CharacterNameDisplayTest, LowerFirstTouchesOnlyTheFirstCharacter) {
    EXPECT_EQ(LowerFirst(u""), u"");
    EXPECT_EQ(LowerFirst(u"Accent AIGU"), u"accent AIGU");
    EXPECT_EQ(LowerFirst(u"\u00C9tendu"), u"\u00E9tendu");
    EXPECT_EQ(LowerFirst(u"\U00010400x"), u"\U00010428x");  // a surrogate pair
    EXPECT_EQ(LowerFirst(u"1A"), u"1A");
}

}  // namespace
}  // namespace varlune::keyboard
