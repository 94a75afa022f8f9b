/*
 * Drives HookSilenceWatchdog through scripted probes. Observe takes key activity, the last hook
 * event time and the probe start. It returns a Verdict whose first field says whether to
 * reinstall. A probe with activity but no hook event at or after its start adds one silent probe.
 * Reaching the threshold calls for a reinstall and resets the count to zero.
 */
#include "engine/windows/HookSilenceWatchdog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace varlune {
namespace {

using Verdict = HookSilenceWatchdog::Verdict;

TEST(HookSilenceWatchdogTest, CountsSilentProbesAndCallsForReinstalls) {
    struct Probe {
        bool activity;
        std::uint64_t lastHookEvent;
        std::uint64_t probeStart;
        Verdict expected;
        int silentAfter;
    };
    struct Case {
        const char* what;
        int threshold;
        std::vector<Probe> probes;
        int reinstalls;
    };
    // Case three: a hook event at 4'000 with the probe starting at 4'000 counts as heard, which
    // clears the silent count from 1 to 0.
    const std::vector<Case> cases = {
        {"two silent probes in a row reinstall and reset the count",
         2,
         {{true, 100, 2'000, {false, 1}, 1}, {true, 100, 4'000, {true, 1}, 0}},
         1},
        {"no key activity resets the count",
         2,
         {{true, 100, 2'000, {false, 1}, 1},
          {false, 100, 4'000, {}, 0},
          {true, 100, 6'000, {false, 1}, 1}},
         0},
        {"a hook event at the probe start counts as heard",
         2,
         {{true, 100, 2'000, {false, 1}, 1}, {true, 4'000, 4'000, {}, 0}},
         0},
        {"re-installs are numbered",
         1,
         {{true, 0, 2'000, {true, 1}, 0}, {true, 0, 4'000, {true, 2}, 0}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookSilenceWatchdog watchdog(c.threshold);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(watchdog.Observe(p.activity, p.lastHookEvent, p.probeStart), p.expected);
            EXPECT_EQ(watchdog.ConsecutiveSilentProbes(), p.silentAfter);
        }
        EXPECT_EQ(watchdog.Reinstalls(), c.reinstalls);
    }
}

// A threshold below one is rejected in the constructor with std::invalid_argument.
TEST(HookSilenceWatchdogTest, RefusesAThresholdBelowOne) {
    EXPECT_THROW(HookSilenceWatchdog(0), std::invalid_argument);
}

}  // namespace
}  // namespace varlune
