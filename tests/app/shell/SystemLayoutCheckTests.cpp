/*
 * Tests the Caps Lock layout check in three layers against fakes. HasSystemLayoutConflict is run
 * on a scripted layout probe, SystemLayoutConflictGuard is stepped through conflict and setting
 * changes on its own, and SystemLayoutCheck is wired to a fake probe, a fake window factory, the
 * process config and a fake host. The factory and the host push into the same Log, so one list
 * shows the order of timer, foreground, warning and quit calls across both. Take() empties that
 * log between phases, so each expectation covers only the calls since the last Take().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/SystemLayoutCheck.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/SettingsKeys.h"
#include "tests/app/shell/FakeKeyboardLayoutProbe.h"
#include "tests/app/shell/FakeTrayWindows.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using testing::FakeKeyboardLayoutProbe;
using Log = std::vector<std::string>;
using Answer = FakeKeyboardLayoutProbe::Answer;

// Arbitrary distinct handles: the probe is given a layout only for kSystem, and kOther stands for
// any layout that is not the system version.
constexpr KeyboardLayoutHandle kSystem = 1;
constexpr KeyboardLayoutHandle kOther = 2;

// Each case changes one key of the system version and checks where the check stops. The recorded
// calls show the keys are tried at scan 3, then 10, then 11, and the check stops at the first key
// that fails. For example, "two units" answers 2 at scan 10, so the check ends after 2 calls,
// while the untouched system version makes all 3 and is a conflict.
TEST(SystemLayoutConflictTest, AllThreeKeysMustTypeTheirCapitalWithCapsLock) {
    struct Case {
        const char* name;
        std::uint32_t scan;           // the key changed from the system version
        std::uint32_t vk;             // its new virtual key (0: unmapped)
        std::vector<Answer> answers;  // its new answers
        bool conflict;
        // The number of probe calls recorded by the fake during one check.
        std::size_t calls;
    };
    const Case cases[] = {
        {"system version", 0, 0, {}, true, 3},
        {"second key unmapped", 10, 0, {}, false, 1},
        {"first key lower case", 3, 0x32, {{1, u'\u00E9'}}, false, 1},
        {"last key digit", 11, 0x30, {{1, u'0'}}, false, 3},
        {"two units", 10, 0x39, {{2, u'\u00C7'}}, false, 2},
        {"nothing typed", 11, 0x30, {{0, u'\u00C0'}}, false, 3},
        // The dead key is cleared by a second call, then counts as no conflict.
        {"dead key", 3, 0x32, {{-1, u'\u00C9'}, {1, u'\u00C9'}}, false, 2},
    };
    for (const auto& c : cases) {
        FakeKeyboardLayoutProbe probe;
        auto layout = FakeKeyboardLayoutProbe::SystemVersion();
        // Scan 0 marks the case that leaves the system version untouched.
        if (c.scan != 0) {
            layout.keys[c.scan] = c.vk;
            // An unmapped key gets no answers: the check never queries it.
            if (c.vk != 0) {
                layout.answers[c.vk] = c.answers;
            }
        }
        probe.layouts[kSystem] = layout;
        EXPECT_EQ(HasSystemLayoutConflict(probe, kSystem), c.conflict) << c.name;
        EXPECT_EQ(probe.calls.size(), c.calls) << c.name;
        // Every query must hold only Caps Lock in its key state. The buffer size is checked only
        // when at least one query was made.
        EXPECT_TRUE(probe.capsOnlyEveryTime) << c.name;
        if (!probe.calls.empty()) {
            EXPECT_EQ(probe.bufferSize, 8u);
        }
    }
}

// A first answer of -1 (a dead key) makes the check repeat the very same key, vk 0x32 at scan 3,
// to clear it. The second answer '^' is not the expected capital, so there is no conflict and no
// later key is queried.
TEST(SystemLayoutConflictTest, TheDeadKeysSecondCallRepeatsTheSameKey) {
    FakeKeyboardLayoutProbe probe;
    auto layout = FakeKeyboardLayoutProbe::SystemVersion();
    layout.answers[0x32] = {{-1, u'^'}, {1, u'^'}};
    probe.layouts[kSystem] = layout;
    EXPECT_FALSE(HasSystemLayoutConflict(probe, kSystem));
    EXPECT_EQ(probe.calls,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x32, 3}, {0x32, 3}}));
}

// A warning shows only on a Recheck where the conflict is present, warning is on, and the previous
// state had no conflict. In step 2 the state goes false→true and shows; in step 3 it stays true
// and stays quiet. LastConflict follows every step even when warning is off, as the muted guard
// shows after AtStartup.
TEST(SystemLayoutConflictGuardTest, WarnsAtStartAndAgainOnlyAfterTheConflictCameBack) {
    struct Step {
        bool conflict;
        bool warn;
        bool shows;
    };
    const Step steps[] = {
        {false, true, false},                        // start on another layout
        {true, true, true},                          // switched to the system version
        {true, true, false},                         // another window with it
        {false, true, false},                        // away
        {true, true, true},                          // back
        {false, true, false}, {true, false, false},  // the user asked not to be warned
    };
    SystemLayoutConflictGuard guard;
    EXPECT_FALSE(guard.AtStartup(steps[0].conflict, steps[0].warn));
    for (std::size_t i = 1; i < std::size(steps); ++i) {
        EXPECT_EQ(guard.Recheck(steps[i].conflict, steps[i].warn), steps[i].shows) << i;
        EXPECT_EQ(guard.LastConflict(), steps[i].conflict);
    }
    SystemLayoutConflictGuard atStart;
    EXPECT_TRUE(atStart.AtStartup(true, true));
    EXPECT_FALSE(atStart.Recheck(true, true));
    SystemLayoutConflictGuard muted;
    EXPECT_FALSE(muted.AtStartup(true, false));
    EXPECT_TRUE(muted.LastConflict());
}

// Records each host call as a line in the shared log instead of acting on a window or timer.
class FakeLayoutCheckHost final : public ISystemLayoutCheckHost {
  public:
    explicit FakeLayoutCheckHost(Log& log) : log(log) {}
    void ArmTimer(std::uint32_t id, std::uint32_t ms) override {
        log.push_back("arm " + std::to_string(id) + " " + std::to_string(ms));
    }
    void KillTimer(std::uint32_t id) override { log.push_back("kill " + std::to_string(id)); }
    void BringTrayWindowToForeground() override { log.push_back("foreground"); }
    void QuitFromWarning() override { log.push_back("quit"); }
    void OnWarningKept() override { log.push_back("kept"); }
    Log& log;
};

class SystemLayoutCheckTest : public ::testing::Test {
  protected:
    // Every window is made to exist, and both the thread and foreground layouts are the system
    // version, so a plain CheckAtStartup finds a conflict. Members initialise in declaration
    // order: log comes before the factory and host that hold a reference to it, and check comes
    // last so that all of its collaborators exist.
    SystemLayoutCheckTest() {
        factory.LetAllExist();
        probe.layouts[kSystem] = FakeKeyboardLayoutProbe::SystemVersion();
        probe.threadLayout = kSystem;
        probe.foregroundLayout = kSystem;
    }
    ConfigManager& Config() { return *ProcessStore::Config(); }
    // Returns the calls gathered so far and leaves the log empty.
    Log Take() { return std::exchange(log, {}); }

    ::varlune::shell::testing::ProcessLogCapture capture;
    Log log;
    ::varlune::shell::testing::FakeTrayWindowFactory factory{log};
    FakeKeyboardLayoutProbe probe;
    FakeLayoutCheckHost host{log};
    SystemLayoutCheck check{probe, factory, Config(), host};
};

// A second request while a warning is open adds nothing to the log.
TEST_F(SystemLayoutCheckTest, ConflictAtStartShowsOneWarningUntilItIsAnswered) {
    check.CheckAtStartup();
    EXPECT_EQ(Take(), (Log{"foreground", "make warning", "warning.Show(atStartup)"}));
    EXPECT_TRUE(check.WarningOpen());
    check.ShowLayoutConflictWarning(false);
    EXPECT_EQ(Take(), Log{});
}

// Keeping with the box ticked disposes the warning and turns WarnSystemLayout off. After that,
// each recheck only kills timer 9020, even when the foreground returns to the system layout.
TEST_F(SystemLayoutCheckTest, KeepingWithTheBoxTickedStopsTheWarnings) {
    check.CheckAtStartup();
    Take();
    factory.warning->Keep(true);
    EXPECT_EQ(Take(), (Log{"warning.Dispose", "kept"}));
    EXPECT_FALSE(check.WarningOpen());
    EXPECT_FALSE(Config().Get(keys::WarnSystemLayout));

    probe.foregroundLayout = kOther;
    check.OnRecheckTimer();
    probe.foregroundLayout = kSystem;
    check.OnRecheckTimer();
    EXPECT_EQ(Take(), (Log{"kill 9020", "kill 9020"}));
}

// Keeping without the box leaves the setting on. Three rechecks each kill timer 9020 first: the
// same layout and another layout show nothing, and the return to the system layout makes a second
// warning.
TEST_F(SystemLayoutCheckTest, KeepingWithoutTheBoxWarnsAgainWhenTheConflictComesBack) {
    check.CheckAtStartup();
    factory.warning->Keep(false);
    EXPECT_TRUE(Config().Get(keys::WarnSystemLayout));
    Take();
    check.OnRecheckTimer();  // the same layout: no new warning
    probe.foregroundLayout = kOther;
    check.OnRecheckTimer();
    probe.foregroundLayout = kSystem;
    check.OnRecheckTimer();
    EXPECT_EQ(Take(), (Log{"kill 9020", "kill 9020", "kill 9020", "foreground", "make warning",
                           "warning.Show"}));
    EXPECT_EQ(factory.warningsMade, 2);
}

// Quitting reaches the host as "quit" with no dispose, yet the next show still disposes the old
// warning before making a new one. Dispose closes the current warning.
TEST_F(SystemLayoutCheckTest, QuittingHandsOverToTheTrayAndANewWarningReplacesTheOld) {
    check.CheckAtStartup();
    Take();
    factory.warning->Quit();
    EXPECT_EQ(Take(), Log{"quit"});
    EXPECT_FALSE(check.WarningOpen());
    check.ShowLayoutConflictWarning(false);
    EXPECT_EQ(Take(), (Log{"foreground", "warning.Dispose", "make warning", "warning.Show"}));
    check.Dispose();
    EXPECT_EQ(Take(), Log{"warning.Dispose"});
    EXPECT_FALSE(check.WarningOpen());
}

// Each case builds a fresh check over the shared probe, factory and config. The config value and
// the cleared factory list carry into the cases after it. The "warning turned off" case still
// records the conflict while showing nothing.
TEST_F(SystemLayoutCheckTest, NoConflictNoSettingOrNoWindowShowsNothing) {
    struct Case {
        const char* name;
        KeyboardLayoutHandle layout;
        bool warn;
        bool windowExists;
        bool lastConflict;
    };
    const Case cases[] = {
        {"other layout", kOther, true, true, false},
        {"warning turned off", kSystem, false, true, true},
        {"no warning window", kSystem, true, false, true},
    };
    for (const auto& c : cases) {
        probe.threadLayout = c.layout;
        Config().Set(keys::WarnSystemLayout, c.warn);
        if (!c.windowExists) {
            factory.existing.clear();
        }
        SystemLayoutCheck fresh(probe, factory, Config(), host);
        fresh.CheckAtStartup();
        EXPECT_EQ(Take(), Log{}) << c.name;
        EXPECT_FALSE(fresh.WarningOpen()) << c.name;
        EXPECT_EQ(fresh.LastConflict(), c.lastConflict) << c.name;
    }
}

// The recheck is armed on timer 9020 with a 100 ms delay, the same id the recheck handler kills.
TEST_F(SystemLayoutCheckTest, ALayoutChangeIsRecheckedAfterAShortDelay) {
    check.ScheduleLayoutRecheck();
    EXPECT_EQ(Take(), Log{"arm 9020 100"});
}

}  // namespace
}  // namespace varlune::shell
