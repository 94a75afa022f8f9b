// What the tray's windows, notices, activation, lockable layers, layer display and
// system-layout check ask of the tray application.
#include <stdexcept>

#include "app/shell/TrayApplication.h"
#include "app/shell/store/AutoStartNudge.h"
#include "app/shell/store/PolicyManager.h"
#include "app/shell/store/StoreReview.h"
#include "app/shell/store/UsageStats.h"
#include "engine/windows/SecureInputDetector.h"

namespace varlune::shell {

using ui::win32::Wide;

// Returns null when the layout, the mapper or the hook is missing. Otherwise the factory receives
// references to all three.
std::unique_ptr<ILessonsWindow> TrayApplication::CreateLessonsWindow() {
    if (!layout_ || !mapper_ || !hook_) {
        return nullptr;
    }
    return windowFactory_.CreateLessonsWindow(*layout_, *mapper_, *hook_);
}

// The policy is read anew on each call.
bool TrayApplication::LessonsTurnedOffByPolicy() {
    return PolicyManager::IsDisabled(PolicyManager::Read().Lessons);
}

bool TrayApplication::DailyChallengeAllowed() {
    // The daily challenge comes with the lessons, which this build does not have.
    return false;
}

void TrayApplication::RefreshShortcuts() {
    if (hook_) {
        hook_->RefreshShortcuts();
    }
}

void TrayApplication::RecomputeForeground() {
    if (monitor_) {
        monitor_->Recompute();
    }
}

// Throws when there is no hook, while UninstallKeyboardHook simply does nothing in that case.
void TrayApplication::InstallKeyboardHook() {
    if (!hook_) {
        throw std::logic_error("no keyboard hook to install");
    }
    hook_->Install();
}

void TrayApplication::MarkConsentedAndEnabled() {
    state_.activationConsent = true;
    state_.enabled = true;
}

// Disposes the hook but keeps hook_ set, so later code still finds the object.
void TrayApplication::UninstallKeyboardHook() {
    if (hook_) {
        hook_->Dispose();
    }
}

void TrayApplication::ShowErrorBox(std::u16string_view text, std::u16string_view title) {
    shell_.MessageBoxW(window_, std::u16string(text), std::u16string(title), MB_ICONERROR);
}

// False without an autostart object. Without UsageStats the usage days stay at their defaults. The
// policy is read fresh on each call.
bool TrayApplication::AutoStartNudgeDue() {
    if (!autoStart_) {
        return false;
    }
    UsageDays usage;
    if (UsageStats* statistics = UsageStats::Instance()) {
        usage.firstDayOfUseKnown = statistics->FirstRemapDate().has_value();
        usage.activeDays = statistics->ActiveDaysCount();
    }
    return AutoStartNudge::Decide(
        AutoStartNudge::TakeInputs(*autoStart_, config_, PolicyManager::Read().AutoStart, usage));
}

// Short-circuits to false when there is no autostart object.
bool TrayApplication::EnableAutoStart() {
    return autoStart_ && autoStart_->Set(true);
}

std::u16string TrayApplication::AutoStartFailureMessage() {
    return autoStart_ ? autoStart_->GetFailureMessage() : std::u16string();
}

// Shows the plain balloon first, then tags its kind. None leaves the icon's balloon kind as it
// was.
void TrayApplication::ShowBalloon(std::u16string_view title, std::u16string_view text,
                                  TrayBalloonKind kind) {
    ShowBalloon(title, text);
    if (kind != TrayBalloonKind::None) {
        icon_.SetBalloonKind(kind);
    }
}

// Timers are bound to window_ through shell_, so they need the window to exist.
void TrayApplication::ArmTimer(std::uint32_t id, std::uint32_t milliseconds) {
    shell_.SetTimer(window_, id, milliseconds);
}

void TrayApplication::KillTimer(std::uint32_t id) {
    shell_.KillTimer(window_, id);
}

MaintainableLayerManager* TrayApplication::LayerManager() {
    return mapper_ ? &mapper_->LayerManager() : nullptr;
}

// Every field keeps its default when there is no mapper. alt reflects only the left Alt key.
EngineModifierView TrayApplication::Modifiers() {
    EngineModifierView view;
    if (!mapper_) {
        return view;
    }
    view.secureInput = mapper_->IsSecureInput();
    view.shift = mapper_->IsShiftDown();
    view.altGr = mapper_->IsAltGrDown();
    view.ctrl = mapper_->IsCtrlDown();
    view.alt = mapper_->IsLeftAltDown();
    view.capsLock = mapper_->IsCapsLockOn();
    view.activeDeadKey = mapper_->ActiveDeadKey();
    return view;
}

// Looks up the layer state for the identity the layer manager currently holds, keyed by process ID
// and start time.
MaintainableLayerState TrayApplication::ForegroundLayerState() {
    if (!mapper_) {
        return MaintainableLayerState::None();
    }
    const MaintainableLayerManager& layers = mapper_->LayerManager();
    const ForegroundProcessIdentity& identity = layers.CurrentIdentity();
    return layers.GetState(identity.ProcessId, identity.StartTimeTicks);
}

// Reads the probe's last result and does not start a new probe.
bool TrayApplication::ProbeReportsPasswordField() {
    return SecureInputDetector::Probe().LastResult().Secure;
}

// Non-null only when the lessons window exists and is shown.
NativeWindowHandle TrayApplication::ShownLessonsWindow() {
    const ILessonsWindow* lessons = windows_.Lessons();
    return lessons != nullptr && lessons->IsShown() ? lessons->Handle() : nullptr;
}

bool TrayApplication::TryShowStoreReview(NativeWindowHandle owner, std::u16string_view address) {
    return StoreReview::TryShow(owner, address, config_.Channel());
}

UsageStats* TrayApplication::Statistics() {
    return UsageStats::Instance();
}

// The policy set is read once and serves both fields. The channel also decides whether external
// links are allowed.
ReviewPolicyView TrayApplication::ReviewPolicies() {
    const PolicySet& policies = PolicyManager::Read();
    ReviewPolicyView view;
    view.channel = config_.Channel();
    view.externalLinksAllowed = PolicyManager::ExternalLinksAllowed(policies, view.channel);
    view.outboundLinksOff = PolicyManager::IsDisabled(policies.OutboundLinks);
    return view;
}

void TrayApplication::BringTrayWindowToForeground() {
    ::SetForegroundWindow(window_);
}

}  // namespace varlune::shell
