#pragma once
// Turning the engine on and off, the timed pause with its one-second countdown, the balloon
// that explains why the engine is not active, the reaction to a second start and the tooltip.
// The rules live here; the tray application carries them out through ITrayToggleHost, and owns
// the state they work on. Everything runs on the UI thread.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/TrayTooltip.h"
#include "app/shell/store/TrayWindowServices.h"
#include "engine/core/DateText.h"
#include "engine/windows/CompatibilityMode.h"

namespace varlune::shell {

// The tray's state that toggling and pausing read and change.
struct TrayToggleState {
    bool activationConsent = false;
    bool enabled = false;
    bool suspendedForForeground = false;
    CompatibilitySuspendReason suspendReason = CompatibilitySuspendReason::None;
    bool wasActiveBeforeSuspension = false;
    bool paused = false;
    DateTimeOffset pauseEnd{};
    DateTimeOffset lastClockReading{};
    std::uint32_t pauseGeneration = 0;
    bool pauseDialogOpen = false;
};

// What the toggle reads of the foreground monitor.
struct ForegroundView {
    bool monitorExists = false;
    bool trackingWindows = true;
    bool hasSnapshot = false;
    std::u16string processName;  // the snapshot's, as it gives it ("game.exe")
    CompatibilitySuspendReason reason = CompatibilitySuspendReason::None;
};

struct TimerStart {
    bool started = false;
    std::uint32_t lastError = 0;
};

class ITrayToggleHost {
  public:
    virtual ~ITrayToggleHost() = default;
    virtual bool HasKeyboardHook() = 0;
    virtual void ReleaseInjectedKeys() = 0;
    virtual void ApplyEngineSwitches(bool resynchronize, bool keepPendingDeadKey) = 0;
    virtual void ResynchronizeKeyMapper(bool keepPendingDeadKey) = 0;
    virtual void ShowOnboarding() = 0;
    // The on-screen keyboard saves its bounds and hides; a visible search hides and runs its
    // hidden callback.
    virtual void HideKeyboardAndSearch() = 0;
    virtual void UpdateTrayIcon() = 0;
    // NIM_MODIFY of the tooltip; true when the call succeeded.
    virtual bool SetTrayTooltip(std::u16string_view text) = 0;
    // An ordinary balloon, subject to the notifications policy.
    virtual void ShowBalloon(std::u16string_view title, std::u16string_view text) = 0;
    // Set directly on the icon record (warning icon, balloon kind 0): shown even when
    // notifications are off, since the user must learn why the layout stays stopped.
    virtual void ShowWarningBalloon(std::u16string_view title, std::u16string_view text) = 0;
    virtual bool NotificationsEffectivelyOn() = 0;
    // Made on first use, shown with the new state.
    virtual void ShowToggleNotification(bool enabled) = 0;
    // Timer 9030, 1000 ms.
    virtual TimerStart StartPauseTimer() = 0;
    virtual void StopPauseTimer() = 0;
    virtual ForegroundView Foreground() = 0;
    virtual TooltipEngineView TooltipEngine() = 0;
    // The modal custom-pause dialog over the hidden window (ITrayWindowFactory).
    virtual PauseDurationChoice ShowPauseDialog() = 0;
    virtual DateTimeOffset Now() = 0;
    virtual std::u16string HashProcessName(std::u16string_view name) = 0;
    // Posts WM_APP+5 to the hidden window; false when the queue refused it.
    virtual bool PostToggleMessage() = 0;
};

// Derived tests of the tray state.
bool IsEffectivelyActive(const TrayToggleState& state);
// No consent, paused or suspended for the foreground application; "enabled" is not part of it.
bool IsRemappingSuspended(const TrayToggleState& state);
bool IsSuspendedByUserRule(const TrayToggleState& state, const ForegroundView& foreground);
bool IsSafetySuspensionReason(CompatibilitySuspendReason reason);

// What a second start of the program makes the running instance do.
enum class RelaunchAction { BringOnboardingToFront, Nothing, ShowOnboarding, ShowStateBalloon };
struct RelaunchReaction {
    RelaunchAction action = RelaunchAction::Nothing;
    std::u16string title;
    std::u16string text;
    friend bool operator==(const RelaunchReaction&, const RelaunchReaction&) = default;
};
RelaunchReaction DecideRelaunchReaction(const TrayToggleState& state, bool onboardingShown,
                                        bool conflictWarningOpen);

class TrayToggle {
  public:
    TrayToggle(TrayToggleState& state, ITrayToggleHost& host) : state_(state), host_(host) {}

    // KeyMapper.ToggleRequested: only posts.
    void PostToggleRequest();
    // WM_APP+5: the shortcut ends a pause instead of turning the engine off.
    void OnToggleRequested();
    void Toggle();
    void PauseForMinutes(int minutes);
    void PauseForDuration(std::chrono::seconds duration);
    void PauseUntilMorning();
    void PauseWithDialog();
    void BeginPause(const DateTimeOffset& end, std::u16string_view title);
    void EndPause(bool expired);
    // Timer 9030.
    void OnPauseTimerTick();
    void ExplainInactiveState();
    // "Varlune_RelaunchRequested"; onboarding may be null.
    void OnRelaunchRequested(IOnboardingWindow* onboarding, bool conflictWarningOpen);
    void RefreshTooltip();
    std::u16string ComposeTooltip();

    // Below 60: "n min"; from 60, English "1 hr 30 min", French "1 h 30".
    static std::u16string FormatPauseDuration(int minutes);
    // "00:00" when not paused; else the time left as h:mm:ss from one hour on, else mm:ss.
    static std::u16string FormatPauseRemaining(const TrayToggleState& state,
                                               const DateTimeOffset& now);
    static std::u16string SuspendedStatusText(CompatibilitySuspendReason reason);
    // Drops a final ".exe" in any case.
    static std::u16string StripExeSuffix(std::u16string_view name);
    // Pause lengths are whole minutes from 1 to 1439 (23 h 59 min).
    static int ClampPauseMinutes(std::chrono::seconds duration);

  private:
    // The snapshot's reason; without a foreground monitor, UnknownForeground.
    static CompatibilitySuspendReason EffectiveReason(const ForegroundView& foreground);
    static std::u16string ApplicationName(const ForegroundView& foreground);
    void RefuseTurningOn(const ForegroundView& foreground);
    void ClearPause();

    TrayToggleState& state_;
    ITrayToggleHost& host_;
    TooltipPublisher tooltip_;
};

}  // namespace varlune::shell
