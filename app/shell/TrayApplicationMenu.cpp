// The tray menu and its commands, the icon and balloons, and what the toggle and the pause
// ask of the tray.
#include <exception>

#include "app/shell/TrayApplication.h"
#include "app/shell/TrayMenuSettings.h"
#include "app/shell/TrayPopupMenu.h"
#include "app/shell/store/FeedbackLink.h"
#include "app/shell/store/LinkLauncher.h"
#include "app/shell/store/PolicyManager.h"
#include "app/ui/AppText.h"
#include "app/ui/TrayMenuText.h"
#include "engine/windows/SecureInputDetector.h"

namespace varlune::shell {

using ui::AppText;
using ui::win32::Wide;

// Copies the tray state, the clock, the window kinds this build has, the foreground process, and
// the settings and policy into one menu state. It then builds the menu model and shows it. As a
// side effect it leaves rememberedProcess_ and rememberedPath_ set for later menu commands such as
// SetCompatibilityOverride.
void TrayApplication::ShowTrayMenu() {
    TrayMenuState menuState;
    menuState.activationConsent = state_.activationConsent;
    menuState.enabled = state_.enabled;
    menuState.paused = state_.paused;
    menuState.suspendedForForeground = state_.suspendedForForeground;
    menuState.suspendedStatusText = TrayToggle::SuspendedStatusText(state_.suspendReason);
    menuState.suspendedByUserRule = IsSuspendedByUserRule();
    menuState.secureInputActive = IsSecureInputActive();
    menuState.pauseDialogOpen = state_.pauseDialogOpen;
    menuState.now = clock_();
    menuState.pauseEnd = state_.pauseEnd;
    // Only the windows this build has; the others' commands are greyed. The character search
    // and the on-screen keyboard do not exist in this build.
    menuState.windows.lessons = windowFactory_.Exists(TrayWindowKind::Lessons);
    menuState.windows.settings = windowFactory_.Exists(TrayWindowKind::Settings);
    menuState.windows.onboarding = windowFactory_.Exists(TrayWindowKind::Onboarding);
    menuState.windows.about = windowFactory_.Exists(TrayWindowKind::About);
    menuState.windows.statistics = windowFactory_.Exists(TrayWindowKind::UsageStats);
    menuState.windows.lockableLayers = windowFactory_.Exists(TrayWindowKind::MaintainableLayers);
    menuState.windows.pauseDialog = windowFactory_.Exists(TrayWindowKind::PauseDuration);
    // Cleared first so a name from an earlier menu cannot survive when there is no monitor or no
    // snapshot.
    rememberedProcess_.clear();
    rememberedPath_.clear();
    if (monitor_) {
        if (const auto snapshot = monitor_->Current()) {
            rememberedProcess_ = snapshot->ProcessName.value_or(u"");
            rememberedPath_ = snapshot->FullPath.value_or(u"");
        }
    }
    menuState.foregroundProcessName = rememberedProcess_;
    ReadTrayMenuSettings(menuState, config_, PolicyManager::Read(), config_.Channel(), false);
    const TrayMenu menu = BuildTrayMenu(menuState);
    // The model leaves out this program itself and nameless windows.
    rememberedProcess_ = menu.compatibilityApplication;
    // Taken just before the menu opens, recording enabled and paused as they stood then.
    snapshot_.Take(state_.enabled, state_.paused);
    shell::ShowTrayMenu(shell_, window_, menu);
}

// Caps Lock counts only while active. The third flag is true only with consent and a foreground
// suspension.
void TrayApplication::UpdateTrayIcon() {
    const bool active = IsEffectivelyActive();
    const bool caps = active && mapper_ && mapper_->IsCapsLockOn();
    icon_.UpdateIcon(active, caps, state_.activationConsent && state_.suspendedForForeground);
}

// Plain balloons follow the effective notification setting. ShowWarningBalloon passes no such
// setting.
void TrayApplication::ShowBalloon(std::u16string_view title, std::u16string_view text) {
    icon_.ShowBalloon(title, text, NotificationsEffectivelyOn());
}

void TrayApplication::ShowWarningBalloon(std::u16string_view title, std::u16string_view text) {
    icon_.ShowWarningBalloon(title, text);
}

// The notification object is created on first use. Any exception is logged rather than passed to
// the caller.
void TrayApplication::ShowToggleNotification(bool enabled) {
    try {
        if (!toggleNotification_) {
            toggleNotification_ = std::make_unique<ToggleNotification>();
        }
        toggleNotification_->Show(enabled);
    } catch (const std::exception& error) {
        ConfigManager::LogError("ShowToggleNotification", error);
    }
}

bool TrayApplication::NotificationsEffectivelyOn() {
    return config_.EffectiveNotificationsEnabled();
}

void TrayApplication::ReleaseInjectedKeys() {
    if (mapper_) {
        mapper_->ReleaseInjectedKeys();
    }
}

void TrayApplication::ResynchronizeKeyMapper(bool keepPendingDeadKey) {
    if (mapper_) {
        mapper_->Resynchronize(keepPendingDeadKey);
    }
}

TimerStart TrayApplication::StartPauseTimer() {
    ::SetLastError(0);
    TimerStart start;
    start.started = shell_.SetTimer(window_, tray_timer::Pause, 1000) != 0;
    start.lastError = start.started ? 0 : ::GetLastError();
    return start;
}

void TrayApplication::StopPauseTimer() {
    KillTimer(tray_timer::Pause);
}

// Without a monitor, tracking counts as true and hasSnapshot stays false. This matches
// ShowSuspensionNotice.
ForegroundView TrayApplication::Foreground() {
    ForegroundView view;
    view.monitorExists = monitor_ != nullptr;
    view.trackingWindows = monitor_ ? monitor_->IsTracking() : true;
    if (monitor_) {
        if (const auto snapshot = monitor_->Current()) {
            view.hasSnapshot = true;
            view.processName = snapshot->ProcessName.value_or(u"");
            view.reason = snapshot->SuspendReason;
        }
    }
    return view;
}

TooltipEngineView TrayApplication::TooltipEngine() {
    TooltipEngineView view;
    if (mapper_) {
        view.capsLock = mapper_->IsCapsLockOn();
        view.pendingDeadKey = mapper_->PendingDeadKey();
    }
    view.secureInput = IsSecureInputActive();
    // A layer is reported only in Locked mode; any other mode leaves lockedLayer unset.
    if (const MaintainableLayerState layer = ForegroundLayerState();
        layer.Mode == MaintainableLayerMode::Locked) {
        view.lockedLayer = layer.DeadKey;
    }
    return view;
}

PauseDurationChoice TrayApplication::ShowPauseDialog() {
    return windowFactory_.ShowPauseDurationDialog(window_);
}

std::u16string TrayApplication::HashProcessName(std::u16string_view name) {
    return config_.HashProcessName(name);
}

// Returns whether the toggle request was posted to the tray window's queue.
bool TrayApplication::PostToggleMessage() {
    return shell_.PostMessageW(window_, tray_message::ToggleRequested, 0, 0);
}

// Launches through shell_.ShellExecuteW. The last argument is true only when the outbound-links
// policy is not disabled.
void TrayApplication::OpenLink(std::u16string_view url) {
    LinkLauncher::OpenWith(
        url,
        [this](void* owner, const char16_t* verb, const char16_t* file, const char16_t* parameters,
               const char16_t* directory, int show) {
            return shell_.ShellExecuteW(owner, verb, file, parameters, directory, show);
        },
        PolicyManager::IsNotDisabled(PolicyManager::Read().OutboundLinks));
}

void TrayApplication::OpenFeedbackLink(std::u16string_view path, std::u16string_view source) {
    OpenLink(FeedbackLink::Build(path, kCurrentVersion, FeedbackLink::DescribeWindows(), source));
}

void TrayApplication::RateOnStore() {
    review_.OnRateStoreFromMenu();
}

// Sets the language for the texts, stores it in the config, then redraws the icon and tooltip in
// the new language.
void TrayApplication::SwitchLanguage(std::u16string_view code) {
    AppText::SetLanguage(code);
    config_.SetAppLanguage(code);
    UpdateTrayIcon();
    toggle_.RefreshTooltip();
}

void TrayApplication::ExplainCompatibility() {
    shell_.MessageBoxW(window_, ui::TrayMenuText::CompatibilityExplanation(),
                       ui::TrayMenuText::CompatibilityExplanationTitle(), MB_ICONINFORMATION);
}

}  // namespace varlune::shell
