/*
 * Decides which single notice the user meets at start: onboarding, otherwise the first of review
 * prompt, challenge announcement and start-with-Windows nudge that shows, otherwise a delayed
 * "Active" balloon. The settings-reset balloon is handled on its own after that. The flags
 * startupPromptsHeldBack_ and onboardingHeldBack_ carry deferred work to OnOnboardingClosed and
 * OnLayoutConflictWarningKept. Each entry point catches std::exception and logs it, so a failing
 * store or host call never leaves the notices.
 */
#include "app/shell/TrayNotices.h"

#include <exception>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

using ui::AppText;

namespace {

// Below this many getting-started steps, the onboarding still shows at start when asked to.
constexpr int kGettingStartedStepsBeforeQuiet = 3;

}  // namespace

bool TrayNotices::OnboardingDueAtStartup() {
    // Missing consent always forces the onboarding. Otherwise it shows only when asked to at start
    // and fewer than 3 steps are done: step 2 is due, step 3 is not.
    return config_.NeedsOnboardingForConsent() ||
           (config_.EffectiveShowOnboardingAtStartup() &&
            config_.Get(keys::LearningMaxStepCompleted) < kGettingStartedStepsBeforeQuiet);
}

void TrayNotices::RunStartupSequence() {
    try {
        if (OnboardingDueAtStartup()) {
            // Set even when the onboarding is deferred, so the review prompt waits for consent in
            // both cases.
            startupPromptsHeldBack_ = true;
            if (host_.LayoutConflictWarningOpen()) {
                // The onboarding waits until the warning is answered "keep"
                // (OnLayoutConflictWarningKept).
                onboardingHeldBack_ = true;
            } else {
                host_.ShowOnboarding();
            }
        } else if (!later_.MaybeShowReviewPrompt(false) && !MaybeShowChallengeAnnouncement() &&
                   !MaybeShowAutoStartNudge()) {
            // Reached only when none of the three prompts showed, because the chain short-circuits
            // on the first true. The "Active" balloon then comes 1500 ms later through timer 9040.
            host_.ArmTimer(kActiveBalloonTimer, kStartupBalloonDelayMs);
        }
    } catch (const std::exception& e) {
        // A separate try block, so a failure above cannot skip the settings-reset notice below.
        ConfigManager::LogError("StartupNotices", e);
    }
    // Told in every case: the user must learn the settings were reset.
    try {
        if (config_.TakeSettingsResetNotice()) {
            // The flag keeps the notice until timer 9041 fires.
            settingsResetNotice_ = true;
            host_.ArmTimer(kSettingsResetTimer, kStartupBalloonDelayMs);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("StartupNotices", e);
    }
}

void TrayNotices::OnActiveBalloonTimer() {
    try {
        // Killed first so the timer acts once; the balloon shows only if the tray is still
        // effectively active when it fires.
        host_.KillTimer(kActiveBalloonTimer);
        if (host_.IsEffectivelyActive()) {
            host_.ShowBalloon(AppText::TrayActiveTitle(), AppText::TrayActiveText(),
                              TrayBalloonKind::None);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("ActiveBalloon", e);
    }
}

void TrayNotices::OnSettingsResetTimer() {
    try {
        host_.KillTimer(kSettingsResetTimer);
        if (settingsResetNotice_) {
            // Cleared before showing, so a second firing of the timer shows nothing.
            settingsResetNotice_ = false;
            host_.ShowBalloon(AppText::TraySettingsResetTitle(), AppText::TraySettingsResetText(),
                              TrayBalloonKind::None);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("SettingsResetNotice", e);
    }
}

void TrayNotices::OnOnboardingClosed(bool activationConsent) {
    try {
        // The prompt deferred at start is offered only once consent exists. A close without
        // consent leaves the flag set, so a later close with consent still offers it.
        if (activationConsent && startupPromptsHeldBack_) {
            startupPromptsHeldBack_ = false;
            later_.MaybeShowReviewPrompt(false);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("OnOnboardingClosed", e);
    }
}

void TrayNotices::OnLayoutConflictWarningKept() {
    // A "keep" answer with no deferred onboarding shows nothing.
    if (!onboardingHeldBack_) {
        return;
    }
    onboardingHeldBack_ = false;
    host_.ShowOnboarding();
}

bool TrayNotices::MaybeShowChallengeAnnouncement() {
    try {
        // Skipped when the challenge is not allowed, was already announced, training is already
        // on, or notifications are off.
        if (!host_.DailyChallengeAllowed() || config_.Get(keys::ChallengeAnnounceDone) ||
            config_.Get(keys::TrainingEnabled) || !config_.EffectiveNotificationsEnabled()) {
            return false;
        }
        // Marked done before the balloon, so an exception while showing does not lead to another
        // announcement later.
        config_.Set(keys::ChallengeAnnounceDone, true);
        host_.ShowBalloon(AppText::TrayChallengeAnnouncementTitle(),
                          AppText::TrayChallengeAnnouncementText(),
                          TrayBalloonKind::ChallengeAnnouncement);
        return true;
    } catch (const std::exception& e) {
        ConfigManager::LogError("MaybeShowChallengeAnnouncement", e);
        return false;
    }
}

bool TrayNotices::MaybeShowAutoStartNudge() {
    try {
        if (!host_.AutoStartNudgeDue()) {
            return false;
        }
        // Marked done before either channel is tried.
        config_.Set(keys::AutoStartNudgeDone, true);
        const auto title = AppText::TrayAutoStartNudgeTitle();
        const auto text = AppText::TrayAutoStartNudgeText();
        // The toast is preferred. If toasts are unavailable or refuse, the balloon is shown
        // instead; both paths count as shown.
        if (later_.AutoStartToastAvailable() &&
            later_.ShowAutoStartToast(title, text, AppText::TrayAutoStartNudgeButton(),
                                      kAutoStartToastArgument)) {
            return true;
        }
        host_.ShowBalloon(title, text, TrayBalloonKind::AutoStartSuggestion);
        return true;
    } catch (const std::exception& e) {
        ConfigManager::LogError("MaybeShowAutoStartNudge", e);
        return false;
    }
}

void TrayNotices::EnableAutoStartFromPrompt() {
    try {
        // The host's result picks either the success balloon or an error balloon carrying the
        // host's failure message.
        if (host_.EnableAutoStart()) {
            host_.ShowBalloon(AppText::TrayAutoStartEnabledTitle(),
                              AppText::TrayAutoStartEnabledText(), TrayBalloonKind::None);
        } else {
            host_.ShowBalloon(AppText::ErrorTitle(), host_.AutoStartFailureMessage(),
                              TrayBalloonKind::None);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("EnableAutoStartFromPrompt", e);
    }
}

void TrayNotices::MaybeShowTrainingReminder() {
    try {
        // Builds without training reminders do nothing here, not even the date repair.
        if (!later_.TrainingRemindersAvailable()) {
            return;
        }
        const auto now = host_.Now();
        const auto today = now.LocalDay();
        // The repair runs before the notifications check, so it happens even while notifications
        // are off.
        later_.RepairTrainingFutureDates(today);
        if (!config_.EffectiveNotificationsEnabled()) {
            return;
        }
        if (later_.ShouldRemindTraining(now, host_.SessionAway())) {
            // The day is recorded before the balloon is shown.
            later_.MarkTrainingReminderShown(today);
            host_.ShowBalloon(AppText::TrayTrainingReminderTitle(),
                              AppText::TrayTrainingReminderText(),
                              TrayBalloonKind::TrainingReminder);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("MaybeShowTrainingReminder", e);
    }
}

}  // namespace varlune::shell
