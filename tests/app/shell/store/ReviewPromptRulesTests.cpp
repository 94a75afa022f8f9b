/*
 * Tests ReviewPromptRules, which decides from a ReviewPromptSnapshot whether to show the first or
 * second review prompt for a given trigger. ReadyForFirst and ReadyForSecond build snapshots that
 * pass every check, and each case changes one field to find a boundary. ShouldPrompt also reports
 * through its out parameter which prompt number it judged. The smaller helpers are tested at their
 * edges: lesson quiet time, the quiet-typing timer, version readiness and recent errors.
 * ReadPromptState is checked against a real ConfigManager over a fake platform.
 */
#include "app/shell/store/ReviewPromptRules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/SettingsKeys.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr Day kToday{2025y, June, 20d};
// Sentinels from the snapshot type: one marks that no lessons window was ever closed, the other
// that nothing has been typed.
constexpr std::int64_t kNever = ReviewPromptSnapshot::kNoLessonsClosed;
constexpr std::uint64_t kNothingTyped = ReviewPromptSnapshot::kNothingTyped;

// Going through sys_days makes the subtraction count whole calendar days across month ends.
Day DaysBefore(int days) {
    return Day(sys_days(kToday) - std::chrono::days(days));
}

// A user ready for the first prompt after quiet typing: used for 20 special characters and
// 10 minutes, no lessons, no error, this version first ran yesterday.
ReviewPromptSnapshot ReadyForFirst() {
    ReviewPromptSnapshot s;
    s.externalLinksAllowed = true;
    s.notificationsOn = true;
    s.totalSpecialCharacters = 20;
    s.totalActiveMinutes = 10;
    s.activeDays = 2;
    // 15'000 ms since the last keystroke is the same quiet gap the QuietTypingDue cases treat as
    // due.
    s.msSinceKeystroke = 15'000;
    s.upgradedWithUsage = true;
    s.versionFirstRunDate = DaysBefore(1);
    s.today = kToday;
    // nowUtc is 18 hours into kToday, and the error cases measure back from this instant.
    s.nowUtc = sys_days(kToday) + 18h;
    // A first remap date is required; the "no first remap date" case shows its absence blocks the
    // first prompt.
    s.firstRemapDate = DaysBefore(3);
    s.lastActiveDate = kToday;
    return s;
}

// A user with one prompt shown eight days ago, active for 10 days, last today.
ReviewPromptSnapshot ReadyForSecond() {
    ReviewPromptSnapshot s = ReadyForFirst();
    s.prompt.count = 1;
    s.prompt.lastShown = DaysBefore(8);
    s.activeDays = 10;
    return s;
}

TEST(ReviewPromptRulesTest, FirstPromptAtItsBoundaries) {
    struct Case {
        const char* name;
        ReviewTrigger trigger;
        std::function<void(ReviewPromptSnapshot&)> change;
        bool prompts;
    };
    const auto quiet = ReviewTrigger::QuietTyping;
    const auto startup = ReviewTrigger::StartupOrOnboarding;
    // The first prompt needs at least 20 special characters and 10 active minutes, links and
    // notifications on, no earlier click and a first remap date. It also needs no training
    // reminder on today's date and no error in the last 48 hours, and it never comes at start-up.
    const Case cases[] = {
        {"ready", quiet, [](auto&) {}, true},
        {"never at start-up", startup, [](auto&) {}, false},
        {"19 special characters", quiet, [](auto& s) { s.totalSpecialCharacters = 19; }, false},
        {"9 active minutes", quiet, [](auto& s) { s.totalActiveMinutes = 9; }, false},
        {"links not allowed", quiet, [](auto& s) { s.externalLinksAllowed = false; }, false},
        {"notifications off", quiet, [](auto& s) { s.notificationsOn = false; }, false},
        {"clicked once", quiet, [](auto& s) { s.prompt.clicked = true; }, false},
        {"no first remap date", quiet, [](auto& s) { s.firstRemapDate.reset(); }, false},
        {"reminder shown today", quiet, [](auto& s) { s.lastTrainingReminderText = u"2025-06-20"; },
         false},
        {"reminder shown yesterday", quiet,
         [](auto& s) { s.lastTrainingReminderText = u"2025-06-19"; }, true},
        {"upgraded user on the version's first day", quiet,
         [](auto& s) { s.versionFirstRunDate = kToday; }, false},
        {"upgraded user, first run unknown", quiet, [](auto& s) { s.versionFirstRunDate.reset(); },
         false},
        {"new user on the version's first day", quiet,
         [](auto& s) {
             // Without upgradedWithUsage, running the version for the first time today does not
             // hold the prompt back.
             s.upgradedWithUsage = false;
             s.versionFirstRunDate = kToday;
         },
         true},
        {"error 47 hours ago", quiet,
         [](auto& s) {
             s.errorLogged = true;
             // 47 hours is inside the 48-hour error window, so the prompt is blocked; at exactly
             // 48 hours it no longer is.
             s.lastErrorUtc = s.nowUtc - 47h;
         },
         false},
        {"error 48 hours ago", quiet,
         [](auto& s) {
             s.errorLogged = true;
             s.lastErrorUtc = s.nowUtc - 48h;
         },
         true},
        {"lessons window open", quiet, [](auto& s) { s.lessonsWindowOpen = true; }, false},
        {"lessons closed 9 minutes ago", quiet,
         [](auto& s) {
             // Lessons closed under 10 minutes ago block the prompt. At 11 minutes the user must
             // also have typed since closing, so a keystroke older than the close still blocks.
             s.msSinceLessonsClosed = 9 * 60'000;
             s.msSinceKeystroke = 15'000;
         },
         false},
        {"lessons closed 11 minutes ago, nothing typed since", quiet,
         [](auto& s) {
             s.msSinceLessonsClosed = 11 * 60'000;
             s.msSinceKeystroke = 12 * 60'000;
         },
         false},
        {"lessons closed 11 minutes ago, typed since", quiet,
         [](auto& s) {
             s.msSinceLessonsClosed = 11 * 60'000;
             s.msSinceKeystroke = 15'000;
         },
         true},
    };
    for (const Case& c : cases) {
        ReviewPromptSnapshot s = ReadyForFirst();
        c.change(s);
        int number = 0;
        EXPECT_EQ(ReviewPromptRules::ShouldPrompt(c.trigger, s, number), c.prompts) << c.name;
        // The number is 1 whatever the answer: it follows prompt.count plus one, not the outcome.
        EXPECT_EQ(number, 1) << c.name;
    }
}

TEST(ReviewPromptRulesTest, SecondPromptAtItsBoundaries) {
    struct Case {
        const char* name;
        std::function<void(ReviewPromptSnapshot&)> change;
        bool prompts;
    };
    // The second prompt needs 10 active days, at least 7 days since the last prompt, activity
    // within the last 3 days and no click. A missing last-prompt date does not block it, but a
    // missing last active date does.
    const Case cases[] = {
        {"ready", [](auto&) {}, true},
        {"9 active days", [](auto& s) { s.activeDays = 9; }, false},
        {"last prompt 6 days ago", [](auto& s) { s.prompt.lastShown = DaysBefore(6); }, false},
        {"last prompt 7 days ago, active 3 days ago",
         [](auto& s) {
             s.prompt.lastShown = DaysBefore(7);
             s.lastActiveDate = DaysBefore(3);
         },
         true},
        {"active 4 days ago", [](auto& s) { s.lastActiveDate = DaysBefore(4); }, false},
        {"no last active date", [](auto& s) { s.lastActiveDate.reset(); }, false},
        {"no last prompt date", [](auto& s) { s.prompt.lastShown.reset(); }, true},
        // The first prompt's conditions no longer apply.
        {"few minutes and characters",
         [](auto& s) {
             // The minute and character thresholds of the first prompt are not checked for the
             // second.
             s.totalActiveMinutes = 0;
             s.totalSpecialCharacters = 0;
         },
         true},
        {"error 47 hours ago",
         [](auto& s) {
             s.errorLogged = true;
             // The 48-hour error window still applies to the second prompt.
             s.lastErrorUtc = s.nowUtc - 47h;
         },
         false},
        {"clicked", [](auto& s) { s.prompt.clicked = true; }, false},
    };
    for (const Case& c : cases) {
        ReviewPromptSnapshot s = ReadyForSecond();
        c.change(s);
        int number = 0;
        EXPECT_EQ(ReviewPromptRules::ShouldPrompt(ReviewTrigger::QuietTyping, s, number), c.prompts)
            << c.name;
        EXPECT_EQ(number, 2) << c.name;
    }
    // The second one may come at start-up.
    int number = 0;
    // Unlike the first prompt, the second may be shown on the StartupOrOnboarding trigger.
    EXPECT_TRUE(ReviewPromptRules::ShouldPrompt(ReviewTrigger::StartupOrOnboarding,
                                                ReadyForSecond(), number));
}

TEST(ReviewPromptRulesTest, AThirdPromptNeverShows) {
    ReviewPromptSnapshot s = ReadyForSecond();
    // After two prompts, even 30 days later, no third is shown. The number reports 3 as the prompt
    // judged, and PromptStillPossible is false even with both flags true.
    s.prompt.count = 2;
    s.prompt.lastShown = DaysBefore(30);
    int number = 0;
    EXPECT_FALSE(ReviewPromptRules::ShouldPrompt(ReviewTrigger::QuietTyping, s, number));
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(ReviewPromptRules::PromptStillPossible(true, true, s.prompt));
}

TEST(ReviewPromptRulesTest, LessonsQuietEnough) {
    struct Case {
        ReviewTrigger trigger;
        bool open;
        std::int64_t sinceClose;
        std::uint64_t sinceKey;
        bool quiet;
    };
    const auto q = ReviewTrigger::QuietTyping;
    const auto s = ReviewTrigger::StartupOrOnboarding;
    // An open lessons window always blocks, and fewer than 600'000 ms since closing blocks. At
    // 600'000 ms, QuietTyping needs a keystroke newer than the close: 599'999 passes and 600'000
    // fails. kNothingTyped with no close counts as quiet, and StartupOrOnboarding passes at 10
    // minutes with nothing typed.
    const Case cases[] = {
        {q, true, kNever, 0, false},         {q, false, kNever, kNothingTyped, true},
        {q, false, 599'999, 0, false},       {q, false, 600'000, 599'999, true},
        {q, false, 600'000, 600'000, false}, {s, false, 600'000, kNothingTyped, true},
        {s, false, 599'999, 0, false},       {s, true, kNever, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ReviewPromptRules::LessonsQuietEnough(c.trigger, c.open, c.sinceClose, c.sinceKey),
            c.quiet)
            << static_cast<int>(c.trigger) << " " << c.open << " " << c.sinceClose << " "
            << c.sinceKey;
    }
}

TEST(ReviewPromptRulesTest, QuietTypingDue) {
    struct Case {
        bool signal;
        std::uint64_t sinceKey;
        bool busy;
        bool due;
    };
    // Due only when the signal is set, at least 15'000 ms have passed since the last key and the
    // user is not busy; 14'999 ms is too soon. kNothingTyped is never due.
    const Case cases[] = {
        {true, 15'000, false, true},         {true, 14'999, false, false},
        {false, 60'000, false, false},       {true, 60'000, true, false},
        {true, kNothingTyped, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReviewPromptRules::QuietTypingDue(c.signal, c.sinceKey, 15'000, c.busy), c.due)
            << c.signal << " " << c.sinceKey << " " << c.busy;
    }
}

TEST(ReviewPromptRulesTest, FirstPromptVersionReady) {
    struct Case {
        ReviewTrigger trigger;
        bool upgraded;
        std::optional<Day> firstRun;
        bool ready;
    };
    const auto q = ReviewTrigger::QuietTyping;
    // A user who did not upgrade with usage is ready with no first-run date. An upgraded user
    // needs a first-run date before today. StartupOrOnboarding is not ready even with an old date.
    const Case cases[] = {
        {q, false, std::nullopt, true},
        {q, true, std::nullopt, false},
        {q, true, kToday, false},
        {q, true, DaysBefore(1), true},
        {ReviewTrigger::StartupOrOnboarding, false, DaysBefore(5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ReviewPromptRules::FirstPromptVersionReady(c.trigger, kToday, c.upgraded, c.firstRun),
            c.ready)
            << static_cast<int>(c.trigger) << " " << c.upgraded << " " << c.firstRun.has_value();
    }
}

TEST(ReviewPromptRulesTest, HadRecentError) {
    const auto now = sys_days(kToday) + 12h;
    // An error 47 hours 59 minutes ago is still recent and one at 48 hours is not. Without
    // errorLogged, even an error at this instant is not recent.
    EXPECT_TRUE(ReviewPromptRules::HadRecentError(true, now - 47h - 59min, now));
    EXPECT_FALSE(ReviewPromptRules::HadRecentError(true, now - 48h, now));
    EXPECT_FALSE(ReviewPromptRules::HadRecentError(false, now, now));
}

TEST(ReviewPromptRulesTest, ReadPromptStateReadsTheThreeSettings) {
    testing::FakeStorePlatform disk;
    ErrorLog log{disk, u"C:\\Data"};
    ConfigManager config(disk, log, ConfigOptions{u"C:\\Data"});
    // With nothing stored the state is the default. RecordReviewPromptShown then makes the count 1
    // with its date, and the clicked flag is read from its own key.
    EXPECT_EQ(ReviewPromptRules::ReadPromptState(config), ReviewPromptState{});
    config.RecordReviewPromptShown(DaysBefore(2));
    config.Set(keys::ReviewPromptClicked, true);
    EXPECT_EQ(ReviewPromptRules::ReadPromptState(config),
              (ReviewPromptState{1, DaysBefore(2), true}));
}

}  // namespace
}  // namespace varlune::shell
