/*
 * Holds the decision helpers the tray uses, which work only on their arguments or the notice
 * record. ResolveSuspensionChange turns the foreground mode into a start, reason change or end of
 * suspension. SuspensionNoticeRecord decides, once per real change, whether to announce a
 * suspension or a return, and SuspensionNoticeText picks the text. The rest map toast arguments
 * and session codes and format log text.
 */
#include "app/shell/TrayApplicationRules.h"

#include "app/shell/TrayApplicationTexts.h"

namespace varlune::shell {

using Reason = CompatibilitySuspendReason;

SuspensionChange ResolveSuspensionChange(CompatibilityMode mode, bool suspended,
                                         Reason currentReason, Reason newReason) {
    // Only Disabled suspends. For example, Disabled while already suspended under RemoteAccess,
    // with a new reason of UserOverride, gives ReasonChanges.
    if (mode == CompatibilityMode::Disabled) {
        if (!suspended) {
            return SuspensionChange::Starts;
        }
        return newReason != currentReason ? SuspensionChange::ReasonChanges
                                          : SuspensionChange::None;
    }
    return suspended ? SuspensionChange::Ends : SuspensionChange::None;
}

SuspensionNoticeChange SuspensionNoticeRecord::Update(
    bool shellSurfaceInFront, Reason newReason, const ForegroundProcessIdentity& newIdentity) {
    // A passing look at the taskbar or the Start menu says nothing and changes nothing.
    if (shellSurfaceInFront) {
        return SuspensionNoticeChange::None;
    }
    // Unchanged reason and identity give no notice, so a duplicate call stays silent.
    if (newReason == reason && newIdentity == identity) {
        return SuspensionNoticeChange::None;
    }
    reason = newReason;
    identity = newIdentity;
    if (newReason != Reason::None) {
        // A new suspension cancels any pending return notice.
        announceReturn = false;
        return SuspensionNoticeChange::AnnounceSuspension;
    }
    // A return is announced at most once, and only if it was armed first.
    if (announceReturn) {
        announceReturn = false;
        return SuspensionNoticeChange::AnnounceReturn;
    }
    return SuspensionNoticeChange::None;
}

std::optional<std::u16string> SuspensionNoticeText(Reason reason, bool wasActive, bool tracking) {
    // Checked in this order: no text unless active before, then the not-tracking text for any
    // reason, then the text for the reason.
    if (!wasActive) {
        return std::nullopt;
    }
    if (!tracking) {
        return tray_text::NotTrackingNoticeText();
    }
    switch (reason) {
        case Reason::RemoteAccess:
            return tray_text::RemoteAccessNoticeText();
        case Reason::UserOverride:
            return tray_text::ForceOffNoticeText();
        case Reason::UnknownForeground:
            return tray_text::UnknownForegroundNoticeText();
        default:
            return tray_text::AntiCheatNoticeText();
    }
}

std::optional<std::uintptr_t> ToastActivationCommand(std::u16string_view arguments) {
    // Plain substring matches. Review is checked first, so arguments holding both actions map to 1
    // or 2.
    if (arguments.find(u"action=review") != std::u16string_view::npos) {
        return arguments.find(u"target=feedback") != std::u16string_view::npos ? 2 : 1;
    }
    if (arguments.find(u"action=autostart") != std::u16string_view::npos) {
        return 3;
    }
    return std::nullopt;
}

SessionPresence ClassifySessionChange(std::uintptr_t wtsCode) {
    switch (wtsCode) {
        case 7:  // WTS_SESSION_LOCK
        case 2:  // WTS_CONSOLE_DISCONNECT
        case 4:  // WTS_REMOTE_DISCONNECT
            return SessionPresence::Away;
        case 8:  // WTS_SESSION_UNLOCK
        case 1:  // WTS_CONSOLE_CONNECT
        case 3:  // WTS_REMOTE_CONNECT
            return SessionPresence::Back;
        // Every other code leaves the presence unchanged.
        default:
            return SessionPresence::Unchanged;
    }
}

std::u16string HookSilenceLogText(int reinstalls) {
    // The probe count and the window length are the watchdog's fixed ones.
    const std::string digits = std::to_string(reinstalls);
    return u"action=reinstall\u00A0; probes=2\u00A0; windowMs=2000\u00A0; reinstalls=" +
           std::u16string(digits.begin(), digits.end());
}

std::u16string ProcessActionLogText(std::u16string_view hashedName) {
    // For example, a hash h gives "process=h, action=disable".
    return u"process=" + std::u16string(hashedName) + u", action=disable";
}

}  // namespace varlune::shell
