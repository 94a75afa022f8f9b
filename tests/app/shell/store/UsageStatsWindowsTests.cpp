// The usage statistics over the real Win32 platform, on a real disk.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/FileQuarantine.h"
#include "app/shell/store/UsageStats.h"
#include "app/shell/store/WindowsStorePlatform.h"
#include "tests/app/shell/store/WindowsStoreTestSupport.h"

namespace varlune::shell {
namespace {

using namespace std::chrono_literals;
using testing::FileHandle;
using testing::PollUntil;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Each test gets a new temporary folder, the real Win32 platform and an error log in that folder.
// The log is declared after the platform because members initialize in declaration order and it is
// built from *platform.
class UsageStatsWindowsTest : public ::testing::Test {
  protected:
    std::u16string StatsPath() const { return folder.File(u"usage-stats.json"); }
    std::string StatsText() { return ReadBytes(StatsPath()).value_or("<none>"); }
    std::string LogText() {
        log->DrainLogQueue();
        return ReadBytes(folder.File(u"error.log")).value_or("");
    }
    std::unique_ptr<UsageStats> MakeStats() {
        UsageStatsOptions options{folder.Path()};
        options.policies = [] { return PolicySet{}; };
        // No policy and the Store package, so statistics are on.
        options.channel = [] { return DistributionChannel::StorePackage; };
        return std::make_unique<UsageStats>(*platform, *log, options);
    }

    TempFolder folder;
    std::unique_ptr<IStorePlatform> platform = CreateWindowsStorePlatform();
    std::unique_ptr<ErrorLog> log = std::make_unique<ErrorLog>(*platform, folder.Path());
};

TEST_F(UsageStatsWindowsTest, FileHeldOpenIsNeverWrittenOverAndMergedOnceFree) {
    const std::string original = "{\"symbolsCount\": 4, \"extra\": true}";
    WriteBytes(StatsPath(), original);
    auto stats = MakeStats();
    {
        // While this handle holds the file open, the store can neither read nor replace it.
        FileHandle holder(StatsPath(), 0);
        ASSERT_TRUE(holder.Valid());
        // É and → are both counted; the → later raises the stored symbolsCount from 4 to 5.
        stats->RecordEmittedText(u"\u00C9\u2192");
        stats->Flush();
        EXPECT_TRUE(stats->HasUnsavedChanges());
        // One retry with no delay still finds the file held, so the final save gives up.
        EXPECT_FALSE(stats->FlushFinal([](auto) {}, 1, 0ms));
        EXPECT_NE(ReadBytes(folder.File(u"error.log"))
                      .value_or("")
                      .find("UsageStatsFinalWriteLost: retries=1"),
                  std::string::npos);
    }
    EXPECT_EQ(StatsText(), original);
    EXPECT_NE(LogText().find("UsageStats.EnsureLoaded: IOException:"), std::string::npos);

    // The handle is closed, so this save reads the file, merges it and keeps the unknown "extra"
    // member.
    EXPECT_TRUE(stats->FlushFinal(nullptr, 3, 250ms));
    EXPECT_NE(StatsText().find("\"symbolsCount\": 5"), std::string::npos);
    EXPECT_NE(StatsText().find("\"accentedUppercaseCount\": 1"), std::string::npos);
    EXPECT_NE(StatsText().find("\"extra\": true"), std::string::npos);
    EXPECT_NE(LogText().find("UsageStatsReadRecovered: merged=1"), std::string::npos);
    // No temporary file of this process remains.
    EXPECT_FALSE(ReadBytes(FileQuarantine::TemporaryPath(StatsPath(), GetCurrentProcessId())));
}

TEST_F(UsageStatsWindowsTest, DamagedFileIsMovedAsideAndTheThreadPoolSaves) {
    // Truncated JSON, so the store moves it aside on first use.
    WriteBytes(StatsPath(), "{\"symbolsCount\": ");
    auto stats = MakeStats();
    stats->RecordSearchOpened();
    EXPECT_EQ(stats->SearchOpenCount(), 1);
    int quarantined = 0;
    // Exactly one moved-aside copy, byte-identical to the damaged text.
    for (const auto& name : platform->ListFileNames(folder.Path())) {
        if (name.starts_with(u"usage-stats.json.illisible-")) {
            ++quarantined;
            EXPECT_EQ(ReadBytes(folder.File(name)), "{\"symbolsCount\": ");
        }
    }
    EXPECT_EQ(quarantined, 1);
    stats->FlushInBackground();
    // The background save runs on the thread pool, so the test polls until it lands.
    EXPECT_TRUE(
        PollUntil([&] { return StatsText().find("\"searchOpenCount\": 1") != std::string::npos; }));
    EXPECT_TRUE(stats->FlushFinal(nullptr, 3, 250ms));
}

}  // namespace
}  // namespace varlune::shell
