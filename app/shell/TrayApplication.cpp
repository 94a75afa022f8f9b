// Construction and engine start, the engine switches and the derived state tests.
#include "app/shell/TrayApplication.h"
// After <windows.h>, which it needs.
#include <wtsapi32.h>

#include <chrono>
#include <stdexcept>

#include "app/shell/Program.h"
#include "app/shell/TrayApplicationTexts.h"
#include "app/shell/Win32TrayShell.h"
#include "app/shell/store/AutoStart.h"
#include "app/shell/store/PolicyManager.h"
#include "app/shell/store/UsageStats.h"
#include "app/ui/AppText.h"
#include "app/ui/NativeWindow.h"
#include "engine/windows/LayoutLoader.h"
#include "engine/windows/SecureInputDetector.h"
#include "engine/windows/Win32KeyboardHookSystem.h"

namespace varlune::shell {

namespace {

using ui::AppText;
using ui::win32::Wide;

// The instance StaticWndProc forwards to. It is set before the hidden window exists, so messages
// sent during CreateWindowExW reach WndProc.
TrayApplication* g_current = nullptr;

// Called from the member initializers, so a missing store throws out of the constructor before any
// window is made.
ConfigManager& RequireConfig() {
    ConfigManager* config = ConfigManager::Instance();
    if (config == nullptr) {
        throw std::logic_error("the settings store is not installed");
    }
    return *config;
}

// The local time with its offset from UTC, in whole minutes.
DateTimeOffset SystemNow() {
    using namespace std::chrono;
    // Local and UTC are read by two calls and can be a few milliseconds apart; rounding the offset
    // to whole minutes absorbs that.
    SYSTEMTIME local{};
    SYSTEMTIME utc{};
    ::GetLocalTime(&local);
    ::GetSystemTime(&utc);
    // Both times are counted as plain calendar ticks since the epoch, so their difference is the
    // zone offset. For example, local 00:30 on the 2nd minus UTC 22:30 on the 1st gives 120
    // minutes, because the day change is counted too.
    const auto toTicks = [](const SYSTEMTIME& t) {
        const year_month_day day{year(t.wYear), month(t.wMonth), std::chrono::day(t.wDay)};
        return duration_cast<DateTimeOffset::Ticks>(
            sys_days(day).time_since_epoch() + hours(t.wHour) + minutes(t.wMinute) +
            seconds(t.wSecond) + milliseconds(t.wMilliseconds));
    };
    DateTimeOffset now;
    now.local = local_time<DateTimeOffset::Ticks>(toTicks(local));
    now.offset = round<minutes>(toTicks(local) - toTicks(utc));
    return now;
}

// Has no owner window.
void ShowStartupFailure() {
    ::MessageBoxW(nullptr, Wide(AppText::StartupFailedMessage()), Wide(AppText::ErrorTitle()),
                  MB_ICONERROR);
}

}  // namespace

// A hook system is only made when none is supplied, and hookSystem_ binds to it. This relies on
// ownedHookSystem_ being declared before hookSystem_.
TrayApplication::TrayApplication(Collaborators collaborators)
    : shell_(collaborators.shell ? *collaborators.shell : Win32TrayShell::Shared()),
      ownedHookSystem_(collaborators.hookSystem ? nullptr
                                                : std::make_unique<Win32KeyboardHookSystem>()),
      hookSystem_(collaborators.hookSystem ? *collaborators.hookSystem : *ownedHookSystem_),
      clock_(collaborators.clock ? std::move(collaborators.clock) : SystemNow),
      config_(RequireConfig()) {
    // 1. Consent, and the engine on when given.
    state_.activationConsent = config_.ActivationConsent();
    // Without consent the engine starts off.
    state_.enabled = state_.activationConsent;
    // 2. The typing host; the engine's Win32 layer and the watchdog are members.
    UsageStats* statistics = UsageStats::Instance();
    // Thrown outside the later guard, so it leaves the constructor.
    if (statistics == nullptr) {
        throw std::logic_error("the usage statistics are not installed");
    }
    typingHost_ = std::make_unique<VarluneWindowsTypingHost>(config_, *statistics);
    // Tick count at which the first hook-silence window starts.
    watchdogWindowStart_ = ::GetTickCount64();
    // 3. The registered messages; 0 when refused.
    taskbarCreatedMessage_ =
        ::RegisterWindowMessageW(Wide(std::u16string(kTaskbarCreatedMessageName)));
    relaunchMessage_ = ::RegisterWindowMessageW(Wide(std::u16string(kRelaunchMessageName)));
    // 4-5. The window procedure and the hidden window.
    g_current = this;
    // On failure the remaining steps are skipped: no icon, no subscriptions and no Construct, and
    // the loop is asked to quit with code 1.
    if (!CreateHiddenWindow()) {
        ::MessageBoxW(nullptr, Wide(tray_text::HiddenWindowFailedText()),
                      Wide(AppText::ErrorTitle()), MB_ICONERROR);
        ::PostQuitMessage(1);
        return;
    }
    // 6. Session notifications.
    ::WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION);
    // 7. The icon.
    icon_.Create(window_, IsEffectivelyActive());
    // 8. The tooltip follows the interface language.
    languageToken_ = config_.LanguageChanged.Subscribe(
        [this](const std::u16string&) { toggle_.RefreshTooltip(); });
    // Paired with languageToken_ so the subscription is known to be live.
    languageSubscribed_ = true;
    // 9. The toast activator, packaged installs only: clicks become WM_APP+4.
    if (config_.Channel() != DistributionChannel::NotPackaged) {
        toastActivatorRegistered_ = ToastActivation::Register();
        // toastTarget_ is set only after a successful registration, and before the handler is
        // added, so the relay never finds it unset.
        if (toastActivatorRegistered_) {
            toastTarget_.store(this);
            ToastActivation::AddActivatedHandler(&TrayApplication::RelayToastActivation);
        }
    }
    // 10-11. The rest under one guard.
    try {
        // Any throw, std::exception or not, is logged, marks startupFailed_, tells the user and
        // posts quit 1. The object still counts as constructed, so the destructor runs Cleanup.
        Construct();
    } catch (const std::exception& error) {
        ConfigManager::LogError("TrayApplication ctor", error);
        startupFailed_ = true;
        ShowStartupFailure();
        ::PostQuitMessage(1);
    } catch (...) {
        ConfigManager::LogError("TrayApplication ctor", std::current_exception());
        startupFailed_ = true;
        ShowStartupFailure();
        ::PostQuitMessage(1);
    }
}

// Cleanup runs before the window is destroyed. g_current is cleared only if it still points here,
// so another instance is not cut off.
TrayApplication::~TrayApplication() {
    Cleanup();
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
        window_ = nullptr;
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

LRESULT CALLBACK TrayApplication::StaticWndProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    if (g_current != nullptr) {
        return g_current->WndProc(window, message, wParam, lParam);
    }
    // Without a current instance, messages get default handling.
    return ::DefWindowProcW(window, message, wParam, lParam);
}

bool TrayApplication::CreateHiddenWindow() {
    const std::u16string className(kHiddenWindowClass);
    // The class routes every message through StaticWndProc.
    if (!ui::NativeWindow::RegisterClass(className, &TrayApplication::StaticWndProc, 0, false)) {
        return false;
    }
    window_ = ::CreateWindowExW(0, Wide(className), Wide(std::u16string(kHiddenWindowTitle)), 0, 0,
                                0, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    return window_ != nullptr;
}

// The version first-run step has its own guard: a failure there is only logged and startup goes
// on. Later throws reach the constructor's guard.
void TrayApplication::Construct() {
    try {
        UsageStats* statistics = UsageStats::Instance();
        // Reports whether a first remap date was recorded; false when there are no statistics.
        review_.SetCurrentVersionFirstRun(config_.EnsureCurrentVersionFirstRun(
            kCurrentVersion, config_.Today(),
            statistics != nullptr && statistics->FirstRemapDate().has_value()));
    } catch (const std::exception& error) {
        ConfigManager::LogError("EnsureCurrentVersionFirstRun", error);
    }
    // An unreadable layout throws from here and fails the whole startup.
    InitializeEngine();
    UpdateTrayIcon();
    toggle_.RefreshTooltip();
    layoutCheck_.CheckAtStartup();
    (void)config_.FirstRunTimestamp();
    // The system object must exist before ForInstall, which receives it.
    autoStartSystem_ = CreateAutoStartSystem();
    autoStart_.emplace(AutoStart::ForInstall(*autoStartSystem_, config_));
    autoStart_->ApplyMachinePolicy(PolicyManager::Read().AutoStart);
    notices_.RunStartupSequence();
}

// Order matters: the layout must exist before the mapper that uses it, and the mapper before the
// hook that uses it.
void TrayApplication::InitializeEngine() {
    // 1. An unreadable layout ends the construction.
    layout_.emplace(LayoutLoader::Load("layout.json"));
    // 2. The key mapper.
    mapper_ = std::make_unique<KeyMapper>(*layout_, api_, *typingHost_);
    // The engine's events only post to the hidden window, so the work runs later on the UI thread.
    mapper_->StateChanged.Add([this] { stateChange_.PostStateChanged(); });
    mapper_->ToggleRequested.Add([this] { toggle_.PostToggleRequest(); });
    // 3. The keyboard hook, installed only by Run.
    hook_ = std::make_unique<KeyboardHook>(*mapper_, hookSystem_, *typingHost_);
    // The hook is only created here; Run installs it.
    probeHook_.store(hook_.get());
    hook_->RawKeyDown.Add([this](std::uint32_t) { OnRawKeyDown(); });
    hook_->SearchRequested.Add(
        [this] { shell_.PostMessageW(window_, tray_message::SearchShortcut, 0, 0); });
    hook_->VirtualKeyboardRequested.Add(
        [this] { shell_.PostMessageW(window_, tray_message::VirtualKeyboardShortcut, 0, 0); });
    hook_->LayoutMayHaveChanged.Add([this] { layoutCheck_.ScheduleLayoutRecheck(); });
    // 4. Switches and layers.
    ApplyEngineSwitches(false, false);
    mapper_->Resynchronize(false);
    layers_.ApplyLockableLayerSettings();
    // 5-7. The character search, the on-screen keyboard and the layer indicator do not exist
    // in this build; everything that uses them checks for their absence.
    // 8. The hidden window in front, so that the first foreground is known.
    ::SetForegroundWindow(window_);
    // 9. The foreground monitor.
    try {
        // If the monitor fails, the mapper is detached and the engine runs without foreground
        // tracking; the user-rule and secure-input tests then return false.
        monitor_ = std::make_unique<ForegroundMonitor>(api_, *typingHost_);
        monitor_->ForegroundChanged.Add([this] { OnForegroundChanged(); });
        // A switch of input desktop releases held keys, stamped with the event time.
        monitor_->InputDesktopSwitched.Add([this](std::uint32_t eventTime) {
            if (hook_) {
                hook_->ReleaseHeldKeys(eventTime);
            }
        });
        secureInputToken_ =
            SecureInputDetector::Probe().ResultChanged().Add([this] { PostSecureInputChanged(); });
        secureInputSubscribed_ = true;
        mapper_->SetForegroundMonitor(monitor_.get());
        // Both foreground handlers run once now, so the starting foreground is applied without
        // waiting for a change.
        mapper_->OnForegroundChanged();
        OnForegroundChanged();
    } catch (const std::exception& error) {
        ConfigManager::LogError("ForegroundMonitor init", error);
        if (mapper_) {
            mapper_->SetForegroundMonitor(nullptr);
        }
        monitor_.reset();
    }
    // 10.
    AuditCompatibilityOverridesAtStartup();
}

// The mapper follows state_.paused even with no hook. Without a hook the method stops there,
// before the window update.
void TrayApplication::ApplyEngineSwitches(bool resynchronize, bool keepPendingDeadKey) {
    if (mapper_) {
        mapper_->SetSuspendedByApplication(state_.paused);
    }
    if (!hook_) {
        return;
    }
    hook_->SetSuspended(IsRemappingSuspended());
    // In an application the user forced off, the shortcuts and the toggle keep working.
    hook_->SetKeepShortcutsWhileSuspended(state_.activationConsent && IsSuspendedByUserRule());
    hook_->SetRemappingEnabled(IsEffectivelyActive());
    ApplySuspensionToWindows();
    // Resynchronises only when asked and the engine is effectively active.
    if (resynchronize && IsEffectivelyActive() && mapper_) {
        mapper_->Resynchronize(keepPendingDeadKey);
    }
}

void TrayApplication::ApplySuspensionToWindows() {
    // The character search does not exist in this build.
    if (ILessonsWindow* lessons = windows_.Lessons()) {
        lessons->SetEngineSuspended(IsRemappingSuspended());
    }
}

bool TrayApplication::IsEffectivelyActive() {
    return shell::IsEffectivelyActive(state_);
}

bool TrayApplication::IsRemappingSuspended() const {
    return shell::IsRemappingSuspended(state_);
}

bool TrayApplication::IsSuspendedByUserRule() const {
    // False without a foreground suspension or without a monitor. Otherwise true only when the
    // current snapshot names a user override.
    if (!state_.suspendedForForeground || !monitor_) {
        return false;
    }
    const auto snapshot = monitor_->Current();
    return snapshot && snapshot->SuspendReason == CompatibilitySuspendReason::UserOverride;
}

bool TrayApplication::IsSecureInputActive() const {
    // Uses the monitor the mapper holds, which is null after a failed monitor start.
    const ForegroundMonitor* monitor = mapper_ ? mapper_->GetForegroundMonitor() : nullptr;
    if (monitor == nullptr) {
        return false;
    }
    const auto snapshot = monitor->Current();
    if (!snapshot || !snapshot->SecureInput) {
        return false;
    }
    // With secure input reported, it counts only when monitor_ sees a foreign application in
    // front, or when there is no monitor_.
    return !monitor_ || monitor_->IsForeignApplicationInFront();
}

void TrayApplication::PostSecureInputChanged() {
    // Nothing is posted before the hidden window exists.
    if (window_ != nullptr) {
        shell_.PostMessageW(window_, tray_message::SecureInputChanged, 0, 0);
    }
}

void TrayApplication::OnRawKeyDown() {
    // The on-screen keyboard, which would flash the key, does not exist in this build.
    if (LayerMayHaveBeenUsed(ForegroundLayerState())) {
        stateChange_.PostStateChanged();
    }
}

}  // namespace varlune::shell
