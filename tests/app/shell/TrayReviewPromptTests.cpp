/*
 * Tests TrayReviewPrompt, which decides when to ask for feedback or a Store review and where a
 * click on that request leads. It runs over a real ConfigManager and usage statistics from
 * UsageStatsTest, plus fake host and toast objects that append every outward action to one text
 * log. Take drains that log so each step can be compared in full. The fixture sets English texts,
 * a user with 20 symbols over 3 active days and a version first run on 1 March. The host's clock
 * reads 10:00 on 7 March, and quiet typing is measured on the platform clock.
 */
#include "app/shell/TrayReviewPrompt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/lessons/LessonWindowRegistry.h"
#include "app/shell/TrayReviewNotices.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/StoreReview.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/ProcessLogCapture.h"
#include "tests/app/shell/store/UsageStatsFixture.h"

namespace varlune::shell {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using Log = std::vector<std::string>;

// The day the host's clock reads, expected as the prompt and reminder date.
constexpr Day kToday{2025y, March, 7d};
// Distinct addresses used as window handles, so the log can tell which owner window the Store
// dialog got.
int g_hidden = 0;
int g_lessons = 0;
NativeWindowHandle const kHidden = &g_hidden;
NativeWindowHandle const kLessons = &g_lessons;

// Turns each outward action into a log line and answers queries from public fields that tests flip
// to block or reroute the prompt.
class FakeReviewHost final : public ITrayReviewHost {
  public:
    FakeReviewHost(Log& log, UsageStats& statistics) : log(log), statistics(statistics) {}
    DateTimeOffset Now() override { return now; }
    void ArmTimer(std::uint32_t id, std::uint32_t ms) override {
        log.push_back("arm " + std::to_string(id) + " " + std::to_string(ms));
    }
    void KillTimer(std::uint32_t id) override { log.push_back("kill " + std::to_string(id)); }
    void ShowBalloon(std::u16string_view title, std::u16string_view text,
                     TrayBalloonKind kind) override {
        log.push_back("balloon " + Utf16ToUtf8(title) + " / " + Utf16ToUtf8(text) + " kind " +
                      std::to_string(static_cast<int>(kind)));
    }
    bool SessionAway() override { return away; }
    bool StartupPromptsHeldBack() override { return heldBack; }
    bool OnboardingShown() override { return onboarding; }
    // The lessons window is reported only when lessonsShown is set; the hidden tray window is
    // always there.
    NativeWindowHandle ShownLessonsWindow() override { return lessonsShown ? kLessons : nullptr; }
    NativeWindowHandle TrayHiddenWindow() override { return kHidden; }
    void OpenLink(std::u16string_view url) override { log.push_back("link " + Utf16ToUtf8(url)); }
    void OpenFeedbackLink(std::u16string_view path, std::u16string_view source) override {
        log.push_back("feedback " + Utf16ToUtf8(path) + " " + Utf16ToUtf8(source));
    }
    // Logs the owner window and the address; storeStarts decides whether the dialog counts as
    // started, and in these tests a false return is followed by an OpenLink of the same address.
    bool TryShowStoreReview(NativeWindowHandle owner, std::u16string_view address) override {
        log.push_back(std::string("store ") + (owner == kLessons ? "lessons " : "hidden ") +
                      Utf16ToUtf8(address));
        return storeStarts;
    }
    UsageStats* Statistics() override { return &statistics; }
    ReviewPolicyView ReviewPolicies() override { return policies; }
    LastErrorInfo LastError() override { return lastError; }

    Log& log;
    UsageStats& statistics;
    // 10:00 local on kToday at an offset of 60 minutes.
    DateTimeOffset now{local_days(kToday) + 10h, 60min};
    bool away = false;
    bool heldBack = false;
    bool onboarding = false;
    bool lessonsShown = false;
    bool storeStarts = false;
    ReviewPolicyView policies{true, false, DistributionChannel::NotPackaged};
    LastErrorInfo lastError;
};

// shows decides whether the toast is accepted; the body is ignored and only the title, button and
// argument are logged.
class FakeReviewToast final : public IReviewToast {
  public:
    explicit FakeReviewToast(Log& log) : log(log) {}
    bool TryShowToast(std::u16string_view title, std::u16string_view, std::u16string_view button,
                      std::u16string_view argument) override {
        log.push_back("toast " + Utf16ToUtf8(title) + " [" + Utf16ToUtf8(button) + "] " +
                      Utf16ToUtf8(argument));
        return shows;
    }
    Log& log;
    bool shows = false;
};

// The Store address in UTF-8, as the host logs it.
const std::string kStore = Utf16ToUtf8(StoreReview::Address());
// The exact line for a first-prompt balloon; the trailing kind is the balloon kind cast to int.
const std::string kFirstFeedbackBalloon =
    "balloon Enjoying Varlune? / The project is free and open source. Your feedback is the "
    "simplest way to support it.\nThis notification opens the feedback page. kind 1";

class TrayReviewPromptTest : public testing::UsageStatsTest {
  protected:
    TrayReviewPromptTest() {
        // The expected texts are English; the destructor switches the language to French.
        ui::AppText::SetLanguage(u"en");
        // A user of 20 special characters and 10 minutes whose version first ran long ago.
        PutStats(R"({"firstRemapDate": "2025-03-01", "lastActiveDate": "2025-03-07",)"
                 R"( "activeDaysCount": 3, "totalActiveMinutes": 10, "symbolsCount": 20})");
        // The current version first ran six days before kToday, so it is not new today.
        review.SetCurrentVersionFirstRun(
            CurrentVersionFirstRun{u"1.3.0", Day{2025y, March, 1d}, true});
    }
    ~TrayReviewPromptTest() override { ui::AppText::SetLanguage(u"fr"); }

    // The user typed, then stopped for that long.
    void TypedThenQuiet(milliseconds quiet) {
        // Recording emitted text stamps the typing, and advancing the platform clock (not the
        // host's Now) creates the quiet period.
        Stats().RecordEmittedText(u"a");
        platform.Advance(quiet);
    }
    // Returns the log so far and leaves it empty.
    Log Take() { return std::exchange(calls, {}); }

    testing::ProcessLogCapture capture;
    ConfigManager config{platform, log, ConfigOptions{testing::kStatsFolder}};
    Log calls;
    // The host and the toast share calls, so their lines interleave in call order.
    FakeReviewHost host{calls, Stats()};
    FakeReviewToast toast{calls};
    // The lesson registry's tick source, in milliseconds; tests add to it to move the registry's
    // time.
    std::uint64_t ticks = 50'000'000;
    lessons::LessonWindowRegistry lessonWindows{[this] { return ticks; }};
    // Declared last so it is built after the config, host, toast and registry it is given.
    TrayReviewPrompt review{config, host, toast, lessonWindows};
};

TEST_F(TrayReviewPromptTest, TimerFollowsWhetherAPromptIsStillPossible) {
    // Two syncs log one arm: syncing again while the timer is armed does nothing.
    review.SyncReviewTimer();
    review.SyncReviewTimer();
    EXPECT_EQ(Take(), (Log{"arm 9050 5000"}));
    // Once the prompt has been clicked no further prompt is possible, so the timer is killed.
    config.Set(keys::ReviewPromptClicked, true);
    review.SyncReviewTimer();
    EXPECT_EQ(Take(), (Log{"kill 9050"}));
    EXPECT_FALSE(review.TimerArmed());
    // With notifications off, and then with external links disallowed, no prompt is possible, so
    // the already killed timer is neither armed nor killed again.
    config.Set(keys::ReviewPromptClicked, false);
    config.SetNotificationsEnabled(false);
    review.SyncReviewTimer();
    host.policies.externalLinksAllowed = false;
    config.SetNotificationsEnabled(true);
    review.SyncReviewTimer();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TrayReviewPromptTest, SignalIsArmedAtStartOnlyAboveTheThresholdBeforeAnyPrompt) {
    // The fixture's stats are already above the threshold, so the start-up check sets the signal.
    review.ArmReviewSignalIfAlreadyAboveThreshold();
    EXPECT_TRUE(Stats().ReviewSignal());
    Stats().ClearReviewSignal();
    // Once any prompt has been shown, the start-up check no longer arms the signal.
    config.RecordReviewPromptShown(kToday);
    review.ArmReviewSignalIfAlreadyAboveThreshold();
    EXPECT_FALSE(Stats().ReviewSignal());
}

TEST_F(TrayReviewPromptTest, QuietTypingShowsTheFirstPromptOnceAsABalloon) {
    review.ArmReviewSignalIfAlreadyAboveThreshold();
    // 15 s of quiet is the boundary: 14 999 ms shows nothing, and one more millisecond shows the
    // balloon.
    TypedThenQuiet(14'999ms);
    review.MaybeShowReviewAfterQuietTyping();
    EXPECT_EQ(Take(), Log{});
    platform.Advance(1ms);
    review.MaybeShowReviewAfterQuietTyping();
    EXPECT_EQ(Take(), Log{kFirstFeedbackBalloon});
    // Showing consumes the signal, raises the count to 1, stamps the day and marks the prompt
    // done.
    EXPECT_FALSE(Stats().ReviewSignal());
    EXPECT_EQ(config.Get(keys::ReviewPromptCount), 1);
    EXPECT_EQ(config.Get(keys::ReviewPromptLastShown), kToday);
    EXPECT_TRUE(config.Get(keys::ReviewPromptDone));
    // The click opens the feedback page: not the Store package.
    review.OnBalloonClicked();
    EXPECT_EQ(Take(), (Log{"feedback /contact?source=app-notification app-notification"}));
    EXPECT_TRUE(config.Get(keys::ReviewPromptClicked));
    // After a click, quiet typing no longer shows the prompt.
    review.MaybeShowReviewAfterQuietTyping();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TrayReviewPromptTest, QuietTypingWaitsWhileBusyAndKeepsTheSignal) {
    const struct {
        const char* name;
        void (*busy)(FakeReviewHost&);
    } cases[] = {
        {"start-up prompts held back", [](FakeReviewHost& h) { h.heldBack = true; }},
        {"session away", [](FakeReviewHost& h) { h.away = true; }},
        {"onboarding shown", [](FakeReviewHost& h) { h.onboarding = true; }},
    };
    // Each blocker leaves the signal set, so a later tick can still show the prompt.
    review.ArmReviewSignalIfAlreadyAboveThreshold();
    TypedThenQuiet(20'000ms);
    for (const auto& c : cases) {
        c.busy(host);
        review.MaybeShowReviewAfterQuietTyping();
        EXPECT_EQ(Take(), Log{}) << c.name;
        EXPECT_TRUE(Stats().ReviewSignal()) << c.name;
        // All blockers are reset so that each case tests only one.
        host.away = host.heldBack = host.onboarding = false;
    }
    // Refused by the rules (an error a day ago), the signal stays for the next tick.
    host.lastError = {true, platform.UtcNow() - 24h};
    review.MaybeShowReviewAfterQuietTyping();
    EXPECT_EQ(Take(), Log{});
    EXPECT_TRUE(Stats().ReviewSignal());
}

TEST_F(TrayReviewPromptTest, ANoLongerPossiblePromptKillsTheTimer) {
    review.SyncReviewTimer();
    Take();
    // With the count at 2 no prompt is possible, so the check kills the armed timer instead of
    // showing anything.
    config.Set(keys::ReviewPromptCount, 2);
    review.MaybeShowReviewAfterQuietTyping();
    EXPECT_EQ(Take(), (Log{"kill 9050"}));
}

TEST_F(TrayReviewPromptTest, LessonsBlockThePromptUntilTypedAfterTheirClose) {
    review.ArmReviewSignalIfAlreadyAboveThreshold();
    // An open lessons window blocks the prompt.
    lessonWindows.Register();
    TypedThenQuiet(20'000ms);
    review.MaybeShowReviewAfterQuietTyping();
    lessonWindows.Unregister();
    // The ticks and the platform clock both move 11 minutes, keeping the registry's close time and
    // the typing on one timeline.
    ticks += 11 * 60'000;
    // The last key was typed before the close.
    platform.Advance(11min);
    review.MaybeShowReviewAfterQuietTyping();
    EXPECT_EQ(Take(), Log{});
    // Typing after the close, then 15 s of quiet, releases the prompt.
    TypedThenQuiet(15'000ms);
    ticks += 15'000;
    review.MaybeShowReviewAfterQuietTyping();
    EXPECT_EQ(Take(), Log{kFirstFeedbackBalloon});
}

TEST_F(TrayReviewPromptTest, StartupNeverShowsTheFirstPromptButShowsTheSecond) {
    // At start-up the first prompt is never shown.
    EXPECT_FALSE(review.MaybeShowReviewPrompt(ReviewTrigger::StartupOrOnboarding));
    // A prompt shown on 20 February, 15 days before kToday, plus stats of 10 active days since 1
    // January lead to the second prompt.
    config.RecordReviewPromptShown(Day{2025y, February, 20d});
    PutStats(R"({"firstRemapDate": "2025-01-01", "lastActiveDate": "2025-03-05",)"
             R"( "activeDaysCount": 10})");
    // A second host over freshly made stats makes the prompt read the file just written.
    auto stats = MakeStats();
    FakeReviewHost second{calls, *stats};
    TrayReviewPrompt prompt{config, second, toast, lessonWindows};
    EXPECT_TRUE(prompt.MaybeShowReviewPrompt(ReviewTrigger::StartupOrOnboarding));
    EXPECT_EQ(Take(), (Log{"balloon Your feedback on Varlune? / Free, open source, run by a "
                           "nonprofit. Your feedback is the simplest way to support it.\nThis "
                           "notification opens the feedback page. kind 1"}));
    // The second prompt raises the count to 2.
    EXPECT_EQ(config.Get(keys::ReviewPromptCount), 2);
}

TEST_F(TrayReviewPromptTest, PackagedInstallsTryTheToastFirst) {
    const struct {
        DistributionChannel channel;
        bool toastShows;
        Log expected;
    } cases[] = {
        {DistributionChannel::StorePackage,
         true,
         {"toast Enjoying Varlune? [Rate] action=review&target=store"}},
        {DistributionChannel::OtherPackage,
         true,
         {"toast Enjoying Varlune? [Rate] action=review&target=feedback"}},
        {DistributionChannel::StorePackage,
         false,
         {"toast Enjoying Varlune? [Rate] action=review&target=store",
          "balloon Enjoying Varlune? / The project is free and open source. A review on the "
          "Store is the simplest way to support it.\nThis notification opens the rating window. "
          "kind 1"}},
    };
    for (const auto& c : cases) {
        // Resetting the count to 0 makes every case a first prompt.
        config.Set(keys::ReviewPromptCount, 0);
        host.policies.channel = c.channel;
        toast.shows = c.toastShows;
        TypedThenQuiet(15'000ms);
        // The toast's target follows the channel: store for the Store package and feedback for
        // other packages; when the toast is refused, the Store balloon follows.
        EXPECT_TRUE(review.MaybeShowReviewPrompt(ReviewTrigger::QuietTyping));
        EXPECT_EQ(Take(), c.expected);
    }
    // The Store balloon's click goes to the Store's dialog over the hidden window.
    review.OnBalloonClicked();
    // storeStarts is still false, so the dialog fails and the address opens as a link.
    EXPECT_EQ(Take(), (Log{"store hidden " + kStore, "link " + kStore}));
}

TEST_F(TrayReviewPromptTest, ClicksAndRateCommandsReachTheStoreOrTheFeedbackPage) {
    // Cases cover the routes. A failed Store dialog falls back to opening the address. The owner
    // is the shown lessons window or the window statistics gives, otherwise the hidden tray
    // window. A toast's store target reaches the Store except when not packaged, where it goes to
    // the feedback page.
    const struct {
        const char* name;
        DistributionChannel channel;
        bool storeStarts;
        bool lessonsShown;
        bool outboundOff;
        void (*act)(TrayReviewPrompt&);
        Log expected;
    } cases[] = {
        {"menu, not packaged: the dialog fails, the address opens",
         DistributionChannel::NotPackaged,
         false,
         false,
         false,
         [](TrayReviewPrompt& r) { r.OnRateStoreFromMenu(); },
         {"store hidden " + kStore, "link " + kStore}},
        {"menu over the shown lessons window, dialog started",
         DistributionChannel::StorePackage,
         true,
         true,
         false,
         [](TrayReviewPrompt& r) { r.OnRateStoreFromMenu(); },
         {"store lessons " + kStore}},
        {"menu, outbound links off",
         DistributionChannel::StorePackage,
         true,
         false,
         true,
         [](TrayReviewPrompt& r) { r.OnRateStoreFromMenu(); },
         {}},
        {"statistics with its own window",
         DistributionChannel::StorePackage,
         false,
         false,
         false,
         [](TrayReviewPrompt& r) { r.OnRateStoreFromStats(kLessons); },
         {"store lessons " + kStore, "link " + kStore}},
        {"statistics without a window",
         DistributionChannel::StorePackage,
         true,
         false,
         false,
         [](TrayReviewPrompt& r) { r.OnRateStoreFromStats(nullptr); },
         {"store hidden " + kStore}},
        {"toast to the Store, packaged",
         DistributionChannel::OtherPackage,
         false,
         false,
         false,
         [](TrayReviewPrompt& r) { r.SetReviewPromptClicked(true); },
         {"store hidden " + kStore, "link " + kStore}},
        {"toast to the Store, not packaged",
         DistributionChannel::NotPackaged,
         true,
         false,
         false,
         [](TrayReviewPrompt& r) { r.SetReviewPromptClicked(true); },
         {"feedback /contact?source=app-notification app-notification"}},
        {"toast to the feedback page",
         DistributionChannel::StorePackage,
         true,
         false,
         false,
         [](TrayReviewPrompt& r) { r.SetReviewPromptClicked(false); },
         {"feedback /contact?source=app-notification app-notification"}},
    };
    // ReviewPromptClicked is cleared before each route and is set after every one, even when
    // outbound links are off and nothing opens.
    for (const auto& c : cases) {
        config.Set(keys::ReviewPromptClicked, false);
        host.policies.channel = c.channel;
        host.storeStarts = c.storeStarts;
        host.lessonsShown = c.lessonsShown;
        host.policies.outboundLinksOff = c.outboundOff;
        c.act(review);
        EXPECT_EQ(Take(), c.expected) << c.name;
        EXPECT_TRUE(config.Get(keys::ReviewPromptClicked)) << c.name;
    }
}

TEST_F(TrayReviewPromptTest, FutureDatesAreRepairedBeforeTheDecision) {
    // A first run and a last-shown date in December lie after kToday.
    review.SetCurrentVersionFirstRun(
        CurrentVersionFirstRun{u"1.3.0", Day{2025y, December, 1d}, true});
    config.Set(keys::ReviewPromptLastShown, Day{2025y, December, 1d});
    TypedThenQuiet(15'000ms);
    // The version's first run set back to today: an upgraded user waits until tomorrow.
    EXPECT_FALSE(review.MaybeShowReviewPrompt(ReviewTrigger::QuietTyping));
    EXPECT_EQ(review.CurrentVersionFirstRunRecord()->firstRunDay, kToday);
    // The last-shown date is pulled back to today as well.
    EXPECT_EQ(config.Get(keys::ReviewPromptLastShown), kToday);
}

TEST_F(TrayReviewPromptTest, TrainingRemindersGoThroughTheirRulesAndToastsElsewhere) {
    UnavailableTrayLaterNotices toasts;
    bool lessonsAllowed = true;
    TrayReviewNotices notices{
        config, review, toasts, {[this] { return &Stats(); }, [&] { return lessonsAllowed; }}};
    config.SetTrainingEnabled(true);
    config.Set(keys::TrainingLastReminderDate, Day{2025y, April, 1d});
    // A reminder date after today is set back to today.
    notices.RepairTrainingFutureDates(kToday);
    EXPECT_EQ(config.Get(keys::TrainingLastReminderDate), kToday);
    config.Set(keys::TrainingLastReminderDate, Day{2025y, March, 6d});
    const DateTimeOffset evening{local_days(kToday) + 17h, 60min};
    // A reminder dated yesterday allows one this evening. A true second argument refuses it, and
    // so does a lessons callback that returns false.
    EXPECT_TRUE(notices.ShouldRemindTraining(evening, false));
    EXPECT_FALSE(notices.ShouldRemindTraining(evening, true));
    lessonsAllowed = false;
    EXPECT_FALSE(notices.ShouldRemindTraining(evening, false));
    notices.MarkTrainingReminderShown(kToday);
    EXPECT_EQ(config.Get(keys::TrainingLastReminderDate), kToday);
    EXPECT_FALSE(notices.AutoStartToastAvailable());
    // The review prompt of the start-up sequence is the real one.
    EXPECT_FALSE(notices.MaybeShowReviewPrompt(false));
    // With quiet typing ready, the true argument runs the real prompt, and today's reminder holds
    // the first prompt back.
    TypedThenQuiet(15'000ms);
    // Reminded today: the first prompt waits for another day.
    EXPECT_FALSE(notices.MaybeShowReviewPrompt(true));
    // Moving the reminder back to yesterday lets the first prompt show.
    config.Set(keys::TrainingLastReminderDate, Day{2025y, March, 6d});
    EXPECT_TRUE(notices.MaybeShowReviewPrompt(true));
}

TEST_F(TrayReviewPromptTest, AFailureIsLoggedUnderTheOperationsName) {
    // An unreadable statistics file is quarantined, not thrown; a host that throws is.
    class ThrowingHost final : public ITrayReviewHost {
      public:
        DateTimeOffset Now() override { throw std::runtime_error("clock gone"); }
        void ArmTimer(std::uint32_t, std::uint32_t) override {}
        void KillTimer(std::uint32_t) override {}
        void ShowBalloon(std::u16string_view, std::u16string_view, TrayBalloonKind) override {}
        bool SessionAway() override { return false; }
        bool StartupPromptsHeldBack() override { return false; }
        bool OnboardingShown() override { return false; }
        NativeWindowHandle ShownLessonsWindow() override { return nullptr; }
        NativeWindowHandle TrayHiddenWindow() override { return nullptr; }
        void OpenLink(std::u16string_view) override {}
        void OpenFeedbackLink(std::u16string_view, std::u16string_view) override {}
        bool TryShowStoreReview(NativeWindowHandle, std::u16string_view) override {
            throw std::runtime_error("store gone");
        }
        UsageStats* Statistics() override { return nullptr; }
        ReviewPolicyView ReviewPolicies() override { return {true, false, {}}; }
        LastErrorInfo LastError() override { return {}; }
    } throwing;
    // Over the throwing host, each operation returns without throwing and logs its name and the
    // exception text to the process log.
    TrayReviewPrompt prompt{config, throwing, toast, lessonWindows};
    EXPECT_FALSE(prompt.MaybeShowReviewPrompt(ReviewTrigger::QuietTyping));
    // The menu command reaches the throwing TryShowStoreReview; the failure is logged and not
    // thrown out of the test.
    prompt.OnRateStoreFromMenu();
    EXPECT_TRUE(capture.Has("MaybeShowReviewPrompt"));
    EXPECT_TRUE(capture.Has("clock gone"));
    EXPECT_TRUE(capture.Has("OnRateStoreFromMenu"));
    EXPECT_TRUE(capture.Has("store gone"));
}

}  // namespace
}  // namespace varlune::shell
