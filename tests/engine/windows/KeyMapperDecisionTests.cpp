/*
 * Drives the key mapper through the shared fixture one hook event at a time and checks two
 * results: the boolean each event returns, where true means the physical key is swallowed, and the
 * Unicode text the mapper sent. Table tests rebuild the mapper and clear held keys and recorded
 * sends before each case, so a pending dead key, a held modifier or a Caps Lock toggle from one
 * case can't reach the next. Other tests script the fake Windows answers (layout lookups,
 * SendInput refusals, foreground process and overrides) to show when a key passes natively, when a
 * Ctrl shortcut is retargeted and when held injected keys are let go.
 */
#include <gtest/gtest.h>

#include "tests/engine/windows/KeyMapperTestSupport.h"

namespace varlune::testing {
namespace {

using namespace keys;

// One hook event: virtual key, scan code, down or up, and hook flags; the cases set flags 1 on
// right Alt, right Ctrl, the Windows key and the Left arrow.
struct Step {
    std::uint32_t vk;
    std::uint32_t scan;
    bool down;
    std::uint32_t flags = 0;
};

// One row of the layer table: capsLock sets the fixture's Caps Lock toggle before the first step,
// only the last step's answer is checked, and typed covers the text of every step.
struct DecisionCase {
    const char* name;
    bool capsLock;
    std::vector<Step> steps;
    bool lastDecision;     // the last step's answer: swallowed
    std::u16string typed;  // Unicode text sent over all steps
};

// Builders that keep the tables short: D is a key-down and U a key-up, both with hook flags 0
// unless given.
Step D(std::uint32_t vk, std::uint32_t scan, std::uint32_t flags = 0) {
    return {vk, scan, true, flags};
}
Step U(std::uint32_t vk, std::uint32_t scan, std::uint32_t flags = 0) {
    return {vk, scan, false, flags};
}

// An empty subclass, so these tests get their own suite name over the shared fixture.
class KeyMapperDecisions : public KeyMapperFixture {};

TEST_F(KeyMapperDecisions, TableOfLayersCapsLockAltGrAndDeadKeys) {
    // For example, the dead-key chain taps circumflex, lifts it and presses it again, and the
    // expected text is the combining circumflex U+0302; only space after the dead key gives a
    // plain ^.
    const std::vector<DecisionCase> cases = {
        {"base layer", false, {D('A', kScanA)}, true, u"a"},
        {"key-up of a typed key is swallowed", false, {D('A', kScanA), U('A', kScanA)}, true, u"a"},
        {"shift layer", false, {D(kVkLShift, kScanLShift), D('A', kScanA)}, true, u"A"},
        {"soft caps lock", true, {D('A', kScanA)}, true, u"A"},
        {"caps lock with shift gives the small letter",
         true,
         {D(kVkRShift, kScanRShift), D('A', kScanA)},
         true,
         u"a"},
        {"caps lock on a digit-row key", true, {D('2', kScanE02)}, true, u"\u00C9"},
        {"right alt is altgr", false, {D(kVkRMenu, kScanMenu, 1), D('E', kScanE)}, true, u"\u20AC"},
        {"right ctrl + left alt is altgr",
         false,
         {D(kVkRControl, kScanControl, 1), D(kVkLMenu, kScanMenu), D('E', kScanE)},
         true,
         u"\u20AC"},
        {"left ctrl + left alt passes",
         false,
         {D(kVkLControl, kScanControl), D(kVkLMenu, kScanMenu), D('E', kScanE)},
         false,
         u""},
        {"left alt alone passes", false, {D(kVkLMenu, kScanMenu), D('E', kScanE)}, false, u""},
        {"windows key + letter passes",
         false,
         {D(kVkLWin, kScanLWin, 1), D('E', kScanE)},
         false,
         u""},
        {"key without output on its layer types nothing",
         false,
         {D(kVkRMenu, kScanMenu, 1), D('Z', kScanZ)},
         true,
         u""},
        {"dead key alone is swallowed", false, {D(kVkOem6, kScanCircumflex)}, true, u""},
        {"dead key then letter composes",
         false,
         {D(kVkOem6, kScanCircumflex), U(kVkOem6, kScanCircumflex), D('E', kScanE)},
         true,
         u"\u00EA"},
        {"dead key then space types the accent",
         false,
         {D(kVkOem6, kScanCircumflex), U(kVkOem6, kScanCircumflex), D(' ', kScanSpace)},
         true,
         u"^"},
        {"dead key chain: circumflex twice",
         false,
         {D(kVkOem6, kScanCircumflex), U(kVkOem6, kScanCircumflex), D(kVkOem6, kScanCircumflex)},
         true,
         u"\u0302"},
        {"backspace drops the dead key and passes",
         false,
         {D(kVkOem6, kScanCircumflex), U(kVkOem6, kScanCircumflex), D(kVkBack, kScanBack),
          U(kVkBack, kScanBack), D('E', kScanE)},
         true,
         u"e"},
        {"escape drops the dead key",
         false,
         {D(kVkOem6, kScanCircumflex), U(kVkOem6, kScanCircumflex), D(kVkEscape, kScanEscape),
          U(kVkEscape, kScanEscape), D('E', kScanE)},
         true,
         u"e"},
        {"extended key passes", false, {D(kVkLeft, kScanLeft, 1)}, false, u""},
        {"key outside the layout passes", false, {D(kVkF1, kScanF1)}, false, u""},
        {"caps lock passes to windows", false, {D(kVkCapital, kScanCapital)}, false, u""},
        {"space passes natively", false, {D(' ', kScanSpace)}, false, u""},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears recorded sends, held keys and the mapper, and sets this case's Caps Lock toggle,
        // so each case starts with no held key, no pending dead key and no recorded send.
        api.sendInput.ClearCalls();
        held.clear();
        capsToggle = c.capsLock;
        mapper.reset();
        // Each step overwrites this, so only the last answer is compared.
        bool last = false;
        for (const Step& s : c.steps) {
            last = Key(s.vk, s.scan, s.down, s.flags);
        }
        EXPECT_EQ(last, c.lastDecision);
        EXPECT_EQ(Typed(), c.typed);
    }
}

// The repeat is a second key-down with no key-up between; it types again, and the single key-up is
// still swallowed because the first press was decided as typed.
TEST_F(KeyMapperDecisions, AutoRepeatTypesAgainAndKeepsTheFirstDecision) {
    EXPECT_TRUE(Down('A', kScanA));
    EXPECT_TRUE(Down('A', kScanA));
    EXPECT_TRUE(Up('A', kScanA));
    EXPECT_EQ(Typed(), u"aa");
}

// Backspace with a pending dead key clears the dead key and raises a state change, yet returns
// false so the key still passes to Windows.
TEST_F(KeyMapperDecisions, BackspaceWithPendingDeadKeyRaisesStateChangedAndPasses) {
    Tap(kVkOem6, kScanCircumflex);
    ASSERT_EQ(Mapper().PendingDeadKey(), u"dk_circumflex");
    const int before = stateChanges;
    EXPECT_FALSE(Down(kVkBack, kScanBack));
    EXPECT_GT(stateChanges, before);
    EXPECT_EQ(Mapper().PendingDeadKey(), std::nullopt);
}

// Caps Lock tapped while suspended passes to Windows and the toggle is then set by hand; the
// mapper keeps its own off state until it resumes, and the next key makes it take the toggle over,
// raise a state change and type a capital A.
TEST_F(KeyMapperDecisions, CapsLockPressedWhileSuspendedIsTakenOverAtTheNextKey) {
    Mapper().SetSuspendedByApplication(true);
    EXPECT_FALSE(Tap(kVkCapital, kScanCapital));
    capsToggle = true;
    EXPECT_FALSE(Mapper().IsCapsLockOn());
    Mapper().SetSuspendedByApplication(false);
    const int before = stateChanges;
    EXPECT_TRUE(Down('A', kScanA));
    EXPECT_TRUE(Mapper().IsCapsLockOn());
    EXPECT_GT(stateChanges, before);
    EXPECT_EQ(Typed(), u"A");
}

// While suspended nothing is sent or reported, and a direct Emit returns zero requested, zero sent
// and blocked.
TEST_F(KeyMapperDecisions, SuspendedPassesEverythingAndReportsNothing) {
    int decided = 0;
    Mapper().KeyDecided.Add([&](const KeyDecision&) { ++decided; });
    Mapper().SetSuspendedByApplication(true);
    EXPECT_FALSE(Tap('A', kScanA));
    EXPECT_FALSE(Tap(kVkOem6, kScanCircumflex));
    EXPECT_EQ(api.sendInput.CallCount(), 0u);
    EXPECT_EQ(decided, 0);
    EXPECT_EQ(Mapper().Emit(u"a"), (TextEmissionResult{0, 0, true}));
}

// The forceOff override only matters once game.exe is in front; the next key then passes and the
// dead key pending from before is dropped without typing it.
TEST_F(KeyMapperDecisions, DisabledForegroundPassesAndDropsThePendingDeadKey) {
    host.overrides[u"game.exe"] = u"forceOff";
    Tap(kVkOem6, kScanCircumflex);
    ASSERT_TRUE(Mapper().PendingDeadKey().has_value());
    UseForeground(u"game.exe", kFrenchLayout);
    EXPECT_FALSE(Tap('A', kScanA));
    EXPECT_EQ(Mapper().PendingDeadKey(), std::nullopt);
    EXPECT_EQ(Typed(), u"");
}

// Each decision carries the scan code, whether the key was swallowed and the text sent; space
// after a composed ê passes natively and so reports empty text.
TEST_F(KeyMapperDecisions, KeyDecidedReportsWhatEachKeyTyped) {
    std::vector<KeyDecision> decisions;
    Mapper().KeyDecided.Add([&](const KeyDecision& d) { decisions.push_back(d); });
    Tap(kVkOem6, kScanCircumflex);
    Tap('E', kScanE);
    Tap(' ', kScanSpace);
    const std::vector<KeyDecision> expected = {
        {kScanCircumflex, true, u""}, {kScanE, true, u"\u00EA"}, {kScanSpace, false, u""}};
    EXPECT_EQ(decisions, expected);
    EXPECT_EQ(decisions[1].ToString(),
              "KeyDecision { ScanCode = 18, Handled = True, "
              "EmittedText = \u00EA }");
}

// A letter passes natively only when the Windows layout in front types it at that key.
TEST_F(KeyMapperDecisions, LetterPassesNativelyOnlyWhenTheWindowsLayoutTypesIt) {
    // vkKeyScan follows the VkKeyScanEx encoding: low byte virtual key, high byte shift state, -1
    // for none. Only 0x0041, the same virtual key 'A' that the scan code maps to and with no
    // shift, lets the key pass; 0x0141 needs Shift and 0x0051 puts a on the Q key, so the mapper
    // types a itself.
    struct Case {
        const char* name;
        std::int16_t vkKeyScan;  // what the Windows layout answers for "a"
        bool passes;
    };
    const std::vector<Case> cases = {
        {"French Windows layout types a there", 0x0041, true},
        {"Russian Windows layout has no a", -1, false},
        {"a needs shift on that layout", 0x0141, false},
        {"a sits on another key", 0x0051, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.reset();
        held.clear();
        // The scan-to-virtual-key lookup (type 1) answers 'A' only for this key's scan code.
        api.mapVirtualKeyEx.RespondWith(
            [](std::uint32_t code, std::uint32_t type, KeyboardLayoutHandle) -> std::uint32_t {
                return type == 1 && code == kScanA ? 0x41 : 0;
            });
        api.vkKeyScanEx.Always(c.vkKeyScan);
        api.sendInput.ClearCalls();
        UseForeground(u"notepad.exe", kFrenchLayout);
        EXPECT_EQ(Down('A', kScanA), !c.passes);
        EXPECT_EQ(Up('A', kScanA), !c.passes);
        EXPECT_EQ(Typed(), c.passes ? u"" : u"a");
    }
}

// With left Ctrl held, the virtual key Windows gives the key is set per case; when it differs from
// the key this layout's letter needs, the mapper swallows the key and sends that virtual key down
// then up with scan code 0, and when they agree nothing is sent and the key passes. The equals key
// reaches kVkOemPlus through VkKeyScanEx, the only character the scripted lookup answers.
TEST_F(KeyMapperDecisions, CtrlShortcutsFollowThisLayoutsLetters) {
    struct Case {
        const char* name;
        std::uint32_t scan;
        std::uint32_t windowsVkAtKey;  // MapVirtualKeyEx of the Windows layout for the scan code
        std::optional<std::uint16_t> sentVk;  // none: the key passes untouched
    };
    const std::vector<Case> cases = {
        {"z where Windows puts w", kScanZ, 'W', 'Z'},
        {"z where Windows puts z", kScanZ, 'Z', std::nullopt},
        {"ampersand key sends 1", kScanE01, '1', '1'},
        {"e acute key sends 2", kScanE02, '2', '2'},
        {"equals key through the Windows layout", kScanE12, kVkOemPlus, kVkOemPlus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.reset();
        held.clear();
        api.sendInput.ClearCalls();
        api.mapVirtualKeyEx.Always(c.windowsVkAtKey);
        api.vkKeyScanEx.RespondWith([](char16_t unit, KeyboardLayoutHandle) -> std::int16_t {
            return unit == u'=' ? static_cast<std::int16_t>(kVkOemPlus) : -1;
        });
        UseForeground(u"notepad.exe", kFrenchLayout);
        Hold(kVkLControl);
        // The key arrives with the virtual key Windows gives it, as a hook would report it.
        EXPECT_EQ(Down(c.windowsVkAtKey, c.scan), c.sentVk.has_value());
        EXPECT_EQ(Up(c.windowsVkAtKey, c.scan), c.sentVk.has_value());
        Up(kVkLControl, kScanControl);
        if (c.sentVk) {
            const std::vector<InputRecord> expected = {VirtualKey(*c.sentVk, 0, false),
                                                       VirtualKey(*c.sentVk, 0, true)};
            EXPECT_EQ(api.SentRecords(), expected);
        } else {
            EXPECT_TRUE(api.SentRecords().empty());
        }
    }
}

// Suspending while a translated shortcut key is down sends its key-up at once, so the records are
// Z down from the press and Z up from the suspension; the later physical key-up passes and adds no
// record.
TEST_F(KeyMapperDecisions, ShortcutKeyHeldWhenTheEngineIsSuspendedIsReleased) {
    Hold(kVkLControl);
    EXPECT_TRUE(Down('W', kScanZ));
    Mapper().SetSuspendedByApplication(true);
    const std::vector<InputRecord> expected = {VirtualKey('Z', 0, false), VirtualKey('Z', 0, true)};
    EXPECT_EQ(api.SentRecords(), expected);
    EXPECT_FALSE(Up('W', kScanZ));
    EXPECT_EQ(api.SentRecords().size(), 2u);
}

// A forceOff process coming in front releases the held shortcut key the same way, with the same
// two records.
TEST_F(KeyMapperDecisions, ShortcutKeyHeldWhenAGameComesInFrontIsReleased) {
    host.overrides[u"game.exe"] = u"forceOff";
    Hold(kVkLControl);
    EXPECT_TRUE(Down('W', kScanZ));
    UseForeground(u"game.exe", kFrenchLayout);
    const std::vector<InputRecord> expected = {VirtualKey('Z', 0, false), VirtualKey('Z', 0, true)};
    EXPECT_EQ(api.SentRecords(), expected);
}

// With every SendInput refused, both the key-down and the key-up pass, and only one warning is
// logged for the pair.
TEST_F(KeyMapperDecisions, RefusedEmissionLetsThePhysicalKeyPass) {
    api.sendInput.Always(0);
    EXPECT_FALSE(Down('A', kScanA));
    EXPECT_FALSE(Up('A', kScanA));
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0].tag, "EmissionRefusee");
}

// The third UseForeground argument marks a password field: keys are still mapped and typed, but no
// KeyDecided event fires and the host's emitted list stays empty.
TEST_F(KeyMapperDecisions, PasswordFieldKeepsMappingButWithholdsReportsAndStatistics) {
    std::vector<KeyDecision> decisions;
    UseForeground(u"notepad.exe", kFrenchLayout, true);
    Mapper().KeyDecided.Add([&](const KeyDecision& d) { decisions.push_back(d); });
    EXPECT_TRUE(Mapper().IsSecureInput());
    EXPECT_TRUE(Tap('A', kScanA));
    EXPECT_EQ(Typed(), u"a");
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(host.emitted.empty());
}

// Steps are 50 apart on the fixture clock. Held, the layer key serves every letter typed under it;
// tapped once, it serves one letter and the next a is plain; tapped before a key with no
// composition in the layer, the layer's standalone character comes first; tapped twice under
// AltGr, it stays locked past a space.
TEST_F(KeyMapperDecisions, LockableLayers) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::u16string typed;
    };
    // C12: Shift gives dk_greek, AltGr dk_cyrillic.
    const std::vector<Case> cases = {
        {"held greek layer key masks shift",
         {D(kVkLShift, kScanLShift), D('*', kScanC12), D('A', kScanA)},
         u"\u03B1"},
        {"tap gives one letter of the layer",
         {D(kVkLShift, kScanLShift), D('*', kScanC12), U('*', kScanC12), U(kVkLShift, kScanLShift),
          D('A', kScanA), U('A', kScanA), D('A', kScanA)},
         u"\u03B1a"},
        {"one-shot layer key without composition types its standalone character then the key",
         {D(kVkLShift, kScanLShift), D('*', kScanC12), U('*', kScanC12), U(kVkLShift, kScanLShift),
          D('!', 0x35)},
         u"\u00B5!"},
        {"locked cyrillic layer types a plain space",
         {D(kVkRMenu, kScanMenu, 1), D('*', kScanC12), U('*', kScanC12), D('*', kScanC12),
          U('*', kScanC12), U(kVkRMenu, kScanMenu, 1), D(' ', kScanSpace), D('A', kScanA)},
         u" \u0430"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.reset();
        held.clear();
        api.sendInput.ClearCalls();
        EnableLayers();
        for (const Step& s : c.steps) {
            Key(s.vk, s.scan, s.down, s.flags);
            now += 50;
        }
        EXPECT_EQ(Typed(), c.typed);
    }
}

// With Ctrl and Shift held, mask 3 matches while 1 and 7 do not, so neither fewer nor more bits
// count as a match.
TEST_F(KeyMapperDecisions, HookHelpers) {
    Hold(kVkLControl);
    Hold(kVkLShift);
    EXPECT_TRUE(Mapper().IsCtrlShiftOnly());
    EXPECT_TRUE(Mapper().ModifiersMatch(3));
    EXPECT_FALSE(Mapper().ModifiersMatch(7));
    EXPECT_FALSE(Mapper().ModifiersMatch(1));
    // The key that types f in this layout, whatever virtual key Windows gives it.
    EXPECT_TRUE(Mapper().IsShortcutKey('F', 'X', 0x21));
    EXPECT_FALSE(Mapper().IsShortcutKey('F', 'F', 0x22));
    EXPECT_TRUE(Mapper().IsShortcutKey(0x70, 0x70, 0x3B));
    EXPECT_FALSE(Mapper().IsShortcutKey(0, 0, 0x21));
    // Once the fixture reports no key held, the sweep clears the mapper's own Ctrl and Shift
    // state.
    held.clear();
    Mapper().SweepStaleModifiers();
    EXPECT_FALSE(Mapper().IsCtrlDown());
    EXPECT_FALSE(Mapper().IsShiftDown());
}

TEST_F(KeyMapperDecisions, ReleasedKeysStartAfreshAtTheirNextKeyDown) {
    EXPECT_TRUE(Down('A', kScanA));
    api.sendInput.Always(0);
    // An auto-repeat keeps the first decision although its text was refused...
    EXPECT_TRUE(Down('A', kScanA));
    // ...but a key whose key-up Windows will never deliver is decided afresh.
    Mapper().ReleaseKeys([](const KeyIdentity& key) { return key.ScanCode == kScanA; });
    // ReleaseKeys made the mapper forget scan A, so this key-down is decided afresh, and with
    // SendInput still refusing that decision is to pass.
    EXPECT_FALSE(Down('A', kScanA));
}

}  // namespace
}  // namespace varlune::testing
