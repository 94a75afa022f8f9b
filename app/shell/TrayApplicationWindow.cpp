// The message loop, the hidden window's procedure, its timers, the hook re-installs, the
// silence watchdog and the remote-access host probe.
#include "app/shell/TrayApplication.h"
// After <windows.h>, which it needs.
#include <wtsapi32.h>

#include <exception>

#include "app/shell/TrayApplicationTexts.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/UsageStats.h"
#include "app/ui/AppText.h"
#include "app/ui/DialogNavigation.h"
#include "engine/windows/GameRegistry.h"

namespace varlune::shell {

namespace {

using ui::AppText;
using ui::win32::Wide;

constexpr std::uint32_t kPowerResumeSuspend = 7;       // PBT_APMRESUMESUSPEND
constexpr std::uint32_t kPowerResumeAutomatic = 0x12;  // PBT_APMRESUMEAUTOMATIC

}  // namespace

// Does nothing without the hidden window. Sets the timers, installs the hook only with consent, a
// null handle and no earlier startup failure, then pumps messages. A failed install is logged, the
// hook timers are killed, the startup-failure box is shown, and the function returns without
// entering the loop.
void TrayApplication::Run() {
    if (window_ == nullptr) {
        return;
    }
    // 1. The timers, in this order.
    shell_.SetTimer(window_, tray_timer::HookReinstall500, 500);
    shell_.SetTimer(window_, tray_timer::HookReinstall3000, 3000);
    shell_.SetTimer(window_, tray_timer::HookReinstall8000, 8000);
    shell_.SetTimer(window_, tray_timer::HookReinstallPeriodic, 60000);
    shell_.SetTimer(window_, tray_timer::HookSilence, kHookWatchdogPeriodMs);
    shell_.SetTimer(window_, tray_timer::Housekeeping, 300000);
    review_.SyncReviewTimer();
    shell_.SetTimer(window_, tray_timer::ForegroundPoll, 250);
    shell_.SetTimer(window_, tray_timer::RemoteHostProbe, 5000);
    // One probe at once, so the remote-host flag does not wait for the first 5 s tick.
    StartRemoteHostProbe();
    if (UsageStats* statistics = UsageStats::Instance()) {
        statistics->Reread();
    }
    review_.ArmReviewSignalIfAlreadyAboveThreshold();
    // 2. The hook, once the user consented.
    if (state_.activationConsent && hook_ && hook_->Handle() == 0 && !startupFailed_) {
        try {
            hook_->Install();
            // Reached only when Install returned without throwing.
            mapper_->Resynchronize(false);
        } catch (const std::exception& error) {
            ConfigManager::LogError("TrayApplication Run hook", error);
            // Only the timers that reinstall or watch the hook are killed here.
            for (const std::uint32_t id :
                 {tray_timer::HookReinstall500, tray_timer::HookReinstall3000,
                  tray_timer::HookReinstall8000, tray_timer::HookReinstallPeriodic,
                  tray_timer::HookSilence}) {
                KillTimer(id);
            }
            ::MessageBoxW(nullptr, Wide(AppText::StartupFailedMessage()),
                          Wide(AppText::ErrorTitle()), MB_ICONERROR);
            return;
        }
    }
    // 3. The loop.
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT, which WM_DESTROY posts, and -1 on error; both end the
        // loop.
        if (got == 0 || got == -1) {
            break;
        }
        // A message that the dialog navigation consumes is neither translated nor dispatched.
        if (!ui::DialogNavigation::PreTranslate(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

// Any exception from Dispatch is logged and swallowed, so it never unwinds into the system's
// caller; the message then goes to DefWindowProcW, like every message Dispatch returns nullopt
// for.
LRESULT TrayApplication::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (const std::optional<LRESULT> result = Dispatch(message, wParam, lParam)) {
            return *result;
        }
    } catch (const std::exception& error) {
        ConfigManager::LogError("WndProc", error);
    } catch (...) {
        ConfigManager::LogError("WndProc", std::current_exception());
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Returns a value for messages handled here and nullopt for those that must also reach
// DefWindowProcW, such as WM_INPUTLANGCHANGE and WM_POWERBROADCAST.
std::optional<LRESULT> TrayApplication::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        // Settings and statistics are flushed before returning 1 to let the session end, since the
        // process may be ended right after.
        case WM_QUERYENDSESSION:
            config_.Flush();
            if (UsageStats* statistics = UsageStats::Instance()) {
                statistics->Flush();
            }
            return 1;
        case WM_ENDSESSION:
            // A zero wParam means the end of the session was cancelled, so nothing is cleaned up.
            if (wParam != 0) {
                Cleanup();
            }
            return 0;
        case WM_INPUTLANGCHANGE:
            if (monitor_) {
                monitor_->Recompute();
            }
            return std::nullopt;
        case WM_COMMAND:
            DispatchTrayMenuCommand(LOWORD(wParam), *this, snapshot_, state_.enabled,
                                    state_.paused);
            return 0;
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_POWERBROADCAST:
            // On resume, held keys are released first so that none stays down, then the hook is
            // reinstalled without taking the foreground.
            if (wParam == kPowerResumeSuspend || wParam == kPowerResumeAutomatic) {
                if (hook_) {
                    hook_->ReleaseHeldKeys();
                }
                ReinstallHook(false);
            }
            return std::nullopt;
        case WM_WTSSESSION_CHANGE:
            OnSessionChange(wParam);
            return 0;
        case tray_message::IconCallback:
            OnIconCallback(lParam);
            return 0;
        case tray_message::SearchShortcut:
            OnSearchShortcut();
            return 0;
        case tray_message::VirtualKeyboardShortcut:
            OnVirtualKeyboardShortcut();
            return 0;
        case tray_message::ToastActivated:
            // The values come from ToastActivationCommand: 1 (Store review) and 2 (feedback page)
            // both mark the review prompt clicked, true only for 1; 3 turns on start with Windows.
            if (wParam == 1 || wParam == 2) {
                review_.SetReviewPromptClicked(wParam == 1);
            } else if (wParam == 3) {
                notices_.EnableAutoStartFromPrompt();
            }
            return 0;
        case tray_message::ToggleRequested:
            toggle_.OnToggleRequested();
            return 0;
        case tray_message::StateChanged:
            stateChange_.OnStateChangedMessage();
            layerDisplay_.Refresh();
            return 0;
        case tray_message::SecureInputChanged:
            if (monitor_) {
                monitor_->Recompute();
            }
            return 0;
        default:
            break;
    }
    // These two ids are known only at run time, so they cannot be case labels; an id of 0 is never
    // matched.
    if (taskbarCreatedMessage_ != 0 && message == taskbarCreatedMessage_) {
        // The icon is added again after the taskbar is recreated, and the hook reinstall may then
        // take an empty foreground.
        icon_.OnTaskbarCreated();
        ReinstallHook(true);
        return 0;
    }
    if (relaunchMessage_ != 0 && message == relaunchMessage_) {
        toggle_.OnRelaunchRequested(windows_.Onboarding(), layoutCheck_.WarningOpen());
        return 0;
    }
    return std::nullopt;
}

// The id arrives in WPARAM and is narrowed to the 32-bit tray_timer ids; unknown ids do nothing.
void TrayApplication::OnTimer(std::uintptr_t timer) {
    const auto id = static_cast<std::uint32_t>(timer);
    switch (id) {
        case tray_timer::HookReinstall500:
        case tray_timer::HookReinstall3000:
        case tray_timer::HookReinstall8000:
            // Killed before reinstalling so each early reinstall runs exactly once.
            KillTimer(id);
            ReinstallHook(true);
            break;
        case tray_timer::HookReinstallPeriodic:
            ReinstallHook(false);
            break;
        case tray_timer::Housekeeping:
            if (UsageStats* statistics = UsageStats::Instance()) {
                statistics->FlushInBackground();
            }
            notices_.MaybeShowTrainingReminder();
            review_.SyncReviewTimer();
            break;
        case tray_timer::QuietTypingReview:
            review_.MaybeShowReviewAfterQuietTyping();
            break;
        case tray_timer::ForegroundPoll:
            // The 250 ms poll recomputes only when the monitor asks for it, which keeps each tick
            // cheap.
            if (monitor_ && monitor_->NeedsRecompute()) {
                monitor_->Recompute();
            }
            break;
        case tray_timer::HookSilence:
            CheckHookSilence();
            break;
        case tray_timer::MenuClick:
            ActOnIcon(icon_.OnMenuClickTimer());
            break;
        case tray_timer::LayoutRecheck:
            layoutCheck_.OnRecheckTimer();
            break;
        case tray_timer::Pause:
            toggle_.OnPauseTimerTick();
            break;
        case tray_timer::ActiveBalloon:
            notices_.OnActiveBalloonTimer();
            break;
        case tray_timer::SettingsResetBalloon:
            notices_.OnSettingsResetTimer();
            break;
        case tray_timer::RemoteHostProbe:
            StartRemoteHostProbe();
            break;
        case tray_timer::IconAddRetry:
            icon_.OnAddRetryTimer();
            break;
        default:
            break;
    }
}

// Flushes and releases held keys for every session code, even those that change nothing. Only Away
// or Back updates sessionAway_ and resynchronizes the mapper; Back also reinstalls the hook.
void TrayApplication::OnSessionChange(WPARAM code) {
    config_.StartBackgroundFlush();
    if (UsageStats* statistics = UsageStats::Instance()) {
        statistics->FlushInBackground();
    }
    // Sent from another thread: the message has no time of its own.
    const std::uint32_t moment = shell_.InSendMessageEx() != 0
                                     ? ::GetTickCount()
                                     : static_cast<std::uint32_t>(shell_.GetMessageTime());
    if (hook_) {
        hook_->ReleaseHeldKeys(moment);
    }
    const SessionPresence presence = ClassifySessionChange(code);
    if (presence == SessionPresence::Unchanged) {
        return;
    }
    sessionAway_ = presence == SessionPresence::Away;
    if (mapper_) {
        mapper_->Resynchronize(false);
    }
    if (presence == SessionPresence::Back) {
        ReinstallHook(false);
    }
}

// The icon's event is in the low word of lParam; the icon decides the action from it, consent, the
// active state and the double-click time.
void TrayApplication::OnIconCallback(LPARAM lParam) {
    ActOnIcon(icon_.OnCallback(LOWORD(lParam), state_.activationConsent, IsEffectivelyActive(),
                               ::GetDoubleClickTime()));
}

// Also runs for the delayed menu-click timer, so single and double clicks end here alike.
void TrayApplication::ActOnIcon(const TrayIconReaction& reaction) {
    switch (reaction.action) {
        case TrayIconAction::ShowMenu:
            ShowTrayMenu();
            break;
        case TrayIconAction::ShowOnboarding:
            ShowOnboarding();
            break;
        case TrayIconAction::ToggleVirtualKeyboard:
            ToggleVirtualKeyboard();
            break;
        case TrayIconAction::ExplainInactiveState:
            toggle_.ExplainInactiveState();
            break;
        case TrayIconAction::BalloonClicked:
            if (reaction.balloon == TrayBalloonKind::ReviewPrompt) {
                review_.OnBalloonClicked();
            } else if (reaction.balloon == TrayBalloonKind::TrainingReminder ||
                       reaction.balloon == TrayBalloonKind::ChallengeAnnouncement) {
                // A click resets the ignored count to 0, while a timeout below adds 1, so the
                // count is of reminders ignored in a row: three timeouts then a click give 1, 2,
                // 3, then 0.
                if (reaction.balloon == TrayBalloonKind::TrainingReminder) {
                    config_.Set(keys::TrainingIgnoredCount, 0);
                }
                windows_.OpenDailyChallenge();
            } else if (reaction.balloon == TrayBalloonKind::AutoStartSuggestion) {
                notices_.EnableAutoStartFromPrompt();
            }
            break;
        case TrayIconAction::BalloonTimedOut:
            if (reaction.balloon == TrayBalloonKind::TrainingReminder) {
                config_.Set(keys::TrainingIgnoredCount,
                            config_.Get(keys::TrainingIgnoredCount) + 1);
            }
            break;
        case TrayIconAction::None:
            break;
    }
}

void TrayApplication::OnSearchShortcut() {
    // While active or suspended by a user rule, with no password field focused, the shortcut
    // returns without a balloon. Otherwise one balloon explains why, checked in order: password
    // field, then paused, then off.
    if ((IsEffectivelyActive() || IsSuspendedByUserRule()) && !IsSecureInputActive()) {
        // The character search does not exist in this build.
        return;
    }
    if (IsSecureInputActive()) {
        ShowBalloon(tray_text::SearchUnavailableTitle(), tray_text::SearchSecureInputText());
    } else if (state_.paused) {
        ShowBalloon(AppText::TrayPausedTitle(), AppText::TrayPausedText());
    } else {
        ShowBalloon(AppText::TrayOffTitle(), AppText::TrayOffText());
    }
}

void TrayApplication::OnVirtualKeyboardShortcut() {
    if (!IsEffectivelyActive()) {
        toggle_.ExplainInactiveState();
    }
    // The on-screen keyboard does not exist in this build.
}

// Does nothing without a hook or without consent, and bringToFront is acted on only when Reinstall
// reports success.
void TrayApplication::ReinstallHook(bool bringToFront) {
    if (!hook_ || !state_.activationConsent) {
        return;
    }
    if (!hook_->Reinstall()) {
        return;
    }
    // Only into an empty foreground: taken from another program's window, the front would go
    // to the hidden window and the keys the user types there would be lost.
    if (bringToFront && ::GetForegroundWindow() == nullptr) {
        ::SetForegroundWindow(window_);
    }
}

// Runs every kHookWatchdogPeriodMs. Each call starts a new window at the current tick and gives
// the watchdog the previous window's start, the activity flag and the hook's last event tick.
void TrayApplication::CheckHookSilence() {
    if (!state_.activationConsent) {
        return;
    }
    const std::uint64_t windowStart = watchdogWindowStart_;
    watchdogWindowStart_ = ::GetTickCount64();
    // The bits are read even when inactive so that keys typed while inactive do not count as
    // activity in the first active window.
    if (!hook_ || !IsEffectivelyActive()) {
        // Only to clear the keyboard's pressed-since bits.
        KeyboardHook::AnyKeyPressedSinceLastCheck(api_);
        // No activity: the count of consecutive silent probes goes back to 0.
        watchdog_.Observe(false, 0, 0);
        return;
    }
    const bool activity = KeyboardHook::AnyKeyPressedSinceLastCheck(api_);
    const std::uint64_t lastEvent = hook_->LastEventTick();
    const HookSilenceWatchdog::Verdict verdict =
        watchdog_.Observe(activity, lastEvent, windowStart);
    // verdict.Count goes into the log text; held keys are released before the reinstall so none
    // stays down across it.
    if (verdict.Reinstall) {
        ConfigManager::LogMessageNow("HookSilentlyDetached", HookSilenceLogText(verdict.Count));
        hook_->ReleaseHeldKeys();
        ReinstallHook(false);
    }
}

void TrayApplication::StartRemoteHostProbe() {
    // exchange(1) sets the flag and returns its old value, so only one probe runs at a time; a
    // tick that arrives while one runs is dropped, so a detection slower than 5 s skips the next
    // tick.
    if (remoteProbeBusy_.exchange(1) != 0) {
        return;
    }
    // A lambda without captures converts to the thread pool's plain function pointer; the object
    // travels as the context argument.
    const auto work = [](PTP_CALLBACK_INSTANCE, void* context) {
        static_cast<TrayApplication*>(context)->ProbeRemoteHost();
    };
    // When the submission fails the callback never runs, so the flag is cleared here; otherwise no
    // probe could start again.
    if (!::TrySubmitThreadpoolCallback(work, this, nullptr)) {
        remoteProbeBusy_.store(0);
    }
}

// Runs on a thread-pool thread and reads the hook through the atomic probeHook_; only a change of
// state is applied and logged. Both catch blocks fall through, so the busy flag is cleared on
// every path.
void TrayApplication::ProbeRemoteHost() {
    try {
        const bool active = GameRegistry::DetectRemoteHost().has_value();
        KeyboardHook* hook = probeHook_.load();
        if (hook != nullptr && hook->RemoteHostAgentActive() != active) {
            hook->SetRemoteHostAgentActive(active);
            ConfigManager::LogMessage("RemoteSession", active ? u"active" : u"inactive");
        }
    } catch (const std::exception& error) {
        ConfigManager::LogError("ProbeRemoteHost", error);
    } catch (...) {
        ConfigManager::LogError("ProbeRemoteHost", std::current_exception());
    }
    remoteProbeBusy_.store(0);
}

// A static entry point; the target is read atomically, and without one the activation is dropped.
void TrayApplication::RelayToastActivation(std::u16string_view arguments) {
    if (TrayApplication* tray = toastTarget_.load()) {
        tray->OnToastActivated(arguments);
    }
}

// Posts the command so it is handled on the window's thread in Dispatch; arguments that are not
// recognised post nothing.
void TrayApplication::OnToastActivated(std::u16string_view arguments) {
    if (const auto command = ToastActivationCommand(arguments)) {
        shell_.PostMessageW(window_, tray_message::ToastActivated, *command, 0);
    }
}

}  // namespace varlune::shell
