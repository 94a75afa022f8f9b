#pragma once
// Whether the Windows layout in use is the system version of this layout, whose keys the
// engine would type twice over, and the warning that says so: once at start, and again only
// after the conflict went away and came back.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/shell/store/TrayWindowServices.h"
#include "engine/windows/Win32Types.h"

namespace varlune::shell {

class ConfigManager;

inline constexpr std::uint32_t kLayoutRecheckTimer = 9020;
inline constexpr std::uint32_t kLayoutRecheckDelayMs = 100;

// The Win32 calls the test makes; Win32KeyboardLayoutProbe is the real one.
class IKeyboardLayoutProbe {
  public:
    virtual ~IKeyboardLayoutProbe() = default;
    // GetKeyboardLayout(0).
    virtual KeyboardLayoutHandle CurrentThreadLayout() = 0;
    // The layout of the foreground window's thread.
    virtual KeyboardLayoutHandle ForegroundLayout() = 0;
    // MapVirtualKeyExW(scan, MAPVK_VSC_TO_VK, layout); 0 when unmapped.
    virtual std::uint32_t ScanCodeToVirtualKey(std::uint32_t scanCode,
                                               KeyboardLayoutHandle layout) = 0;
    // ToUnicodeEx with flags 0.
    virtual int ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                            std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                            KeyboardLayoutHandle layout) = 0;
};

// One key of the test: what the system version types with Caps Lock on.
struct LayoutConflictProbeKey {
    std::uint32_t scanCode;
    char16_t expected;
};

// True when every test key types its expected character with Caps Lock alone; a key that does
// not map, a dead key or any other answer means no conflict.
bool HasSystemLayoutConflict(IKeyboardLayoutProbe& probe, KeyboardLayoutHandle layout);

// The last check's answer, so that a conflict warns once until it goes away.
class SystemLayoutConflictGuard {
  public:
    // Whether to warn at start-up.
    bool AtStartup(bool conflict, bool warn) {
        lastConflict_ = conflict;
        return conflict && warn;
    }
    // Whether to warn after a possible layout change: only a new conflict does.
    bool Recheck(bool conflict, bool warn) {
        const bool newly = conflict && !lastConflict_;
        lastConflict_ = conflict;
        return newly && warn;
    }
    bool LastConflict() const { return lastConflict_; }

  private:
    bool lastConflict_ = false;
};

class ISystemLayoutCheckHost {
  public:
    virtual ~ISystemLayoutCheckHost() = default;
    virtual void ArmTimer(std::uint32_t id, std::uint32_t milliseconds) = 0;
    virtual void KillTimer(std::uint32_t id) = 0;
    virtual void BringTrayWindowToForeground() = 0;
    // "Quit": the tray's clean-up, then the hidden window is destroyed (the program ends).
    virtual void QuitFromWarning() = 0;
    // "Keep the app": a held-back onboarding may show now.
    virtual void OnWarningKept() = 0;
};

class SystemLayoutCheck {
  public:
    SystemLayoutCheck(IKeyboardLayoutProbe& probe, ITrayWindowFactory& factory,
                      ConfigManager& config, ISystemLayoutCheckHost& host)
        : probe_(probe), factory_(factory), config_(config), host_(host) {}
    SystemLayoutCheck(const SystemLayoutCheck&) = delete;
    SystemLayoutCheck& operator=(const SystemLayoutCheck&) = delete;

    // The layout of the calling (UI) thread.
    void CheckAtStartup();
    // KeyboardHook.LayoutMayHaveChanged: timer 9020 in 100 ms.
    void ScheduleLayoutRecheck();
    // Timer 9020: the layout of the foreground window's thread.
    void OnRecheckTimer();
    void ShowLayoutConflictWarning(bool atStartup);

    bool WarningOpen() const { return warningOpen_; }
    bool LastConflict() const { return guard_.LastConflict(); }
    // Clean-up: the open warning is disposed.
    void Dispose();

  private:
    bool Warn();
    void DisposeWarning();

    IKeyboardLayoutProbe& probe_;
    ITrayWindowFactory& factory_;
    ConfigManager& config_;
    ISystemLayoutCheckHost& host_;
    SystemLayoutConflictGuard guard_;
    bool warningOpen_ = false;
    std::unique_ptr<ILayoutConflictWindow> warning_;
    // Disposed warnings stay allocated until the tray goes: a warning is disposed from its own
    // callbacks, which must not free the object they run in.
    std::vector<std::unique_ptr<ILayoutConflictWindow>> retired_;
};

}  // namespace varlune::shell
