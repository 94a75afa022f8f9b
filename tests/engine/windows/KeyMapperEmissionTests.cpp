/*
 * Checks the exact input records the key mapper hands to SendInput when it emits text, and how it
 * copes when Windows refuses some or all of them. Plain emission sends Unicode records, each
 * character's UTF-16 units pressed then released; game mode, turned on by a forceOn override,
 * instead presses real keys found through VkKeyScanEx, adding Shift, right Alt or Num Lock around
 * them, and falls back to Alt codes from the system ANSI code page, then to Unicode. Refusals are
 * counted and logged, a partial send leaves a repair that later calls retry until the eighth
 * attempt, and InputRecovery builds that repair from the batch and from the keys the user holds.
 */
#include <gtest/gtest.h>

#include "engine/windows/InputRecovery.h"
#include "tests/engine/windows/KeyMapperTestSupport.h"

namespace varlune::testing {
namespace {

using namespace keys;

constexpr KeyboardLayoutHandle kUsLayout = 0x04090409;

// Adds game-mode setup and a builder for expected Alt-code records to the shared fixture.
class KeyMapperEmission : public KeyMapperFixture {
  protected:
    // Game mode in front, on a Windows layout where "é" is the unshifted 2 key (scan 3).
    void UseGameMode(KeyboardLayoutHandle layout = kFrenchLayout) {
        host.overrides[u"game.exe"] = u"forceOn";
        // The script follows the VkKeyScanEx encoding, low byte virtual key and high byte shift
        // state: 0x0032 is the unshifted 2 key, 0x0141 is Shift with A, and 0x0630 is Ctrl+Alt
        // with 0, which the mapper presses as right Alt. Any other layout only knows a.
        api.vkKeyScanEx.RespondWith([layout](char16_t unit, KeyboardLayoutHandle) -> std::int16_t {
            if (layout != kFrenchLayout) {
                return unit == u'a' ? 0x41 : -1;
            }
            switch (unit) {
                case u'\u00E9':
                    return 0x0032;
                case u'A':
                    return 0x0141;
                case u'a':
                    return 0x0041;
                case u'@':
                    return 0x0630;  // AltGr + 0
                default:
                    return -1;
            }
        });
        // Virtual-key-to-scan lookup (type 0) for the three keys the French script uses, so
        // game-mode records carry these scan codes.
        api.mapVirtualKeyEx.RespondWith(
            [](std::uint32_t code, std::uint32_t type, KeyboardLayoutHandle) -> std::uint32_t {
                if (type != 0) {
                    return 0;
                }
                switch (code) {
                    case kVk2:
                        return kScanE02;
                    case kVkA:
                        return kScanA;
                    case kVk0:
                        return kScanE10;
                    default:
                        return 0;
                }
            });
        UseForeground(u"game.exe", layout);
        // Drops the calls made while switching the foreground, so a test sees only its own
        // emission.
        api.sendInput.ClearCalls();
    }

    // Expected Alt code: left Alt down, each digit's numpad key down and up, then left Alt up; é
    // as 0233 gives ten records.
    std::vector<InputRecord> AltCode(std::vector<int> digits) {
        static constexpr std::uint16_t keypad[10] = {
            kScanNumpad0, kScanNumpad1, kScanNumpad2, kScanNumpad3, kScanNumpad4,
            kScanNumpad5, kScanNumpad6, kScanNumpad7, kScanNumpad8, kScanNumpad9};
        std::vector<InputRecord> records = {VirtualKey(kVkLMenu, kScanMenu, false)};
        for (int d : digits) {
            records.push_back(
                VirtualKey(static_cast<std::uint16_t>(kVkNumpad0 + d), keypad[d], false));
            records.push_back(
                VirtualKey(static_cast<std::uint16_t>(kVkNumpad0 + d), keypad[d], true));
        }
        records.push_back(VirtualKey(kVkLMenu, kScanMenu, true));
        return records;
    }
};

TEST_F(KeyMapperEmission, ExactRecords) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<InputRecord> records;
    };
    // Each case must go out in a single SendInput call; the lone high surrogate after a is
    // dropped, and a surrogate pair is pressed as both units down, then both up.
    const std::vector<Case> cases = {
        {"unicode unit", u"\u00E9", {Unicode(0xE9, false), Unicode(0xE9, true)}},
        {"surrogate pair",
         u"\U0001F600",
         {Unicode(0xD83D, false), Unicode(0xDE00, false), Unicode(0xD83D, true),
          Unicode(0xDE00, true)}},
        {"lone surrogate half types nothing",
         u"a\xD800",
         {Unicode('a', false), Unicode('a', true)}},
        {"two characters in one batch",
         u"ab",
         {Unicode('a', false), Unicode('a', true), Unicode('b', false), Unicode('b', true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api.sendInput.ClearCalls();
        const TextEmissionResult result = Mapper().Emit(c.text);
        EXPECT_TRUE(result.IsComplete());
        ASSERT_EQ(api.sendInput.CallCount(), 1u);
        EXPECT_EQ(api.SentRecords(), c.records);
    }
    // The host records each complete emission; the last one is the two-character batch.
    EXPECT_EQ(host.emitted.back(), u"ab");
}

TEST_F(KeyMapperEmission, PlainRightAltIsLiftedAroundUnicodeText) {
    // Right Alt without Ctrl is a plain Alt to a Windows layout without AltGr: lifted around
    // the text behind an unassigned key (no menu), then pressed again.
    const InputRecord mask = VirtualKey(kVkUnassignedE8, 0, false),
                      maskUp = VirtualKey(kVkUnassignedE8, 0, true);
    const InputRecord altUp = VirtualKey(kVkRMenu, kScanMenu, true, true),
                      altDown = VirtualKey(kVkRMenu, kScanMenu, false, true);
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> held;  // virtual key, hook flags
        std::vector<InputRecord> records;
    };
    // Right Alt with the extended flag alone is lifted, with a tap of the unassigned key before
    // and after; with left Ctrl, or with right Ctrl and left Alt, the pair counts as AltGr and the
    // text goes out bare.
    const std::vector<Case> cases = {
        {"right alt alone",
         {{kVkRMenu, 1}},
         {mask, maskUp, altUp, Unicode(0xE6, false), Unicode(0xE6, true), altDown, mask, maskUp}},
        {"right alt with the left ctrl of an altgr layout",
         {{kVkLControl, 0}, {kVkRMenu, 1}},
         {Unicode(0xE6, false), Unicode(0xE6, true)}},
        {"right ctrl and left alt",
         {{kVkRControl, 1}, {kVkLMenu, 0}},
         {Unicode(0xE6, false), Unicode(0xE6, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.reset();
        // Feeds the held modifiers through UpdateModifiers, left Ctrl with the Ctrl scan code and
        // the others with the Alt scan code.
        for (const auto& [virtualKey, flags] : c.held) {
            Mapper().UpdateModifiers(virtualKey,
                                     virtualKey == kVkLControl ? kScanControl : kScanMenu, flags,
                                     true, false);
        }
        api.sendInput.ClearCalls();
        EXPECT_TRUE(Mapper().Emit(u"\u00E6").IsComplete());
        EXPECT_EQ(api.SentRecords(), c.records);
    }
}

TEST_F(KeyMapperEmission, NothingToSendIsNotComplete) {
    // A lone low surrogate leaves nothing to send: no call, zero counts, not blocked, and
    // IsComplete false because nothing went out.
    const TextEmissionResult result = Mapper().Emit(u"\xDC00");
    EXPECT_EQ(result, (TextEmissionResult{0, 0, false}));
    EXPECT_FALSE(result.IsComplete());
    EXPECT_EQ(api.sendInput.CallCount(), 0u);
    EXPECT_EQ(result.ToString(),
              "TextEmissionResult { RequestedEvents = 0, SentEvents = 0, Blocked = False, "
              "IsComplete = False }");
}

// On the French script é and a go out as scan-code presses, A adds left Shift around them, a held
// right Shift is lifted and pressed again for a, and @ adds right Alt. On the US layout é has no
// key and is typed as Alt code 0233, € as 0128, and → has no Alt code so it falls back to Unicode.
TEST_F(KeyMapperEmission, GameModeCombosAndAltCodes) {
    struct Case {
        const char* name;
        KeyboardLayoutHandle layout;
        std::vector<std::uint32_t> heldModifiers;
        bool numLock;
        std::u16string text;
        std::vector<InputRecord> records;
    };
    std::vector<InputRecord> eAcuteAltCode = AltCode({0, 2, 3, 3});
    // Num Lock off is pressed once before the Alt code and once after, restoring it; a held left
    // Shift is likewise released before the code and pressed after it.
    std::vector<InputRecord> numLockWrapped = {VirtualKey(kVkNumLock, 0, false),
                                               VirtualKey(kVkNumLock, 0, true)};
    numLockWrapped.insert(numLockWrapped.end(), eAcuteAltCode.begin(), eAcuteAltCode.end());
    numLockWrapped.push_back(VirtualKey(kVkNumLock, 0, false));
    numLockWrapped.push_back(VirtualKey(kVkNumLock, 0, true));
    std::vector<InputRecord> withShiftReleased = {VirtualKey(kVkLShift, 0, true)};
    withShiftReleased.insert(withShiftReleased.end(), eAcuteAltCode.begin(), eAcuteAltCode.end());
    withShiftReleased.push_back(VirtualKey(kVkLShift, 0, false));
    const std::vector<Case> cases = {
        {"e acute is the 2 key",
         kFrenchLayout,
         {},
         true,
         u"\u00E9",
         {ScanKey(kScanE02, false), ScanKey(kScanE02, true)}},
        {"capital needs left shift",
         kFrenchLayout,
         {},
         true,
         u"A",
         {VirtualKey(kVkLShift, kScanLShift, false), ScanKey(kScanA, false), ScanKey(kScanA, true),
          VirtualKey(kVkLShift, kScanLShift, true)}},
        {"held right shift is lifted for an unshifted character",
         kFrenchLayout,
         {kVkRShift},
         true,
         u"a",
         {VirtualKey(kVkRShift, kScanRShift, true), ScanKey(kScanA, false), ScanKey(kScanA, true),
          VirtualKey(kVkRShift, kScanRShift, false)}},
        {"altgr character presses right alt",
         kFrenchLayout,
         {},
         true,
         u"@",
         {VirtualKey(kVkRMenu, kScanMenu, false, true), ScanKey(kScanE10, false),
          ScanKey(kScanE10, true), VirtualKey(kVkRMenu, kScanMenu, true, true)}},
        {"no key for e acute: alt code 0233", kUsLayout, {}, true, u"\u00E9", eAcuteAltCode},
        {"num lock off is switched on and back", kUsLayout, {}, false, u"\u00E9", numLockWrapped},
        {"held shift is released around the alt code",
         kUsLayout,
         {kVkLShift},
         true,
         u"\u00E9",
         withShiftReleased},
        {"euro is alt 0128", kUsLayout, {}, true, u"\u20AC", AltCode({0, 1, 2, 8})},
        {"arrow has no alt code: unicode",
         kUsLayout,
         {},
         true,
         u"\u2192",
         {Unicode(0x2192, false), Unicode(0x2192, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.reset();
        held.clear();
        // Sets this case's Num Lock toggle before game mode is entered.
        numLockToggle = c.numLock;
        UseGameMode(c.layout);
        for (std::uint32_t modifier : c.heldModifiers) {
            Mapper().UpdateModifiers(modifier, modifier == kVkLShift ? kScanLShift : kScanRShift, 0,
                                     true, false);
        }
        EXPECT_TRUE(Mapper().Emit(c.text).IsComplete());
        EXPECT_EQ(api.SentRecords(), c.records);
    }
}

TEST_F(KeyMapperEmission, AltCodesUseTheSystemAnsiCodePage) {
    // A Cyrillic system (Windows-1251): zhe is byte 0xE6, e acute has no byte.
    api.toAnsiCodePageByte.RespondWith([](char16_t unit) -> std::optional<std::uint8_t> {
        if (unit == u'\u0436') {
            return 0xE6;
        }
        return unit < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(unit))
                           : std::nullopt;
    });
    UseGameMode(kUsLayout);
    EXPECT_TRUE(Mapper().Emit(u"\u0436").IsComplete());
    EXPECT_EQ(api.SentRecords(), AltCode({0, 2, 3, 0}));
    api.sendInput.ClearCalls();
    EXPECT_TRUE(Mapper().Emit(u"\u00E9").IsComplete());
    const std::vector<InputRecord> unicode = {Unicode(0xE9, false), Unicode(0xE9, true)};
    EXPECT_EQ(api.SentRecords(), unicode);
}

// Fifty refused emits each report two requested events and none sent; warnings come only at
// refusal 1 and refusal 50, then one accepted emit resets the consecutive count while the total
// stays 50.
TEST_F(KeyMapperEmission, RefusalsAreLoggedAtTheFirstAndEveryFiftieth) {
    api.sendInput.Always(0);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Mapper().Emit(u"a"), (TextEmissionResult{2, 0, false}));
    }
    ASSERT_EQ(host.warnings.size(), 2u);
    EXPECT_EQ(host.warnings[0].tag, "EmissionRefusee");
    EXPECT_EQ(host.warnings[0].text,
              u"SendInput a rendu 0 pour 2 evenement(s) ; erreur Win32 5 ; serie 1, total 1");
    EXPECT_EQ(host.warnings[1].text,
              u"SendInput a rendu 0 pour 2 evenement(s) ; erreur Win32 5 ; serie 50, total 50");
    api.sendInput.RespondWith(
        [](const std::vector<InputRecord>& r) { return static_cast<std::uint32_t>(r.size()); });
    EXPECT_TRUE(Mapper().Emit(u"a").IsComplete());
    EXPECT_EQ(Mapper().ConsecutiveRefusals(), 0u);
    EXPECT_EQ(Mapper().TotalRefusals(), 50u);
    EXPECT_EQ(api.sendInput.CallCount(), 51u);  // nothing went out, so nothing was repaired
}

// Windows takes 3 of the 6 records of abc, and the repair follows at once in a second call:
// key-ups for a, b and c. Nothing stays pending and nothing is recorded as emitted.
TEST_F(KeyMapperEmission, PartialSendIsRepairedAtOnce) {
    api.sendInput.Push(3);
    const TextEmissionResult result = Mapper().Emit(u"abc");
    EXPECT_EQ(result, (TextEmissionResult{6, 3, false}));
    ASSERT_EQ(api.sendInput.CallCount(), 2u);
    const std::vector<InputRecord> repair = {Unicode('a', true), Unicode('b', true),
                                             Unicode('c', true)};
    EXPECT_EQ(std::get<0>(api.sendInput.LastCall()), repair);
    EXPECT_FALSE(Mapper().HasPendingRepair());
    EXPECT_TRUE(host.emitted.empty());
}

TEST_F(KeyMapperEmission, RepairGivesUpAfterEightRefusedAttempts) {
    // The first emit gets 3 of 6 records out and its immediate repair is refused, leaving the
    // repair pending.
    api.sendInput.Push(3).Push(0);
    Mapper().Emit(u"abc");
    ASSERT_TRUE(Mapper().HasPendingRepair());
    api.sendInput.Always(0);
    // While a pending repair keeps being refused, emission reports blocked with nothing requested.
    EXPECT_EQ(Mapper().Emit(u"x"), (TextEmissionResult{0, 0, true}));
    // Attempts 1 and 2 were refused; the mapped keys meanwhile pass untouched.
    EXPECT_FALSE(Down('A', kScanA));
    // Attempts four to seven leave the repair pending; the eighth gives up, logs a warning and
    // clears the repair, after which emission works again.
    for (int attempt = 4; attempt < 8; ++attempt) {
        EXPECT_FALSE(Mapper().TryRepair());
    }
    EXPECT_TRUE(Mapper().TryRepair());
    ASSERT_FALSE(host.warnings.empty());
    EXPECT_EQ(host.warnings.back().tag, "ReparationAbandonnee");
    EXPECT_EQ(host.warnings.back().text,
              u"8 essais de reparation refuses ; dernier : 0/3 evenement(s), erreur Win32 5 ; "
              u"touches du lot laissees a l'etat ou Windows les tient");
    EXPECT_FALSE(Mapper().HasPendingRepair());
    api.sendInput.RespondWith(
        [](const std::vector<InputRecord>& r) { return static_cast<std::uint32_t>(r.size()); });
    EXPECT_TRUE(Mapper().Emit(u"x").IsComplete());
}

TEST_F(KeyMapperEmission, RepairPressesAgainTheModifiersTheUserHolds) {
    // Shift with A as scan codes plus one Num Lock tap; with Num Lock now off, the recovery tracks
    // Num Lock and expects it on.
    const std::vector<InputRecord> batch = {VirtualKey(kVkLShift, kScanLShift, false),
                                            ScanKey(kScanA, false),
                                            ScanKey(kScanA, true),
                                            VirtualKey(kVkLShift, kScanLShift, true),
                                            VirtualKey(kVkNumLock, 0, false),
                                            VirtualKey(kVkNumLock, 0, true)};
    numLockToggle = false;
    InputRecovery recovery(batch, false);
    EXPECT_TRUE(recovery.NumLockTracked);
    EXPECT_TRUE(recovery.ExpectedNumLock);
    // Num Lock still off: switched back on; Left Shift held by the user: pressed again.
    const std::vector<InputRecord> expected = {
        ScanKey(kScanA, true), VirtualKey(kVkNumLock, 0, true), VirtualKey(kVkNumLock, 0, false),
        VirtualKey(kVkNumLock, 0, true), VirtualKey(kVkLShift, kScanLShift, false)};
    // The predicate says the user holds left Shift, so the repair releases A, restores Num Lock
    // and ends by pressing Shift again.
    EXPECT_EQ(recovery.BuildRepair(api, [](int vk) { return vk == static_cast<int>(kVkLShift); }),
              expected);
    // Once a repair was tried, only what Windows still holds counts.
    recovery.Attempted = true;
    recovery.ForgetNumLock();
    const std::vector<InputRecord> released = {VirtualKey(kVkLShift, kScanLShift, true),
                                               ScanKey(kScanA, true)};
    EXPECT_EQ(recovery.BuildRepair(api, [](int vk) { return vk == static_cast<int>(kVkLShift); }),
              released);
}

TEST_F(KeyMapperEmission, CaptureKeepsWhatGotOutOfAPartialSend) {
    std::vector<KeyDecision> decisions;
    Mapper().KeyDecided.Add([&](const KeyDecision& d) { decisions.push_back(d); });
    // The dead key then a key the circumflex does not compose with: "^" and "!" (four records),
    // of which Windows takes three: both characters had their first record sent.
    Tap(kVkOem6, kScanCircumflex);
    // The four records of ^ and ! are ^ down, ^ up, ! down, ! up; three get out.
    api.sendInput.Push(3);
    Tap('!', kScanB10);
    ASSERT_EQ(decisions.size(), 2u);
    EXPECT_EQ(decisions[1].EmittedText, u"^!");
    api.sendInput.ClearCalls();
    // This time only ^ down gets out, so only ^ is reported.
    api.sendInput.Push(1);
    Tap(kVkOem6, kScanCircumflex);
    Tap('!', kScanB10);
    EXPECT_EQ(decisions.back().EmittedText, u"^");
}

TEST_F(KeyMapperEmission, ResetCapsLockTogglesTheSystemCapsLock) {
    // With the toggle on, ResetCapsLock taps Caps Lock once through SendInput, and the mapper then
    // reports it off.
    capsToggle = true;
    EXPECT_TRUE(Mapper().IsCapsLockOn());
    Mapper().ResetCapsLock();
    const std::vector<InputRecord> toggle = {VirtualKey(kVkCapital, 0, false),
                                             VirtualKey(kVkCapital, 0, true)};
    EXPECT_EQ(api.SentRecords(), toggle);
    EXPECT_FALSE(Mapper().IsCapsLockOn());
}

TEST_F(KeyMapperEmission, ReleaseInjectedKeysLiftsNativeAndShortcutKeys) {
    // Scan A maps to 'A' on the Windows layout and VkKeyScanEx agrees, so a passes natively; every
    // other scan maps to Z, so Ctrl with q is sent as a Q press.
    api.mapVirtualKeyEx.RespondWith(
        [](std::uint32_t code, std::uint32_t type, KeyboardLayoutHandle) -> std::uint32_t {
            return type == 1 && code == kScanA ? 0x41 : 'Z';
        });
    api.vkKeyScanEx.Always(0x41);
    UseForeground(u"notepad.exe", kFrenchLayout);
    EXPECT_FALSE(Down('A', kScanA));  // passes natively
    Hold(kVkLControl);
    EXPECT_TRUE(Down('Q', kScanQ));  // Ctrl + q where Windows puts another letter
    api.sendInput.ClearCalls();
    // The native a is lifted by its scan code and the shortcut by virtual key Q.
    Mapper().ReleaseInjectedKeys();
    const std::vector<InputRecord> released = {ScanKey(kScanA, true), VirtualKey('Q', 0, true)};
    EXPECT_EQ(api.SentRecords(), released);
    api.sendInput.ClearCalls();
    // Both keys were already released, so a second call sends nothing.
    Mapper().ReleaseInjectedKeys();
    EXPECT_EQ(api.sendInput.CallCount(), 0u);
}

}  // namespace
}  // namespace varlune::testing
