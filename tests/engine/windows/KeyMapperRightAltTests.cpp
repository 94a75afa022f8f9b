/*
 * Checks how the key mapper treats Right Alt. It withholds Right Alt from Windows while it types
 * the characters of the AltGr layer, and then either drops it, resends it ahead of a key that must
 * pass, or lifts it around the text when Windows already holds it. Each test drives the mapper
 * through Press, which keeps the fixture's picture of Windows' key state in line with what the
 * mapper let through. Batches reads back each SendInput call's records so a test can compare whole
 * batches. The scripted SendInput return counts model Windows accepting only part of a batch,
 * which the mapper must repair.
 */
#include <gtest/gtest.h>

#include "tests/engine/windows/KeyMapperTestSupport.h"

namespace varlune::testing {
namespace {

using namespace keys;

// One scripted hook event: the key, its scan code, its direction, its hook flags, and whether the
// mapper is expected to swallow it.
struct Step {
    std::uint32_t vk;
    std::uint32_t scan;
    bool down;
    std::uint32_t flags;
    bool swallowed;
};

// A key-down step. Flags default to 0, which is a plain, non-extended key.
Step D(std::uint32_t vk, std::uint32_t scan, bool swallowed, std::uint32_t flags = 0) {
    return {vk, scan, true, flags, swallowed};
}
Step U(std::uint32_t vk, std::uint32_t scan, bool swallowed, std::uint32_t flags = 0) {
    return {vk, scan, false, flags, swallowed};
}
// Right Alt always comes with flag 1, the extended-key bit of a low-level hook event, so every
// Right Alt step is built here.
Step AltDown(bool swallowed) {
    return D(kVkRMenu, kScanMenu, swallowed, 1);
}
Step AltUp(bool swallowed) {
    return U(kVkRMenu, kScanMenu, swallowed, 1);
}

using Batch = std::vector<InputRecord>;

// The two records that type one UTF-16 unit: its Unicode key-down followed by its key-up.
Batch Text(char16_t unit) {
    return {Unicode(unit, false), Unicode(unit, true)};
}

// Adds Right Alt bookkeeping to the shared fixture: a key step whose held-key set follows the
// mapper's withholding, and the list of batches sent through SendInput.
class KeyMapperRightAlt : public KeyMapperFixture {
  protected:
    // One key as the hook hands it on; Windows' own key state (what GetAsyncKeyState answers)
    // has Right Alt up while the engine withholds it.
    bool Press(const Step& s) {
        const bool swallowed = Key(s.vk, s.scan, s.down, s.flags);
        // Key has just put Right Alt in the held set. When the mapper keeps Right Alt back,
        // Windows never saw it, so it is taken out again. Otherwise a later GetAsyncKeyState sweep
        // would see Right Alt held when Windows has it up.
        if (Mapper().IsRightAltWithheld()) {
            held.erase(static_cast<int>(kVkRMenu));
        }
        return swallowed;
    }

    // Each SendInput call's first argument is the list of records it sent, so each batch here is
    // exactly one call, kept in call order.
    std::vector<Batch> Batches() const {
        std::vector<Batch> batches;
        for (const auto& call : api.sendInput.Calls()) {
            batches.push_back(std::get<0>(call));
        }
        return batches;
    }
};

// Every case checks each step's swallow decision, then the full list of batches sent. An AltGr
// character must arrive as a single batch holding only its text, with no Right Alt record around
// it. In the passing-key case the first Left press is swallowed and sent again behind Right Alt.
// From then on Windows holds Right Alt, so the later Left and F4 events and the Right Alt release
// all pass.
TEST_F(KeyMapperRightAlt, EachCharacterIsOneBatchOfItsTextAlone) {
    const InputRecord altDown = VirtualKey(kVkRMenu, kScanMenu, false, true);
    const InputRecord altUp = VirtualKey(kVkRMenu, kScanMenu, true, true);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Batch> batches;
    };
    // In the Left Ctrl case Ctrl is already down when Right Alt arrives, so Right Alt passes. The
    // mapper then types the text with Ctrl and Alt already held in Windows, without lifting them.
    const std::vector<Case> cases = {
        {"a letter", {D('A', kScanA, true), U('A', kScanA, true)}, {Text(u'a')}},
        {"an AltGr character: Windows never sees Right Alt",
         {AltDown(true), D('E', kScanE, true), U('E', kScanE, true), AltUp(true)},
         {Text(u'\u20AC')}},
        {"consecutive AltGr characters, one Right Alt held, with its auto-repeat",
         {AltDown(true), AltDown(true), D('A', kScanA, true), U('A', kScanA, true),
          D('E', kScanE, true), U('E', kScanE, true), AltUp(true)},
         {Text(u'\u00E6'), Text(u'\u20AC')}},
        {"Shift with the AltGr layer",
         {AltDown(true), D(kVkLShift, kScanLShift, false), D('O', kScanO, true),
          U('O', kScanO, true), U(kVkLShift, kScanLShift, false), AltUp(true)},
         {Text(u'\u0152')}},
        {"a dead-key composition",
         {D(kVkOem6, kScanCircumflex, true), U(kVkOem6, kScanCircumflex, true),
          D('E', kScanE, true), U('E', kScanE, true)},
         {Text(u'\u00EA')}},
        {"Right Alt tapped alone reaches Windows whole",
         {AltDown(true), AltUp(true)},
         {{altDown, altUp}}},
        {"a key that passes is sent again behind Right Alt; then both pass as they come",
         {AltDown(true), D(kVkLeft, kScanLeft, true, 1), D(kVkLeft, kScanLeft, false, 1),
          U(kVkLeft, kScanLeft, false, 1), D(kVkF4, kScanF4, false), U(kVkF4, kScanF4, false),
          AltUp(false)},
         {{altDown, VirtualKey(kVkLeft, kScanLeft, false, true)}}},
        {"the Left Ctrl of an AltGr layout comes first: Right Alt passes, text under Ctrl + Alt",
         {D(kVkLControl, kScanControl, false), AltDown(false), D('E', kScanE, true),
          U('E', kScanE, true), AltUp(false)},
         {Text(u'\u20AC')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new mapper, an empty held set and no recorded calls, so no
        // withheld Right Alt or repair carries over from one case to the next.
        mapper.reset();
        held.clear();
        api.sendInput.ClearCalls();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // The step index is added to the trace, so a failing decision points to the step that
            // produced it.
            SCOPED_TRACE(i);
            EXPECT_EQ(Press(c.steps[i]), c.steps[i].swallowed);
        }
        EXPECT_EQ(Batches(), c.batches);
        // Every case ends with Right Alt released, so nothing may still be withheld, whether the
        // mapper dropped Right Alt, sent it as a tap, or let it pass.
        EXPECT_FALSE(Mapper().IsRightAltWithheld());
    }
}

// Left Ctrl being down makes Right Alt pass into Windows. Once Ctrl is released, Right Alt sits in
// Windows as a plain Alt. The mapper must then release it for the text and press it again
// afterwards, so that Windows' own state is unchanged.
TEST_F(KeyMapperRightAlt, RightAltHeldBeforeTheEngineCouldWithholdItIsLiftedAroundTheText) {
    // Pressed while Left Ctrl was held: Windows has it. Ctrl released, it is a plain Alt.
    Press(D(kVkLControl, kScanControl, false));
    Press(AltDown(false));
    Press(U(kVkLControl, kScanControl, false));
    // Only the batch for the letter is of interest, so the calls made while setting up the
    // modifiers are dropped.
    api.sendInput.ClearCalls();
    EXPECT_TRUE(Press(D('A', kScanA, true)));
    // The expected batch is symmetric. An E8 down/up pair comes first and then the Right Alt
    // release; after the text, Right Alt is pressed again, followed by another E8 pair.
    const Batch lifted = {VirtualKey(kVkUnassignedE8, 0, false),
                          VirtualKey(kVkUnassignedE8, 0, true),
                          VirtualKey(kVkRMenu, kScanMenu, true, true),
                          Unicode(0xE6, false),
                          Unicode(0xE6, true),
                          VirtualKey(kVkRMenu, kScanMenu, false, true),
                          VirtualKey(kVkUnassignedE8, 0, false),
                          VirtualKey(kVkUnassignedE8, 0, true)};
    EXPECT_EQ(Batches(), std::vector<Batch>{lifted});
    // The batch pressed Right Alt again, so Windows holds it and its real release must pass.
    EXPECT_FALSE(Press(AltUp(false)));
}

// The first SendInput call is told to accept only part of its batch, so the mapper must send a
// second batch that puts Windows back in a consistent state. Afterwards nothing may be left
// pending or withheld.
TEST_F(KeyMapperRightAlt, BatchesRefusedPartwayAreRepaired) {
    const InputRecord altDown = VirtualKey(kVkRMenu, kScanMenu, false, true);
    struct Case {
        const char* name;
        std::vector<Step> before;
        Step key;
        Batch repair;
    };
    const std::vector<Case> cases = {
        // Right Alt went out, the arrow did not: the arrow is released, Right Alt stays down.
        {"Right Alt sent before a key that passes",
         {AltDown(true)},
         D(kVkLeft, kScanLeft, true, 1),
         {VirtualKey(kVkLeft, kScanLeft, true, true), altDown}},
        // The lift went out, the text did not: Right Alt is pressed again.
        {"Right Alt lifted around the text",
         {D(kVkLControl, kScanControl, false), AltDown(false), U(kVkLControl, kScanControl, false)},
         D('A', kScanA, true),
         {VirtualKey(kVkUnassignedE8, 0, true), Unicode(0xE6, true), altDown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.reset();
        held.clear();
        for (const Step& s : c.before) {
            Press(s);
        }
        api.sendInput.ClearCalls();
        // The count queued here is what the next SendInput call reports as accepted. For the lift
        // batch, 3 covers the E8 pair and the Right Alt release, stopping short of the text. For
        // the two-record resend, 1 covers Right Alt alone, stopping short of the arrow.
        api.sendInput.Push(c.key.vk == 'A' ? 3u : 1u);
        EXPECT_EQ(Press(c.key), c.key.swallowed);
        // Exactly two calls: the partial batch, then the repair batch. The repair is expected to
        // succeed on the first try.
        ASSERT_EQ(api.sendInput.CallCount(), 2u);
        EXPECT_EQ(Batches()[1], c.repair);
        EXPECT_FALSE(Mapper().HasPendingRepair());
        EXPECT_FALSE(Mapper().IsRightAltWithheld());
    }
}

// Windows accepts nothing from the resend, so neither Right Alt nor F4 went out. F4 passes on its
// own path, and Right Alt stays withheld with nothing to repair.
TEST_F(KeyMapperRightAlt, AKeyWhoseResendIsRefusedPassesAndRightAltStaysWithheld) {
    Press(AltDown(true));
    api.sendInput.Push(0);
    EXPECT_FALSE(Press(D(kVkF4, kScanF4, false)));
    EXPECT_TRUE(Mapper().IsRightAltWithheld());
    EXPECT_FALSE(Mapper().HasPendingRepair());
    Press(U(kVkF4, kScanF4, false));
    api.sendInput.ClearCalls();
    // The release is still swallowed because Windows never got Right Alt. No tap is sent either,
    // because another key came between the press and the release.
    EXPECT_TRUE(Press(AltUp(true)));
    EXPECT_EQ(api.sendInput.CallCount(), 0u);  // not a tap: F4 came between
}

TEST_F(KeyMapperRightAlt, WhileARepairIsPendingAKeyPassesWithoutRightAlt) {
    Press(AltDown(true));
    // The first call accepts one record of the text, and the next call, the repair, is refused.
    // That leaves a repair pending.
    api.sendInput.Push(1).Push(0);  // a partial text, then its repair refused
    Mapper().Emit(u"ab");
    ASSERT_TRUE(Mapper().HasPendingRepair());
    api.sendInput.ClearCalls();
    // From here on every call is refused, so the repair can never complete while F4 is handled.
    api.sendInput.Always(0);
    // F4 passes unchanged. With a repair outstanding, the mapper does not resend it behind Right
    // Alt, so Right Alt stays withheld.
    EXPECT_FALSE(Press(D(kVkF4, kScanF4, false)));
    EXPECT_TRUE(Mapper().IsRightAltWithheld());
    for (const auto& call : api.sendInput.Calls()) {
        // Every call made after this point is a repair attempt. None of them may begin with a
        // Right Alt record.
        EXPECT_NE(std::get<0>(call).front().VirtualKey, kVkRMenu);  // only repair attempts
    }
}

TEST_F(KeyMapperRightAlt, GameModeGetsTheWithheldRightAltBeforeItsAltCode) {
    Press(AltDown(true));
    // The forceOn rule for this process turns on game mode once the foreground monitor reads it.
    host.overrides[u"game.exe"] = u"forceOn";
    UseForeground(u"game.exe", kFrenchLayout);
    api.sendInput.ClearCalls();
    // In game mode the character goes out as an Alt code. The withheld Right Alt has to be given
    // to Windows before that, because the Alt code releases an Alt key of its own.
    EXPECT_TRUE(Mapper().Emit(u"\u00E9").IsComplete());
    const std::vector<InputRecord> sent = api.SentRecords();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], VirtualKey(kVkRMenu, kScanMenu, false, true));
    // The release has scan 0 and no extended bit, which tells it apart from the Right Alt press in
    // the record before it.
    EXPECT_EQ(sent[1], VirtualKey(kVkRMenu, 0, true));  // the Alt code's own release
    EXPECT_FALSE(Mapper().IsRightAltWithheld());
    // The Alt code has already released Right Alt in Windows, so the real key-up is no longer
    // withheld and passes.
    EXPECT_FALSE(Press(AltUp(false)));
}

// Each case ends the withheld state through a different route that means no key-up will reach the
// mapper. The next key must then type its base character, not its AltGr character.
TEST_F(KeyMapperRightAlt, AWithheldRightAltIsForgottenWhenItsKeyUpCannotCome) {
    struct Case {
        const char* name;
        void (*forget)(KeyMapper&);
    };
    const std::vector<Case> cases = {
        {"released keys (desktop switch)", [](KeyMapper& m) { m.ReleaseKeys(); }},
        {"its key-up seen while not remapping",
         [](KeyMapper& m) {
             // The last argument is false here, while Key passes true. This is the release seen
             // while not remapping, followed by ForgetKey for the same key.
             m.UpdateModifiers(kVkRMenu, kScanMenu, 1, false, false);
             m.ForgetKey(0x38, 1, false);
         }},
        {"the engine paused", [](KeyMapper& m) { m.SetSuspendedByApplication(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper.reset();
        held.clear();
        Press(AltDown(true));
        c.forget(Mapper());
        // Ends the pause that the third case starts. For the other two cases it changes nothing,
        // and it makes sure the next key is remapped.
        Mapper().SetSuspendedByApplication(false);
        // Windows has Right Alt up: the next key's sweep forgets it, and the key types its base.
        api.sendInput.ClearCalls();
        EXPECT_TRUE(Press(D('E', kScanE, true)));
        // Right Alt was taken out of the held set while it was withheld, so the sweep finds it up
        // and the key types its base 'e'.
        EXPECT_EQ(Typed(), u"e");
        EXPECT_FALSE(Mapper().IsRightAltWithheld());
    }
}

}  // namespace
}  // namespace varlune::testing
