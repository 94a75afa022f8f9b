#pragma once
// The tray application's notification-area icon: the one record it keeps for its life, the
// add with retries while the taskbar is not ready, the re-add after the taskbar restarts,
// picture, tooltip and balloon changes, removal at exit, and what the mouse does on the icon.
// Everything runs on the UI thread; the Win32 calls go through ITrayShell and the pictures
// through ITrayIconPictures.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/shell/ITrayShell.h"
#include "app/shell/NotifyIconRecord.h"

namespace varlune::shell {

inline constexpr std::uintptr_t kTrayMenuClickTimer = 9010;
inline constexpr std::uintptr_t kTrayIconAddRetryTimer = 9070;
inline constexpr std::uint32_t kTrayIconAddRetryMs = 2000;
inline constexpr int kTrayIconAddMaxRetries = 15;

// Makes and destroys the icon pictures (TrayIcon on Windows).
class ITrayIconPictures {
  public:
    using Icon = void*;
    virtual ~ITrayIconPictures() = default;
    // The small icon with its marks; never null.
    virtual Icon CreateSmallIcon(bool active, bool capsMark, bool suspendedMark) = 0;
    // The large icon for balloons, at the system's large-icon size.
    virtual Icon CreateLargeIcon() = 0;
    virtual void DestroyIcon(Icon icon) = 0;
};

// The balloon last shown, for its click or time-out.
enum class TrayBalloonKind {
    None = 0,
    ReviewPrompt = 1,
    TrainingReminder = 2,
    ChallengeAnnouncement = 3,
    AutoStartSuggestion = 4
};

// What the tray must do after a mouse or balloon notification.
enum class TrayIconAction {
    None,
    ShowMenu,
    ShowOnboarding,         // double click without activation consent
    ToggleVirtualKeyboard,  // double click while effectively active
    ExplainInactiveState,   // double click while not effectively active
    BalloonClicked,         // with the kind that was shown
    BalloonTimedOut,
};

struct TrayIconReaction {
    TrayIconAction action = TrayIconAction::None;
    TrayBalloonKind balloon = TrayBalloonKind::None;
    friend bool operator==(const TrayIconReaction&, const TrayIconReaction&) = default;
};

class TrayNotifyIcon {
  public:
    using Logger = std::function<void(std::string_view tag, std::u16string_view text)>;

    // The logger defaults to the error log's queued messages.
    TrayNotifyIcon(ITrayShell& shell, ITrayIconPictures& pictures, Logger log = {});
    // Destroys the icon handles still held; the icon itself is removed only by Remove.
    ~TrayNotifyIcon();
    TrayNotifyIcon(const TrayNotifyIcon&) = delete;
    TrayNotifyIcon& operator=(const TrayNotifyIcon&) = delete;

    // After the hidden window exists: the small icon, the record, then AddTrayIcon (true).
    void Create(ITrayShell::Window hiddenWindow, bool effectivelyActive);
    // Nothing once clean-up began. NIM_ADD, else NIM_MODIFY (the icon may exist already);
    // both refused: timer 9070 retries in 2 s, at most 15 times, then one log line.
    void AddTrayIcon(bool resetRetries);
    // Timer 9070.
    void OnAddRetryTimer();
    // The registered "TaskbarCreated": a fresh series of attempts.
    void OnTaskbarCreated() { AddTrayIcon(true); }

    // A new small picture; the previous one is destroyed after the modify.
    void UpdateIcon(bool active, bool capsMark, bool suspendedMark);
    // NIF_TIP; whether the shell took it.
    bool SetTooltip(std::u16string_view text);
    // An ordinary balloon with the large icon; nothing while notifications are off. The
    // balloon kind becomes None; the caller sets it after a clickable balloon.
    void ShowBalloon(std::u16string_view title, std::u16string_view text,
                     bool notificationsEnabled);
    // A warning set on the record directly: shown even with notifications off.
    void ShowWarningBalloon(std::u16string_view title, std::u16string_view text);
    void SetBalloonKind(TrayBalloonKind kind) { balloonKind_ = kind; }
    TrayBalloonKind BalloonKind() const { return balloonKind_; }

    // Clean-up: BeginCleanup first (no add after it), Remove at its end.
    void BeginCleanup() { cleanedUp_ = true; }
    void Remove();

    // WM_APP+1 with the mouse message in lParam's low word.
    TrayIconReaction OnCallback(std::uint32_t mouseMessage, bool activationConsent,
                                bool effectivelyActive, std::uint32_t doubleClickTimeMs);
    // Timer 9010: a single click opens the menu once the double-click time passed.
    TrayIconReaction OnMenuClickTimer();

    const NotifyIconRecord& Record() const { return record_; }
    int RetryCount() const { return retries_; }

  private:
    void RefreshBalloonIcon();

    ITrayShell& shell_;
    ITrayIconPictures& pictures_;
    Logger log_;
    NotifyIconRecord record_;
    ITrayIconPictures::Icon smallIcon_ = nullptr;
    ITrayIconPictures::Icon largeIcon_ = nullptr;
    int retries_ = 0;
    bool cleanedUp_ = false;
    TrayBalloonKind balloonKind_ = TrayBalloonKind::None;
    bool doubleClickSeen_ = false;
};

}  // namespace varlune::shell
