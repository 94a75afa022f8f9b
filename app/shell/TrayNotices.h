#pragma once
// The start-up notice sequence and the one-time notices: onboarding, review prompt, daily
// challenge announcement, start-with-Windows suggestion, "Active" balloon, settings-reset
// balloon, and the training reminder of the housekeeping timer. Notices of features this build
// lacks (review prompt, toasts, training reminders) are skipped through ITrayLaterNotices.
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/shell/TrayNotifyIcon.h"
#include "engine/core/DateText.h"

namespace varlune::shell {

class ConfigManager;

inline constexpr std::uint32_t kActiveBalloonTimer = 9040;
inline constexpr std::uint32_t kSettingsResetTimer = 9041;
inline constexpr std::uint32_t kStartupBalloonDelayMs = 1500;
inline constexpr std::u16string_view kAutoStartToastArgument = u"action=autostart";

// Notices that belong to features built later. A build without them answers "unavailable" and
// the sequence goes on as if each showed nothing.
class ITrayLaterNotices {
  public:
    virtual ~ITrayLaterNotices() = default;
    // The review prompt; true when it showed something.
    virtual bool MaybeShowReviewPrompt(bool fromQuietTypingTimer) = 0;
    // Toasts are supported and the toast activator is registered.
    virtual bool AutoStartToastAvailable() = 0;
    // True when the toast was shown.
    virtual bool ShowAutoStartToast(std::u16string_view title, std::u16string_view text,
                                    std::u16string_view button, std::u16string_view argument) = 0;
    virtual bool TrainingRemindersAvailable() = 0;
    virtual void RepairTrainingFutureDates(const Day& today) = 0;
    virtual bool ShouldRemindTraining(const DateTimeOffset& now, bool sessionAway) = 0;
    virtual void MarkTrainingReminderShown(const Day& today) = 0;
};

class UnavailableTrayLaterNotices final : public ITrayLaterNotices {
  public:
    bool MaybeShowReviewPrompt(bool) override { return false; }
    bool AutoStartToastAvailable() override { return false; }
    bool ShowAutoStartToast(std::u16string_view, std::u16string_view, std::u16string_view,
                            std::u16string_view) override {
        return false;
    }
    bool TrainingRemindersAvailable() override { return false; }
    void RepairTrainingFutureDates(const Day&) override {}
    bool ShouldRemindTraining(const DateTimeOffset&, bool) override { return false; }
    void MarkTrainingReminderShown(const Day&) override {}
};

// The later notices with the start-with-Windows toast: while toasts are available it is shown
// through the given function (the program's toasts), everything else goes to the notices
// beneath.
class ToastTrayLaterNotices final : public ITrayLaterNotices {
  public:
    using ShowToast = std::function<bool(std::u16string_view title, std::u16string_view text,
                                         std::u16string_view button, std::u16string_view argument)>;

    ToastTrayLaterNotices(ITrayLaterNotices& rest, std::function<bool()> toastsAvailable,
                          ShowToast showToast)
        : rest_(rest),
          toastsAvailable_(std::move(toastsAvailable)),
          showToast_(std::move(showToast)) {}

    bool MaybeShowReviewPrompt(bool fromQuietTypingTimer) override {
        return rest_.MaybeShowReviewPrompt(fromQuietTypingTimer);
    }
    bool AutoStartToastAvailable() override { return toastsAvailable_ && toastsAvailable_(); }
    bool ShowAutoStartToast(std::u16string_view title, std::u16string_view text,
                            std::u16string_view button, std::u16string_view argument) override {
        return showToast_ && showToast_(title, text, button, argument);
    }
    bool TrainingRemindersAvailable() override { return rest_.TrainingRemindersAvailable(); }
    void RepairTrainingFutureDates(const Day& today) override {
        rest_.RepairTrainingFutureDates(today);
    }
    bool ShouldRemindTraining(const DateTimeOffset& now, bool sessionAway) override {
        return rest_.ShouldRemindTraining(now, sessionAway);
    }
    void MarkTrainingReminderShown(const Day& today) override {
        rest_.MarkTrainingReminderShown(today);
    }

  private:
    ITrayLaterNotices& rest_;
    std::function<bool()> toastsAvailable_;
    ShowToast showToast_;
};

// What the notices need of the tray application.
class ITrayNoticesHost {
  public:
    virtual ~ITrayNoticesHost() = default;
    virtual bool IsEffectivelyActive() = 0;
    virtual bool LayoutConflictWarningOpen() = 0;
    virtual void ShowOnboarding() = 0;
    // Lessons and the daily challenge are both allowed.
    virtual bool DailyChallengeAllowed() = 0;
    // AutoStartNudge.Decide over the tray's AutoStart, policy and usage days.
    virtual bool AutoStartNudgeDue() = 0;
    // AutoStart.Set(true) and its failure message.
    virtual bool EnableAutoStart() = 0;
    virtual std::u16string AutoStartFailureMessage() = 0;
    // An ordinary balloon (subject to the notifications policy), then its kind for the click.
    virtual void ShowBalloon(std::u16string_view title, std::u16string_view text,
                             TrayBalloonKind kind) = 0;
    virtual void ArmTimer(std::uint32_t id, std::uint32_t milliseconds) = 0;
    virtual void KillTimer(std::uint32_t id) = 0;
    virtual DateTimeOffset Now() = 0;
    virtual bool SessionAway() = 0;
};

class TrayNotices {
  public:
    TrayNotices(ConfigManager& config, ITrayNoticesHost& host, ITrayLaterNotices& later)
        : config_(config), host_(host), later_(later) {}

    // From the tray's constructor, after the engine, icon, tooltip, system-layout test and
    // start-with-Windows policy.
    void RunStartupSequence();
    // Timer 9040.
    void OnActiveBalloonTimer();
    // Timer 9041.
    void OnSettingsResetTimer();
    // The onboarding closed; consent: the tray's current consent.
    void OnOnboardingClosed(bool activationConsent);
    // The layout-conflict warning was answered "keep": a held-back onboarding shows now.
    void OnLayoutConflictWarningKept();

    bool MaybeShowChallengeAnnouncement();
    bool MaybeShowAutoStartNudge();
    // Balloon kind 4 and the toast argument "action=autostart".
    void EnableAutoStartFromPrompt();
    // Housekeeping timer.
    void MaybeShowTrainingReminder();

    bool StartupPromptsHeldBack() const { return startupPromptsHeldBack_; }
    bool OnboardingHeldBack() const { return onboardingHeldBack_; }
    bool SettingsResetNoticePending() const { return settingsResetNotice_; }

  private:
    bool OnboardingDueAtStartup();

    ConfigManager& config_;
    ITrayNoticesHost& host_;
    ITrayLaterNotices& later_;
    bool startupPromptsHeldBack_ = false;
    bool onboardingHeldBack_ = false;
    bool settingsResetNotice_ = false;
};

}  // namespace varlune::shell
