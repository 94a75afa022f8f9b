#pragma once
// The one application object of a running instance (Windows build only): the hidden window
// through which everything reaches the UI thread, the notification-area icon, the typing
// engine and the windows, for the life of the process. Construction and engine start are in
// TrayApplication.cpp, the message loop and timers in TrayApplicationWindow.cpp, the foreground
// reaction in TrayApplicationForeground.cpp, menu and toggle in TrayApplicationMenu.cpp and the
// clean-up in TrayApplicationCleanup.cpp.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/lessons/LessonWindowRegistry.h"
#include "app/shell/ITrayShell.h"
#include "app/shell/LayerDisplay.h"
#include "app/shell/LockableLayerSync.h"
#include "app/shell/SystemLayoutCheck.h"
#include "app/shell/ToastActivation.h"
#include "app/shell/ToggleNotification.h"
#include "app/shell/TrayActivation.h"
#include "app/shell/TrayApplicationRules.h"
#include "app/shell/TrayIcon.h"
#include "app/shell/TrayMenuCommands.h"
#include "app/shell/TrayNotices.h"
#include "app/shell/TrayNotifyIcon.h"
#include "app/shell/TrayReviewNotices.h"
#include "app/shell/TrayReviewPrompt.h"
#include "app/shell/TrayToggle.h"
#include "app/shell/TrayWindows.h"
#include "app/shell/Win32KeyboardLayoutProbe.h"
#include "app/shell/store/AutoStart.h"
#include "app/shell/store/AutoStartSystem.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/TrayWindowServices.h"
#include "app/shell/store/UsageStats.h"
#include "app/shell/store/VarluneWindowsTypingHost.h"
#include "app/ui/Win32.h"
#include "engine/core/Layout.h"
#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/HookSilenceWatchdog.h"
#include "engine/windows/IKeyboardHookSystem.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/KeyboardHook.h"
#include "engine/windows/RealWin32Api.h"

namespace varlune::shell {

// The tray carries out what its parts decide: it is the host of each of them.
class TrayApplication final : public ITrayToggleHost,
                              public ITrayMenuCommands,
                              public ITrayWindowsHost,
                              public ITrayActivationHost,
                              public ITrayNoticesHost,
                              public ILockableLayerHost,
                              public ILayerDisplayHost,
                              public ISystemLayoutCheckHost,
                              public ITrayReviewHost {
  public:
    // The product replaces none of these; tests watch the shell and the hook's system calls.
    struct Collaborators {
        ITrayShell* shell = nullptr;                // default: Win32TrayShell::Shared()
        IKeyboardHookSystem* hookSystem = nullptr;  // default: a Win32KeyboardHookSystem
        std::function<DateTimeOffset()> clock;      // default: the system clock
    };

    TrayApplication() : TrayApplication(Collaborators{}) {}
    explicit TrayApplication(Collaborators collaborators);
    ~TrayApplication() override;
    TrayApplication(const TrayApplication&) = delete;
    TrayApplication& operator=(const TrayApplication&) = delete;

    // Arms the timers, installs the hook once consent is given and runs the message loop.
    void Run();
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Once; later calls do nothing.
    void Cleanup();
    void Dispose() { Cleanup(); }

    void ApplyEngineSwitches(bool resynchronize, bool keepPendingDeadKey) override;
    void ApplySuspensionToWindows() override;

    bool IsEffectivelyActive() override;
    bool IsRemappingSuspended() const;
    bool IsSuspendedByUserRule() const;
    bool IsSecureInputActive() const;

    HWND HiddenWindow() const { return window_; }
    const TrayToggleState& State() const { return state_; }
    KeyboardHook* Hook() const { return hook_.get(); }

    // The toast activator's handler, on its own thread: only posts WM_APP+4.
    void OnToastActivated(std::u16string_view arguments);

    // ITrayToggleHost.
    bool HasKeyboardHook() override { return hook_ != nullptr; }
    void ReleaseInjectedKeys() override;
    void ResynchronizeKeyMapper(bool keepPendingDeadKey) override;
    void ShowOnboarding() override { windows_.ShowOnboarding(); }
    void HideKeyboardAndSearch() override {}
    void UpdateTrayIcon() override;
    bool SetTrayTooltip(std::u16string_view text) override { return icon_.SetTooltip(text); }
    void ShowBalloon(std::u16string_view title, std::u16string_view text) override;
    void ShowWarningBalloon(std::u16string_view title, std::u16string_view text) override;
    bool NotificationsEffectivelyOn() override;
    void ShowToggleNotification(bool enabled) override;
    TimerStart StartPauseTimer() override;
    void StopPauseTimer() override;
    ForegroundView Foreground() override;
    TooltipEngineView TooltipEngine() override;
    PauseDurationChoice ShowPauseDialog() override;
    DateTimeOffset Now() override { return clock_(); }
    std::u16string HashProcessName(std::u16string_view name) override;
    bool PostToggleMessage() override;

    // ITrayMenuCommands.
    void Toggle() override { toggle_.Toggle(); }
    void Quit() override;
    void ToggleVirtualKeyboard() override {}
    void ToggleCharacterSearch() override {}
    void OpenLink(std::u16string_view url) override;
    void OpenFeedbackLink(std::u16string_view path, std::u16string_view source) override;
    void ShowWelcome() override { windows_.ShowWelcome(); }
    void ShowSettings() override { windows_.ShowSettings(); }
    void ShowAbout() override {}
    void SetCompatibilityOverride(std::optional<CompatibilityOverride> mode) override;
    void ShowLessons() override { windows_.ShowLessons(); }
    void PauseWithDialog() override { toggle_.PauseWithDialog(); }
    void EndPause() override { toggle_.EndPause(false); }
    void RateOnStore() override;
    void ShowStatistics() override {}
    void SwitchLanguage(std::u16string_view code) override;
    void ExplainCompatibility() override;
    void OpenDailyChallenge() override { windows_.OpenDailyChallenge(); }
    void ShowLockableLayers() override {}
    void ToggleLockableLayer(LockableLayer layer) override { layers_.ToggleLockableLayer(layer); }
    void PauseForMinutes(int minutes) override { toggle_.PauseForMinutes(minutes); }
    void PauseUntilMorning() override { toggle_.PauseUntilMorning(); }

    // ITrayWindowsHost.
    bool HasActivationConsent() override { return state_.activationConsent; }
    const Layout* LayoutModel() override { return layout_ ? &*layout_ : nullptr; }
    std::unique_ptr<ILessonsWindow> CreateLessonsWindow() override;
    // The lesson progress store does not exist in this build.
    bool TakeLessonProgressResetNotice() override { return false; }
    bool LessonsTurnedOffByPolicy() override;
    bool DailyChallengeAllowed() override;
    bool Activate() override { return activation_.Activate(); }
    void OnOnboardingClosed() override { notices_.OnOnboardingClosed(state_.activationConsent); }
    void RefreshShortcuts() override;
    void RecomputeForeground() override;
    void ResynchronizeQuietTypingTimer() override { review_.SyncReviewTimer(); }

    // ITrayActivationHost.
    void InstallKeyboardHook() override;
    void StoreActivationConsent() override { config_.GrantActivationConsent(); }
    void MarkConsentedAndEnabled() override;
    void ApplyEngineSwitches() override { ApplyEngineSwitches(false, false); }
    void RefreshTooltip() override { toggle_.RefreshTooltip(); }
    void UninstallKeyboardHook() override;
    void ShowErrorBox(std::u16string_view text, std::u16string_view title) override;

    // ITrayNoticesHost.
    bool LayoutConflictWarningOpen() override { return layoutCheck_.WarningOpen(); }
    bool AutoStartNudgeDue() override;
    bool EnableAutoStart() override;
    std::u16string AutoStartFailureMessage() override;
    void ShowBalloon(std::u16string_view title, std::u16string_view text,
                     TrayBalloonKind kind) override;
    void ArmTimer(std::uint32_t id, std::uint32_t milliseconds) override;
    void KillTimer(std::uint32_t id) override;
    bool SessionAway() override { return sessionAway_; }

    // ILockableLayerHost.
    MaintainableLayerManager* LayerManager() override;
    // The lockable-layers window does not exist in this build.
    IMaintainableLayersWindow* LayersWindow() override { return nullptr; }
    void RefreshLayerDisplay() override { layerDisplay_.Refresh(); }

    // ILayerDisplayHost; the layer indicator and the on-screen keyboard do not exist in this
    // build.
    bool HasKeyMapper() override { return mapper_ != nullptr; }
    EngineModifierView Modifiers() override;
    bool HasLayerIndicator() override { return false; }
    MaintainableLayerState ForegroundLayerState() override;
    bool ProbeReportsPasswordField() override;
    void UpdateLayerIndicator(const MaintainableLayerState&, bool) override {}
    bool HasVirtualKeyboard() override { return false; }
    void SetVirtualKeyboardModifiers(const VirtualKeyboardModifiers&) override {}

    // ISystemLayoutCheckHost.
    void BringTrayWindowToForeground() override;
    void QuitFromWarning() override { Quit(); }
    void OnWarningKept() override { notices_.OnLayoutConflictWarningKept(); }

    // ITrayReviewHost; the rest of it is shared with the notices and the menu commands.
    bool StartupPromptsHeldBack() override { return notices_.StartupPromptsHeldBack(); }
    bool OnboardingShown() override { return windows_.OnboardingShown(); }
    NativeWindowHandle ShownLessonsWindow() override;
    NativeWindowHandle TrayHiddenWindow() override { return window_; }
    bool TryShowStoreReview(NativeWindowHandle owner, std::u16string_view address) override;
    UsageStats* Statistics() override;
    ReviewPolicyView ReviewPolicies() override;
    LastErrorInfo LastError() override { return ConfigManager::GetLastErrorInfo(); }
    // The statistics window's rate request.
    void OnRateStoreFromStats(NativeWindowHandle owner) { review_.OnRateStoreFromStats(owner); }

  private:
    // The activator's handler outlives the tray: it reaches the tray only while registered.
    static void RelayToastActivation(std::u16string_view arguments);
    static inline std::atomic<TrayApplication*> toastTarget_{nullptr};

    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateHiddenWindow();
    void Construct();
    void InitializeEngine();

    // Window procedure pieces.
    std::optional<LRESULT> Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer(std::uintptr_t id);
    void OnSessionChange(WPARAM code);
    void OnIconCallback(LPARAM lParam);
    void ActOnIcon(const TrayIconReaction& reaction);
    void OnSearchShortcut();
    void OnVirtualKeyboardShortcut();
    void ReinstallHook(bool bringToFront);
    void CheckHookSilence();
    void StartRemoteHostProbe();
    void ProbeRemoteHost();
    void ShowTrayMenu();

    void PostSecureInputChanged();
    void OnRawKeyDown();

    // Foreground reaction.
    void OnForegroundChanged();
    void AnnounceSuspensionChange(std::u16string_view name, std::u16string_view displayName);
    void ShowSuspensionNotice(CompatibilitySuspendReason reason, std::u16string_view name,
                              std::u16string_view displayName);
    void AuditCompatibilityOverridesAtStartup();

    ITrayShell& shell_;
    std::unique_ptr<IKeyboardHookSystem> ownedHookSystem_;
    IKeyboardHookSystem& hookSystem_;
    std::function<DateTimeOffset()> clock_;
    ConfigManager& config_;

    RealWin32Api api_;
    std::unique_ptr<VarluneWindowsTypingHost> typingHost_;
    HookSilenceWatchdog watchdog_{kHookWatchdogThreshold};
    std::uint64_t watchdogWindowStart_ = 0;
    UINT taskbarCreatedMessage_ = 0;
    UINT relaunchMessage_ = 0;

    TrayToggleState state_;
    TrayToggle toggle_{state_, *this};
    TrayIconPictures pictures_;
    TrayNotifyIcon icon_{shell_, pictures_};
    TrayMenuSnapshot snapshot_;
    std::unique_ptr<IAutoStartSystem> autoStartSystem_;
    std::optional<AutoStart> autoStart_;

    // The windows of later parts of the program and the notices, activation, lockable layers
    // and system-layout check that go with them.
    NullTrayWindowFactory windowFactory_;
    UnavailableTrayLaterNotices unavailableNotices_;
    // Toasts only once the activator is registered (packaged installs); balloons otherwise.
    bool toastActivatorRegistered_ = false;
    ToastTrayLaterNotices laterNotices_{unavailableNotices_,
                                        [this] { return toastActivatorRegistered_; },
                                        &ToastActivation::TryShowToast};
    FunctionReviewToast reviewToast_{[this] { return toastActivatorRegistered_; },
                                     &ToastActivation::TryShowToast};
    TrayReviewPrompt review_{config_, *this, reviewToast_, lessons::LessonWindowRegistry::Shared()};
    TrayReviewNotices reviewNotices_{
        config_,
        review_,
        laterNotices_,
        {[] { return UsageStats::Instance(); }, [this] { return DailyChallengeAllowed(); }}};
    Win32KeyboardLayoutProbe layoutProbe_;
    TrayActivation activation_{*this};
    TrayWindows windows_{windowFactory_, config_, *this};
    TrayNotices notices_{config_, *this, reviewNotices_};
    LockableLayerSync layers_{config_, *this};
    LayerDisplay layerDisplay_{*this};
    StateChangePoster stateChange_{[this] {
        return window_ != nullptr && shell_.PostMessageW(window_, tray_message::StateChanged, 0, 0);
    }};
    SystemLayoutCheck layoutCheck_{layoutProbe_, windowFactory_, config_, *this};

    HWND window_ = nullptr;
    // Made on the first toggle that shows it.
    std::unique_ptr<ToggleNotification> toggleNotification_;
    std::optional<Layout> layout_;
    std::unique_ptr<KeyMapper> mapper_;
    std::unique_ptr<KeyboardHook> hook_;
    std::unique_ptr<ForegroundMonitor> monitor_;
    EventToken secureInputToken_ = 0;
    bool secureInputSubscribed_ = false;
    Event<std::u16string>::Token languageToken_ = 0;
    bool languageSubscribed_ = false;

    bool startupFailed_ = false;
    bool cleanedUp_ = false;
    bool sessionAway_ = false;
    std::atomic<long> remoteProbeBusy_{0};
    // What the background probe may touch; cleared before the hook goes away.
    std::atomic<KeyboardHook*> probeHook_{nullptr};
    SuspensionNoticeRecord suspensionNotice_;
    std::u16string rememberedProcess_;
    std::u16string rememberedPath_;
};

}  // namespace varlune::shell
