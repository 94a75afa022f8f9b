#pragma once
// A statistics store over the fake platform, its clock on a chosen day, with the policy and
// the distribution channel a test sets before the first use.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/UsageStats.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell::testing {

inline const std::u16string kStatsFolder = u"C:\\Data";
inline const std::u16string kStatsPath = kStatsFolder + u"\\usage-stats.json";

class UsageStatsTest : public ::testing::Test {
  protected:
    UsageStatsTest() { At(2025, 3, 7); }

    // A store of its own, for tables of cases.
    std::unique_ptr<UsageStats> MakeStats() {
        UsageStatsOptions options{kStatsFolder};
        options.policies = [this] {
            PolicySet set;
            set.UsageStats = policy;
            return set;
        };
        options.channel = [this] { return channel; };
        return std::make_unique<UsageStats>(platform, log, options);
    }
    // The test's store.
    UsageStats& Stats() {
        if (!stats_) {
            stats_ = MakeStats();
        }
        return *stats_;
    }
    void At(int year, int month, int day, int hour = 10, int minute = 0) {
        platform.SetLocalTime(LocalTime{year, month, day, hour, minute, 0, 0});
    }
    std::string LogText() {
        log.DrainLogQueue();
        return platform.FileText(kStatsFolder + u"\\error.log").value_or("");
    }
    bool LogHas(std::string_view text) { return LogText().find(text) != std::string::npos; }
    std::string FileText() { return platform.FileText(kStatsPath).value_or("<none>"); }
    void PutStats(std::string_view json) { platform.PutFile(kStatsPath, json); }

    FakeStorePlatform platform;
    ErrorLog log{platform, kStatsFolder};
    // The Store package without a policy: statistics are on.
    std::optional<bool> policy;
    DistributionChannel channel = DistributionChannel::StorePackage;

  private:
    std::unique_ptr<UsageStats> stats_;
};

}  // namespace varlune::shell::testing
