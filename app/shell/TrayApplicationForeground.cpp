// The reaction to the application in front: suspension switches, the notices that tell the
// user, the per-application rules and the start-up audit of stored game-mode rules.
#include <exception>

#include "app/shell/TrayApplication.h"
#include "app/shell/TrayApplicationTexts.h"
#include "app/ui/AppText.h"
#include "engine/windows/GameRegistry.h"

namespace varlune::shell {

using ui::AppText;
using Reason = CompatibilitySuspendReason;

// Works only when the monitor, the hook and the mapper all exist. The mapper hears of the change
// first. The monitor's current snapshot then decides whether a suspension starts, changes its
// reason or ends. With no snapshot the mode counts as Native and the reason as None, so any
// suspension in force ends.
void TrayApplication::OnForegroundChanged() {
    if (!monitor_ || !hook_ || !mapper_) {
        return;
    }
    mapper_->OnForegroundChanged();
    const auto snapshot = monitor_->Current();
    const CompatibilityMode mode = snapshot ? snapshot->Mode : CompatibilityMode::Native;
    const std::u16string name =
        snapshot && snapshot->ProcessName ? *snapshot->ProcessName : std::u16string();
    const Reason reason = snapshot ? snapshot->SuspendReason : Reason::None;
    const std::u16string displayName = TrayToggle::StripExeSuffix(name);

    // For example, a Disabled mode while not yet suspended gives Starts, while Disabled again with
    // the same reason gives None.
    const SuspensionChange change =
        ResolveSuspensionChange(mode, state_.suspendedForForeground, state_.suspendReason, reason);
    switch (change) {
        case SuspensionChange::Starts:
            // Read before suspendedForForeground is set below, so the check sees the state from
            // before this suspension. A reason change never touches this flag, so it still
            // describes the moment the suspension first began.
            if (state_.enabled && IsEffectivelyActive()) {
                state_.wasActiveBeforeSuspension = true;
            }
            state_.suspendedForForeground = true;
            state_.suspendReason = reason;
            ApplyEngineSwitches(false, false);
            break;
        case SuspensionChange::ReasonChanges:
            state_.suspendReason = reason;
            ApplyEngineSwitches(false, false);
            break;
        case SuspensionChange::Ends:
            state_.suspendedForForeground = false;
            state_.suspendReason = Reason::None;
            ApplyEngineSwitches(true, false);
            // Only arms the return notice here. It is shown when AnnounceSuspensionChange hands it
            // on through the notice record. It is armed only if the tray was active before and is
            // still enabled.
            if (state_.wasActiveBeforeSuspension && state_.enabled) {
                suspensionNotice_.announceReturn = true;
            }
            // Cleared so the next suspension records its own earlier state afresh.
            state_.wasActiveBeforeSuspension = false;
            break;
        case SuspensionChange::None:
            break;
    }
    if (change != SuspensionChange::None) {
        UpdateTrayIcon();
        toggle_.RefreshTooltip();
    }
    // Runs even when nothing changed. The notice record compares reason and identity by itself,
    // and it can still hold a notice that waited while a shell surface was in front.
    AnnounceSuspensionChange(name, displayName);
    RefreshLayerDisplay();
}

// Does nothing without activation consent. The reason counts only while suspended. The identity is
// taken only while suspended and the monitor is tracking; otherwise a default identity is passed,
// so every untracked suspension looks like the same application.
void TrayApplication::AnnounceSuspensionChange(std::u16string_view name,
                                               std::u16string_view displayName) {
    if (!state_.activationConsent) {
        return;
    }
    const Reason reason = state_.suspendedForForeground ? state_.suspendReason : Reason::None;
    const ForegroundProcessIdentity identity =
        state_.suspendedForForeground && monitor_ && monitor_->IsTracking()
            ? monitor_->LastApplicationIdentity()
            : ForegroundProcessIdentity{};
    const bool shellSurface = monitor_ && monitor_->IsShellSurfaceInFront();
    switch (suspensionNotice_.Update(shellSurface, reason, identity)) {
        case SuspensionNoticeChange::AnnounceSuspension:
            ShowSuspensionNotice(reason, name, displayName);
            break;
        case SuspensionNoticeChange::AnnounceReturn:
            ShowBalloon(tray_text::ActiveAgainTitle(), tray_text::ActiveAgainText());
            break;
        case SuspensionNoticeChange::None:
            break;
    }
}

// The text is empty when the tray was not active before the suspension, and then no balloon
// appears. Without a monitor, tracking counts as true.
void TrayApplication::ShowSuspensionNotice(Reason reason, std::u16string_view name,
                                           std::u16string_view displayName) {
    const std::optional<std::u16string> text = SuspensionNoticeText(
        reason, state_.wasActiveBeforeSuspension, monitor_ ? monitor_->IsTracking() : true);
    // The event is logged also when nothing is shown.
    switch (reason) {
        // An unknown foreground is logged with no process name. Every other case logs the process
        // name only as hashed by config_.
        case Reason::UnknownForeground:
            if (text) {
                ShowWarningBalloon(AppText::TrayPausedAsPrecautionTitle(), *text);
            }
            ConfigManager::LogMessageNow("UnknownForegroundSuspended", u"action=disable");
            break;
        case Reason::UserOverride:
            if (text) {
                ShowBalloon(AppText::TraySuspendedIn(displayName), *text);
            }
            // This case uses LogMessage, while the other three use LogMessageNow.
            ConfigManager::LogMessage("UserOverrideApplied",
                                      ProcessActionLogText(config_.HashProcessName(name)));
            break;
        case Reason::RemoteAccess:
            if (text) {
                ShowWarningBalloon(AppText::TraySuspendedDuring(displayName), *text);
            }
            ConfigManager::LogMessageNow("RemoteAccessDetected",
                                         ProcessActionLogText(config_.HashProcessName(name)));
            break;
        // Covers every reason not named above, and is logged as anti-cheat.
        default:
            if (text) {
                ShowWarningBalloon(AppText::TraySuspendedIn(displayName), *text);
            }
            ConfigManager::LogMessageNow("AntiCheatDetected",
                                         ProcessActionLogText(config_.HashProcessName(name)));
            break;
    }
}

// Acts on rememberedProcess_, which ShowTrayMenu fills, and does nothing if that is empty. Only
// ForceOn is checked: it is refused with a warning for remote tools and anti-cheat games. Other
// values, including nullopt, are stored as given.
void TrayApplication::SetCompatibilityOverride(std::optional<CompatibilityOverride> mode) {
    if (rememberedProcess_.empty()) {
        return;
    }
    if (mode == CompatibilityOverride::ForceOn) {
        if (GameRegistry::IsRemoteTool(rememberedProcess_)) {
            ShowWarningBalloon(tray_text::CantForceCompatibilityTitle(),
                               tray_text::RemoteRefusalText());
            return;
        }
        if (GameRegistry::IsAntiCheatGame(rememberedProcess_, rememberedPath_)) {
            ShowWarningBalloon(tray_text::CantForceCompatibilityTitle(),
                               tray_text::AntiCheatRefusalText());
            return;
        }
    }
    config_.SetCompatibilityOverride(rememberedProcess_, mode);
    if (monitor_) {
        // Recomputes so the new rule takes effect on the application already in front.
        monitor_->Recompute();
    }
}

// Removes ForceOn rules whose name alone is now anti-cheat-listed. No path is checked here. The
// names are joined for a single balloon, so "a" and "b" give "a, b". If an exception occurs it is
// logged, and rules already removed stay removed.
void TrayApplication::AuditCompatibilityOverridesAtStartup() {
    try {
        std::u16string removed;
        for (const auto& [name, rule] : config_.GetCompatibilityOverrides()) {
            if (rule != CompatibilityOverride::ForceOn || !GameRegistry::IsAntiCheatGame(name)) {
                continue;
            }
            config_.SetCompatibilityOverride(name, std::nullopt);
            removed += (removed.empty() ? u"" : u", ") + name;
            ConfigManager::LogMessageNow("OverrideInvalidCleanup",
                                         u"removed forceOn for '" + config_.HashProcessName(name) +
                                             u"' (now anti-cheat-listed)");
        }
        if (!removed.empty()) {
            ShowWarningBalloon(tray_text::GameModeRemovedTitle(),
                               AppText::GameModeRemovedNotice(removed));
        }
    } catch (const std::exception& error) {
        ConfigManager::LogError("AuditCompatibilityOverridesAtStartup", error);
    }
}

}  // namespace varlune::shell
