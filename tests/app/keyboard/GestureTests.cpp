// Gestures: the key presses of a typing method on every layer, the lesson rewrites, the key
// names in four forms and the typing instructions, in both languages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/keyboard/CharacterIndex.h"
#include "app/keyboard/Gesture.h"
#include "engine/core/Utf.h"
#include "tests/app/keyboard/JsonFixture.h"
#include "tests/app/keyboard/LanguageScope.h"

namespace varlune::keyboard {
namespace {

using testing::Bytes;
using testing::LanguageScope;
using ui::TextRun;

// The dk: entries give each dead key its activation key and layer. É has both a dead-key method
// and a recommended direct one. Õ's dk_tilde activation can be found through dk:tilde, while Ǒ's
// dk_caron has no activation entry at all, and x has an empty method list.
constexpr std::string_view kIndex = R"json({
  "characters": {
    "dk:circ": {"codePoint": "DEAD_KEY", "methods": [
        {"type": "deadkey_activation", "key": "BracketLeft", "layer": "Base",
         "deadkey": "dk_circumflex"}]},
    "dk:tilde": {"codePoint": "DEAD_KEY", "methods": [
        {"type": "deadkey_activation", "key": "Quote", "layer": "AltGr", "deadkey": "dk_tilde"}]},
    "\u00c9": {"codePoint": "U+00C9", "methods": [
        {"type": "deadkey", "key": "KeyE", "layer": "Shift", "deadkey": "dk_circumflex"},
        {"type": "direct", "key": "Digit2", "layer": "Shift", "recommended": true}]},
    "\u00e9": {"codePoint": "U+00E9", "methods": [
        {"type": "direct", "key": "Digit2", "layer": "Base"}]},
    "a": {"codePoint": "U+0061", "methods": [{"type": "direct", "key": "KeyQ", "layer": "Base"}]},
    "A": {"codePoint": "U+0041", "methods": [{"type": "direct", "key": "KeyQ", "layer": "Shift"}]},
    "1": {"codePoint": "U+0031", "methods": [
        {"type": "direct", "key": "Digit1", "layer": "Shift"}]},
    "\u00e7": {"codePoint": "U+00E7", "methods": [
        {"type": "direct", "key": "Digit9", "layer": "Shift"}]},
    "\u03a9": {"codePoint": "U+03A9", "methods": [
        {"type": "direct", "key": "KeyW", "layer": "Shift+AltGr"}]},
    "\u00d5": {"codePoint": "U+00D5", "methods": [
        {"type": "deadkey", "key": "KeyO", "layer": "Shift", "deadkey": "dk_tilde"}]},
    "\u01d1": {"codePoint": "U+01D1", "methods": [
        {"type": "deadkey", "key": "KeyO", "layer": "Shift", "deadkey": "dk_caron"}]},
    "x": {"codePoint": "U+0078", "methods": []}
  }
})json";

// A function-local static loads the index on first use and shares it across tests, which only read
// it.
const CharacterIndex& Index() {
    static const CharacterIndex index = CharacterIndex::Load(Bytes(kIndex));
    return index;
}

// GestureStep's fields run shift, altGr, code, label. This helper takes the key first and the
// modifiers last, both defaulting to off.
GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

// A Caps Lock step has no modifiers. Its default label is the French one, so English cases pass
// "Caps Lock" explicitly.
GestureStep Caps(std::u16string label = u"Verr. Maj.") {
    return Step(u"CapsLock", std::move(label));
}

// Fills MethodData in field order. Empty dead-key and activation fields stand for a method that
// names none.
MethodData Method(std::u16string type, std::u16string key, std::u16string layer,
                  std::u16string deadKey = u"", std::u16string activationKey = u"",
                  std::u16string activationLayer = u"") {
    return {std::move(type),    std::move(key),           std::move(layer),
            std::move(deadKey), std::move(activationKey), std::move(activationLayer)};
}

// KeyCapLegends is an ordered table of 48 key codes, from Backquote to Slash, mapping each code to
// the character printed on its cap. The cases show that KeyQ's cap reads A and KeyA's reads Q.
TEST(GestureLegendsTest, FortyEightLegendsInTableOrder) {
    const auto& legends = Gesture::KeyCapLegends();
    ASSERT_EQ(legends.Size(), 48u);
    std::vector<std::u16string> codes;
    // Iteration visits codes in table order, which lets front and back pin the first and last
    // entries.
    for (const auto& [code, legend] : legends) {
        codes.push_back(code);
    }
    EXPECT_EQ(codes.front(), u"Backquote");
    EXPECT_EQ(codes.back(), u"Slash");
    const struct {
        std::u16string_view code;
        std::u16string_view legend;
    } cases[] = {
        {u"Backquote", u"@"},     {u"Digit2", u"\u00E9"},  {u"Digit3", u"\""},
        {u"Digit4", u"'"},        {u"Digit0", u"\u00E0"},  {u"Minus", u")"},
        {u"KeyQ", u"A"},          {u"KeyW", u"Z"},         {u"KeyA", u"Q"},
        {u"Semicolon", u"M"},     {u"Quote", u"\u00B4"},   {u"Backslash", u"*"},
        {u"IntlBackslash", u"<"}, {u"KeyZ", u"W"},         {u"KeyM", u","},
        {u"Comma", u"."},         {u"Period", u"/"},       {u"Slash", u"\u00A7"},
        {u"BracketLeft", u"^"},   {u"BracketRight", u"$"},
    };
    for (const auto& c : cases) {
        // Find returns a null pointer for an unknown code, so the ASSERT stops the test before the
        // dereference on the next line.
        const std::u16string* legend = legends.Find(c.code);
        ASSERT_NE(legend, nullptr) << Utf16ToUtf8(c.code);
        EXPECT_EQ(*legend, c.legend) << Utf16ToUtf8(c.code);
    }
}

// Each key in the four forms, in French then English.
TEST(GestureKeyNamesTest, FourFormsInBothLanguages) {
    // The four forms are the label from LabelForKeyCode and the step's short, compact and spoken
    // labels. Only Space and CapsLock have separate short or compact forms, and only Backquote and
    // Quote get a spoken description. Unknown codes, a code with the wrong case and the empty code
    // are echoed back unchanged.
    const struct {
        std::u16string_view language;
        std::u16string_view code;
        std::u16string_view label;
        std::u16string_view shortName;
        std::u16string_view compact;
        std::u16string_view spoken;
    } cases[] = {
        {u"fr", u"Space", u"Espace", u"Esp", u"Esp", u"Espace"},
        {u"en", u"Space", u"Space", u"Spc", u"Spc", u"Space"},
        {u"fr", u"CapsLock", u"Verr. Maj.", u"Verr. Maj.", u"VM", u"Verr. Maj."},
        {u"en", u"CapsLock", u"Caps Lock", u"Caps", u"Caps", u"Caps Lock"},
        {u"fr", u"Backquote", u"@", u"@", u"@", u"la touche en haut \u00E0 gauche"},
        {u"en", u"Backquote", u"@", u"@", u"@", u"the top-left key"},
        {u"fr", u"Quote", u"\u00B4", u"\u00B4", u"\u00B4", u"la touche \u00E0 droite du M"},
        {u"en", u"Quote", u"\u00B4", u"\u00B4", u"\u00B4", u"the key right of M"},
        {u"fr", u"KeyQ", u"A", u"A", u"A", u"A"},
        {u"en", u"Digit2", u"\u00E9", u"\u00E9", u"\u00E9", u"\u00E9"},
        {u"en", u"F5", u"F5", u"F5", u"F5", u"F5"},
        {u"fr", u"keyq", u"keyq", u"keyq", u"keyq", u"keyq"},  // codes are case-sensitive
        {u"fr", u"", u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        // The scope sets the interface language for one iteration only. Every form below is
        // computed inside it, which is why the expectations differ by language.
        LanguageScope language(c.language);
        SCOPED_TRACE(Utf16ToUtf8(c.language) + " " + Utf16ToUtf8(c.code));
        const std::u16string label = Gesture::LabelForKeyCode(c.code);
        EXPECT_EQ(label, c.label);
        // The derived forms come from the step's code and label. Building the step from the
        // computed label therefore tests the whole chain from code to spoken name.
        const GestureStep step = Step(std::u16string(c.code), label);
        EXPECT_EQ(step.ShortLabel(), c.shortName);
        EXPECT_EQ(step.CompactLabel(), c.compact);
        EXPECT_EQ(step.SpokenLabel(), c.spoken);
    }
}

// The eight layers a method can name, on a plain key and as the activation of a dead key.
TEST(GestureFromMethodTest, EveryLayerGivesCapsLockApartAndTheModifiersOnTheKey) {
    // "Caps" in a layer name becomes its own Caps Lock step ahead of the key, while Shift and
    // AltGr become flags on the key step. The name is read without regard to case, and an empty
    // name counts as Base.
    const struct {
        std::u16string_view layer;
        bool caps;
        bool shift;
        bool altGr;
    } layers[] = {
        {u"Base", false, false, false},          {u"Shift", false, true, false},
        {u"Caps", true, false, false},           {u"Caps+Shift", true, true, false},
        {u"AltGr", false, false, true},          {u"Shift+AltGr", false, true, true},
        {u"Caps+AltGr", true, false, true},      {u"Caps+Shift+AltGr", true, true, true},
        {u"caps+SHIFT+altgr", true, true, true}, {u"", false, false, false},
    };
    for (const auto& l : layers) {
        SCOPED_TRACE(Utf16ToUtf8(l.layer));
        GestureSteps expected;
        if (l.caps) {
            expected.push_back(Caps());
        }
        expected.push_back(Step(u"KeyE", u"E", l.shift, l.altGr));
        // The key label comes from the cap legends, so KeyE is shown as "E".
        EXPECT_EQ(Gesture::FromMethod(Index(), Method(u"direct", u"KeyE", std::u16string(l.layer))),
                  expected);

        // The same layer goes in as the activation layer, so the activation steps equal the direct
        // steps above. The dead-key target KeyQ then follows on Base.
        GestureSteps armed = expected;
        armed.push_back(Step(u"KeyQ", u"A"));
        EXPECT_EQ(Gesture::FromMethod(Index(), Method(u"deadkey", u"KeyQ", u"Base", u"dk_other",
                                                      u"KeyE", std::u16string(l.layer))),
                  armed);
    }
}

// The method's own activation key wins. Without one, the activation comes from the index entry
// whose deadkey_activation method names the same dead key: for dk_tilde that is Quote on AltGr.
// With neither, only the key is pressed. The method type is compared without regard to case. A
// direct method ignores any activation fields, an activation method is a single step, and an empty
// key gives nothing unless its layer adds Caps Lock.
TEST(GestureFromMethodTest, DeadKeyActivationComesFromTheMethodElseFromTheIndex) {
    const struct {
        const char* name;
        MethodData method;
        GestureSteps expected;
    } cases[] = {
        {"own activation key",
         Method(u"deadkey", u"KeyE", u"Base", u"dk_tilde", u"Digit2", u"AltGr"),
         {Step(u"Digit2", u"\u00E9", false, true), Step(u"KeyE", u"E")}},
        {"activation from the index",
         Method(u"DEADKEY", u"KeyO", u"Shift", u"dk_tilde"),
         {Step(u"Quote", u"\u00B4", false, true), Step(u"KeyO", u"O", true)}},
        {"activation found nowhere: the key alone",
         Method(u"deadkey", u"KeyO", u"Shift", u"dk_caron"),
         {Step(u"KeyO", u"O", true)}},
        {"activation of a direct method is ignored",
         Method(u"direct", u"KeyO", u"Base", u"dk_tilde", u"Digit2", u"AltGr"),
         {Step(u"KeyO", u"O")}},
        {"activation method: one step",
         Method(u"deadkey_activation", u"BracketLeft", u"Base", u"dk_circumflex"),
         {Step(u"BracketLeft", u"^")}},
        {"no key: nothing", Method(u"direct", u"", u"Base"), {}},
        {"no key on Caps: Caps Lock alone", Method(u"direct", u"", u"Caps"), {Caps()}},
    };
    // Each failure message names its case, since the step lists alone do not say which rule
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(Gesture::FromMethod(Index(), c.method), c.expected) << c.name;
    }
}

// When an entry has a recommended method, that method is used: É takes the direct Shift+Digit2
// over its dead key. No method, a character absent from the index, or the empty string all give no
// steps, and describing no steps gives no runs.
TEST(GestureForCharacterTest, PreferredMethodOrNothing) {
    EXPECT_EQ(Gesture::ForCharacter(Index(), u"\u00C9"),
              (GestureSteps{Step(u"Digit2", u"\u00E9", true)}));
    EXPECT_EQ(Gesture::ForCharacter(Index(), u"a"), (GestureSteps{Step(u"KeyQ", u"A")}));
    EXPECT_EQ(Gesture::ForCharacter(Index(), u"\u00D5"),
              (GestureSteps{Step(u"Quote", u"\u00B4", false, true), Step(u"KeyO", u"O", true)}));
    EXPECT_TRUE(Gesture::ForCharacter(Index(), u"x").empty());
    EXPECT_TRUE(Gesture::ForCharacter(Index(), u"\u2603").empty());
    EXPECT_TRUE(Gesture::ForCharacter(Index(), u"").empty());
    EXPECT_TRUE(Gesture::Describe(Gesture::ForCharacter(Index(), u"\u2603")).empty());
}

// With keep set and Caps Lock off, a capital typed with Shift on a single key becomes Caps Lock
// followed by the unshifted key. If the next character is lower-case and Caps Lock is off, É takes
// the circumflex dead-key route instead, and that two-step gesture is left alone even with keep
// set. With Caps Lock on, the recommended method is rewritten the same way. Lower-case letters and
// digits on Shift, or a key with AltGr held, stay as they are.
TEST(GestureForLessonCharacterTest, CapitalsOnShiftAloneBecomeCapsLockWhenItStaysOn) {
    const GestureStep shiftE = Step(u"Digit2", u"\u00E9", true);
    const struct {
        const char* name;
        std::u16string_view character;
        std::optional<char16_t> next;
        bool capsLockOn;
        bool keep;
        GestureSteps expected;
    } cases[] = {
        {"capital kept on Caps Lock",
         u"\u00C9",
         std::nullopt,
         false,
         true,
         {Caps(), Step(u"Digit2", u"\u00E9")}},
        {"capital without keep", u"\u00C9", std::nullopt, false, false, {shiftE}},
        {"capital before a lower-case letter: the circumflex method",
         u"\u00C9",
         u'a',
         false,
         false,
         {Step(u"BracketLeft", u"^"), Step(u"KeyE", u"E", true)}},
        {"two steps are never rewritten",
         u"\u00C9",
         u'a',
         false,
         true,
         {Step(u"BracketLeft", u"^"), Step(u"KeyE", u"E", true)}},
        {"Caps Lock on: the recommended method",
         u"\u00C9",
         u'a',
         true,
         true,
         {Caps(), Step(u"Digit2", u"\u00E9")}},
        {"upper-case A", u"A", u'b', false, true, {Caps(), Step(u"KeyQ", u"A")}},
        {"lower-case letter on Shift",
         u"\u00E7",
         std::nullopt,
         false,
         true,
         {Step(u"Digit9", u"\u00E7", true)}},
        {"digit on Shift", u"1", std::nullopt, false, true, {Step(u"Digit1", u"&", true)}},
        {"Alt Gr held", u"\u03A9", std::nullopt, false, true, {Step(u"KeyW", u"Z", true, true)}},
        {"no Shift", u"a", std::nullopt, false, true, {Step(u"KeyQ", u"A")}},
        {"no method", u"x", std::nullopt, false, true, {}},
        {"not in the index", u"\u2603", std::nullopt, false, true, {}},
    };
    // next is the character the lesson expects after this one; nullopt means there is none.
    for (const auto& c : cases) {
        EXPECT_EQ(Gesture::ForLessonCharacter(Index(), c.character, c.next, c.capsLockOn, c.keep),
                  c.expected)
            << c.name;
    }
}

// The result is true only for a single step whose key label equals the character, ignoring case
// and modifiers. Quote, Backquote and Space never count, even when the label matches. A leading
// Caps Lock step, a different character or an empty gesture gives false.
TEST(GestureIsTypedDirectlyTest, OnlyOneKeyWhoseCapShowsTheCharacter) {
    const struct {
        const char* name;
        std::u16string_view character;
        GestureSteps steps;
        bool expected;
    } cases[] = {
        {"a on the A key", u"a", {Step(u"KeyQ", u"A")}, true},
        {"A on the A key with Shift", u"A", {Step(u"KeyQ", u"A", true)}, true},
        {"modifiers not looked at", u"\u00E9", {Step(u"Digit2", u"\u00E9", false, true)}, true},
        {"Quote even when equal", u"\u00B4", {Step(u"Quote", u"\u00B4")}, false},
        {"top-left key", u"@", {Step(u"Backquote", u"@")}, false},
        {"Space", u"Espace", {Step(u"Space", u"Espace")}, false},
        {"other character", u"1", {Step(u"Digit1", u"&", true)}, false},
        {"two steps", u"a", {Caps(), Step(u"KeyQ", u"A")}, false},
        {"no steps", u"a", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Gesture::IsTypedDirectly(c.character, c.steps), c.expected) << c.name;
    }
}

// One expected instruction: the language it is read in, the steps to describe, and the runs
// Describe must return.
struct DescribeCase {
    const char* name;
    std::u16string_view language;
    GestureSteps steps;
    std::vector<TextRun> runs;
};

TEST(GestureDescribeTest, InstructionsWithTheDeadKeyNoteInBothLanguages) {
    // P makes plain text and S makes a run with the flag set. Here the flag marks the runs that
    // name a key or modifier.
    const auto P = [](std::u16string text) { return TextRun{std::move(text), false}; };
    const auto S = [](std::u16string text) { return TextRun{std::move(text), true}; };
    const GestureSteps deadKey{Step(u"Digit2", u"\u00E9", false, true), Step(u"KeyQ", u"A", true)};
    // Each step reads "Hold modifiers, press key" or "Press key", with both modifiers joined by
    // "and" or "et", and every later step opens with " Then " or " Puis " and a lower-case verb.
    // In these cases, each step that is not last and is not Caps Lock gets the note that nothing
    // appears yet, with a no-break space before the French colon. In French, the Caps Lock step
    // gets an empty closing run instead of a full stop, because its label already ends in one.
    const DescribeCase cases[] = {
        {"dead key, English",
         u"en",
         deadKey,
         {P(u"Hold "), S(u"Alt\u00A0Gr"), P(u", press "), S(u"\u00E9"),
          P(u": nothing appears yet."), P(u" Then "), P(u"hold "), S(u"Shift"), P(u", press "),
          S(u"A"), P(u".")}},
        {"dead key, French",
         u"fr",
         deadKey,
         {P(u"Tenez "), S(u"Alt\u00A0Gr"), P(u", frappez "), S(u"\u00E9"),
          P(u"\u00A0: rien ne s\u2019affiche encore."), P(u" Puis "), P(u"tenez "), S(u"Maj"),
          P(u", frappez "), S(u"A"), P(u".")}},
        {"Caps Lock then a letter, English",
         u"en",
         {Caps(u"Caps Lock"), Step(u"KeyQ", u"A")},
         {P(u"Press "), S(u"Caps Lock"), P(u"."), P(u" Then "), P(u"press "), S(u"A"), P(u".")}},
        {"Caps Lock then a letter, French: no second full stop",
         u"fr",
         {Caps(), Step(u"KeyQ", u"A")},
         {P(u"Frappez "), S(u"Verr. Maj."), P(u""), P(u" Puis "), P(u"frappez "), S(u"A"),
          P(u".")}},
        {"both modifiers, English",
         u"en",
         {Step(u"KeyW", u"Z", true, true)},
         {P(u"Hold "), S(u"Shift"), P(u" and "), S(u"Alt\u00A0Gr"), P(u", press "), S(u"Z"),
          P(u".")}},
        {"both modifiers, French",
         u"fr",
         {Step(u"KeyW", u"Z", true, true)},
         {P(u"Tenez "), S(u"Maj"), P(u" et "), S(u"Alt\u00A0Gr"), P(u", frappez "), S(u"Z"),
          P(u".")}},
        {"spoken key names, French",
         u"fr",
         {Step(u"Quote", u"\u00B4", false, true), Step(u"Backquote", u"@")},
         {P(u"Tenez "), S(u"Alt\u00A0Gr"), P(u", frappez "), S(u"la touche \u00E0 droite du M"),
          P(u"\u00A0: rien ne s\u2019affiche encore."), P(u" Puis "), P(u"frappez "),
          S(u"la touche en haut \u00E0 gauche"), P(u".")}},
        {"Caps Lock, dead key, key, English",
         u"en",
         {Caps(u"Caps Lock"), Step(u"BracketLeft", u"^"), Step(u"KeyE", u"E")},
         {P(u"Press "), S(u"Caps Lock"), P(u"."), P(u" Then "), P(u"press "), S(u"^"),
          P(u": nothing appears yet."), P(u" Then "), P(u"press "), S(u"E"), P(u".")}},
        {"one Caps Lock step, French", u"fr", {Caps()}, {P(u"Frappez "), S(u"Verr. Maj."), P(u"")}},
        {"empty gesture", u"en", {}, {}},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        EXPECT_EQ(Gesture::Describe(c.steps), c.runs) << c.name;
        // DescribeText must equal the texts of the runs joined in order, so the plain form cannot
        // drift from Describe.
        std::u16string joined;
        for (const TextRun& run : c.runs) {
            joined += run.Text;
        }
        EXPECT_EQ(Gesture::DescribeText(c.steps), joined) << c.name;
    }
}

// Equality compares all four fields: Shift, AltGr, code and label. The hash agrees with equality,
// so the set holds two steps. ToString lists the fields and then the three derived labels, taken
// in the current language.
TEST(GestureStepTest, ValueEqualityHashAndTextForm) {
    const GestureStep a = Step(u"KeyQ", u"A", true);
    EXPECT_EQ(a, Step(u"KeyQ", u"A", true));
    EXPECT_NE(a, Step(u"KeyQ", u"A"));
    EXPECT_NE(a, Step(u"KeyQ", u"A", true, true));
    EXPECT_NE(a, Step(u"KeyQ", u"a", true));
    EXPECT_NE(a, Step(u"KeyA", u"A", true));
    const std::unordered_set<GestureStep, GestureStepHash> set{a, Step(u"KeyQ", u"A", true),
                                                               Step(u"KeyQ", u"A")};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(GestureStepHash{}(a), GestureStepHash{}(Step(u"KeyQ", u"A", true)));

    EXPECT_EQ(ToString(a),
              u"GestureStep { Shift = True, AltGr = False, KeyCode = KeyQ, KeyLabel = A, "
              u"ShortLabel = A, CompactLabel = A, SpokenLabel = A }");
    // The scope lasts to the end of the test, so the Caps Lock form below is French, with the
    // compact label "VM". CapsLockStep also carries the French label, which is why it equals
    // Caps().
    LanguageScope french(u"fr");
    EXPECT_EQ(
        ToString(Caps()),
        u"GestureStep { Shift = False, AltGr = False, KeyCode = CapsLock, KeyLabel = "
        u"Verr. Maj., ShortLabel = Verr. Maj., CompactLabel = VM, SpokenLabel = Verr. Maj. }");
    EXPECT_EQ(Gesture::CapsLockStep(), Caps());
}

// The program's own index: the edge cases the on-screen keyboard and the lessons rely on.
TEST(GestureShippedIndexTest, CharactersOfTheEmbeddedIndex) {
    // The overloads without an index argument read CharacterIndex::Instance(). A build without the
    // embedded data skips this test rather than failing it.
    if (CharacterIndex::Instance().Entries().empty()) {
        GTEST_SKIP() << "no embedded character index in this build";
    }
    // English is set for the whole test, so the instruction text and the Caps Lock label below are
    // in English.
    LanguageScope english(u"en");
    EXPECT_EQ(Gesture::ForCharacter(u"\u00E9"), (GestureSteps{Step(u"Digit2", u"\u00E9")}));
    EXPECT_EQ(Gesture::ForCharacter(u"a"), (GestureSteps{Step(u"KeyQ", u"A")}));
    // õ goes through the tilde dead key: Quote with AltGr held, then O without Shift. DescribeText
    // then uses Quote's spoken name.
    const GestureSteps tilde = Gesture::ForCharacter(u"\u00F5");
    ASSERT_EQ(tilde.size(), 2u);
    EXPECT_EQ(tilde[0].KeyCode, u"Quote");
    EXPECT_TRUE(tilde[0].AltGr);
    EXPECT_EQ(tilde[1], Step(u"KeyO", u"O"));
    EXPECT_EQ(Gesture::DescribeText(tilde),
              u"Hold Alt\u00A0Gr, press the key right of M: nothing appears yet. Then press O.");
    // With no next character, Caps Lock off and keep set, É becomes Caps Lock and then the
    // unshifted é key.
    EXPECT_EQ(Gesture::ForLessonCharacter(u"\u00C9", std::nullopt, false, true),
              (GestureSteps{Caps(u"Caps Lock"), Step(u"Digit2", u"\u00E9")}));
    // A single KeyQ step whose cap reads "A" counts as typing "a" directly, because the label
    // comparison ignores case.
    EXPECT_TRUE(Gesture::IsTypedDirectly(u"a", Gesture::ForCharacter(u"a")));
}

}  // namespace
}  // namespace varlune::keyboard
