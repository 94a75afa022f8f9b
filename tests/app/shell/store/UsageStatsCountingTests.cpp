/*
 * Tests for how UsageStats counts typed text. They cover the per-unit classification rules, the
 * per-kind counters, clock-minute and day counting, streaks rebuilt from stored statistics, the
 * suspend depth, the review signal at a total of 20, time since the last keystroke, and counters
 * held at their largest values. PutStats supplies stored JSON before MakeStats or Stats loads it.
 * At and platform.Advance move the fake clock. FileText reads what Flush wrote.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/app/shell/store/UsageStatsFixture.h"

namespace varlune::shell {
namespace {

using namespace std::chrono_literals;
using testing::UsageStatsTest;
using Kind = SpecialCharacterKind;

// Concatenates text the given number of times; zero or a negative count gives an empty string.
std::u16string Repeat(std::u16string_view text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Rules are tried in order, so the first group that matches a unit decides its kind. For example
// 0x00C6 is a capital, but it falls under French typography because that group is checked first.
// Kind is only compared for counted units, since uncounted ones report no meaningful kind.
TEST(UsageStatsRules, ClassifiesEachUnitInTheOrderOfTheRules) {
    struct Case {
        char16_t unit;
        bool counted;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {u'a', false, Kind::Symbol},
        {0x7F, false, Kind::Symbol},
        // French typography, Æ and æ included, before the capitals.
        {0x00A0, true, Kind::FrenchTypography},
        {0x00AB, true, Kind::FrenchTypography},
        {0x00C6, true, Kind::FrenchTypography},
        {0x0153, true, Kind::FrenchTypography},
        {0x2011, true, Kind::FrenchTypography},
        {0x2019, true, Kind::FrenchTypography},
        {0x202F, true, Kind::FrenchTypography},
        {0x203A, true, Kind::FrenchTypography},
        {0x00C0, true, Kind::AccentedCapital},
        {0x00C9, true, Kind::AccentedCapital},
        {0x00CB, true, Kind::AccentedCapital},
        {0x0178, true, Kind::AccentedCapital},
        // What an ordinary French keyboard types.
        {0x00E9, false, Kind::Symbol},
        {0x00FF, false, Kind::Symbol},
        {0x20AC, false, Kind::Symbol},
        {0x00B2, false, Kind::Symbol},
        {0x00B0, false, Kind::Symbol},
        {0x00A8, false, Kind::Symbol},
        // International punctuation, then any letter or non-spacing mark.
        {0x00A1, true, Kind::International},
        {0x00BF, true, Kind::International},
        {0x037E, true, Kind::International},
        {0x2018, true, Kind::International},
        {0x201A, true, Kind::International},
        {0x201F, true, Kind::International},
        {0x2E2E, true, Kind::International},
        {0x00C1, true, Kind::International},
        {0x00DF, true, Kind::International},
        {0x00AA, true, Kind::International},
        {0x03A9, true, Kind::International},
        {0x0301, true, Kind::International},
        // Everything else: a spacing mark, signs, controls, each half of a surrogate pair.
        {0x0903, true, Kind::Symbol},
        {0x00D7, true, Kind::Symbol},
        {0x00B7, true, Kind::Symbol},
        {0x2192, true, Kind::Symbol},
        {0x0080, true, Kind::Symbol},
        {0x2009, true, Kind::Symbol},
        {0xD83D, true, Kind::Symbol},
        {0xDE00, true, Kind::Symbol},
    };
    for (const auto& c : cases) {
        const auto found = UsageStats::ClassifyCharacter(c.unit);
        EXPECT_EQ(found.counted, c.counted) << std::hex << int(c.unit);
        if (c.counted) {
            EXPECT_EQ(found.kind, c.kind) << std::hex << int(c.unit);
        }
    }
    EXPECT_TRUE(UsageStats::IsAccentedCapital(0x00D4));
    // Accented capitals are a fixed set rather than every capital with an accent. 0x00C1 is not in
    // it, and the table above classifies it as International.
    EXPECT_FALSE(UsageStats::IsAccentedCapital(0x00C1));
}

TEST_F(UsageStatsTest, CountsTypedTextByKind) {
    struct Case {
        std::u16string text;
        std::int64_t accented, typography, international, symbols;
    };
    // Each UTF-16 unit is counted on its own. The emoji is a surrogate pair, so it adds two
    // symbols. In the Ç-a-coûte case, Ç is an accented capital, the no-break space is typography,
    // and û and € are not counted.
    const std::vector<Case> cases = {
        {u"\u00C9", 1, 0, 0, 0},
        {u"\u00E9", 0, 0, 0, 0},
        {u"plain ASCII text 123", 0, 0, 0, 0},
        {u"\u00AB\u00A0bonjour\u00A0\u00BB", 0, 4, 0, 0},
        {u"\u00C7a co\u00FBte 5\u00A0\u20AC", 1, 1, 0, 0},
        {u"e\u0301 \u00DF \u03A9", 0, 0, 3, 0},
        {u"\U0001F600", 0, 0, 0, 2},
        {u"x \u2192 y \u00D7 2", 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        // A fresh instance for each case keeps the counters from adding up across cases.
        auto stats = MakeStats();
        stats->RecordEmittedText(c.text);
        EXPECT_EQ(stats->AccentedUppercaseCount(), c.accented);
        EXPECT_EQ(stats->FrenchTypographyCount(), c.typography);
        EXPECT_EQ(stats->InternationalCount(), c.international);
        EXPECT_EQ(stats->SymbolsCount(), c.symbols);
        // LastSpecialCharDate is set only when at least one unit was counted, whatever its kind.
        const bool counted = c.accented + c.typography + c.international + c.symbols > 0;
        EXPECT_EQ(stats->LastSpecialCharDate().has_value(), counted);
        // Any text is a minute and a day of typing.
        EXPECT_EQ(stats->TotalActiveMinutes(), 1);
        EXPECT_EQ(stats->ActiveDaysCount(), 1);
    }
}

// Minutes are clock minutes containing typing, not elapsed time. 10:00:00 and 10:00:30 share one
// minute, 10:01:00 makes two and 10:11:00 makes three. Empty text adds no minute.
TEST_F(UsageStatsTest, MinutesCountClockMinutesWithTyping) {
    At(2025, 3, 7, 10, 0);
    Stats().RecordEmittedText(u"a");
    platform.Advance(30s);
    Stats().RecordEmittedText(u"b");
    EXPECT_EQ(Stats().TotalActiveMinutes(), 1);
    platform.Advance(30s);  // 10:01:00
    Stats().RecordEmittedText(u"c");
    platform.Advance(10min);
    Stats().RecordEmittedText(u"d");
    EXPECT_EQ(Stats().TotalActiveMinutes(), 3);
    EXPECT_EQ(Stats().ActiveDaysCount(), 1);
    EXPECT_EQ(Stats().FirstRemapDate(), Day(2025y / 3 / 7));
    Stats().RecordEmittedText(u"");
    EXPECT_EQ(Stats().TotalActiveMinutes(), 3);
}

// Streaks from the file's last day to the day of typing.
TEST_F(UsageStatsTest, StreakAcrossDays) {
    struct Case {
        Day today;
        const char* lastActive;  // null: absent
        int streak, best, days;
        int wantStreak, wantBest, wantDays;
        const char* wantLastActive;
    };
    // Traced rules: last active yesterday adds one to the streak, best and days (4→5, best 5, days
    // 11). A gap of two days restarts the streak at 1 but keeps best 6. The same day changes
    // nothing. An unreadable or absent date acts like no history for the streak but keeps the
    // stored best and days.
    const std::vector<Case> cases = {
        {2025y / 3 / 7, "2025-03-06", 4, 4, 10, 5, 5, 11, "2025-03-07"},
        {2025y / 3 / 7, "2025-03-05", 4, 6, 10, 1, 6, 11, "2025-03-07"},
        {2025y / 3 / 7, "2025-03-07", 4, 6, 10, 4, 6, 10, "2025-03-07"},
        // The clock was set back: today becomes the last day, nothing else moves.
        {2025y / 3 / 7, "2025-03-09", 4, 6, 10, 4, 6, 10, "2025-03-07"},
        {2025y / 3 / 7, nullptr, 0, 0, 0, 1, 1, 1, "2025-03-07"},
        {2025y / 3 / 7, "garbage", 3, 3, 3, 1, 3, 4, "2025-03-07"},
        {2025y / 1 / 1, "2024-12-31", 2, 2, 2, 3, 3, 3, "2025-01-01"},
        {2024y / 2 / 29, "2024-02-28", 1, 9, 2, 2, 9, 3, "2024-02-29"},
        {2024y / 3 / 1, "2024-02-29", 1, 1, 1, 2, 2, 2, "2024-03-01"},
    };
    for (const auto& c : cases) {
        std::string json = "{";
        if (c.lastActive != nullptr) {
            json += std::string("\"lastActiveDate\": \"") + c.lastActive + "\", ";
        }
        json += "\"currentStreak\": " + std::to_string(c.streak) +
                ", \"bestStreak\": " + std::to_string(c.best) +
                ", \"activeDaysCount\": " + std::to_string(c.days) + "}";
        PutStats(json);
        // The date alone sets the clock; year ends and leap days must still be read as
        // consecutive.
        At(int(c.today.year()), int(unsigned(c.today.month())), int(unsigned(c.today.day())));
        auto stats = MakeStats();
        stats->RecordEmittedText(u"x");
        const auto label = c.lastActive != nullptr ? c.lastActive : "absent";
        EXPECT_EQ(stats->CurrentStreak(), c.wantStreak) << label;
        EXPECT_EQ(stats->BestStreak(), c.wantBest) << label;
        EXPECT_EQ(stats->ActiveDaysCount(), c.wantDays) << label;
        // Flushing writes the statistics, so the file must show the updated lastActiveDate,
        // including the rewound one.
        stats->Flush();
        EXPECT_NE(FileText().find(std::string("\"lastActiveDate\": \"") + c.wantLastActive),
                  std::string::npos)
            << label;
    }
}

TEST_F(UsageStatsTest, StreakOverDayChangesInOneSession) {
    At(2025, 3, 7, 23, 59);
    Stats().RecordEmittedText(u"a");
    // Crossing midnight within one session makes a new day: days 2, streak 2, minutes 2.
    platform.Advance(1min);  // midnight
    Stats().RecordEmittedText(u"b");
    EXPECT_EQ(Stats().ActiveDaysCount(), 2);
    EXPECT_EQ(Stats().CurrentStreak(), 2);
    EXPECT_EQ(Stats().TotalActiveMinutes(), 2);
    // On 2025-03-10 the days 8 and 9 were skipped, so the streak reads 0 before any typing. Typing
    // then starts it again at 1, while the best stays 2 and the first day stays 2025-03-07.
    At(2025, 3, 10);  // two days without typing
    EXPECT_EQ(Stats().CurrentStreak(), 0);
    Stats().RecordEmittedText(u"c");
    EXPECT_EQ(Stats().CurrentStreak(), 1);
    EXPECT_EQ(Stats().BestStreak(), 2);
    EXPECT_EQ(Stats().ActiveDaysCount(), 3);
    EXPECT_EQ(Stats().LastActiveDate(), Day(2025y / 3 / 10));
    EXPECT_EQ(Stats().FirstRemapDate(), Day(2025y / 3 / 7));
}

TEST_F(UsageStatsTest, CurrentStreakReadsAsZeroOnceARunIsBroken) {
    struct Case {
        const char* lastActive;
        int want;
    };
    // The stored streak of 4 still reads back when the last day is today or yesterday. It reads 0
    // two days back or when the date is unreadable or absent.
    const std::vector<Case> cases = {
        {"2025-03-07", 4}, {"2025-03-06", 4},
        {"2025-03-05", 0}, {"2025-04-01", 4},  // a future day counts as today
        {"nonsense", 0},   {nullptr, 0},
    };
    for (const auto& c : cases) {
        PutStats(c.lastActive != nullptr ? std::string("{\"lastActiveDate\": \"") + c.lastActive +
                                               "\", \"currentStreak\": 4}"
                                         : std::string("{\"currentStreak\": 4}"));
        auto stats = MakeStats();
        EXPECT_EQ(stats->CurrentStreak(), c.want) << (c.lastActive ? c.lastActive : "absent");
    }
}

TEST_F(UsageStatsTest, SuspendedCountingChangesNothing) {
    // Suspending works as a depth: after two suspends and one resume, counting is still off.
    Stats().SuspendTextCounting();
    Stats().SuspendTextCounting();
    Stats().ResumeTextCounting();
    Stats().RecordEmittedText(u"\u00C9t\u00E9 \u00AB\u00A0ok\u00A0\u00BB");
    EXPECT_EQ(Stats().TotalActiveMinutes(), 0);
    EXPECT_EQ(Stats().ActiveDaysCount(), 0);
    EXPECT_EQ(Stats().TotalSpecialCharacters(), 0);
    EXPECT_EQ(Stats().FirstRemapDate(), std::nullopt);
    // With counting suspended, even the keystroke time is not updated and stays at the maximum,
    // the "never" value.
    EXPECT_EQ(Stats().GetMillisecondsSinceLastKeystroke(),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(Stats().HasUnsavedChanges());
    // Resuming more often than suspending does not leave the depth below zero.
    Stats().ResumeTextCounting();
    // Extra resumes stop at zero, so the later single suspend turns counting off again.
    Stats().ResumeTextCounting();
    Stats().RecordEmittedText(u"\u00C9");
    EXPECT_EQ(Stats().AccentedUppercaseCount(), 1);
    Stats().SuspendTextCounting();
    Stats().RecordEmittedText(u"\u00C9");
    EXPECT_EQ(Stats().AccentedUppercaseCount(), 1);
}

TEST_F(UsageStatsTest, ReviewSignalRisesOnceWhenTheTotalReachesTwenty) {
    Stats().RecordEmittedText(Repeat(u"\u00C9", 19));
    EXPECT_FALSE(Stats().ReviewSignal());
    // 19 capitals plus two typography units moves the total from 19 to 21. Passing 20 raises the
    // signal even though the total did not stop at exactly 20.
    Stats().RecordEmittedText(u"\u00AB\u00BB");
    EXPECT_TRUE(Stats().ReviewSignal());
    Stats().ClearReviewSignal();
    Stats().RecordEmittedText(u"\u00C9");
    // Once cleared, the signal stays down while the total grows from 21 to 22. Only
    // RaiseReviewSignal sets it again.
    EXPECT_FALSE(Stats().ReviewSignal());
    EXPECT_EQ(Stats().TotalSpecialCharacters(), 22);
    Stats().RaiseReviewSignal();
    EXPECT_TRUE(Stats().ReviewSignal());
}

TEST_F(UsageStatsTest, ReviewSignalIsNotRaisedByTypingAboveTheThreshold) {
    // Starting from a loaded total of 25, reaching 26 never crosses 20, so no signal is raised.
    PutStats("{\"symbolsCount\": 25}");
    Stats().RecordEmittedText(u"\u00C9");
    EXPECT_FALSE(Stats().ReviewSignal());
}

TEST_F(UsageStatsTest, TimeSinceTheLastKeystroke) {
    // Before any keystroke the reading is the largest uint64_t, meaning none has happened yet.
    EXPECT_EQ(Stats().GetMillisecondsSinceLastKeystroke(),
              std::numeric_limits<std::uint64_t>::max());
    Stats().RecordEmittedText(u"a");
    platform.Advance(1500ms);
    EXPECT_EQ(Stats().GetMillisecondsSinceLastKeystroke(), 1500u);
}

TEST_F(UsageStatsTest, FeatureUseAndCountsAtTheirLargest) {
    PutStats(
        "{\"searchOpenCount\": 9223372036854775807, \"activeDaysCount\": 2147483647,"
        " \"currentStreak\": 2147483647, \"lastActiveDate\": \"2025-03-06\"}");
    Stats().RecordSearchOpened();
    Stats().RecordVirtualKeyboardOpened();
    Stats().RecordVirtualKeyboardOpened();
    Stats().RecordChallengeCompleted();
    Stats().RecordEmittedText(u"x");
    // The increments stop at the limit instead of wrapping. Counters missing from the file start
    // at zero and count normally.
    EXPECT_EQ(Stats().SearchOpenCount(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Stats().VirtualKeyboardOpenCount(), 2);
    EXPECT_EQ(Stats().ChallengesCompletedCount(), 1);
    EXPECT_EQ(Stats().ActiveDaysCount(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Stats().CurrentStreak(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace varlune::shell
