/*
 * Implements the tray's on/off switch, the timed pause and the tooltip. All of them work on a
 * TrayToggleState that the tray application owns, and every side effect goes through
 * ITrayToggleHost. Toggle flips enabled, but refuses while the foreground application suspends the
 * engine. BeginPause starts the pause timer, and each OnPauseTimerTick corrects for a clock set
 * back, ends a pause that is due and refreshes the tooltip. pauseGeneration, incremented by each
 * pause begun, lets PauseWithDialog drop an answer that a pause begun meanwhile has overtaken.
 * Free functions derive the active or suspended status and choose the reaction to a second start
 * of the program.
 */
#include "app/shell/TrayToggle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/keyboard/DeadKeyNames.h"
#include "app/shell/PauseTimeText.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/StorePlatform.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

using ui::AppText;
using Reason = CompatibilitySuspendReason;

namespace {

// to_string yields ASCII digits and a sign only, so widening each char to char16_t is exact.
std::u16string Number(long long value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Pads a single character with one zero: 5 gives "05", 42 stays "42".
std::u16string TwoDigits(long long value) {
    auto text = Number(value);
    if (text.size() < 2) {
        text.insert(text.begin(), u'0');
    }
    return text;
}

// Compares UTC instants, so a change of offset between two readings does not reorder them.
bool Earlier(const DateTimeOffset& a, const DateTimeOffset& b) {
    return a.Utc() < b.Utc();
}

}  // namespace

// Active needs all four at once: consent, enabled, no pause and no foreground suspension.
bool IsEffectivelyActive(const TrayToggleState& state) {
    return state.activationConsent && state.enabled && !state.paused &&
           !state.suspendedForForeground;
}

bool IsRemappingSuspended(const TrayToggleState& state) {
    return !state.activationConsent || state.paused || state.suspendedForForeground;
}

// A suspension counts as the user's rule only when a monitor exists and its snapshot names
// UserOverride; without a snapshot, it does not.
bool IsSuspendedByUserRule(const TrayToggleState& state, const ForegroundView& foreground) {
    return state.suspendedForForeground && foreground.monitorExists && foreground.hasSnapshot &&
           foreground.reason == Reason::UserOverride;
}

// These three reasons suppress the toggle notification in Toggle and get warning balloons in
// RefuseTurningOn; UserOverride is not among them.
bool IsSafetySuspensionReason(CompatibilitySuspendReason reason) {
    return reason == Reason::AntiCheat || reason == Reason::RemoteAccess ||
           reason == Reason::UnknownForeground;
}

RelaunchReaction DecideRelaunchReaction(const TrayToggleState& state, bool onboardingShown,
                                        bool conflictWarningOpen) {
    // The checks run in priority order. Example: with consent, enabled and paused,
    // IsEffectivelyActive fails, so the paused balloon is chosen before the off test is reached.
    if (onboardingShown) {
        return {RelaunchAction::BringOnboardingToFront, {}, {}};
    }
    if (conflictWarningOpen) {
        return {RelaunchAction::Nothing, {}, {}};
    }
    if (!state.activationConsent) {
        return {RelaunchAction::ShowOnboarding, {}, {}};
    }
    if (IsEffectivelyActive(state)) {
        return {RelaunchAction::ShowStateBalloon, AppText::TrayActiveTitle(),
                AppText::TrayActiveText()};
    }
    if (state.paused) {
        return {RelaunchAction::ShowStateBalloon, AppText::TrayPausedTitle(),
                AppText::TrayPausedText()};
    }
    if (!state.enabled) {
        return {RelaunchAction::ShowStateBalloon, AppText::TrayOffTitle(), AppText::TrayOffText()};
    }
    // Enabled but suspended for the application in front: its own notice said why.
    return {RelaunchAction::Nothing, {}, {}};
}

// ---- Toggle ----

void TrayToggle::PostToggleRequest() {
    // The shortcut only posts the request; a refused post drops the shortcut, and that is logged.
    if (!host_.PostToggleMessage()) {
        ConfigManager::LogMessage(
            "BasculeRaccourciPerdue",
            u"WM_APP_TOGGLE refuse par la file de messages ; raccourci ignore");
    }
}

void TrayToggle::OnToggleRequested() {
    // While paused, the shortcut resumes through EndPause(false), which shows the stopped title,
    // instead of turning the engine off.
    if (state_.paused) {
        EndPause(false);
    } else {
        Toggle();
    }
}

CompatibilitySuspendReason TrayToggle::EffectiveReason(const ForegroundView& foreground) {
    // A monitor that exists but has no snapshot yet gives None.
    if (!foreground.monitorExists) {
        return Reason::UnknownForeground;
    }
    return foreground.hasSnapshot ? foreground.reason : Reason::None;
}

std::u16string TrayToggle::ApplicationName(const ForegroundView& foreground) {
    // Falls back to the generic text when there is no snapshot or when the name was only ".exe";
    // "game.exe" gives "game".
    auto name = foreground.hasSnapshot ? StripExeSuffix(foreground.processName) : u"";
    return name.empty() ? AppText::TrayThisGame() : name;
}

void TrayToggle::RefuseTurningOn(const ForegroundView& foreground) {
    // A monitor that has stopped tracking windows gets its own warning before any reason is looked
    // at.
    if (foreground.monitorExists && !foreground.trackingWindows) {
        host_.ShowWarningBalloon(AppText::TrayPausedAsPrecautionTitle(),
                                 AppText::TrayNotTrackingWindowsText());
        return;
    }
    const auto name = ApplicationName(foreground);
    // Built lazily, so only the two logged refusals call HashProcessName.
    const auto logDetail = [&] {
        const auto hashed = host_.HashProcessName(
            foreground.hasSnapshot ? StripExeSuffix(foreground.processName) : std::u16string());
        return u"process=" + hashed + u", attempted=enable";
    };
    switch (EffectiveReason(foreground)) {
        case Reason::RemoteAccess:
            host_.ShowWarningBalloon(AppText::TrayCannotTurnOnIn(name),
                                     AppText::TrayRemoteSessionRefusalText());
            ConfigManager::LogMessageNow("RemoteAccessToggleRefused", logDetail());
            return;
        case Reason::AntiCheat:
            host_.ShowWarningBalloon(AppText::TrayCannotTurnOnIn(name),
                                     AppText::TrayAntiCheatRefusalText());
            ConfigManager::LogMessageNow("AntiCheatToggleRefused", logDetail());
            return;
        case Reason::UserOverride:
            host_.ShowBalloon(AppText::TraySuspendedIn(name), AppText::TrayForceOffTurnOnText());
            return;
        case Reason::None:
        case Reason::UnknownForeground:
            break;
    }
    // None and UnknownForeground both reach the precautionary unknown-window refusal here.
    host_.ShowWarningBalloon(AppText::TrayPausedAsPrecautionTitle(),
                             AppText::TrayUnknownWindowRefusalText());
}

void TrayToggle::Toggle() {
    // Without the keyboard hook the switch does nothing, not even a balloon.
    if (!host_.HasKeyboardHook()) {
        return;
    }
    if (!state_.activationConsent) {
        host_.ShowOnboarding();
        return;
    }
    const ForegroundView foreground = host_.Foreground();
    if (state_.enabled) {
        // Turning off releases injected keys and ends any running pause, so its timer cannot later
        // fire EndPause and turn the engine back on.
        host_.ReleaseInjectedKeys();
        if (state_.paused) {
            ClearPause();
        }
    } else if (state_.suspendedForForeground) {
        // Turning on while suspended is refused with an explanation; enabled stays false.
        RefuseTurningOn(foreground);
        return;
    }

    state_.enabled = !state_.enabled;
    // Switches are applied without resynchronizing; the key mapper resynchronizes only below, when
    // the engine is turned on and not suspended.
    host_.ApplyEngineSwitches(false, false);
    if (!state_.enabled && state_.suspendedForForeground) {
        // The end of this suspension must not announce an engine the user turned off.
        state_.wasActiveBeforeSuspension = false;
    }
    if (state_.enabled && !state_.suspendedForForeground) {
        host_.ResynchronizeKeyMapper(false);
    }
    if (!state_.enabled) {
        host_.HideKeyboardAndSearch();
    }
    host_.UpdateTrayIcon();
    RefreshTooltip();

    const auto reason = EffectiveReason(foreground);
    // The reason is taken from the foreground read before the switch; safety reasons, including a
    // missing monitor, suppress the notification.
    if (host_.NotificationsEffectivelyOn() && !IsSafetySuspensionReason(reason)) {
        host_.ShowToggleNotification(state_.enabled);
    }
}

// ---- Pause ----

int TrayToggle::ClampPauseMinutes(std::chrono::seconds duration) {
    // Rounds seconds to the nearest minute, then clamps to 1..1439. Examples: 29 s rounds to 0 and
    // clamps to 1; 90 s gives 2, because 1.5 rounds away from zero; 24 h gives 1439.
    const double minutes = std::round(static_cast<double>(duration.count()) / 60.0);
    return static_cast<int>(std::clamp(minutes, 1.0, 1439.0));
}

void TrayToggle::PauseForMinutes(int minutes) {
    // Ignored while the engine is off or while the custom dialog is open.
    if (!state_.enabled || state_.pauseDialogOpen) {
        return;
    }
    PauseForDuration(std::chrono::minutes(minutes));
}

void TrayToggle::PauseForDuration(std::chrono::seconds duration) {
    const int minutes = ClampPauseMinutes(duration);
    DateTimeOffset end = host_.Now();
    // The end is the local time moved on by the clamped minutes: 45 minutes from 10:30 gives
    // 11:15.
    end.local += std::chrono::minutes(minutes);
    BeginPause(end, AppText::TrayPausedFor(FormatPauseDuration(minutes)));
}

void TrayToggle::PauseUntilMorning() {
    if (!state_.enabled || state_.pauseDialogOpen) {
        return;
    }
    const DateTimeOffset now = host_.Now();
    const DateTimeOffset end = PauseTimeText::NextEightOClock(now);
    // True only when the end falls on a later local calendar day than now.
    const bool tomorrow =
        std::chrono::sys_days(end.LocalDay()) > std::chrono::sys_days(now.LocalDay());
    BeginPause(end, AppText::TrayPausedUntil(tomorrow, PauseTimeText::FormatClockTime(end)));
}

void TrayToggle::PauseWithDialog() {
    if (!state_.enabled || state_.pauseDialogOpen) {
        return;
    }
    // BeginPause increments the generation, so comparing it after the modal dialog reveals any
    // pause begun while the dialog was open.
    const std::uint32_t generation = state_.pauseGeneration;
    state_.pauseDialogOpen = true;
    PauseDurationChoice answer;
    // The open flag is cleared on both exits, so a dialog that throws does not block later pause
    // commands.
    try {
        answer = host_.ShowPauseDialog();
    } catch (...) {
        state_.pauseDialogOpen = false;
        throw;
    }
    state_.pauseDialogOpen = false;
    // A pause begun or ended while the dialog was open wins over the dialog's answer.
    if (answer.accepted && state_.enabled && state_.pauseGeneration == generation) {
        PauseForDuration(answer.duration);
    }
}

void TrayToggle::BeginPause(const DateTimeOffset& end, std::u16string_view title) {
    // If the timer cannot start, no state changes: the error is logged and a refusal balloon is
    // shown, so a pause never runs without its countdown.
    const TimerStart timer = host_.StartPauseTimer();
    if (!timer.started) {
        ConfigManager::LogMessage("PauseTimerRefused", u"error=" + Number(timer.lastError));
        host_.ShowBalloon(AppText::TrayPauseRefusedTitle(), AppText::TrayPauseRefusedText());
        return;
    }
    // State is set before the host calls, so RefreshTooltip already shows the countdown.
    ++state_.pauseGeneration;
    state_.paused = true;
    state_.pauseEnd = end;
    // Starts the clock reference at now, so the first tick can detect a clock set back.
    state_.lastClockReading = host_.Now();
    host_.ReleaseInjectedKeys();
    host_.ApplyEngineSwitches(false, false);
    host_.UpdateTrayIcon();
    RefreshTooltip();
    host_.ShowBalloon(title, AppText::TrayPauseStartedText());
}

void TrayToggle::ClearPause() {
    state_.paused = false;
    state_.pauseEnd = {};
    host_.StopPauseTimer();
}

void TrayToggle::EndPause(bool expired) {
    // EndPause on an unpaused state still reapplies the switches and refreshes, but shows no
    // balloon.
    const bool ran = state_.paused;
    ClearPause();
    // Unlike Toggle and BeginPause, resuming applies the switches with resynchronize true.
    host_.ApplyEngineSwitches(true, false);
    host_.UpdateTrayIcon();
    RefreshTooltip();
    if (ran) {
        host_.ShowBalloon(
            expired ? AppText::TrayPauseEndedTitle() : AppText::TrayPauseStoppedTitle(),
            AppText::TrayActiveAgainText());
    }
}

void TrayToggle::OnPauseTimerTick() {
    const DateTimeOffset now = host_.Now();
    // Example: last reading 10:00, now 9:50; the end moves back ten minutes, so the time left is
    // unchanged. A clock set forward is not adjusted.
    if (state_.paused && Earlier(now, state_.lastClockReading)) {
        // The clock was set back: the time still to wait stays the same.
        state_.pauseEnd.local -= state_.lastClockReading.Utc() - now.Utc();
    }
    state_.lastClockReading = now;
    // The pause expires when now reaches or passes the end.
    if (state_.paused && !Earlier(now, state_.pauseEnd)) {
        EndPause(true);
        return;
    }
    RefreshTooltip();
}

// ---- Explanations ----

void TrayToggle::ExplainInactiveState() {
    const ForegroundView foreground = host_.Foreground();
    // A user rule is explained before a pause; every other state gets the off texts.
    if (IsSuspendedByUserRule(state_, foreground)) {
        host_.ShowBalloon(AppText::TraySuspendedIn(ApplicationName(foreground)),
                          AppText::TrayForceOffUndoText());
    } else if (state_.paused) {
        host_.ShowBalloon(AppText::TrayPausedTitle(), AppText::TrayPausedText());
    } else {
        host_.ShowBalloon(AppText::TrayOffTitle(), AppText::TrayOffText());
    }
}

void TrayToggle::OnRelaunchRequested(IOnboardingWindow* onboarding, bool conflictWarningOpen) {
    try {
        // A null window counts as not shown, so BringOnboardingToFront is chosen only with a
        // non-null pointer.
        const bool shown = onboarding != nullptr && onboarding->IsShown();
        const auto reaction = DecideRelaunchReaction(state_, shown, conflictWarningOpen);
        switch (reaction.action) {
            case RelaunchAction::BringOnboardingToFront:
                onboarding->BringToFront();
                break;
            case RelaunchAction::ShowOnboarding:
                host_.ShowOnboarding();
                break;
            case RelaunchAction::ShowStateBalloon:
                host_.ShowBalloon(reaction.title, reaction.text);
                break;
            case RelaunchAction::Nothing:
                break;
        }
    } catch (const std::exception& e) {
        // Only std::exception types are caught and logged; anything else propagates.
        ConfigManager::LogError("OnRelaunchRequested", e);
    }
}

// ---- Tooltip ----

std::u16string TrayToggle::SuspendedStatusText(CompatibilitySuspendReason reason) {
    // None and AntiCheat both fall through to the anti-cheat status text.
    switch (reason) {
        case Reason::RemoteAccess:
            return AppText::TrayStatusRemoteSession();
        case Reason::UserOverride:
            return AppText::TrayStatusUserRule();
        case Reason::UnknownForeground:
            return AppText::TrayStatusUnknownWindow();
        case Reason::None:
        case Reason::AntiCheat:
            break;
    }
    return AppText::TrayStatusAntiCheat();
}

std::u16string TrayToggle::StripExeSuffix(std::u16string_view name) {
    constexpr std::u16string_view kExe = u".exe";
    // Case-insensitive: "Game.EXE" gives "Game", and a name that is exactly ".exe" becomes empty.
    if (name.size() >= kExe.size() &&
        EqualsIgnoreCase(name.substr(name.size() - kExe.size()), kExe)) {
        name.remove_suffix(kExe.size());
    }
    return std::u16string(name);
}

std::u16string TrayToggle::FormatPauseDuration(int minutes) {
    // From one hour on, minutes are always two digits: 120 gives "2 h 00", and 1439 gives "23 hr
    // 59 min" in English.
    if (minutes < 60) {
        return Number(minutes) + u" min";
    }
    const auto hours = Number(minutes / 60);
    const auto rest = TwoDigits(minutes % 60);
    return AppText::IsEnglish() ? hours + u" hr " + rest + u" min" : hours + u" h " + rest;
}

std::u16string TrayToggle::FormatPauseRemaining(const TrayToggleState& state,
                                                const DateTimeOffset& now) {
    using namespace std::chrono;
    if (!state.paused) {
        return u"00:00";
    }
    // A past end clamps to zero, and sub-second remainders truncate. Examples: 3725 s left gives
    // "1:02:05", 125 s gives "02:05".
    const auto left = std::max(duration_cast<seconds>(state.pauseEnd.Utc() - now.Utc()), 0s);
    const auto h = duration_cast<hours>(left).count();
    const auto m = duration_cast<minutes>(left).count() % 60;
    const auto s = left.count() % 60;
    if (h >= 1) {
        return Number(h) + u":" + TwoDigits(m) + u":" + TwoDigits(s);
    }
    return TwoDigits(m) + u":" + TwoDigits(s);
}

std::u16string TrayToggle::ComposeTooltip() {
    std::vector<std::u16string> parts{std::u16string(kTooltipProductVersion)};
    // The suspension text wins over pause and on, but only with consent; without consent, the
    // pause, on and off branches apply.
    if (state_.activationConsent && state_.suspendedForForeground) {
        parts.push_back(SuspendedStatusText(state_.suspendReason));
    } else if (state_.paused) {
        parts.push_back(
            AppText::TrayTooltipPausedByUser(FormatPauseRemaining(state_, host_.Now())));
    } else if (state_.enabled) {
        parts.push_back(AppText::TrayActiveTitle());
        const TooltipEngineView engine = host_.TooltipEngine();
        if (engine.capsLock) {
            parts.push_back(AppText::TrayTooltipCapsLock());
        }
        // The pending dead key stays hidden while secure input is on.
        if (engine.pendingDeadKey && !engine.secureInput) {
            parts.push_back(
                AppText::TrayTooltipDeadKey(keyboard::DeadKeySymbol(*engine.pendingDeadKey)));
        }
        if (engine.lockedLayer) {
            parts.push_back(AppText::TrayTooltipLayer(LockableLayerName(*engine.lockedLayer)));
        }
    } else {
        parts.push_back(AppText::TrayTooltipOff());
    }
    std::u16string text;
    // Joins the version part and the status parts with kTooltipSeparator, with no leading
    // separator.
    for (const auto& part : parts) {
        if (!text.empty()) {
            text += kTooltipSeparator;
        }
        text += part;
    }
    return text;
}

void TrayToggle::RefreshTooltip() {
    // The publisher receives the composed text and a setter that forwards it to SetTrayTooltip.
    tooltip_.Publish(ComposeTooltip(),
                     [this](std::u16string_view text) { return host_.SetTrayTooltip(text); });
}

}  // namespace varlune::shell
