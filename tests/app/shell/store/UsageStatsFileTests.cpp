/*
 * Checks how UsageStats keeps its JSON file on the fake platform: the order and layout it writes,
 * how badly typed values and failed reads are classed, how a damaged file is moved aside and a
 * locked one merged once it reads, how MergeStats joins days and streaks, and how final, failed
 * and background saves behave. Most tests use the fixture's lazily built store, whose clock starts
 * at 2025-03-07 10:00, so first activity lands on that day. The MergeStats table calls the static
 * method on hand-built StatsFile values. Faults come from FailNext, Lock and the write hook, and
 * are seen in the file text and the error log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/store/StoreErrors.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/UsageStatsFixture.h"

namespace varlune::shell {
namespace {

using namespace std::chrono_literals;
using testing::FakeStorePlatform;
using testing::kStatsFolder;
using testing::kStatsPath;
using testing::UsageStatsTest;
using Op = FakeStorePlatform::Op;

// Temporary path a save writes first; the tests treat 4120 as the store's own process id, so saves
// write here and the load test keeps this file.
const std::u16string kTemp = kStatsPath + u".4120.tmp";
// Where a damaged file is moved; its suffix is the fixture's local time, 2025-03-07 10:00:00.
const std::u16string kQuarantined = kStatsPath + u".illisible-20250307-100000";

TEST_F(UsageStatsTest, WritesKnownMembersInOrderThenKeptOnes) {
    PutStats(
        "{\"extra\": 5, \"symbolsCount\": 3, \"lastSpecialCharDate\": \"2025-03-01\","
        " \"nested\": {\"a\": [1, \"\\u00e9\"]}, \"firstRemapDate\": \"2025-02-01\","
        " \"lastActiveDate\": \"2025-03-06\", \"activeDaysCount\": 7, \"currentStreak\": 2,"
        " \"bestStreak\": 3, \"totalActiveMinutes\": 99, \"ActiveDaysCount\": 1}");
    // Loading comes first, so the save keeps the file's values; opening search changes only
    // searchOpenCount and leaves the day fields as they were.
    Stats().RecordSearchOpened();
    Stats().Flush();
    EXPECT_EQ(FileText(),
              "{\r\n"
              "  \"firstRemapDate\": \"2025-02-01\",\r\n"
              "  \"lastActiveDate\": \"2025-03-06\",\r\n"
              "  \"activeDaysCount\": 7,\r\n"
              "  \"currentStreak\": 2,\r\n"
              "  \"bestStreak\": 3,\r\n"
              "  \"totalActiveMinutes\": 99,\r\n"
              "  \"accentedUppercaseCount\": 0,\r\n"
              "  \"frenchTypographyCount\": 0,\r\n"
              "  \"internationalCount\": 0,\r\n"
              "  \"symbolsCount\": 3,\r\n"
              "  \"searchOpenCount\": 1,\r\n"
              "  \"virtualKeyboardOpenCount\": 0,\r\n"
              "  \"challengesCompletedCount\": 0,\r\n"
              "  \"lastSpecialCharDate\": \"2025-03-01\",\r\n"
              "  \"extra\": 5,\r\n"
              "  \"nested\": {\r\n"
              "    \"a\": [\r\n"
              "      1,\r\n"
              "      \"\\u00E9\"\r\n"
              "    ]\r\n"
              "  },\r\n"
              "  \"ActiveDaysCount\": 1\r\n"
              "}");
    EXPECT_FALSE(platform.FileExists(kTemp));
}

// Each member here holds the wrong JSON kind or an out-of-range value, and each reads as its
// default. 2147483648 and 9223372036854775808 are one past the int32 and int64 maxima, and 2.0 and
// 1e3 are not integer literals. Text that isn't a date and negative integers are still kept as
// read.
TEST_F(UsageStatsTest, ValuesOfTheWrongKindReadAsDefaults) {
    PutStats(
        "{\"firstRemapDate\": 20250301, \"lastActiveDate\": \"not a date\","
        " \"activeDaysCount\": 2147483648, \"currentStreak\": -3, \"bestStreak\": 2.0,"
        " \"totalActiveMinutes\": 1e3, \"symbolsCount\": \"7\", \"internationalCount\": null,"
        " \"searchOpenCount\": 9223372036854775808, \"virtualKeyboardOpenCount\": -4,"
        " \"lastSpecialCharDate\": [\"2025-03-01\"]}");
    const auto read = Stats().ReadFile(kStatsPath);
    ASSERT_EQ(read.outcome, ReadOutcome::Read);
    StatsFile expected;
    expected.LastActiveDate = u"not a date";
    expected.CurrentStreak = -3;
    expected.VirtualKeyboardOpenCount = -4;
    EXPECT_EQ(*read.file, expected) << read.file->ToString();
    // Accessors parse the kept text, so a date that doesn't parse reads as none.
    EXPECT_EQ(Stats().LastActiveDate(), std::nullopt);
    EXPECT_EQ(Stats().FirstRemapDate(), std::nullopt);
}

TEST_F(UsageStatsTest, ReadOutcomes) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        std::function<void()> fault;
        ReadOutcome want;
    };
    // A byte order mark before the object is accepted. One IoError still ends in Read, so a failed
    // read is tried again, while four AccessDenied failures give Unreadable. A file that vanishes
    // mid-read is Absent. An array root, a trailing comma, a lone surrogate escape and empty
    // content are all Corrupt.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, {}, ReadOutcome::Absent},
        {"object", "\xEF\xBB\xBF{\"symbolsCount\": 1}", {}, ReadOutcome::Read},
        {"locked", "{}", [this] { platform.Lock(kStatsPath); }, ReadOutcome::Unreadable},
        {"access denied", "{}",
         [this] { platform.FailNext(Op::Read, 4, FileErrorKind::AccessDenied); },
         ReadOutcome::Unreadable},
        {"one failed read", "{}",
         [this] { platform.FailNext(Op::Read, 1, FileErrorKind::IoError); }, ReadOutcome::Read},
        {"vanished while read", "{}",
         [this] { platform.FailNext(Op::Read, 1, FileErrorKind::FileNotFound); },
         ReadOutcome::Absent},
        {"array root", "[1, 2]", {}, ReadOutcome::Corrupt},
        {"malformed", "{\"symbolsCount\": 1,}", {}, ReadOutcome::Corrupt},
        {"lone surrogate", "{\"extra\": \"\\ud800\"}", {}, ReadOutcome::Corrupt},
        {"empty", "", {}, ReadOutcome::Corrupt},
    };
    // Clear the previous case's lock and file; the "no file" case relies on this.
    for (const auto& c : cases) {
        platform.Unlock(kStatsPath);
        platform.RemoveFile(kStatsPath);
        if (c.content) {
            PutStats(*c.content);
        }
        if (c.fault) {
            c.fault();
        }
        const auto read = Stats().ReadFile(kStatsPath);
        EXPECT_EQ(read.outcome, c.want) << c.name;
        // Only Read carries a file and only Unreadable or Corrupt carries an error; Absent carries
        // neither.
        EXPECT_EQ(read.file.has_value(), c.want == ReadOutcome::Read) << c.name;
        const bool failed = c.want == ReadOutcome::Unreadable || c.want == ReadOutcome::Corrupt;
        EXPECT_EQ(read.error != nullptr, failed) << c.name;
    }
}

// The array root is Corrupt, so the first recording moves the file aside byte for byte, logs the
// reason under EnsureLoaded and counts from zero. The 40 symbols are not carried over, and É
// counts one accented capital.
TEST_F(UsageStatsTest, DamagedFileIsMovedAsideAndCountingStartsAfresh) {
    PutStats("[{\"symbolsCount\": 40}]");
    Stats().RecordEmittedText(u"\u00C9");
    EXPECT_EQ(Stats().SymbolsCount(), 0);
    EXPECT_EQ(Stats().AccentedUppercaseCount(), 1);
    EXPECT_EQ(platform.FileText(kQuarantined), "[{\"symbolsCount\": 40}]");
    EXPECT_TRUE(LogHas("UsageStats.EnsureLoaded"));
    EXPECT_TRUE(LogHas("Racine JSON inattendue (objet requis)."));
    // The damaged file has moved, so Flush writes a fresh file with this session's counts.
    Stats().Flush();
    EXPECT_NE(FileText().find("\"accentedUppercaseCount\": 1"), std::string::npos);
}

// A damaged file that cannot be moved aside is never written over; once it moves, the
// session's counts are saved.
TEST_F(UsageStatsTest, DamagedFileThatCannotMoveIsKeptUntilItDoes) {
    PutStats("{oops");
    // The first move fails, so loading logs under Quarantine and the damaged file stays in place
    // while « is still counted.
    platform.FailNext(Op::Move, 1, FileErrorKind::AccessDenied);
    Stats().RecordEmittedText(u"\u00AB");
    EXPECT_TRUE(LogHas("UsageStats.Quarantine"));
    // Flush tries the move again before writing; when it fails again the store logs under Reread,
    // leaves the bytes alone and keeps its changes unsaved.
    platform.FailNext(Op::Move, 1, FileErrorKind::SharingViolation);
    Stats().Flush();
    EXPECT_EQ(FileText(), "{oops");
    EXPECT_TRUE(Stats().HasUnsavedChanges());
    EXPECT_TRUE(LogHas("UsageStats.Reread"));
    // This time the move works, so the file goes aside and the session's counts are written.
    Stats().Flush();
    EXPECT_EQ(platform.FileText(kQuarantined), "{oops");
    EXPECT_NE(FileText().find("\"frenchTypographyCount\": 1"), std::string::npos);
    EXPECT_FALSE(Stats().HasUnsavedChanges());
}

// The file is locked at first use, so the session counts alone, with one active day for 03-07.
// Once the file opens, Flush rereads and merges it. Last active 03-06 joins 03-07, giving days
// 5+1=6 and streak 3+1=4, with best staying 4. Minutes, accented capitals and searches each add
// one, the later special-character date 03-07 replaces 03-02, and "extra" survives.
TEST_F(UsageStatsTest, LockedFileIsMergedOnceItReads) {
    PutStats(
        "{\"firstRemapDate\": \"2025-03-01\", \"lastActiveDate\": \"2025-03-06\","
        " \"activeDaysCount\": 5, \"currentStreak\": 3, \"bestStreak\": 4,"
        " \"totalActiveMinutes\": 100, \"accentedUppercaseCount\": 10, \"searchOpenCount\": 2,"
        " \"lastSpecialCharDate\": \"2025-03-02\", \"extra\": 5}");
    const std::string original = FileText();
    platform.Lock(kStatsPath);
    Stats().RecordEmittedText(u"\u00C9");
    Stats().RecordSearchOpened();
    EXPECT_TRUE(LogHas("UsageStats.EnsureLoaded"));
    EXPECT_EQ(Stats().ActiveDaysCount(), 1);
    Stats().Flush();
    Stats().FlushInBackground();
    platform.Unlock(kStatsPath);
    // Byte-identical text shows that neither the plain nor the background save wrote over the
    // locked file.
    EXPECT_EQ(FileText(), original);
    EXPECT_TRUE(Stats().HasUnsavedChanges());

    Stats().Flush();
    // The file now opens, so this Flush reads it, merges and logs the recovery.
    EXPECT_TRUE(LogHas("UsageStatsReadRecovered: merged=1"));
    EXPECT_EQ(FileText(),
              "{\r\n"
              "  \"firstRemapDate\": \"2025-03-01\",\r\n"
              "  \"lastActiveDate\": \"2025-03-07\",\r\n"
              "  \"activeDaysCount\": 6,\r\n"
              "  \"currentStreak\": 4,\r\n"
              "  \"bestStreak\": 4,\r\n"
              "  \"totalActiveMinutes\": 101,\r\n"
              "  \"accentedUppercaseCount\": 11,\r\n"
              "  \"frenchTypographyCount\": 0,\r\n"
              "  \"internationalCount\": 0,\r\n"
              "  \"symbolsCount\": 0,\r\n"
              "  \"searchOpenCount\": 3,\r\n"
              "  \"virtualKeyboardOpenCount\": 0,\r\n"
              "  \"challengesCompletedCount\": 0,\r\n"
              "  \"lastSpecialCharDate\": \"2025-03-07\",\r\n"
              "  \"extra\": 5\r\n"
              "}");
    EXPECT_FALSE(Stats().HasUnsavedChanges());
}

// While the file is locked, the session is active on 03-07 and 03-08, and the file already has
// 03-07. The shared day counts once, giving 5 + 2 - 1 = 6 days, and the streak runs 3 + 1 = 4.
TEST_F(UsageStatsTest, ADayInBothTheFileAndTheSessionCountsOnce) {
    PutStats(
        "{\"firstRemapDate\": \"2025-03-01\", \"lastActiveDate\": \"2025-03-07\","
        " \"activeDaysCount\": 5, \"currentStreak\": 3, \"bestStreak\": 3}");
    platform.Lock(kStatsPath);
    Stats().RecordEmittedText(u"a");
    platform.Advance(24h);
    Stats().RecordEmittedText(u"b");
    platform.Unlock(kStatsPath);
    // Reread merges the readable file without saving, hence the unsaved changes.
    Stats().Reread();
    EXPECT_EQ(Stats().ActiveDaysCount(), 6);
    EXPECT_EQ(Stats().CurrentStreak(), 4);
    EXPECT_EQ(Stats().BestStreak(), 4);
    EXPECT_EQ(Stats().LastActiveDate(), Day(2025y / 3 / 8));
    EXPECT_TRUE(Stats().HasUnsavedChanges());
}

// A session starting the day after the file's last day extends the streak (3+1). A shared day
// counts once in days and streak (5+2-1, 3+2-1). After a gap, or when the session's own streak no
// longer reaches its first day, the session's streak of 1 stands. Best is the larger of the two,
// and a side with no days leaves the other as it is.
TEST(UsageStatsMerge, DaysAndStreaks) {
    struct Side {
        const char16_t* first;
        const char16_t* last;
        int days, streak, best;
    };
    struct Case {
        const char* name;
        Side file, session;
        int days, streak, best;
        const char16_t* last;
    };
    const std::vector<Case> cases = {
        {"joined",
         {u"2025-03-01", u"2025-03-06", 5, 3, 4},
         {u"2025-03-07", u"2025-03-07", 1, 1, 1},
         6,
         4,
         4,
         u"2025-03-07"},
        {"same day",
         {u"2025-03-01", u"2025-03-07", 5, 3, 4},
         {u"2025-03-07", u"2025-03-08", 2, 2, 2},
         6,
         4,
         4,
         u"2025-03-08"},
        {"gap",
         {u"2025-03-01", u"2025-03-01", 5, 3, 4},
         {u"2025-03-07", u"2025-03-07", 1, 1, 1},
         6,
         1,
         4,
         u"2025-03-07"},
        {"broken session",
         {u"2025-03-01", u"2025-03-06", 5, 3, 4},
         {u"2025-03-07", u"2025-03-10", 2, 1, 1},
         7,
         1,
         4,
         u"2025-03-10"},
        {"session without days",
         {u"2025-03-01", u"2025-03-06", 5, 3, 4},
         {nullptr, nullptr, 0, 0, 0},
         5,
         3,
         4,
         u"2025-03-06"},
        {"empty file",
         {nullptr, nullptr, 0, 0, 0},
         {u"2025-03-07", u"2025-03-09", 3, 3, 3},
         3,
         3,
         3,
         u"2025-03-09"},
    };
    const auto make = [](const Side& side) {
        StatsFile f;
        if (side.first != nullptr) {
            f.FirstRemapDate = side.first;
        }
        if (side.last != nullptr) {
            f.LastActiveDate = side.last;
        }
        f.ActiveDaysCount = side.days;
        f.CurrentStreak = side.streak;
        f.BestStreak = side.best;
        return f;
    };
    for (const auto& c : cases) {
        auto file = make(c.file);
        file.SymbolsCount = 7;
        file.LastSpecialCharDate = u"2025-03-05";
        file.UnknownFields.push_back(json::Member{"extra", json::Value::Number(std::int64_t{5})});
        auto session = make(c.session);
        // 7 + 9223372036854775800 is exactly the int64 maximum, so the summed counter fits.
        session.SymbolsCount = 9223372036854775800;
        session.LastSpecialCharDate = u"2025-03-04";
        const auto merged = UsageStats::MergeStats(file, session);
        EXPECT_EQ(merged.ActiveDaysCount, c.days) << c.name;
        EXPECT_EQ(merged.CurrentStreak, c.streak) << c.name;
        EXPECT_EQ(merged.BestStreak, c.best) << c.name;
        EXPECT_EQ(merged.LastActiveDate, std::u16string(c.last)) << c.name;
        EXPECT_EQ(merged.FirstRemapDate,
                  c.file.first ? file.FirstRemapDate : session.FirstRemapDate)
            << c.name;
        EXPECT_EQ(merged.LastSpecialCharDate, file.LastSpecialCharDate) << c.name;
        EXPECT_EQ(merged.SymbolsCount, std::numeric_limits<std::int64_t>::max()) << c.name;
        EXPECT_EQ(merged.UnknownFields, file.UnknownFields) << c.name;
    }
}

// The counts of a session whose file never became readable are reported lost, not saved.
TEST_F(UsageStatsTest, FinalSaveReportsCountsItCouldNotWriteOverAnUnreadFile) {
    PutStats("{\"symbolsCount\": 3}");
    platform.Lock(kStatsPath);
    Stats().RecordEmittedText(u"\u00C9");
    std::vector<std::chrono::milliseconds> sleeps;
    // The callback records instead of sleeping: three retries, each after one 250 ms delay, then
    // false.
    EXPECT_FALSE(Stats().FlushFinal([&](auto d) { sleeps.push_back(d); }, 3, 250ms));
    EXPECT_EQ(sleeps, (std::vector<std::chrono::milliseconds>{250ms, 250ms, 250ms}));
    // On disk at once, without waiting for the log's writer.
    const auto written = platform.FileText(kStatsFolder + u"\\error.log").value_or("");
    EXPECT_NE(written.find("UsageStatsFinalWriteLost: retries=3"), std::string::npos);
    platform.Unlock(kStatsPath);
    EXPECT_EQ(FileText(), "{\"symbolsCount\": 3}");
}

// The file opens during the second sleep, so the next try reads it, merges its 3 symbols with the
// session's accented capital and writes, with no third sleep.
TEST_F(UsageStatsTest, FinalSaveMergesAFileThatReadsDuringARetry) {
    PutStats("{\"symbolsCount\": 3}");
    platform.Lock(kStatsPath);
    Stats().RecordEmittedText(u"\u00C9");
    int slept = 0;
    EXPECT_TRUE(Stats().FlushFinal(
        [&](auto) {
            if (++slept == 2) {
                platform.Unlock(kStatsPath);
            }
        },
        3, 250ms));
    EXPECT_EQ(slept, 2);
    EXPECT_NE(FileText().find("\"symbolsCount\": 3"), std::string::npos);
    EXPECT_NE(FileText().find("\"accentedUppercaseCount\": 1"), std::string::npos);
    EXPECT_FALSE(LogHas("UsageStatsFinalWriteLost"));
}

TEST_F(UsageStatsTest, FailedSaveStaysUnsavedForTheNextOne) {
    Stats().RecordEmittedText(u"\u00C9");
    // With no file yet, the save's final move fails; neither the stats file nor the temporary one
    // is left, and the changes stay unsaved.
    platform.FailNext(Op::Move, 1, FileErrorKind::AccessDenied);
    Stats().Flush();
    EXPECT_FALSE(platform.FileExists(kStatsPath));
    EXPECT_FALSE(platform.FileExists(kTemp));
    EXPECT_TRUE(LogHas("UsageStats.Save"));
    EXPECT_TRUE(Stats().HasUnsavedChanges());
    platform.FailNext(Op::Write, 2, FileErrorKind::IoError);
    EXPECT_TRUE(Stats().FlushFinal([](auto) {}, 3, 250ms));
    EXPECT_NE(FileText().find("\"accentedUppercaseCount\": 1"), std::string::npos);
    Stats().RecordEmittedText(u"\u00C9");
    // The file now exists, so a save replaces it. Four failures cover the first try and all three
    // retries, so the final save gives up and the file keeps the count of 1.
    platform.FailNext(Op::Replace, 4, FileErrorKind::IoError);
    EXPECT_FALSE(Stats().FlushFinal([](auto) {}, 3, 250ms));
    EXPECT_TRUE(LogHas("UsageStatsFinalWriteLost: retries=3"));
    EXPECT_NE(FileText().find("\"accentedUppercaseCount\": 1"), std::string::npos);
}

// Load removes a temporary file only when its process is gone: 999 has no process, 77 is running,
// and 4120 is the store's own.
TEST_F(UsageStatsTest, LoadRemovesTemporaryFilesOfEndedProcesses) {
    PutStats("{}");
    platform.PutFile(kStatsPath + u".999.tmp", "left");
    platform.PutFile(kStatsPath + u".4120.tmp", "mine");
    platform.SetProcess(77, ProcessState::Running, u"Varlune");
    platform.PutFile(kStatsPath + u".77.tmp", "running");
    Stats().EnsureLoaded();
    EXPECT_FALSE(platform.FileExists(kStatsPath + u".999.tmp"));
    EXPECT_TRUE(platform.FileExists(kStatsPath + u".4120.tmp"));
    EXPECT_TRUE(platform.FileExists(kStatsPath + u".77.tmp"));
}

// Statistics are on when the policy is true, off when it is false, and with no policy only for the
// Store package. When on, 5 stored days plus today after the gap give 6 and the file is rewritten.
// When off, the session counts alone (1 day), and FlushFinal returns true without touching the
// file.
TEST_F(UsageStatsTest, FileIsKeptOnlyWhileStatisticsAreEnabled) {
    using Channel = DistributionChannel;
    struct Case {
        std::optional<bool> policy;
        Channel channel;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {std::nullopt, Channel::StorePackage, true}, {std::nullopt, Channel::OtherPackage, false},
        {std::nullopt, Channel::NotPackaged, false}, {false, Channel::StorePackage, false},
        {false, Channel::NotPackaged, false},        {true, Channel::StorePackage, true},
        {true, Channel::OtherPackage, true},         {true, Channel::NotPackaged, true},
    };
    const std::string original = "{\"activeDaysCount\": 5, \"lastActiveDate\": \"2025-03-01\"}";
    for (const auto& c : cases) {
        PutStats(original);
        policy = c.policy;
        channel = c.channel;
        auto stats = MakeStats();
        EXPECT_EQ(stats->IsEnabled(), c.enabled);
        stats->RecordEmittedText(u"\u00C9");
        EXPECT_EQ(stats->ActiveDaysCount(), c.enabled ? 6 : 1);
        EXPECT_TRUE(stats->FlushFinal([](auto) {}, 3, 250ms));
        const bool rewritten = FileText() != original;
        EXPECT_EQ(rewritten, c.enabled);
        stats->Reread();
        EXPECT_EQ(stats->AccentedUppercaseCount(), 1);
    }
    // Disabled, no file is ever created.
    platform.RemoveFile(kStatsPath);
    policy = false;
    auto stats = MakeStats();
    stats->RecordEmittedText(u"\u00C9");
    stats->Flush();
    EXPECT_FALSE(platform.FileExists(kStatsPath));
}

// Requests made while a save runs cause one more save, not one per request.
TEST_F(UsageStatsTest, BackgroundRequestsWhileASaveRunsCauseOneMoreSave) {
    platform.SetWorkMode(FakeStorePlatform::WorkMode::Deferred);
    Stats().RecordEmittedText(u"\u00C9");
    bool first = true;
    platform.SetWriteHook([&](const std::u16string& path) {
        if (path == kTemp && first) {
            first = false;
            Stats().RecordSearchOpened();
            Stats().FlushInBackground();
            Stats().FlushInBackground();
            Stats().FlushInBackground();
        }
    });
    Stats().FlushInBackground();
    EXPECT_EQ(platform.WriteCount(), 0);
    platform.RunPendingWork();
    // Two writes: the first save plus a single follow-up for the three requests made during it,
    // which carries the search recorded in the hook.
    EXPECT_EQ(platform.WriteCount(), 2);
    EXPECT_NE(FileText().find("\"searchOpenCount\": 1"), std::string::npos);
    platform.RunPendingWork();
    EXPECT_EQ(platform.WriteCount(), 2);
    // The worker has ended: the next request queues a new one.
    Stats().RecordSearchOpened();
    Stats().FlushInBackground();
    platform.RunPendingWork();
    EXPECT_EQ(platform.WriteCount(), 3);
}

TEST_F(UsageStatsTest, BackgroundSavesOnWorkerThreads) {
    // Real worker threads race recordings against saves; FlushFinal writes whatever is still
    // unsaved, and joining first shows all 50 recordings landed.
    platform.SetWorkMode(FakeStorePlatform::WorkMode::Thread);
    for (int i = 0; i < 50; ++i) {
        Stats().RecordEmittedText(u"\u00C9");
        Stats().FlushInBackground();
    }
    EXPECT_TRUE(Stats().FlushFinal([](auto) {}, 3, 250ms));
    platform.JoinWorkThreads();
    EXPECT_NE(FileText().find("\"accentedUppercaseCount\": 50"), std::string::npos);
}

}  // namespace
}  // namespace varlune::shell
