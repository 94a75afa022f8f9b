#pragma once
// The tray application's decisions that need no window: how a foreground change moves the
// suspension, when a suspension is announced, what the notice says, what a toast's arguments
// ask for, how a session change counts, and the watchdog's log line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/windows/CompatibilityMode.h"
#include "engine/windows/ForegroundProcessIdentity.h"

namespace varlune::shell {

// Timers of the hidden window.
namespace tray_timer {
inline constexpr std::uint32_t HookReinstall500 = 9001;
inline constexpr std::uint32_t HookReinstall3000 = 9002;
inline constexpr std::uint32_t HookReinstall8000 = 9003;
inline constexpr std::uint32_t HookReinstallPeriodic = 9004;
inline constexpr std::uint32_t Housekeeping = 9005;
inline constexpr std::uint32_t ForegroundPoll = 9006;
inline constexpr std::uint32_t HookSilence = 9007;
inline constexpr std::uint32_t MenuClick = 9010;
inline constexpr std::uint32_t LayoutRecheck = 9020;
inline constexpr std::uint32_t Pause = 9030;
inline constexpr std::uint32_t ActiveBalloon = 9040;
inline constexpr std::uint32_t SettingsResetBalloon = 9041;
inline constexpr std::uint32_t QuietTypingReview = 9050;
inline constexpr std::uint32_t RemoteHostProbe = 9060;
inline constexpr std::uint32_t IconAddRetry = 9070;
}  // namespace tray_timer

// Messages of the hidden window (WM_APP + n).
namespace tray_message {
inline constexpr std::uint32_t IconCallback = 0x8001;
inline constexpr std::uint32_t SearchShortcut = 0x8002;
inline constexpr std::uint32_t VirtualKeyboardShortcut = 0x8003;
inline constexpr std::uint32_t ToastActivated = 0x8004;
inline constexpr std::uint32_t ToggleRequested = 0x8005;
inline constexpr std::uint32_t StateChanged = 0x8006;
inline constexpr std::uint32_t SecureInputChanged = 0x8007;
}  // namespace tray_message

inline constexpr std::u16string_view kTaskbarCreatedMessageName = u"TaskbarCreated";
inline constexpr std::u16string_view kHiddenWindowTitle = u"Varlune";
inline constexpr std::u16string_view kCurrentVersion = u"1.3.0";
inline constexpr int kHookWatchdogThreshold = 2;
inline constexpr std::uint32_t kHookWatchdogPeriodMs = 2000;

enum class SuspensionChange { None = 0, Starts = 1, ReasonChanges = 2, Ends = 3 };

SuspensionChange ResolveSuspensionChange(CompatibilityMode mode, bool suspended,
                                         CompatibilitySuspendReason currentReason,
                                         CompatibilitySuspendReason newReason);

enum class SuspensionNoticeChange { None = 0, AnnounceSuspension = 1, AnnounceReturn = 2 };

// The situation last announced, so that the same one is never announced twice.
struct SuspensionNoticeRecord {
    CompatibilitySuspendReason reason = CompatibilitySuspendReason::None;
    ForegroundProcessIdentity identity;
    bool announceReturn = false;

    SuspensionNoticeChange Update(bool shellSurfaceInFront, CompatibilitySuspendReason newReason,
                                  const ForegroundProcessIdentity& newIdentity);
};

// None when nothing is to be said: the user had the engine off or paused anyway.
std::optional<std::u16string> SuspensionNoticeText(CompatibilitySuspendReason reason,
                                                   bool wasActive, bool tracking);

// WM_APP+4's wParam for a toast's arguments: 1 Store review, 2 feedback page, 3 start with
// Windows; none for anything else.
std::optional<std::uintptr_t> ToastActivationCommand(std::u16string_view arguments);

enum class SessionPresence { Unchanged, Away, Back };
// WTS codes: lock and disconnects are away, unlock and connects back.
SessionPresence ClassifySessionChange(std::uintptr_t wtsCode);

// "HookSilentlyDetached"'s text.
std::u16string HookSilenceLogText(int reinstalls);

// "process=" + hash + ", action=disable".
std::u16string ProcessActionLogText(std::u16string_view hashedName);

}  // namespace varlune::shell
