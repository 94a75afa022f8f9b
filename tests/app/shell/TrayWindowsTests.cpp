/*
 * Tests TrayWindows, which creates, wires, shows and disposes the onboarding, lessons and settings
 * windows. The tests drive it with a fake factory and a fake host that both append to one shared
 * call log. Each test issues commands, then drains the log with Take and compares it to an exact
 * expected sequence, so the order of creation, wiring, suspension and show calls is checked too.
 * Public flags on the host switch consent, engine readiness, policy and challenge permission, and
 * can make suspension throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/TrayWindows.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/FakeTrayWindows.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using testing::CallLog;
using testing::FakeTrayWindowFactory;
using Log = std::vector<std::string>;

// Host answers come from public flags that tests flip between calls, and each side-effecting call
// appends its name to the shared log. CreateLessonsWindow returns null when engineReady is false,
// which is how an engine that is not ready is simulated.
class FakeWindowsHost final : public ITrayWindowsHost {
  public:
    FakeWindowsHost(CallLog& log, FakeTrayWindowFactory& factory) : log(log), factory(factory) {}

    bool HasActivationConsent() override { return consent; }
    const Layout* LayoutModel() override { return nullptr; }
    std::unique_ptr<ILessonsWindow> CreateLessonsWindow() override {
        return engineReady ? factory.MakeLessons() : nullptr;
    }
    // std::exchange makes the notice one-shot: the first call returns the flag and clears it, so
    // later calls return false.
    bool TakeLessonProgressResetNotice() override { return std::exchange(progressReset, false); }
    bool LessonsTurnedOffByPolicy() override { return lessonsOff; }
    bool DailyChallengeAllowed() override { return challengeAllowed; }
    // Throwing here lets a test check that TrayWindows catches the failure and logs it under the
    // command's name rather than letting it escape.
    void ApplySuspensionToWindows() override {
        if (throwOnSuspension) {
            throw std::runtime_error("suspension failed");
        }
        log.push_back("ApplySuspension");
    }
    bool Activate() override {
        log.push_back("Activate");
        return activates;
    }
    void OnOnboardingClosed() override { log.push_back("OnOnboardingClosed"); }
    // Only the title is logged, so expectations match the AppText title in the current language,
    // for example "balloon Lesson progress reset".
    void ShowBalloon(std::u16string_view title, std::u16string_view) override {
        log.push_back("balloon " + Utf16ToUtf8(title));
    }
    void RefreshShortcuts() override { log.push_back("RefreshShortcuts"); }
    void RecomputeForeground() override { log.push_back("RecomputeForeground"); }
    void ResynchronizeQuietTypingTimer() override { log.push_back("ResyncQuietTyping"); }

    CallLog& log;
    FakeTrayWindowFactory& factory;
    bool consent = true;
    bool engineReady = true;
    bool progressReset = false;
    bool lessonsOff = false;
    bool challengeAllowed = true;
    bool activates = true;
    bool throwOnSuspension = false;
};

class TrayWindowsTest : public ::testing::Test {
  protected:
    // English text makes balloon titles match the expected strings. LetAllExist lets the factory
    // produce every window, and lessonsLanguage "en" matches the current language so lessons
    // windows are not rebuilt.
    TrayWindowsTest() {
        ui::AppText::SetLanguage(u"en");
        factory.LetAllExist();
        factory.lessonsLanguage = u"en";
    }
    ~TrayWindowsTest() override { ui::AppText::SetLanguage(u"fr"); }

    ConfigManager& Config() { return *ProcessStore::Config(); }
    // Returns the log and leaves it empty, so each expectation sees only calls made since the
    // previous Take.
    Log Take() { return std::exchange(log, {}); }

    testing::ProcessLogCapture capture;
    CallLog log;
    FakeTrayWindowFactory factory{log};
    FakeWindowsHost host{log, factory};
    // Declared last because it takes references to factory and host, which are constructed before
    // it in member order.
    TrayWindows windows{factory, Config(), host};
};

// Even ShowLessons without consent, which otherwise falls back to onboarding, logs nothing here,
// because no window can be made.
TEST_F(TrayWindowsTest, WithoutTheWindowsEveryCommandDoesNothing) {
    NullTrayWindowFactory none;
    factory.existing.clear();  // the host's lessons window comes from the factory too
    TrayWindows empty(none, Config(), host);
    empty.ShowOnboarding();
    empty.ShowWelcome();
    empty.ShowSettings();
    host.consent = false;
    empty.ShowLessons();
    host.consent = true;
    empty.StartGettingStarted();
    empty.OpenDailyChallenge();
    EXPECT_EQ(Take(), Log{});
    EXPECT_FALSE(empty.EnsureLessonsWindow());
    EXPECT_EQ(empty.Onboarding(), nullptr);
    // No onboarding was seen, so the challenge announcement stays possible.
    EXPECT_FALSE(Config().Get(keys::ChallengeAnnounceDone));
}

// The first ShowOnboarding creates, connects, applies suspension, shows the first page and marks
// the challenge announcement done. Later ShowOnboarding or ShowWelcome calls on a shown window
// only bring it to front.
TEST_F(TrayWindowsTest, OnboardingIsMadeWiredAndShownThenBroughtToFront) {
    windows.ShowOnboarding();
    EXPECT_EQ(Take(), (Log{"make onboarding", "onboarding.Connect", "ApplySuspension",
                           "onboarding.ShowFirstPage"}));
    EXPECT_TRUE(Config().Get(keys::ChallengeAnnounceDone));
    windows.ShowOnboarding();
    EXPECT_EQ(Take(), Log{"onboarding.BringToFront"});
    windows.ShowWelcome();
    EXPECT_EQ(Take(), Log{"onboarding.BringToFront"});
}

// After the fake's shown flag is cleared, ShowOnboarding shows the window again without
// reconnecting, while ShowWelcome calls Connect first.
TEST_F(TrayWindowsTest, WelcomeWiresAHiddenOnboardingAgainAndShowOnboardingDoesNot) {
    windows.ShowOnboarding();
    factory.onboarding->shown = false;
    Take();
    windows.ShowOnboarding();
    EXPECT_EQ(Take(), (Log{"ApplySuspension", "onboarding.ShowFirstPage"}));
    factory.onboarding->shown = false;
    windows.ShowWelcome();
    EXPECT_EQ(Take(), (Log{"onboarding.Connect", "ApplySuspension", "onboarding.ShowFirstPage"}));
}

// The activate callback returns whatever host Activate returns, checked with false then true; each
// call still logs Activate.
TEST_F(TrayWindowsTest, OnboardingCallbacksReachTheTray) {
    windows.ShowOnboarding();
    auto& callbacks = factory.onboarding->callbacks;
    Take();
    host.activates = false;
    EXPECT_FALSE(callbacks.activate());
    host.activates = true;
    EXPECT_TRUE(callbacks.activate());
    callbacks.closed();
    EXPECT_EQ(Take(), (Log{"Activate", "Activate", "OnOnboardingClosed"}));
    callbacks.openLessons();
    EXPECT_EQ(Take(), (Log{"make lessons", "ApplySuspension", "lessons.Show"}));
}

TEST_F(TrayWindowsTest, ShowLessonsFollowsPolicyConsentAndEngine) {
    struct Case {
        bool lessonsOff;
        bool consent;
        bool engineReady;
        Log expected;
    };
    // Policy off yields nothing whatever the consent; no consent falls back to onboarding; no
    // engine (null lessons window) yields nothing; otherwise lessons are made and shown.
    const Case cases[] = {
        {true, true, true, {}},
        {true, false, true, {}},
        {false,
         false,
         true,
         {"make onboarding", "onboarding.Connect", "ApplySuspension", "onboarding.ShowFirstPage"}},
        {false, true, false, {}},
        {false, true, true, {"make lessons", "ApplySuspension", "lessons.Show"}},
    };
    for (const auto& c : cases) {
        // A fresh TrayWindows per case keeps a window made in one case from being reused in the
        // next.
        TrayWindows fresh(factory, Config(), host);
        host.lessonsOff = c.lessonsOff;
        host.consent = c.consent;
        host.engineReady = c.engineReady;
        fresh.ShowLessons();
        EXPECT_EQ(Take(), c.expected) << c.lessonsOff << c.consent << c.engineReady;
    }
}

TEST_F(TrayWindowsTest, AHiddenLessonsWindowOfAnotherLanguageIsRebuilt) {
    struct Case {
        std::u16string built;
        bool shown;
        Log expected;
    };
    // The window is disposed and remade only when it was built for another language ("fr" against
    // current "en") and is hidden. A shown window is kept even in the wrong language.
    const Case cases[] = {
        {u"en", false, {}},
        {u"en", true, {}},
        {u"fr", true, {}},
        {u"fr", false, {"lessons.Dispose", "make lessons"}},
    };
    for (const auto& c : cases) {
        TrayWindows fresh(factory, Config(), host);
        factory.lessonsLanguage = c.built;
        ASSERT_TRUE(fresh.EnsureLessonsWindow());
        factory.lessons->shown = c.shown;
        // Later windows are reported as built in the current language, so the rebuilt window is
        // not rebuilt again.
        factory.lessonsLanguage = u"en";
        Take();
        EXPECT_TRUE(fresh.EnsureLessonsWindow());
        EXPECT_EQ(Take(), c.expected) << Utf16ToUtf8(c.built) << c.shown;
    }
}

// Two calls give one make and one balloon: the second call reuses the window, and the host's reset
// flag was already cleared by the first.
TEST_F(TrayWindowsTest, LessonProgressResetIsToldOnceWhenTheWindowIsMade) {
    host.progressReset = true;
    ASSERT_TRUE(windows.EnsureLessonsWindow());
    ASSERT_TRUE(windows.EnsureLessonsWindow());
    EXPECT_EQ(Take(), (Log{"make lessons", "balloon Lesson progress reset"}));
}

// The progress callback is wired before suspension and tutorial start, and progressChanged(true)
// is relayed to onboarding as NotifyLearningProgress(true).
TEST_F(TrayWindowsTest, GettingStartedRunsTheTutorialAndRelaysItsProgress) {
    windows.ShowOnboarding();
    Take();
    windows.StartGettingStarted();
    EXPECT_EQ(Take(), (Log{"make lessons", "lessons.SetProgressChanged", "ApplySuspension",
                           "lessons.StartTutorial", "lessons.Show"}));
    factory.lessons->progressChanged(true);
    EXPECT_EQ(Take(), Log{"onboarding.NotifyLearningProgress(true)"});
}

TEST_F(TrayWindowsTest, GettingStartedThatCannotRunReleasesTheOnboarding) {
    struct Case {
        bool consent;
        bool engineReady;
    };
    // Consent is forced true for ShowOnboarding so the onboarding exists. The case's consent or
    // engine flag then blocks lessons, and StartGettingStarted only reports false to it.
    for (const auto& c : {Case{false, true}, Case{true, false}}) {
        TrayWindows fresh(factory, Config(), host);
        host.consent = true;
        fresh.ShowOnboarding();
        host.consent = c.consent;
        host.engineReady = c.engineReady;
        Take();
        fresh.StartGettingStarted();
        EXPECT_EQ(Take(), Log{"onboarding.NotifyLearningProgress(false)"});
    }
}

TEST_F(TrayWindowsTest, DailyChallengeOpensOrFallsBack) {
    struct Case {
        bool allowed;
        bool ready;
        Log expected;
    };
    // Not allowed gives a plain Show. Allowed with challengeReady gives only ShowDailyChallenge.
    // Allowed without challengeReady gives ShowDailyChallenge followed by Show as a fallback.
    const Case cases[] = {
        {false, true, {"make lessons", "ApplySuspension", "lessons.Show"}},
        {true, true, {"make lessons", "ApplySuspension", "lessons.ShowDailyChallenge"}},
        {true,
         false,
         {"make lessons", "ApplySuspension", "lessons.ShowDailyChallenge", "lessons.Show"}},
    };
    for (const auto& c : cases) {
        TrayWindows fresh(factory, Config(), host);
        host.challengeAllowed = c.allowed;
        ASSERT_TRUE(fresh.EnsureLessonsWindow());
        factory.lessons->challengeReady = c.ready;
        fresh.OpenDailyChallenge();
        EXPECT_EQ(Take(), c.expected) << c.allowed << c.ready;
    }
}

// A second ShowSettings neither makes nor wires again: it applies suspension and brings the window
// to front.
TEST_F(TrayWindowsTest, SettingsWindowIsWiredOnceAndBroughtToFrontWhenShown) {
    windows.ShowSettings();
    EXPECT_EQ(Take(),
              (Log{"make settings", "settings.SetCallbacks", "ApplySuspension", "settings.Show"}));
    windows.ShowSettings();
    EXPECT_EQ(Take(), (Log{"ApplySuspension", "settings.BringToFront"}));

    auto& callbacks = factory.settings->callbacks;
    // The notation callback is forwarded only once a lessons window exists, as the second call
    // shows.
    callbacks.notationSettingsChanged();  // no lessons window yet: nothing
    callbacks.shortcutsChanged();
    callbacks.compatibilityRulesChanged();
    callbacks.reviewSettingChanged();
    ASSERT_TRUE(windows.EnsureLessonsWindow());
    Take();
    callbacks.notationSettingsChanged();
    EXPECT_EQ(Take(), Log{"lessons.OnNotationSettingsChanged"});
}

// Each settings callback maps to one host method, logged in call order.
TEST_F(TrayWindowsTest, SettingsCallbacksReachTheTray) {
    windows.ShowSettings();
    Take();
    auto& callbacks = factory.settings->callbacks;
    callbacks.shortcutsChanged();
    callbacks.compatibilityRulesChanged();
    callbacks.reviewSettingChanged();
    EXPECT_EQ(Take(), (Log{"RefreshShortcuts", "RecomputeForeground", "ResyncQuietTyping"}));
}

// Calling DisposeAll twice gives one Dispose per window, in order onboarding, lessons, settings,
// and Lessons() is null afterwards.
TEST_F(TrayWindowsTest, CleanUpDisposesEveryWindowOnce) {
    windows.ShowOnboarding();
    windows.ShowSettings();
    ASSERT_TRUE(windows.EnsureLessonsWindow());
    Take();
    windows.DisposeAll();
    windows.DisposeAll();
    EXPECT_EQ(Take(), (Log{"onboarding.Dispose", "lessons.Dispose", "settings.Dispose"}));
    EXPECT_EQ(windows.Lessons(), nullptr);
}

// Suspension throws inside both commands, yet the test keeps running, and the capture holds each
// command's name and the exception message.
TEST_F(TrayWindowsTest, AFailureIsLoggedUnderTheCommandsName) {
    host.throwOnSuspension = true;
    windows.ShowSettings();
    windows.ShowLessons();
    EXPECT_TRUE(capture.Has("ShowSettings"));
    EXPECT_TRUE(capture.Has("ShowLessons"));
    EXPECT_TRUE(capture.Has("suspension failed"));
}

}  // namespace
}  // namespace varlune::shell
