/*
 * Keeps one NotifyIconRecord for every Shell_NotifyIconW call and changes uFlags each time to mark
 * which fields the call uses. It owns the small and large icon handles and destroys a replaced
 * handle only after the new one is in place. Adding retries on timer 9070 until a limit, and
 * cleanedUp_ stops all adds once clean-up begins. Mouse callbacks become TrayIconReaction values;
 * a single click is told apart from a double click by timer 9010 and doubleClickSeen_.
 */
#include "app/shell/TrayNotifyIcon.h"

#include "app/shell/store/ConfigManager.h"

namespace varlune::shell {

namespace {

constexpr std::uint32_t kWmLButtonDown = 0x0201;
constexpr std::uint32_t kWmLButtonUp = 0x0202;
constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kNinBalloonTimeout = 0x0404;
constexpr std::uint32_t kNinBalloonUserClick = 0x0405;

}  // namespace

TrayNotifyIcon::TrayNotifyIcon(ITrayShell& shell, ITrayIconPictures& pictures, Logger log)
    : shell_(shell), pictures_(pictures), log_(std::move(log)) {
    if (!log_) {
        // With no logger given, messages go to ConfigManager's log.
        log_ = [](std::string_view tag, std::u16string_view text) {
            ConfigManager::LogMessage(tag, text);
        };
    }
    // The record holds a tip before Create adds the icon.
    record_.SetTip(kInitialTooltip);
}

TrayNotifyIcon::~TrayNotifyIcon() {
    for (auto* icon : {smallIcon_, largeIcon_}) {
        if (icon) {
            pictures_.DestroyIcon(icon);
        }
    }
}

void TrayNotifyIcon::Create(ITrayShell::Window hiddenWindow, bool effectivelyActive) {
    // The first picture has no caps or suspended mark; UpdateIcon adds those later.
    smallIcon_ = pictures_.CreateSmallIcon(effectivelyActive, false, false);
    record_.hWnd = hiddenWindow;
    record_.hIcon = smallIcon_;
    record_.uFlags = kNifAdd;
    AddTrayIcon(true);
}

void TrayNotifyIcon::AddTrayIcon(bool resetRetries) {
    // After clean-up, a late retry timer or TaskbarCreated cannot bring the icon back.
    if (cleanedUp_) {
        return;
    }
    if (resetRetries) {
        retries_ = 0;
        // A fresh series zeroes the count and stops any pending retry, so two series never run at
        // once.
        shell_.KillTimer(record_.hWnd, kTrayIconAddRetryTimer);
    }
    record_.uFlags = kNifAdd;
    if (shell_.Shell_NotifyIconW(kNimAdd, record_)) {
        return;
    }
    record_.uFlags = kNifAdd;
    if (shell_.Shell_NotifyIconW(kNimModify, record_)) {
        return;
    }
    // Trace: refusals with retries_ 0 through 14 each arm the timer and raise the count to 15. The
    // next refusal finds 15, raises it to 16 and logs. From then on nothing happens until a call
    // with resetRetries true.
    if (retries_ < kTrayIconAddMaxRetries) {
        ++retries_;
        shell_.SetTimer(record_.hWnd, kTrayIconAddRetryTimer, kTrayIconAddRetryMs);
        return;
    }
    if (retries_ == kTrayIconAddMaxRetries) {
        // Logged once per series: the count passes the limit and no timer is armed again.
        ++retries_;
        log_("TrayIconAddFailed",
             u"NIM_ADD refused 16 times, icon absent until the next TaskbarCreated");
    }
}

void TrayNotifyIcon::OnAddRetryTimer() {
    // Stopped first so each firing makes one attempt; AddTrayIcon arms the timer again if the
    // attempt is refused.
    shell_.KillTimer(record_.hWnd, kTrayIconAddRetryTimer);
    AddTrayIcon(false);
}

void TrayNotifyIcon::UpdateIcon(bool active, bool capsMark, bool suspendedMark) {
    auto* previous = smallIcon_;
    smallIcon_ = pictures_.CreateSmallIcon(active, capsMark, suspendedMark);
    record_.hIcon = smallIcon_;
    record_.uFlags = kNifIcon;
    shell_.Shell_NotifyIconW(kNimModify, record_);
    // The old handle is destroyed only after the shell has the new one, and never when the factory
    // returned the same handle.
    if (previous && previous != smallIcon_) {
        pictures_.DestroyIcon(previous);
    }
}

bool TrayNotifyIcon::SetTooltip(std::u16string_view text) {
    record_.SetTip(text);
    record_.uFlags = kNifTip;
    return shell_.Shell_NotifyIconW(kNimModify, record_);
}

void TrayNotifyIcon::RefreshBalloonIcon() {
    auto* previous = largeIcon_;
    // A fresh large icon is made for every balloon; the one it replaces is destroyed.
    largeIcon_ = pictures_.CreateLargeIcon();
    if (previous && previous != largeIcon_) {
        pictures_.DestroyIcon(previous);
    }
}

void TrayNotifyIcon::ShowBalloon(std::u16string_view title, std::u16string_view text,
                                 bool notificationsEnabled) {
    if (!notificationsEnabled) {
        return;
    }
    // A click on this balloon reports None unless the caller sets the kind after this call.
    balloonKind_ = TrayBalloonKind::None;
    RefreshBalloonIcon();
    record_.uFlags = kNifInfo;
    record_.SetInfoTitle(title);
    record_.SetInfo(text);
    record_.hBalloonIcon = largeIcon_;
    record_.dwInfoFlags = kNiifUserLargeIcon;
    shell_.Shell_NotifyIconW(kNimModify, record_);
}

// No notifications check and no large icon: the system warning icon is used.
void TrayNotifyIcon::ShowWarningBalloon(std::u16string_view title, std::u16string_view text) {
    balloonKind_ = TrayBalloonKind::None;
    record_.uFlags = kNifInfo;
    record_.SetInfoTitle(title);
    record_.SetInfo(text);
    record_.dwInfoFlags = kNiifWarning;
    shell_.Shell_NotifyIconW(kNimModify, record_);
}

void TrayNotifyIcon::Remove() {
    // Set first so nothing adds the icon again during or after removal.
    cleanedUp_ = true;
    shell_.KillTimer(record_.hWnd, kTrayIconAddRetryTimer);
    shell_.Shell_NotifyIconW(kNimDelete, record_);
    for (auto** icon : {&smallIcon_, &largeIcon_}) {
        if (*icon) {
            pictures_.DestroyIcon(*icon);
            *icon = nullptr;
        }
    }
    // The record drops the handles just destroyed.
    record_.hIcon = nullptr;
    record_.hBalloonIcon = nullptr;
}

TrayIconReaction TrayNotifyIcon::OnCallback(std::uint32_t mouseMessage, bool activationConsent,
                                            bool effectivelyActive,
                                            std::uint32_t doubleClickTimeMs) {
    switch (mouseMessage) {
        case kWmRButtonUp:
            return {TrayIconAction::ShowMenu};
        case kWmLButtonDown:
            // A new press starts a fresh click sequence.
            doubleClickSeen_ = false;
            return {};
        case kWmLButtonUp:
            // In the sequence down, up, double-click, up: the first up arms the menu timer, the
            // double-click stops it and sets the flag, and the last up only clears the flag. A
            // lone click lets the timer fire and opens the menu.
            if (doubleClickSeen_) {
                doubleClickSeen_ = false;
            } else {
                shell_.SetTimer(record_.hWnd, kTrayMenuClickTimer, doubleClickTimeMs);
            }
            return {};
        case kWmLButtonDblClk:
            shell_.KillTimer(record_.hWnd, kTrayMenuClickTimer);
            doubleClickSeen_ = true;
            // Without consent a double click opens the onboarding instead of acting.
            if (!activationConsent) {
                return {TrayIconAction::ShowOnboarding};
            }
            return {effectivelyActive ? TrayIconAction::ToggleVirtualKeyboard
                                      : TrayIconAction::ExplainInactiveState};
        case kNinBalloonUserClick: {
            // Read and reset, so each balloon's click or time-out reports its kind once.
            const auto kind = balloonKind_;
            balloonKind_ = TrayBalloonKind::None;
            return {TrayIconAction::BalloonClicked, kind};
        }
        case kNinBalloonTimeout: {
            const auto kind = balloonKind_;
            balloonKind_ = TrayBalloonKind::None;
            return {TrayIconAction::BalloonTimedOut, kind};
        }
        default:
            return {};
    }
}

TrayIconReaction TrayNotifyIcon::OnMenuClickTimer() {
    // Stopped so the menu opens once per single click.
    shell_.KillTimer(record_.hWnd, kTrayMenuClickTimer);
    return {TrayIconAction::ShowMenu};
}

}  // namespace varlune::shell
