#pragma once
// What the tray calls on the windows that later parts of the program build: the lessons window,
// the onboarding, About, settings, statistics, lockable layers, the layout-conflict warning and
// the pause dialog. The tray makes them through ITrayWindowFactory; a window this build does
// not have answers false to Exists and null to its Create, so the tray greys its command and
// shows none of its notices. Implementations dispose themselves when destroyed as well.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace varlune {
struct Layout;
class KeyMapper;
class KeyboardHook;
}  // namespace varlune

namespace varlune::shell {

// A top-level window handle (HWND) where the header must stay free of the platform.
using NativeWindowHandle = void*;

// The typing tutor. Built hidden in the current interface language, which it remembers.
class ILessonsWindow {
  public:
    virtual ~ILessonsWindow() = default;
    // Leaves a running tutorial, writes pending progress once more, unsubscribes from the
    // engine, destroys the window; never fails outward.
    virtual void Dispose() = 0;
    // While set, key presses are not lesson typing.
    virtual void SetEngineSuspended(bool suspended) = 0;
    virtual bool IsShown() const = 0;
    // "fr" or "en".
    virtual std::u16string CreationLanguage() const = 0;
    // Repaints the whole window when it exists.
    virtual void OnNotationSettingsChanged() = 0;
    // Raised when the getting-started progress moves; the argument is "completed".
    virtual void SetProgressChanged(std::function<void(bool completed)> handler) = 0;
    virtual void Show() = 0;
    // False when today's challenge cannot be prepared.
    virtual bool ShowDailyChallenge() = 0;
    virtual void StartTutorial() = 0;
    // The window's handle (HWND) once it exists; the Store's rating dialog opens over it.
    virtual NativeWindowHandle Handle() const { return nullptr; }
};

class IAboutWindow {
  public:
    virtual ~IAboutWindow() = default;
    virtual void Dispose() = 0;
    virtual bool IsShown() const = 0;
    virtual std::u16string CreationLanguage() const = 0;
    virtual void Show() = 0;
};

// The warning about the system version of the layout being active; made anew for each warning.
class ILayoutConflictWindow {
  public:
    virtual ~ILayoutConflictWindow() = default;
    virtual void Dispose() = 0;
    virtual void Show() = 0;
};

struct LayoutConflictCallbacks {
    std::function<void()> onQuit;
    std::function<void()> onKeep;
    // Called with true before onKeep when the "don't show again" box is ticked.
    std::function<void(bool)> onDontShowAgain;
};

// The lockable-layers settings window.
class IMaintainableLayersWindow {
  public:
    virtual ~IMaintainableLayersWindow() = default;
    // Raised after the window saved the lockable-layer settings.
    virtual void AddSettingsChangedHandler(std::function<void()> handler) = 0;
    virtual void Dispose() = 0;
    // Reloads the check boxes and the double-tap time from the settings.
    virtual void LoadSettings() = 0;
    virtual void Show() = 0;
};

struct OnboardingCallbacks {
    std::function<void()> openLessons;
    std::function<void()> startGettingStarted;
    std::function<void()> closed;
    // Whether the activation succeeded.
    std::function<bool()> activate;
};

// The three-page onboarding.
class IOnboardingWindow {
  public:
    virtual ~IOnboardingWindow() = default;
    // Given after construction, and again when the tray wires a hidden onboarding anew.
    virtual void Connect(const Layout* layout, OnboardingCallbacks callbacks) = 0;
    // True when the window was shown, exists and came to the front.
    virtual bool BringToFront() = 0;
    virtual void Dispose() = 0;
    virtual bool IsShown() const = 0;
    virtual void NotifyLearningProgress(bool completed) = 0;
    virtual void ShowFirstPage() = 0;
};

struct SettingsWindowCallbacks {
    std::function<void()> shortcutsChanged;
    std::function<void()> compatibilityRulesChanged;
    std::function<void()> notationSettingsChanged;
    std::function<void()> reviewSettingChanged;
};

class ISettingsWindow {
  public:
    virtual ~ISettingsWindow() = default;
    virtual void SetCallbacks(SettingsWindowCallbacks callbacks) = 0;
    // Restores and raises a window marked shown; nothing otherwise.
    virtual void BringToFront() = 0;
    virtual void Dispose() = 0;
    virtual bool IsShown() const = 0;
    virtual void Show() = 0;
};

// "My statistics".
class IUsageStatsWindow {
  public:
    virtual ~IUsageStatsWindow() = default;
    virtual void Dispose() = 0;
    virtual bool IsShown() const = 0;
    virtual std::u16string CreationLanguage() const = 0;
    virtual void SetRateOnStoreRequested(std::function<void()> handler) = 0;
    virtual void Show() = 0;
};

struct PauseDurationChoice {
    bool accepted = false;  // false: cancelled or closed
    std::chrono::seconds duration{0};
};

enum class TrayWindowKind {
    Lessons,
    About,
    LayoutConflict,
    MaintainableLayers,
    Onboarding,
    PauseDuration,
    Settings,
    UsageStats,
};

class ITrayWindowFactory {
  public:
    virtual ~ITrayWindowFactory() = default;
    // Whether this build has the window; the menu greys the commands of the missing ones.
    virtual bool Exists(TrayWindowKind kind) const = 0;
    virtual std::unique_ptr<ILessonsWindow> CreateLessonsWindow(const Layout& layout,
                                                                KeyMapper& keyMapper,
                                                                KeyboardHook& keyboardHook) = 0;
    virtual std::unique_ptr<IAboutWindow> CreateAboutWindow() = 0;
    // alreadyInstalled: the warning comes at start-up.
    virtual std::unique_ptr<ILayoutConflictWindow> CreateLayoutConflictWindow(
        bool alreadyInstalled, LayoutConflictCallbacks callbacks) = 0;
    virtual std::unique_ptr<IMaintainableLayersWindow> CreateMaintainableLayersWindow() = 0;
    virtual std::unique_ptr<IOnboardingWindow> CreateOnboardingWindow() = 0;
    virtual std::unique_ptr<ISettingsWindow> CreateSettingsWindow() = 0;
    virtual std::unique_ptr<IUsageStatsWindow> CreateUsageStatsWindow() = 0;
    // Runs the modal custom-pause dialog over the owner and disposes it; not accepted when the
    // dialog does not exist.
    virtual PauseDurationChoice ShowPauseDurationDialog(NativeWindowHandle owner) = 0;
};

// A build without any of these windows: nothing exists, nothing is made.
class NullTrayWindowFactory final : public ITrayWindowFactory {
  public:
    bool Exists(TrayWindowKind) const override { return false; }
    std::unique_ptr<ILessonsWindow> CreateLessonsWindow(const Layout&, KeyMapper&,
                                                        KeyboardHook&) override {
        return nullptr;
    }
    std::unique_ptr<IAboutWindow> CreateAboutWindow() override { return nullptr; }
    std::unique_ptr<ILayoutConflictWindow> CreateLayoutConflictWindow(
        bool, LayoutConflictCallbacks) override {
        return nullptr;
    }
    std::unique_ptr<IMaintainableLayersWindow> CreateMaintainableLayersWindow() override {
        return nullptr;
    }
    std::unique_ptr<IOnboardingWindow> CreateOnboardingWindow() override { return nullptr; }
    std::unique_ptr<ISettingsWindow> CreateSettingsWindow() override { return nullptr; }
    std::unique_ptr<IUsageStatsWindow> CreateUsageStatsWindow() override { return nullptr; }
    PauseDurationChoice ShowPauseDurationDialog(NativeWindowHandle) override { return {}; }
};

}  // namespace varlune::shell
