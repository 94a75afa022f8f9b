/*
 * Test doubles for the tray's windows and for the factory that builds them. Every fake writes its
 * calls as short strings into one CallLog it shares with the factory, so a test can check the
 * exact order of creation, showing and disposal across windows. The factory builds only kinds
 * listed in existing and returns null otherwise. It keeps raw pointers to the last window of each
 * kind so a test can reach that window while the component under test owns it.
 * FakeLayoutConflictWindow replays the user's answers through the callbacks it was created with.
 */
#pragma once
// Windows of ITrayWindowFactory that write each call to a shared log and answer as the test
// sets them; the factory makes only the kinds the test lets exist.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/store/TrayWindowServices.h"

namespace varlune::shell::testing {

using CallLog = std::vector<std::string>;

struct FakeLessonsWindow final : ILessonsWindow {
    // The log is held by reference and must outlive the window.
    explicit FakeLessonsWindow(CallLog& log, std::u16string language)
        : log(log), language(std::move(language)) {}
    void Dispose() override { log.push_back("lessons.Dispose"); }
    void SetEngineSuspended(bool) override {}
    bool IsShown() const override { return shown; }
    std::u16string CreationLanguage() const override { return language; }
    void OnNotationSettingsChanged() override {
        log.push_back("lessons.OnNotationSettingsChanged");
    }
    // The handler is kept so a test can raise progress changes itself.
    void SetProgressChanged(std::function<void(bool)> handler) override {
        log.push_back("lessons.SetProgressChanged");
        progressChanged = std::move(handler);
    }
    void Show() override {
        log.push_back("lessons.Show");
        shown = true;
    }
    bool ShowDailyChallenge() override {
        log.push_back("lessons.ShowDailyChallenge");
        // Returns challengeReady, so a test can make the challenge fail to show.
        return challengeReady;
    }
    void StartTutorial() override { log.push_back("lessons.StartTutorial"); }

    CallLog& log;
    std::u16string language;
    bool shown = false;
    bool challengeReady = true;
    std::function<void(bool)> progressChanged;
};

struct FakeOnboardingWindow final : IOnboardingWindow {
    explicit FakeOnboardingWindow(CallLog& log) : log(log) {}
    void Connect(const Layout*, OnboardingCallbacks given) override {
        log.push_back("onboarding.Connect");
        callbacks = std::move(given);
    }
    bool BringToFront() override {
        log.push_back("onboarding.BringToFront");
        // Reports whether the window is already shown; a new window returns false until
        // ShowFirstPage.
        return shown;
    }
    void Dispose() override { log.push_back("onboarding.Dispose"); }
    bool IsShown() const override { return shown; }
    void NotifyLearningProgress(bool completed) override {
        log.push_back(completed ? "onboarding.NotifyLearningProgress(true)"
                                : "onboarding.NotifyLearningProgress(false)");
    }
    void ShowFirstPage() override {
        log.push_back("onboarding.ShowFirstPage");
        shown = true;
    }

    CallLog& log;
    bool shown = false;
    OnboardingCallbacks callbacks;
};

struct FakeSettingsWindow final : ISettingsWindow {
    explicit FakeSettingsWindow(CallLog& log) : log(log) {}
    void SetCallbacks(SettingsWindowCallbacks given) override {
        log.push_back("settings.SetCallbacks");
        callbacks = std::move(given);
    }
    void BringToFront() override { log.push_back("settings.BringToFront"); }
    void Dispose() override { log.push_back("settings.Dispose"); }
    bool IsShown() const override { return shown; }
    void Show() override {
        log.push_back("settings.Show");
        shown = true;
    }

    CallLog& log;
    bool shown = false;
    SettingsWindowCallbacks callbacks;
};

struct FakeLayoutConflictWindow final : ILayoutConflictWindow {
    FakeLayoutConflictWindow(CallLog& log, bool alreadyInstalled, LayoutConflictCallbacks given)
        : log(log), alreadyInstalled(alreadyInstalled), callbacks(std::move(given)) {}
    void Dispose() override { log.push_back("warning.Dispose"); }
    void Show() override {
        // alreadyInstalled is logged as atStartup, so a test can tell which kind of warning was
        // shown.
        log.push_back(alreadyInstalled ? "warning.Show(atStartup)" : "warning.Show");
    }
    // What the window does when the user answers.
    void Keep(bool dontShowAgain) {
        // The don't-show-again choice is reported before onKeep, and only when it is true; both
        // callbacks must be set.
        if (dontShowAgain) {
            callbacks.onDontShowAgain(true);
        }
        callbacks.onKeep();
    }
    void Quit() { callbacks.onQuit(); }

    CallLog& log;
    bool alreadyInstalled;
    LayoutConflictCallbacks callbacks;
};

class FakeTrayWindowFactory final : public ITrayWindowFactory {
  public:
    explicit FakeTrayWindowFactory(CallLog& log) : log_(log) {}

    // Empty by default, so nothing is made until a test adds kinds or calls LetAllExist.
    std::set<TrayWindowKind> existing;
    // Each new lessons window reports this as its creation language.
    std::u16string lessonsLanguage = u"fr";
    // The windows last made, still owned by the component under test.
    FakeLessonsWindow* lessons = nullptr;
    // These do not own the windows and are valid only while their owner keeps them alive.
    FakeOnboardingWindow* onboarding = nullptr;
    FakeSettingsWindow* settings = nullptr;
    FakeLayoutConflictWindow* warning = nullptr;
    // Counts every warning made, while the warning pointer shows only the last one.
    int warningsMade = 0;

    bool Exists(TrayWindowKind kind) const override { return existing.contains(kind); }
    std::unique_ptr<ILessonsWindow> CreateLessonsWindow(const Layout&, KeyMapper&,
                                                        KeyboardHook&) override {
        // The layout, mapper and hook are ignored.
        return MakeLessons();
    }
    // Public so a test can make a lessons window directly, with the same Exists check and log
    // entry.
    std::unique_ptr<ILessonsWindow> MakeLessons() {
        if (!Exists(TrayWindowKind::Lessons)) {
            return nullptr;
        }
        log_.push_back("make lessons");
        auto window = std::make_unique<FakeLessonsWindow>(log_, lessonsLanguage);
        lessons = window.get();
        return window;
    }
    // About, maintainable-layers and usage-stats windows are never made, whatever existing holds.
    std::unique_ptr<IAboutWindow> CreateAboutWindow() override { return nullptr; }
    std::unique_ptr<ILayoutConflictWindow> CreateLayoutConflictWindow(
        bool alreadyInstalled, LayoutConflictCallbacks callbacks) override {
        if (!Exists(TrayWindowKind::LayoutConflict)) {
            return nullptr;
        }
        log_.push_back("make warning");
        ++warningsMade;
        auto window = std::make_unique<FakeLayoutConflictWindow>(log_, alreadyInstalled,
                                                                 std::move(callbacks));
        warning = window.get();
        return window;
    }
    std::unique_ptr<IMaintainableLayersWindow> CreateMaintainableLayersWindow() override {
        return nullptr;
    }
    std::unique_ptr<IOnboardingWindow> CreateOnboardingWindow() override {
        if (!Exists(TrayWindowKind::Onboarding)) {
            return nullptr;
        }
        log_.push_back("make onboarding");
        auto window = std::make_unique<FakeOnboardingWindow>(log_);
        onboarding = window.get();
        return window;
    }
    std::unique_ptr<ISettingsWindow> CreateSettingsWindow() override {
        if (!Exists(TrayWindowKind::Settings)) {
            return nullptr;
        }
        log_.push_back("make settings");
        auto window = std::make_unique<FakeSettingsWindow>(log_);
        settings = window.get();
        return window;
    }
    std::unique_ptr<IUsageStatsWindow> CreateUsageStatsWindow() override { return nullptr; }
    // Returns a default-constructed choice without showing anything.
    PauseDurationChoice ShowPauseDurationDialog(NativeWindowHandle) override { return {}; }

    void LetAllExist() {
        // Lists every kind this factory can make.
        existing = {TrayWindowKind::Lessons, TrayWindowKind::LayoutConflict,
                    TrayWindowKind::Onboarding, TrayWindowKind::Settings};
    }

  private:
    CallLog& log_;
};

}  // namespace varlune::shell::testing
