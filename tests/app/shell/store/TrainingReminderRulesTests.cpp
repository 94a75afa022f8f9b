/*
 * Tests for TrainingReminderRules. ShouldRemind is a pure decision on a TrainingReminderSnapshot
 * and a local time, checked from a table of cases. Each case starts from a base snapshot,
 * Introduction or Regular, and applies one change. CountsAsSession is checked the same way.
 * RecordSession, RepairFutureDates, MarkReminderShown and TakeSnapshot are then run against a real
 * ConfigManager and the UsageStats from the UsageStatsTest fixture. Every date is relative to the
 * fixed day kToday.
 */
#include "app/shell/store/TrainingReminderRules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"
#include "tests/app/shell/store/UsageStatsFixture.h"

namespace varlune::shell {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Fixed "today" for every case, so DaysBefore(1) is always 2025-03-06.
constexpr Day kToday{2025y, March, 7d};

// Counting back through sys_days lets chrono carry across month and year boundaries.
Day DaysBefore(int days) {
    return Day(sys_days(kToday) - std::chrono::days(days));
}

// Builds a local time on kToday with a one-hour offset. The first two ShouldRemind cases place the
// reminder threshold at 17:00 local: 16:59 gives false and 17:00 gives true.
DateTimeOffset At(int hour, int minute) {
    DateTimeOffset now;
    now.local = local_days(kToday) + hours(hour) + minutes(minute);
    now.offset = 60min;
    return now;
}

// Training on, in the introduction, nothing today.
TrainingReminderSnapshot Introduction() {
    TrainingReminderSnapshot s;
    s.trainingEnabled = true;
    // An index of 2 is still inside the introduction. The last session was yesterday, so none has
    // happened today, and the cases show this base reminds from 17:00.
    s.sequenceIndex = 2;
    s.lessonsAllowed = true;
    s.lastSessionDate = DaysBefore(1);
    return s;
}

// Past the introduction, with none of the reasons for a reminder.
TrainingReminderSnapshot Regular() {
    TrainingReminderSnapshot s = Introduction();
    // Index 5 is past the introduction. Active today with a streak of 1 means no broken streak,
    // and a special character two days ago is one day short of the three-day reason. A session
    // yesterday rules out the "never trained" reason.
    s.sequenceIndex = 5;
    s.lastActiveDate = kToday;
    s.currentStreak = 1;
    s.lastSpecialCharDate = DaysBefore(2);
    return s;
}

TEST(TrainingReminderRulesTest, ShouldRemind) {
    struct Case {
        const char* name;
        std::function<TrainingReminderSnapshot()> base;
        std::function<void(TrainingReminderSnapshot&)> change;
        DateTimeOffset now;
        bool reminds;
    };
    // The no-op change, used when the base snapshot is tested as it stands.
    const auto same = [](auto&) {};
    const Case cases[] = {
        {"16:59", Introduction, same, At(16, 59), false},
        {"17:00, index 2, no session today", Introduction, same, At(17, 0), true},
        {"session away", Introduction, [](auto& s) { s.sessionAway = true; }, At(18, 0), false},
        {"lessons not allowed", Introduction, [](auto& s) { s.lessonsAllowed = false; }, At(18, 0),
         false},
        {"training off", Introduction, [](auto& s) { s.trainingEnabled = false; }, At(18, 0),
         false},
        {"ignored twice", Introduction, [](auto& s) { s.ignoredCount = 2; }, At(18, 0), true},
        {"ignored three times", Introduction, [](auto& s) { s.ignoredCount = 3; }, At(18, 0),
         false},
        {"review prompt today", Introduction, [](auto& s) { s.lastReviewPromptDate = kToday; },
         At(18, 0), false},
        {"review prompt yesterday", Introduction,
         [](auto& s) { s.lastReviewPromptDate = DaysBefore(1); }, At(18, 0), true},
        {"reminded today", Introduction, [](auto& s) { s.lastReminderDate = kToday; }, At(18, 0),
         false},
        {"session today", Introduction, [](auto& s) { s.lastSessionDate = kToday; }, At(18, 0),
         false},
        {"regular, no reason", Regular, same, At(18, 0), false},
        {"streak 2, active yesterday", Regular,
         [](auto& s) {
             // A streak of 2 last extended yesterday would break without typing today, so it
             // reminds. The same streak already extended today does not.
             s.currentStreak = 2;
             s.lastActiveDate = DaysBefore(1);
         },
         At(18, 0), true},
        {"streak 2, active today", Regular, [](auto& s) { s.currentStreak = 2; }, At(18, 0), false},
        {"no special character for 3 days", Regular,
         [](auto& s) { s.lastSpecialCharDate = DaysBefore(3); }, At(18, 0), true},
        {"never trained, 20 opens", Regular,
         [](auto& s) {
             // Clearing the session date makes the user "never trained". Search and keyboard opens
             // then remind at 20 but not at 19, and at 20 do not remind once a session exists.
             s.lastSessionDate.reset();
             s.searchAndKeyboardOpens = 20;
         },
         At(18, 0), true},
        {"never trained, 19 opens", Regular,
         [](auto& s) {
             s.lastSessionDate.reset();
             s.searchAndKeyboardOpens = 19;
         },
         At(18, 0), false},
        {"trained once, 20 opens", Regular, [](auto& s) { s.searchAndKeyboardOpens = 20; },
         At(18, 0), false},
    };
    // Each case gets a fresh copy of its base, so one change never leaks into another case.
    for (const Case& c : cases) {
        TrainingReminderSnapshot s = c.base();
        c.change(s);
        EXPECT_EQ(TrainingReminderRules::ShouldRemind(c.now, s), c.reminds) << c.name;
    }
}

// In the introduction a session counts only when the step equals the index, even if a session
// already happened today. At index 5 it counts once per day. The case (7, 9) shows a step past the
// index counting too.
TEST(TrainingReminderRulesTest, CountsAsSession) {
    struct Case {
        std::int32_t index;
        std::int32_t step;
        std::optional<Day> lastSession;
        bool counts;
    };
    const Case cases[] = {
        {3, 3, kToday, true},        {3, 4, std::nullopt, false}, {3, 5, std::nullopt, false},
        {5, 4, std::nullopt, false}, {5, 5, std::nullopt, true},  {5, 5, DaysBefore(1), true},
        {5, 5, kToday, false},       {7, 9, DaysBefore(1), true}, {0, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrainingReminderRules::CountsAsSession(c.index, c.lastSession, kToday, c.step),
                  c.counts)
            << c.index << " " << c.step << " " << c.lastSession.has_value();
    }
}

class TrainingReminderStoreTest : public testing::UsageStatsTest {
  protected:
    // The settings live in the fixture's platform and log under the same folder as the statistics.
    ConfigManager config{platform, log, ConfigOptions{testing::kStatsFolder}};
};

TEST_F(TrainingReminderStoreTest, RecordSessionAdvancesTheIntroductionThenOncePerDay) {
    config.Set(keys::TrainingSequenceIndex, 4);
    // Step 3 is behind index 4 and does not count. Step 4 does count: it moves the index to 5 and
    // stores today as the last session.
    EXPECT_FALSE(TrainingReminderRules::RecordSession(config, Stats(), kToday, 3));
    EXPECT_TRUE(TrainingReminderRules::RecordSession(config, Stats(), kToday, 4));
    EXPECT_EQ(config.Get(keys::TrainingSequenceIndex), 5);
    EXPECT_EQ(config.Get(keys::TrainingLastSessionDate), kToday);
    // Past the introduction the index stays; the same day does not count twice.
    EXPECT_FALSE(TrainingReminderRules::RecordSession(config, Stats(), kToday, 5));
    const Day tomorrow = Day(sys_days(kToday) + days(1));
    EXPECT_TRUE(TrainingReminderRules::RecordSession(config, Stats(), tomorrow, 5));
    EXPECT_EQ(config.Get(keys::TrainingSequenceIndex), 5);
    // Two calls returned true, and each counted session also recorded a completed challenge in the
    // statistics.
    EXPECT_EQ(Stats().ChallengesCompletedCount(), 2);
}

TEST_F(TrainingReminderStoreTest, FutureDatesComeBackToToday) {
    const Day future{2026y, January, 1d};
    config.Set(keys::TrainingLastReminderDate, future);
    config.Set(keys::TrainingLastSessionDate, DaysBefore(2));
    // A stored date after the given day is clamped to that day, while a past date is left alone.
    TrainingReminderRules::RepairFutureDates(config, kToday);
    EXPECT_EQ(config.Get(keys::TrainingLastReminderDate), kToday);
    EXPECT_EQ(config.Get(keys::TrainingLastSessionDate), DaysBefore(2));
    TrainingReminderRules::MarkReminderShown(config, DaysBefore(1));
    // MarkReminderShown stores the day as year-month-day text, so DaysBefore(1) reads back as
    // 2025-03-06.
    EXPECT_EQ(config.GetString(keys::TrainingLastReminderDate.name), u"2025-03-06");
}

TEST_F(TrainingReminderStoreTest, SnapshotReadsSettingsAndStatistics) {
    PutStats(R"({"lastActiveDate": "2025-03-06", "currentStreak": 4, "searchOpenCount": 12,)"
             R"( "virtualKeyboardOpenCount": 9, "lastSpecialCharDate": "2025-03-01"})");
    config.SetTrainingEnabled(true);
    config.Set(keys::TrainingIgnoredCount, 2);
    config.Set(keys::TrainingSequenceIndex, 5);
    config.RecordReviewPromptShown(DaysBefore(1));
    // Opens are summed from the statistics (12 searches + 9 keyboard opens = 21). The stored
    // lastActiveDate of 2025-03-06 equals DaysBefore(1). Passing true as the last argument gives
    // lessonsAllowed true.
    const TrainingReminderSnapshot s = TrainingReminderRules::TakeSnapshot(config, Stats(), true);
    EXPECT_TRUE(s.trainingEnabled);
    EXPECT_EQ(s.ignoredCount, 2);
    EXPECT_EQ(s.sequenceIndex, 5);
    EXPECT_EQ(s.lastActiveDate, DaysBefore(1));
    EXPECT_EQ(s.lastSpecialCharDate, (Day{2025y, March, 1d}));
    EXPECT_EQ(s.currentStreak, 4);
    EXPECT_EQ(s.searchAndKeyboardOpens, 21);
    EXPECT_EQ(s.lastReviewPromptDate, DaysBefore(1));
    EXPECT_TRUE(s.lessonsAllowed);
    EXPECT_FALSE(s.sessionAway);
}

}  // namespace
}  // namespace varlune::shell
