#pragma once
// The onboarding, the lessons window (with the daily challenge) and the settings window: made on
// first use through ITrayWindowFactory, wired to the tray, kept until the tray's clean-up. A
// window this build lacks is never made, and its command does nothing.
#include <memory>
#include <string>
#include <string_view>

#include "app/shell/store/TrayWindowServices.h"

namespace varlune {
struct Layout;
}

namespace varlune::shell {

class ConfigManager;

// What the windows need of the tray application.
class ITrayWindowsHost {
  public:
    virtual ~ITrayWindowsHost() = default;
    virtual bool HasActivationConsent() = 0;
    // Null while the layout is not loaded.
    virtual const Layout* LayoutModel() = 0;
    // The factory's lessons window over the tray's layout, key mapper and keyboard hook; null
    // when one of them is missing or the window does not exist.
    virtual std::unique_ptr<ILessonsWindow> CreateLessonsWindow() = 0;
    // The lesson progress store's "moved aside" notice, taken and cleared at once.
    virtual bool TakeLessonProgressResetNotice() = 0;
    // The Lessons machine policy is configured off.
    virtual bool LessonsTurnedOffByPolicy() = 0;
    // Lessons and the daily challenge are both allowed.
    virtual bool DailyChallengeAllowed() = 0;
    // Pushes the engine state into the windows that show it.
    virtual void ApplySuspensionToWindows() = 0;
    virtual bool Activate() = 0;
    virtual void OnOnboardingClosed() = 0;
    virtual void ShowBalloon(std::u16string_view title, std::u16string_view text) = 0;
    // The settings window's callbacks.
    virtual void RefreshShortcuts() = 0;
    virtual void RecomputeForeground() = 0;
    virtual void ResynchronizeQuietTypingTimer() = 0;
};

class TrayWindows {
  public:
    TrayWindows(ITrayWindowFactory& factory, ConfigManager& config, ITrayWindowsHost& host)
        : factory_(factory), config_(config), host_(host) {}
    TrayWindows(const TrayWindows&) = delete;
    TrayWindows& operator=(const TrayWindows&) = delete;

    // Brings a shown onboarding to the front, else shows its first page.
    void ShowOnboarding();
    // Menu command 1010: an existing hidden onboarding is wired again first.
    void ShowWelcome();
    // Menu 1023 and the onboarding's "open the lessons".
    void ShowLessons();
    // The onboarding's "start the guided start".
    void StartGettingStarted();
    // Menu 1035, balloon kinds 2 and 3.
    void OpenDailyChallenge();
    // Menu 1012.
    void ShowSettings();
    // False when the engine objects are missing; a hidden window of another language is
    // rebuilt.
    bool EnsureLessonsWindow();

    IOnboardingWindow* Onboarding() const { return onboarding_.get(); }
    ILessonsWindow* Lessons() const { return lessons_.get(); }
    ISettingsWindow* Settings() const { return settings_.get(); }
    bool OnboardingShown() const { return onboarding_ != nullptr && onboarding_->IsShown(); }

    // The tray's clean-up: every window is disposed and forgotten; never fails outward.
    void DisposeAll();

  private:
    bool CreateOnboarding();
    void WireOnboarding(IOnboardingWindow& window);
    void ShowPreparedOnboarding();

    ITrayWindowFactory& factory_;
    ConfigManager& config_;
    ITrayWindowsHost& host_;
    std::unique_ptr<IOnboardingWindow> onboarding_;
    std::unique_ptr<ILessonsWindow> lessons_;
    std::unique_ptr<ISettingsWindow> settings_;
};

}  // namespace varlune::shell
