/*
 * Creates the onboarding, lessons and settings windows on first use, wires their callbacks back to
 * the host, and shows or raises them. Each command runs inside Guarded, so an exception is logged
 * under the command's name instead of escaping. Each show path calls ApplySuspensionToWindows
 * before showing, so the window starts with the current engine state. A hidden lessons window is
 * rebuilt when the interface language has changed since it was made. DisposeAll empties all three
 * owners before disposing them, so callbacks made during disposal find no window.
 */
#include "app/shell/TrayWindows.h"

#include <exception>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

using ui::AppText;

namespace {

// Each entry point logs its failure under its own name and shows nothing more.
template <typename F>
void Guarded(std::string_view tag, F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ConfigManager::LogError(tag, e);
    }
}

}  // namespace

bool TrayWindows::CreateOnboarding() {
    // A null window from the factory leaves onboarding_ null, so the next command tries to create
    // it again.
    onboarding_ = factory_.CreateOnboardingWindow();
    if (onboarding_ == nullptr) {
        return false;
    }
    WireOnboarding(*onboarding_);
    // Whoever sees the onboarding never gets the challenge announcement.
    config_.Set(keys::ChallengeAnnounceDone, true);
    return true;
}

void TrayWindows::WireOnboarding(IOnboardingWindow& window) {
    OnboardingCallbacks callbacks;
    // Each callback captures this, which relies on the window being owned, and in the end
    // disposed, by this object.
    callbacks.openLessons = [this] { ShowLessons(); };
    callbacks.startGettingStarted = [this] { StartGettingStarted(); };
    callbacks.closed = [this] { host_.OnOnboardingClosed(); };
    callbacks.activate = [this] { return host_.Activate(); };
    window.Connect(host_.LayoutModel(), std::move(callbacks));
}

void TrayWindows::ShowPreparedOnboarding() {
    // A visible onboarding is only raised and is not sent back to its first page.
    if (onboarding_->IsShown()) {
        onboarding_->BringToFront();
        return;
    }
    host_.ApplySuspensionToWindows();
    onboarding_->ShowFirstPage();
}

void TrayWindows::ShowOnboarding() {
    Guarded("ShowOnboarding", [&] {
        if (onboarding_ == nullptr && !CreateOnboarding()) {
            return;
        }
        ShowPreparedOnboarding();
    });
}

void TrayWindows::ShowWelcome() {
    Guarded("ShowWelcome", [&] {
        if (onboarding_ == nullptr) {
            if (!CreateOnboarding()) {
                return;
            }
        } else if (!onboarding_->IsShown()) {
            WireOnboarding(*onboarding_);
        }
        ShowPreparedOnboarding();
    });
}

bool TrayWindows::EnsureLessonsWindow() {
    // Example: a hidden window built in French while the language is now English is disposed and
    // rebuilt below, but a shown one is kept whatever its language.
    if (lessons_ != nullptr && !lessons_->IsShown() &&
        lessons_->CreationLanguage() != AppText::Language()) {
        // lessons_ is already null before Dispose runs, so the code below creates the replacement.
        auto stale = std::move(lessons_);
        stale->Dispose();
    }
    if (lessons_ != nullptr) {
        return true;
    }
    lessons_ = host_.CreateLessonsWindow();
    if (lessons_ == nullptr) {
        return false;
    }
    // The notice is checked only when a new window is made, and taking it clears it, so the
    // balloon appears once.
    if (host_.TakeLessonProgressResetNotice()) {
        host_.ShowBalloon(AppText::TrayLessonProgressResetTitle(),
                          AppText::TrayLessonProgressResetText());
    }
    return true;
}

void TrayWindows::ShowLessons() {
    Guarded("ShowLessons", [&] {
        if (host_.LessonsTurnedOffByPolicy()) {
            return;
        }
        // Without consent the onboarding is shown instead, and its openLessons callback can lead
        // back here.
        if (!host_.HasActivationConsent()) {
            ShowOnboarding();
            return;
        }
        if (EnsureLessonsWindow()) {
            host_.ApplySuspensionToWindows();
            lessons_->Show();
        }
    });
}

void TrayWindows::StartGettingStarted() {
    Guarded("StartGettingStarted", [&] {
        if (host_.HasActivationConsent() && EnsureLessonsWindow()) {
            // Set again on each call, replacing the previous handler; it checks onboarding_ when
            // fired because the onboarding may not exist.
            lessons_->SetProgressChanged([this](bool completed) {
                if (onboarding_ != nullptr) {
                    onboarding_->NotifyLearningProgress(completed);
                }
            });
            host_.ApplySuspensionToWindows();
            lessons_->StartTutorial();
            lessons_->Show();
        } else if (onboarding_ != nullptr) {
            // The onboarding stops waiting for a guide that cannot start.
            onboarding_->NotifyLearningProgress(false);
        }
    });
}

void TrayWindows::OpenDailyChallenge() {
    Guarded("OpenDailyChallenge", [&] {
        // Falls back to ShowLessons, which applies its own policy and consent checks.
        if (!host_.DailyChallengeAllowed()) {
            ShowLessons();
            return;
        }
        if (EnsureLessonsWindow()) {
            host_.ApplySuspensionToWindows();
            // When the challenge cannot be shown, the ordinary lessons view is shown instead.
            if (!lessons_->ShowDailyChallenge()) {
                lessons_->Show();
            }
        }
    });
}

void TrayWindows::ShowSettings() {
    Guarded("ShowSettings", [&] {
        // Callbacks are set once, at creation; a failed creation leaves settings_ null, so the
        // next call tries again.
        if (settings_ == nullptr) {
            settings_ = factory_.CreateSettingsWindow();
            if (settings_ == nullptr) {
                return;
            }
            SettingsWindowCallbacks callbacks;
            callbacks.shortcutsChanged = [this] { host_.RefreshShortcuts(); };
            callbacks.compatibilityRulesChanged = [this] { host_.RecomputeForeground(); };
            callbacks.notationSettingsChanged = [this] {
                // Checks lessons_ when fired, since the lessons window may not exist yet or may
                // have been rebuilt.
                if (lessons_ != nullptr) {
                    lessons_->OnNotationSettingsChanged();
                }
            };
            callbacks.reviewSettingChanged = [this] { host_.ResynchronizeQuietTypingTimer(); };
            settings_->SetCallbacks(std::move(callbacks));
        }
        host_.ApplySuspensionToWindows();
        if (settings_->IsShown()) {
            settings_->BringToFront();
        } else {
            settings_->Show();
        }
    });
}

void TrayWindows::DisposeAll() {
    // Moved out first: a window's disposal may call back into the tray.
    auto onboarding = std::move(onboarding_);
    auto lessons = std::move(lessons_);
    auto settings = std::move(settings_);
    // Each disposal is guarded on its own, so one failure does not stop the others.
    if (onboarding != nullptr) {
        Guarded("OnboardingWindow.Dispose", [&] { onboarding->Dispose(); });
    }
    if (lessons != nullptr) {
        Guarded("LessonsWindow.Dispose", [&] { lessons->Dispose(); });
    }
    if (settings != nullptr) {
        Guarded("SettingsWindow.Dispose", [&] { settings->Dispose(); });
    }
}

}  // namespace varlune::shell
