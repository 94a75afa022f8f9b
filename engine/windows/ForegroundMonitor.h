#pragma once
// Follows the window in front and decides how the engine may act for the application that owns
// it: remap normally, type through key combinations (game mode) or stay out of the way. Also
// tells whether a password field has the focus and remembers the last real application in
// front. Everything runs on the UI thread.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/windows/CompatibilityMode.h"
#include "engine/windows/EngineEvents.h"
#include "engine/windows/ForegroundProcessIdentity.h"
#include "engine/windows/IWin32Api.h"
#include "engine/windows/IWindowsTypingHost.h"
#include "engine/windows/MillisecondClock.h"
#include "engine/windows/NullWindowsTypingHost.h"
#include "engine/windows/Win32Types.h"

namespace varlune {

class ForegroundMonitor {
  public:
    struct Snapshot {
        WindowHandle Window = 0;                    // 0 for none
        std::optional<std::u16string> ProcessName;  // image file name, such as notepad.exe
        std::optional<std::u16string> FullPath;
        KeyboardLayoutHandle Hkl = 0;  // the layout of the window's thread at that moment
        CompatibilityMode Mode = CompatibilityMode::Native;
        CompatibilitySuspendReason SuspendReason = CompatibilitySuspendReason::None;
        ForegroundProcessIdentity Identity;
        bool SecureInput = false;

        // "Snapshot { Window = 1, ProcessName = notepad.exe, ... SecureInput = False }" (UTF-8).
        std::string ToString() const;

        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    struct LiveLayoutAndMode {
        KeyboardLayoutHandle Hkl = 0;
        CompatibilityMode Mode = CompatibilityMode::Disabled;

        friend bool operator==(const LiveLayoutAndMode&, const LiveLayoutAndMode&) = default;
    };

    static constexpr std::uint32_t kEventSystemForeground = 0x0003;
    static constexpr std::uint32_t kEventObjectFocus = 0x8005;
    static constexpr std::uint32_t kEventSystemSwitchStart = 0x0014;
    static constexpr std::uint32_t kEventSystemSwitchEnd = 0x0015;
    static constexpr std::uint32_t kEventSystemDesktopSwitch = 0x0020;
    // A password field in front is examined again this long after the last examination.
    static constexpr std::int64_t kSecureInputRecheckMilliseconds = 1000;

    // The shell's own surfaces (taskbar, Start, search, touch keyboard): never the application
    // that lockable layers and pending dead keys belong to.
    static bool IsShellSurface(std::u16string_view processName);

    // Installs the WinEvent hooks and publishes a first snapshot. Without a clock the steady
    // system clock is used.
    explicit ForegroundMonitor(IWin32Api& api,
                               IWindowsTypingHost& host = NullWindowsTypingHost::Instance(),
                               MillisecondClock clock = {});
    ~ForegroundMonitor();
    ForegroundMonitor(const ForegroundMonitor&) = delete;
    ForegroundMonitor& operator=(const ForegroundMonitor&) = delete;

    // Reads the foreground again and publishes a new snapshot. Never throws.
    void Recompute() noexcept;
    // An empty name stands for a missing one.
    CompatibilityDecision ComputeMode(std::u16string_view processName, std::u16string_view fullPath,
                                      std::uint32_t processId, bool infoRead);

    // Replaced as a whole on every computation; null before the first.
    std::shared_ptr<const Snapshot> Current() const { return current_; }
    // (0, 0) when no application was in front yet.
    ForegroundProcessIdentity LastApplicationIdentity() const;
    // True when both the foreground and the focus hooks are installed.
    bool IsTracking() const { return hooks_[0] != 0 && hooks_[1] != 0; }

    bool NeedsRecompute();
    bool ForegroundChangedSinceSnapshot();
    // The live layout and the mode while the snapshot's window is still in front; otherwise
    // (0, Disabled), so that a key that beats the new snapshot is not remapped.
    LiveLayoutAndMode GetLiveLayoutAndMode();

    bool IsShellSurfaceInFront() const { return isShellSurfaceInFront_; }
    bool IsForeignApplicationInFront() const { return isForeignApplicationInFront_; }

    EngineEvent<> ForegroundChanged;
    // Argument: the WinEvent's event time in milliseconds.
    EngineEvent<std::uint32_t> InputDesktopSwitched;

    // Removes the hooks; the monitor keeps its last snapshot. Safe to call twice.
    void Dispose();

  private:
    // What the monitor reads about the owner of the window in front. None of it can change
    // while the same window of the same process stays there, so a recheck reuses it and asks
    // only the password-field question again: opening the process and reading its modules
    // would hold the thread that also runs the keyboard hook.
    struct ProcessFacts {
        WindowHandle Window = 0;
        bool InfoRead = false;
        ForegroundInfo Info;
        std::int64_t StartTime = 0;
        std::optional<bool> HasGameEngineModule;  // read when the mode rules first need it
    };

    void OnWinEvent(std::uint32_t event, std::uint32_t eventTimeMs) noexcept;
    void RecomputeOnce(std::uint32_t generation);
    ProcessFacts ReadProcessFacts(WindowHandle window);
    CompatibilityDecision DecideMode(std::u16string_view processName, std::u16string_view fullPath,
                                     std::uint32_t processId, bool infoRead,
                                     std::optional<bool>& hasGameEngineModule);
    void LogModeChange(const Snapshot& previous, const Snapshot& next, bool infoRead);

    IWin32Api& api_;
    IWindowsTypingHost& host_;
    MillisecondClock clock_;
    // The hooks' callbacks reach the monitor through this; Dispose cuts it, so that a callback
    // Windows still delivers afterwards finds nobody.
    std::shared_ptr<ForegroundMonitor*> self_;
    // Foreground, focus, switch, desktop switch; 0 for a hook that is not installed.
    std::array<WinEventHookHandle, 4> hooks_{};
    std::shared_ptr<const Snapshot> current_;
    std::shared_ptr<const Snapshot> lastApplication_;
    std::optional<ProcessFacts> processFacts_;  // of the last published snapshot's window
    std::int64_t secureInputRecheckDeadline_ = 0;
    std::uint32_t generation_ = 0;
    bool isShellSurfaceInFront_ = false;
    bool isForeignApplicationInFront_ = true;
};

}  // namespace varlune
