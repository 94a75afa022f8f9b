/*
 * Checks that UsageStats::RecordEmittedText allocates no heap memory once warmed up. After one
 * warm-up pass over mixed texts, 200 rounds each advance the fake clock 7 s, 1400 s in all, from
 * 10:00:00 to 10:23:20 on the same day. The allocation count taken around each call must stay at
 * zero. More than 20 active minutes proves the rounds really crossed minute boundaries while
 * measuring.
 */
#include <gtest/gtest.h>

#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/UsageStats.h"
#include "tests/app/shell/store/FakeStorePlatform.h"
#include "tests/support/AllocationCounter.h"

namespace varlune::shell {
namespace {

using namespace std::chrono_literals;

// Counting runs for every text the engine types: once loaded, it allocates nothing, even when
// the minute changes, until the day does.
TEST(UsageStatsCountingPath, NeedsNoAllocation) {
    testing::FakeStorePlatform platform;
    platform.SetLocalTime(LocalTime{2025, 3, 7, 10, 0, 0, 0});
    ErrorLog log(platform, u"C:\\Data");
    UsageStatsOptions options{u"C:\\Data"};
    options.policies = [] { return PolicySet{}; };
    options.channel = [] { return DistributionChannel::StorePackage; };
    UsageStats stats(platform, log, options);
    const std::u16string_view texts[] = {
        u"a", u"\u00C9", u"\u00AB\u00A0", u"\u00DF\u0301", u"\U0001F600", u"\u00E9t\u00E9"};
    // The first pass lets any one-time allocations, such as loading the day's state, happen before
    // measuring starts.
    for (const auto text : texts) {
        stats.RecordEmittedText(text);
    }
    std::size_t allocations = 0;
    for (int round = 0; round < 200; ++round) {
        platform.Advance(7s);
        for (const auto text : texts) {
            // The counter is read just around the single call, so allocations made by the loop or
            // the fake clock are not counted.
            const auto before = varlune::testing::AllocationCount();
            stats.RecordEmittedText(text);
            allocations += varlune::testing::AllocationCount() - before;
        }
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(stats.TotalActiveMinutes(), 20);
}

}  // namespace
}  // namespace varlune::shell
