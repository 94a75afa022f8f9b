/*
 * Checks TrayNotices, which decides which startup and timer-driven notices to show. It reads and
 * writes flags in ConfigManager, asks ITrayNoticesHost about app state and for balloons and
 * timers, and passes review, toast and training work to ITrayLaterNotices. Both fakes append to
 * one shared Log, so a test checks the order of calls across both; Take returns the log and clears
 * it. ToastTrayLaterNotices wraps another ITrayLaterNotices and replaces only its toast calls with
 * two callbacks. ProcessLogCapture collects process log output, so that a failing notice can be
 * checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/TrayNotices.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/FakeStorePlatform.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using Log = std::vector<std::string>;
// The config file lives under this folder, e.g. kFolder + "\\config.json" in the broken-settings
// test.
const std::u16string kFolder = u"C:\\Data";

// Every answer comes from a public field, which a test sets before calling TrayNotices.
class FakeNoticesHost final : public ITrayNoticesHost {
  public:
    explicit FakeNoticesHost(Log& log) : log(log) {}
    bool IsEffectivelyActive() override { return active; }
    bool LayoutConflictWarningOpen() override { return warningOpen; }
    void ShowOnboarding() override { log.push_back("ShowOnboarding"); }
    bool DailyChallengeAllowed() override { return challengeAllowed; }
    bool AutoStartNudgeDue() override {
        // Lets a test check that an exception from the host is caught and logged rather than
        // shown.
        if (nudgeThrows) {
            throw std::runtime_error("nudge inputs unreadable");
        }
        return nudgeDue;
    }
    bool EnableAutoStart() override {
        log.push_back("EnableAutoStart");
        return autoStartWorks;
    }
    std::u16string AutoStartFailureMessage() override { return u"refused"; }
    void ShowBalloon(std::u16string_view title, std::u16string_view text,
                     TrayBalloonKind kind) override {
        // The kind is written as an integer, so the expected strings end with "kind 0" through
        // "kind 4".
        log.push_back("balloon " + Utf16ToUtf8(title) + " / " + Utf16ToUtf8(text) + " kind " +
                      std::to_string(static_cast<int>(kind)));
    }
    void ArmTimer(std::uint32_t id, std::uint32_t ms) override {
        log.push_back("arm " + std::to_string(id) + " " + std::to_string(ms));
    }
    void KillTimer(std::uint32_t id) override { log.push_back("kill " + std::to_string(id)); }
    DateTimeOffset Now() override { return now; }
    bool SessionAway() override { return away; }

    Log& log;
    bool active = true;
    bool warningOpen = false;
    bool challengeAllowed = false;
    bool nudgeDue = false;
    bool nudgeThrows = false;
    bool autoStartWorks = true;
    bool away = false;
    DateTimeOffset now{};
};

class FakeLaterNotices final : public ITrayLaterNotices {
  public:
    explicit FakeLaterNotices(Log& log) : log(log) {}
    // Records whether the call came from a timer; reviewShows decides whether the startup sequence
    // stops here.
    bool MaybeShowReviewPrompt(bool fromTimer) override {
        log.push_back(fromTimer ? "review(timer)" : "review");
        return reviewShows;
    }
    bool AutoStartToastAvailable() override { return toasts; }
    bool ShowAutoStartToast(std::u16string_view title, std::u16string_view,
                            std::u16string_view button, std::u16string_view argument) override {
        log.push_back("toast " + Utf16ToUtf8(title) + " [" + Utf16ToUtf8(button) + "] " +
                      Utf16ToUtf8(argument));
        return toastShows;
    }
    bool TrainingRemindersAvailable() override { return training; }
    void RepairTrainingFutureDates(const Day&) override { log.push_back("repair"); }
    bool ShouldRemindTraining(const DateTimeOffset&, bool away) override {
        log.push_back(away ? "should(away)" : "should");
        return remind;
    }
    void MarkTrainingReminderShown(const Day&) override { log.push_back("mark"); }

    Log& log;
    bool reviewShows = false;
    bool toasts = false;
    bool toastShows = false;
    // Training is on by default, so only the first training case turns it off.
    bool training = true;
    bool remind = false;
};

class TrayNoticesTest : public ::testing::Test {
  protected:
    TrayNoticesTest() { ui::AppText::SetLanguage(u"en"); }
    ~TrayNoticesTest() override { ui::AppText::SetLanguage(u"fr"); }

    // Built on first use, over the fixture's disk and diskLog, so each test starts from an empty
    // store.
    ConfigManager& Config() {
        if (!config_) {
            config_ = std::make_unique<ConfigManager>(disk, diskLog, ConfigOptions{kFolder});
        }
        return *config_;
    }
    // Needs Config first, and shares it with the rest of the fixture. The fixture's host and later
    // fakes are passed in.
    TrayNotices& Notices() {
        if (!notices_) {
            notices_ = std::make_unique<TrayNotices>(Config(), host, later);
        }
        return *notices_;
    }
    // A user past the onboarding, with notifications on.
    void Consented() {
        Config().GrantActivationConsent();
        Config().SetShowOnboardingAtStartup(false);
    }
    // exchange hands back the collected lines and leaves the log empty for the next step.
    Log Take() { return std::exchange(log, {}); }

    testing::ProcessLogCapture capture;
    testing::FakeStorePlatform disk;
    ErrorLog diskLog{disk, kFolder};
    Log log;
    FakeNoticesHost host{log};
    FakeLaterNotices later{log};

  private:
    std::unique_ptr<ConfigManager> config_;
    std::unique_ptr<TrayNotices> notices_;
};

const std::string kChallengeBalloon =
    "balloon New: the daily challenge / Every day, a passage to type in Varlune, the same one "
    "for everyone. Click to open. kind 3";
const std::string kNudgeBalloon =
    "balloon Launch Varlune at startup? / The app doesn’t start with Windows yet.\nClick to turn "
    "on launch at startup. kind 4";

TEST_F(TrayNoticesTest, StartupSequenceShowsTheFirstDueNoticeInOrder) {
    struct Case {
        const char* name;
        bool consent;
        bool showAtStartup;
        int maxStep;
        bool warningOpen;
        bool reviewShows;
        bool challengeAllowed;
        bool nudgeDue;
        Log expected;
        bool promptsHeld;
        bool onboardingHeld;
    };
    // The expected order is as follows. Without consent, show the onboarding, or hold it back
    // while the layout warning is open. With consent, show it only when welcome-at-start is set
    // and fewer than 3 learning steps are done. After that come the review prompt, then the
    // challenge balloon, then the nudge. When nothing is due, timer 9040 is armed for 1500 ms.
    const Case cases[] = {
        {"no consent", false, false, 0, false, true, true, true, {"ShowOnboarding"}, true, false},
        {"no consent, warning open", false, false, 0, true, true, true, true, {}, true, true},
        {"welcome at start, 2 steps",
         true,
         true,
         2,
         false,
         true,
         true,
         true,
         {"ShowOnboarding"},
         true,
         false},
        {"welcome at start, 3 steps",
         true,
         true,
         3,
         false,
         false,
         true,
         true,
         {"review", kChallengeBalloon},
         false,
         false},
        {"review shows", true, false, 0, false, true, true, true, {"review"}, false, false},
        {"challenge",
         true,
         false,
         0,
         false,
         false,
         true,
         true,
         {"review", kChallengeBalloon},
         false,
         false},
        {"nudge",
         true,
         false,
         0,
         false,
         false,
         false,
         true,
         {"review", kNudgeBalloon},
         false,
         false},
        {"nothing due",
         true,
         false,
         0,
         false,
         false,
         false,
         false,
         {"review", "arm 9040 1500"},
         false,
         false},
    };
    for (const auto& c : cases) {
        // A fresh store for each case keeps the flags written by one case out of the next.
        testing::FakeStorePlatform fresh;
        ErrorLog freshLog(fresh, kFolder);
        ConfigManager config(fresh, freshLog, ConfigOptions{kFolder});
        if (c.consent) {
            config.GrantActivationConsent();
        }
        config.SetShowOnboardingAtStartup(c.showAtStartup);
        // With welcome-at-start on, max step 2 still shows the onboarding, while 3 skips straight
        // to the review prompt.
        config.Set(keys::LearningMaxStepCompleted, c.maxStep);
        host.warningOpen = c.warningOpen;
        later.reviewShows = c.reviewShows;
        host.challengeAllowed = c.challengeAllowed;
        host.nudgeDue = c.nudgeDue;
        TrayNotices notices(config, host, later);
        notices.RunStartupSequence();
        EXPECT_EQ(Take(), c.expected) << c.name;
        EXPECT_EQ(notices.StartupPromptsHeldBack(), c.promptsHeld) << c.name;
        EXPECT_EQ(notices.OnboardingHeldBack(), c.onboardingHeld) << c.name;
    }
}

// The held-back onboarding appears on the first OnLayoutConflictWarningKept only; the second call
// adds nothing.
TEST_F(TrayNoticesTest, HeldBackOnboardingShowsOnceTheWarningIsKept) {
    host.warningOpen = true;
    Notices().RunStartupSequence();
    EXPECT_EQ(Take(), Log{});
    Notices().OnLayoutConflictWarningKept();
    Notices().OnLayoutConflictWarningKept();
    EXPECT_EQ(Take(), Log{"ShowOnboarding"});
}

// Closing the onboarding without consent starts nothing. The first close with consent runs the
// review prompt once.
TEST_F(TrayNoticesTest, ReviewPromptWaitsForTheOnboardingToCloseWithConsent) {
    Notices().RunStartupSequence();
    Take();
    Notices().OnOnboardingClosed(false);
    EXPECT_EQ(Take(), Log{});
    Notices().OnOnboardingClosed(true);
    Notices().OnOnboardingClosed(true);
    EXPECT_EQ(Take(), Log{"review"});
}

// The handler always kills timer 9040 first. The balloon follows only when the host reports the
// engine effectively active.
TEST_F(TrayNoticesTest, ActiveBalloonOnlyWhenEffectivelyActive) {
    for (const bool active : {true, false}) {
        host.active = active;
        Notices().OnActiveBalloonTimer();
        Log expected{"kill 9040"};
        if (active) {
            expected.push_back(
                "balloon Active / Ctrl + Shift + Caps Lock turns Varlune on and off. kind 0");
        }
        EXPECT_EQ(Take(), expected);
    }
}

// An unparsable file ("{") and a non-object ("[1]") both count as a reset, with or without
// consent. Either way, the sequence ends by arming timer 9041.
TEST_F(TrayNoticesTest, SettingsResetIsToldOnceInEveryCase) {
    for (const bool consent : {false, true}) {
        testing::FakeStorePlatform broken;
        ErrorLog brokenLog(broken, kFolder);
        broken.PutFile(kFolder + u"\\config.json", consent ? "[1]" : "{");
        ConfigManager config(broken, brokenLog, ConfigOptions{kFolder});
        if (consent) {
            config.GrantActivationConsent();
            config.SetShowOnboardingAtStartup(false);
        }
        TrayNotices notices(config, host, later);
        notices.RunStartupSequence();
        const Log sequence = Take();
        ASSERT_FALSE(sequence.empty());
        EXPECT_EQ(sequence.back(), "arm 9041 1500");
        EXPECT_TRUE(notices.SettingsResetNoticePending());
        // The second timer call only kills 9041 again, so the reset balloon is shown once.
        notices.OnSettingsResetTimer();
        notices.OnSettingsResetTimer();
        EXPECT_EQ(Take(), (Log{"kill 9041",
                               "balloon Settings reset / Varlune’s settings file couldn’t be read. "
                               "A copy of it is kept. Make your choices again on the welcome "
                               "screen. kind 0",
                               "kill 9041"}));
    }
}

TEST_F(TrayNoticesTest, ChallengeAnnouncementIsDueOnlyOnceAndOnlyWhenEverythingAllows) {
    struct Case {
        bool allowed;
        bool done;
        bool training;
        bool notifications;
        bool shows;
    };
    // The announcement shows only when it is allowed, not yet done, training is off and
    // notifications are on.
    const Case cases[] = {
        {true, false, false, true, true},   {false, false, false, true, false},
        {true, true, false, true, false},   {true, false, true, true, false},
        {true, false, false, false, false},
    };
    for (const auto& c : cases) {
        testing::FakeStorePlatform fresh;
        ErrorLog freshLog(fresh, kFolder);
        ConfigManager config(fresh, freshLog, ConfigOptions{kFolder});
        config.Set(keys::ChallengeAnnounceDone, c.done);
        config.Set(keys::TrainingEnabled, c.training);
        config.SetNotificationsEnabled(c.notifications);
        host.challengeAllowed = c.allowed;
        TrayNotices notices(config, host, later);
        EXPECT_EQ(notices.MaybeShowChallengeAnnouncement(), c.shows);
        EXPECT_EQ(Take(), c.shows ? Log{kChallengeBalloon} : Log{});
        // Showing sets the done flag, so the repeated call below returns false and logs nothing.
        EXPECT_EQ(config.Get(keys::ChallengeAnnounceDone), c.done || c.shows);
        EXPECT_FALSE(notices.MaybeShowChallengeAnnouncement());
    }
}

TEST_F(TrayNoticesTest, AutoStartNudgeTriesTheToastThenTheBalloon) {
    struct Case {
        bool due;
        bool toasts;
        bool toastShows;
        bool result;
        Log expected;
    };
    const std::string toast = "toast Launch Varlune at startup? [Turn on] action=autostart";
    // When the nudge is not due, nothing runs. An available toast that shows is enough; a toast
    // that fails, or no toast at all, falls back to the balloon. The call returns true whenever
    // the nudge is due.
    const Case cases[] = {
        {false, true, true, false, {}},
        {true, true, true, true, {toast}},
        {true, true, false, true, {toast, kNudgeBalloon}},
        {true, false, true, true, {kNudgeBalloon}},
    };
    for (const auto& c : cases) {
        testing::FakeStorePlatform fresh;
        ErrorLog freshLog(fresh, kFolder);
        ConfigManager config(fresh, freshLog, ConfigOptions{kFolder});
        host.nudgeDue = c.due;
        later.toasts = c.toasts;
        later.toastShows = c.toastShows;
        TrayNotices notices(config, host, later);
        EXPECT_EQ(notices.MaybeShowAutoStartNudge(), c.result);
        EXPECT_EQ(Take(), c.expected);
        // The done flag is written whenever the nudge was due, whether the toast or the balloon
        // was used.
        EXPECT_EQ(config.Get(keys::AutoStartNudgeDone), c.due);
    }
}

TEST_F(TrayNoticesTest, ToastNoticesTryTheToastOnlyWhileAvailable) {
    struct Case {
        bool available;
        bool shows;
        Log expected;
    };
    const std::string shown = "shown Launch Varlune at startup? [Turn on] action=autostart";
    const Case cases[] = {
        {false, true, {kNudgeBalloon}},
        {true, false, {shown, kNudgeBalloon}},
        {true, true, {shown}},
    };
    for (const auto& c : cases) {
        testing::FakeStorePlatform fresh;
        ErrorLog freshLog(fresh, kFolder);
        ConfigManager config(fresh, freshLog, ConfigOptions{kFolder});
        host.nudgeDue = true;
        // With the inner toast turned off, availability comes only from the wrapper's first
        // callback.
        later.toasts = false;
        ToastTrayLaterNotices toasts(
            later, [&] { return c.available; },
            [&](std::u16string_view title, std::u16string_view, std::u16string_view button,
                std::u16string_view argument) {
                log.push_back("shown " + Utf16ToUtf8(title) + " [" + Utf16ToUtf8(button) + "] " +
                              Utf16ToUtf8(argument));
                return c.shows;
            });
        TrayNotices notices(config, host, toasts);
        EXPECT_TRUE(notices.MaybeShowAutoStartNudge());
        EXPECT_EQ(Take(), c.expected);
    }
    // The other notices go to the ones beneath.
    ToastTrayLaterNotices toasts(later, {}, {});
    EXPECT_FALSE(toasts.AutoStartToastAvailable());
    EXPECT_FALSE(toasts.ShowAutoStartToast(u"t", u"x", u"b", u"a"));
    later.reviewShows = true;
    EXPECT_TRUE(toasts.MaybeShowReviewPrompt(true));
    EXPECT_FALSE(toasts.ShouldRemindTraining(DateTimeOffset{}, true));
    EXPECT_EQ(Take(), (Log{"review(timer)", "should(away)"}));
}

TEST_F(TrayNoticesTest, AFailingNoticeIsLoggedAndShowsNothing) {
    host.nudgeThrows = true;
    // AutoStartNudgeDue throws here. The call returns false and logs nothing, and the capture
    // holds both the method name and the exception text.
    EXPECT_FALSE(Notices().MaybeShowAutoStartNudge());
    EXPECT_EQ(Take(), Log{});
    EXPECT_TRUE(capture.Has("MaybeShowAutoStartNudge"));
    EXPECT_TRUE(capture.Has("nudge inputs unreadable"));
}

TEST_F(TrayNoticesTest, AutoStartFromThePromptTellsTheOutcome) {
    host.autoStartWorks = true;
    Notices().EnableAutoStartFromPrompt();
    host.autoStartWorks = false;
    Notices().EnableAutoStartFromPrompt();
    // Success shows the confirmation balloon. Failure shows an error balloon carrying the host's
    // AutoStartFailureMessage.
    EXPECT_EQ(Take(), (Log{"EnableAutoStart",
                           "balloon Launch at startup enabled / Varlune will start with Windows. "
                           "You can change this in Settings. kind 0",
                           "EnableAutoStart", "balloon Varlune — Error / refused kind 0"}));
}

TEST_F(TrayNoticesTest, TrainingReminderFollowsItsRulesAndTheNotificationsPolicy) {
    struct Case {
        bool available;
        bool notifications;
        bool away;
        bool remind;
        Log expected;
    };
    const std::string balloon =
        "balloon Daily challenge / A short session is waiting in Varlune. Click to start it. kind "
        "2";
    // When unavailable, nothing runs. With notifications off, only the future-date repair runs.
    // Otherwise the rules are asked, passing the away flag. When they answer yes, the day is
    // marked before the balloon of kind 2.
    const Case cases[] = {
        {false, true, false, true, {}},
        {true, false, false, true, {"repair"}},
        {true, true, false, false, {"repair", "should"}},
        {true, true, true, false, {"repair", "should(away)"}},
        {true, true, false, true, {"repair", "should", "mark", balloon}},
    };
    for (const auto& c : cases) {
        later.training = c.available;
        later.remind = c.remind;
        host.away = c.away;
        // The fixture's config and notices are reused across cases, so each case sets its own
        // notifications flag and Take empties the log.
        Config().SetNotificationsEnabled(c.notifications);
        Notices().MaybeShowTrainingReminder();
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(TrayNoticesTest, WithoutLaterFeaturesTheSequenceGoesOnToTheActiveBalloon) {
    UnavailableTrayLaterNotices none;
    Consented();
    TrayNotices notices(Config(), host, none);
    notices.RunStartupSequence();
    notices.MaybeShowTrainingReminder();
    // With no later features, the review and training calls add nothing, and the sequence ends by
    // arming timer 9040.
    EXPECT_EQ(Take(), Log{"arm 9040 1500"});
}

}  // namespace
}  // namespace varlune::shell
