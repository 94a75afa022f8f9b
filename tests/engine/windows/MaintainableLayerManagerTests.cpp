/*
 * Drives MaintainableLayerManager through taps, holds, configuration and foreground switches, with
 * a clock the fixture owns so that each double-press gap is set exactly. Two taps whose releases
 * fall within the window lock a layer, and a single tap gives a one-shot. State is read back for
 * one process identity, a pid with its start time, and the Changed event is counted to check that
 * it fires only on a visible change. Every test starts enabled with all three layers, a 500 ms
 * window and application A in front.
 */
#include "engine/windows/MaintainableLayerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlune {
namespace {

// OnLayerKeyUp matches a release to its hold by this scan code, so a release of kCyrillicKey does
// not end a dk_greek hold.
constexpr std::uint32_t kGreekKey = 0x0D;  // the C12 key's scan code
constexpr std::uint32_t kCyrillicKey = 0x1B;
// A lock is kept per pid and start time together, so kAppA with kStartA + 1 counts as another run
// with no lock.
constexpr std::uint32_t kAppA = 10;
constexpr std::int64_t kStartA = 1000;
constexpr std::uint32_t kAppB = 20;
constexpr std::int64_t kStartB = 2000;

// The layers Configure accepts; dk_misc_symbols, used in a later test, is dropped as unsupported.
const std::vector<std::u16string> kAllLayers = {u"dk_greek", u"dk_cyrillic", u"dk_scientific"};

// Builds the state the manager should report, defaulting to application A's identity.
MaintainableLayerState StateOf(const char16_t* layer, MaintainableLayerMode mode,
                               std::uint32_t pid = kAppA, std::int64_t start = kStartA) {
    return {std::u16string(layer), mode, {pid, start}};
}

class MaintainableLayerManagerTest : public ::testing::Test {
  protected:
    // The clock reads the fixture's now each time it is asked, so tests move time by adding to
    // now; now and changes are declared before manager and so are initialized before its
    // constructor runs.
    MaintainableLayerManagerTest() : manager([this] { return now; }) {
        manager.Configure(true, kAllLayers, 500);
        manager.SetForeground(kAppA, kStartA, false);
        // Subscribed last, so the setup calls above are never counted.
        manager.Changed.Add([this] { ++changes; });
    }

    // Presses and releases a layer key at the current time.
    void Tap(const char16_t* layer = u"dk_greek", std::uint32_t scanCode = kGreekKey) {
        EXPECT_TRUE(manager.OnLayerKeyDown(layer, scanCode));
        EXPECT_TRUE(manager.OnLayerKeyUp(scanCode));
    }

    // Always asks for A's identity; with another application in front this reads None rather than
    // A's lock.
    MaintainableLayerState State() const { return manager.GetState(kAppA, kStartA); }

    std::int64_t now = 50'000;
    int changes = 0;
    MaintainableLayerManager manager;
};

TEST_F(MaintainableLayerManagerTest, SecondTapLocksOnlyWithinTheDoublePressTime) {
    struct Case {
        std::int32_t configured;
        std::int64_t gap;  // between the two releases
        MaintainableLayerMode after;
    };
    // The window is inclusive and clamped to 150..1000 ms: with 100 configured the window is 150,
    // so a gap of 150 locks and 151 gives a one-shot.
    const std::vector<Case> cases = {
        {500, 200, MaintainableLayerMode::Locked},
        {500, 0, MaintainableLayerMode::Locked},
        {500, 500, MaintainableLayerMode::Locked},
        {500, 501, MaintainableLayerMode::OneShot},
        {500, 600, MaintainableLayerMode::OneShot},
        {500, -1, MaintainableLayerMode::OneShot},  // a clock that went back is no double tap
        {100, 150, MaintainableLayerMode::Locked},  // 100 ms is raised to 150
        {100, 151, MaintainableLayerMode::OneShot},
        {5000, 1000, MaintainableLayerMode::Locked},  // 5000 ms is lowered to 1000
        {5000, 1001, MaintainableLayerMode::OneShot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.configured << " ms, gap " << c.gap);
        manager.Configure(false, {}, 500);  // drops every lock and tap
        // Re-enabling starts each case with no lock, no remembered tap and the case's window.
        manager.Configure(true, kAllLayers, c.configured);
        Tap();
        // The first tap of each case yields a one-shot of that layer for A.
        EXPECT_EQ(State(), StateOf(u"dk_greek", MaintainableLayerMode::OneShot));
        // Both taps press and release at one instant, so the gap between the releases is exactly
        // c.gap.
        now += c.gap;
        Tap();
        EXPECT_EQ(State(), StateOf(u"dk_greek", c.after));
    }
}

TEST_F(MaintainableLayerManagerTest, ConfigureClampsTheTimeAndKeepsOnlySupportedLayers) {
    manager.Configure(true, {u"dk_greek", u"dk_misc_symbols"}, 100);
    // 100 ms is raised to the 150 ms floor; the 5000 ms below is cut to the 1000 ms ceiling.
    EXPECT_EQ(manager.DoublePressMilliseconds(), 150);
    EXPECT_TRUE(manager.IsAllowed(u"dk_greek"));
    EXPECT_FALSE(manager.IsAllowed(u"dk_misc_symbols"));
    EXPECT_FALSE(manager.IsAllowed(u"dk_cyrillic"));
    // Key-down is refused for a layer that is not allowed, whether it is unsupported or just not
    // listed.
    EXPECT_FALSE(manager.OnLayerKeyDown(u"dk_cyrillic", kCyrillicKey));
    EXPECT_FALSE(manager.OnLayerKeyDown(u"dk_misc_symbols", 0x2B));
    manager.Configure(true, kAllLayers, 5000);
    EXPECT_EQ(manager.DoublePressMilliseconds(), 1000);
}

TEST_F(MaintainableLayerManagerTest, DisallowingOrDisablingDropsLocks) {
    Tap();
    Tap();
    ASSERT_EQ(State().Mode, MaintainableLayerMode::Locked);
    // Allowing only dk_cyrillic takes dk_greek away, and its lock with it.
    manager.Configure(true, {u"dk_cyrillic"}, 500);
    EXPECT_EQ(State(), MaintainableLayerState::None());
    manager.Configure(true, kAllLayers, 500);
    EXPECT_EQ(State(), MaintainableLayerState::None());  // the lock is gone, not hidden

    Tap(u"dk_cyrillic", kCyrillicKey);
    Tap(u"dk_cyrillic", kCyrillicKey);
    ASSERT_EQ(State().Mode, MaintainableLayerMode::Locked);
    // Disabling and re-enabling with the same layers clears a lock as well.
    manager.Configure(false, kAllLayers, 500);
    manager.Configure(true, kAllLayers, 500);
    EXPECT_EQ(State(), MaintainableLayerState::None());
}

TEST_F(MaintainableLayerManagerTest, OneShotIsSpentByTheNextKey) {
    Tap();
    EXPECT_EQ(State(), StateOf(u"dk_greek", MaintainableLayerMode::OneShot));
    // Stands for the next key being typed with the layer; it clears the one-shot.
    manager.ConsumeOneShot();
    EXPECT_EQ(State(), MaintainableLayerState::None());
    // Spending it also forgets the tap: a tap right after is a new one-shot, not a lock.
    Tap();
    EXPECT_EQ(State().Mode, MaintainableLayerMode::OneShot);
}

TEST_F(MaintainableLayerManagerTest, CancelOneShotReportsWhetherThereWasOne) {
    EXPECT_FALSE(manager.CancelOneShot());
    Tap();
    // Putting the same identity in front again keeps the one-shot, so the cancel below still finds
    // it.
    manager.SetForeground(kAppA, kStartA, false);
    EXPECT_TRUE(manager.CancelOneShot());
    EXPECT_EQ(State(), MaintainableLayerState::None());
}

TEST_F(MaintainableLayerManagerTest, HeldLayerAppliesToTheFirstKeyOfTheHold) {
    ASSERT_TRUE(manager.OnLayerKeyDown(u"dk_greek", kGreekKey));
    EXPECT_TRUE(manager.OnLayerKeyDown(u"dk_greek", kGreekKey));         // auto-repeat swallowed
    EXPECT_FALSE(manager.OnLayerKeyDown(u"dk_cyrillic", kCyrillicKey));  // types as a dead key
    // While held, the layer is only pending: TryGetHeldLayer names it, but no state is reported
    // until a key uses it.
    EXPECT_EQ(manager.TryGetHeldLayer(),
              (MaintainableLayerManager::HeldLayer{kGreekKey, u"dk_greek"}));
    EXPECT_EQ(State(), MaintainableLayerState::None());

    // UseHeldLayer turns the hold into a one-shot for the first key typed during it.
    manager.UseHeldLayer();
    EXPECT_EQ(State(), StateOf(u"dk_greek", MaintainableLayerMode::OneShot));
    manager.ConsumeOneShot();
    manager.UseHeldLayer();  // only the first key of the hold
    EXPECT_EQ(State(), MaintainableLayerState::None());

    // The release of a key that is not the held one is not claimed.
    EXPECT_FALSE(manager.OnLayerKeyUp(kCyrillicKey));
    EXPECT_TRUE(manager.OnLayerKeyUp(kGreekKey));
    EXPECT_EQ(manager.TryGetHeldLayer(), std::nullopt);
    // A used hold is no tap: a tap right after is a one-shot again.
    Tap();
    EXPECT_EQ(State().Mode, MaintainableLayerMode::OneShot);
}

TEST_F(MaintainableLayerManagerTest, ReleasingAUsedHoldClearsItsOneShot) {
    // A used hold leaves nothing behind once released, whether through OnLayerKeyUp or through
    // ReleaseHeldLayer.
    ASSERT_TRUE(manager.OnLayerKeyDown(u"dk_greek", kGreekKey));
    manager.UseHeldLayer();
    EXPECT_TRUE(manager.OnLayerKeyUp(kGreekKey));
    EXPECT_EQ(State(), MaintainableLayerState::None());

    ASSERT_TRUE(manager.OnLayerKeyDown(u"dk_greek", kGreekKey));
    manager.UseHeldLayer();
    EXPECT_TRUE(manager.ReleaseHeldLayer());
    EXPECT_EQ(State(), MaintainableLayerState::None());
    // ReleaseHeldLayer reports true once; after it, neither it nor the key-up of the same scan
    // code finds a hold.
    EXPECT_FALSE(manager.ReleaseHeldLayer());
    EXPECT_FALSE(manager.OnLayerKeyUp(kGreekKey));
}

TEST_F(MaintainableLayerManagerTest, LockBelongsToOneRunOfOneApplication) {
    Tap();
    // 200 ms is within the 500 ms window, so the second tap locks.
    now += 200;
    Tap();
    EXPECT_EQ(State(), StateOf(u"dk_greek", MaintainableLayerMode::Locked));

    manager.SetForeground(kAppB, kStartB, false);
    EXPECT_EQ(manager.GetState(kAppB, kStartB), MaintainableLayerState::None());
    EXPECT_EQ(State(), MaintainableLayerState::None());  // not the identity in front

    manager.SetForeground(kAppA, kStartA, false);
    EXPECT_EQ(State(), StateOf(u"dk_greek", MaintainableLayerMode::Locked));

    // The process ended and its id came back for another run.
    manager.SetForeground(kAppA, kStartA + 1, false);
    EXPECT_EQ(manager.GetState(kAppA, kStartA + 1), MaintainableLayerState::None());
    // The predicate is false only for A's first run; after this sweep that run's lock is no longer
    // reported when it comes back to front.
    manager.RemoveLocksWhere(
        [](std::uint32_t pid, std::int64_t start) { return !(pid == kAppA && start == kStartA); });
    manager.SetForeground(kAppA, kStartA, false);
    EXPECT_EQ(State(), MaintainableLayerState::None());
}

TEST_F(MaintainableLayerManagerTest, TapOnTheLockedLayerUnlocksAndAnotherLayerReplacesIt) {
    Tap();
    Tap();
    Tap();
    // A third tap on the locked layer unlocks it instead of starting a new one-shot.
    EXPECT_EQ(State(), MaintainableLayerState::None());

    Tap();
    Tap();
    // 2000 ms is past the window, so the dk_cyrillic tap cannot pair with an earlier tap.
    now += 2000;
    Tap(u"dk_cyrillic", kCyrillicKey);
    // A one-shot of another layer takes precedence over the lock while it lasts.
    EXPECT_EQ(State(), StateOf(u"dk_cyrillic", MaintainableLayerMode::OneShot));
    Tap(u"dk_cyrillic", kCyrillicKey);
    // The second dk_cyrillic tap at the same instant locks dk_cyrillic, and the dk_greek lock is
    // no longer reported.
    EXPECT_EQ(State(), StateOf(u"dk_cyrillic", MaintainableLayerMode::Locked));
}

TEST_F(MaintainableLayerManagerTest, EscapeSwallowsBothHalvesOnlyWhenItUnlocks) {
    // With no lock, Escape is left alone in both directions.
    EXPECT_FALSE(manager.UnlockOnEscape(true));
    EXPECT_FALSE(manager.UnlockOnEscape(false));

    Tap();
    Tap();
    ASSERT_EQ(State().Mode, MaintainableLayerMode::Locked);
    // Unlocking swallows this Escape press and arms the swallow for its release.
    EXPECT_TRUE(manager.UnlockOnEscape(true));
    EXPECT_EQ(State(), MaintainableLayerState::None());
    EXPECT_TRUE(manager.UnlockOnEscape(false));
    EXPECT_FALSE(manager.UnlockOnEscape(false));  // that key-up was the only one
}

TEST_F(MaintainableLayerManagerTest, NoLayerInSecureInputOrWithoutAnApplication) {
    Tap();
    Tap();
    // Secure input hides the lock and refuses layer keys and Escape, without clearing the lock.
    manager.SetForeground(kAppA, kStartA, true);
    EXPECT_EQ(State(), MaintainableLayerState::None());
    EXPECT_FALSE(manager.OnLayerKeyDown(u"dk_greek", kGreekKey));
    EXPECT_FALSE(manager.UnlockOnEscape(true));
    manager.SetForeground(kAppA, kStartA, false);
    EXPECT_EQ(State().Mode, MaintainableLayerMode::Locked);  // the lock outlives the password

    // Pid 0 with start 0 is the case without an application: nothing is reported and layer keys
    // are refused.
    manager.SetForeground(0, 0, false);
    EXPECT_EQ(manager.GetState(0, 0), MaintainableLayerState::None());
    EXPECT_FALSE(manager.OnLayerKeyDown(u"dk_greek", kGreekKey));
}

TEST_F(MaintainableLayerManagerTest, SwitchingApplicationsDropsTheTransientState) {
    Tap();
    // The tap leaves a one-shot and a remembered tap, and this key-down a hold; the switch below
    // drops all three.
    ASSERT_TRUE(manager.OnLayerKeyDown(u"dk_greek", kGreekKey));
    manager.SetForeground(kAppB, kStartB, false);
    EXPECT_EQ(manager.TryGetHeldLayer(), std::nullopt);
    manager.SetForeground(kAppA, kStartA, false);
    EXPECT_EQ(State(), MaintainableLayerState::None());
    // The earlier tap is forgotten too: no lock from a tap before the switch.
    Tap();
    EXPECT_EQ(State().Mode, MaintainableLayerMode::OneShot);
}

TEST_F(MaintainableLayerManagerTest, ChangedIsRaisedOnlyWhenTheReportedStateChanges) {
    struct Step {
        const char* what;
        std::function<void()> action;
        int changes;
    };
    // The second key-down counts because it clears the visible one-shot; the same identity again
    // and ResetTransient with nothing pending count zero, while switching away hides the lock and
    // switching back shows it, one event each.
    const std::vector<Step> steps = {
        {"key-down of a tap", [&] { manager.OnLayerKeyDown(u"dk_greek", kGreekKey); }, 0},
        {"key-up: one-shot", [&] { manager.OnLayerKeyUp(kGreekKey); }, 1},
        {"second key-down clears the one-shot",
         [&] { manager.OnLayerKeyDown(u"dk_greek", kGreekKey); }, 1},
        {"second key-up: locked", [&] { manager.OnLayerKeyUp(kGreekKey); }, 1},
        {"same foreground again", [&] { manager.SetForeground(kAppA, kStartA, false); }, 0},
        {"another application", [&] { manager.SetForeground(kAppB, kStartB, false); }, 1},
        {"reset with nothing transient", [&] { manager.ResetTransient(); }, 0},
        {"back", [&] { manager.SetForeground(kAppA, kStartA, false); }, 1},
        {"Escape unlocks", [&] { manager.UnlockOnEscape(true); }, 1},
        {"Escape key-up", [&] { manager.UnlockOnEscape(false); }, 0},
    };
    for (const Step& step : steps) {
        // Reset per step, so the count is the number of Changed events that single action raised.
        changes = 0;
        step.action();
        EXPECT_EQ(changes, step.changes) << step.what;
    }
}

}  // namespace
}  // namespace varlune
