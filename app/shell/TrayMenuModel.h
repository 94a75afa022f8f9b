#pragma once
// The tray icon's popup menu as plain values, built from the tray's state by one function:
// every item with its command id, text, greyed and checked state, in menu order. The
// Windows menu is made from it (TrayPopupMenu.h); nothing here touches the system.
#include <optional>
#include <string>
#include <vector>

#include "app/shell/store/ConfigDocument.h"
#include "engine/core/DateText.h"

namespace varlune::shell {

// Menu command ids (WM_COMMAND's low word).
namespace tray_command {
inline constexpr int Toggle = 1001;
inline constexpr int Website = 1003;
inline constexpr int Quit = 1005;
inline constexpr int VirtualKeyboard = 1006;
inline constexpr int FindCharacter = 1007;
inline constexpr int ReportBug = 1009;
inline constexpr int Welcome = 1010;
inline constexpr int Settings = 1012;
inline constexpr int Support = 1013;
inline constexpr int GiveFeedback = 1014;
inline constexpr int About = 1016;
inline constexpr int CompatibilityAuto = 1020;
inline constexpr int CompatibilityGameMode = 1021;
inline constexpr int CompatibilityForceOff = 1022;
inline constexpr int Lessons = 1023;
inline constexpr int Guide = 1024;
inline constexpr int CheatSheet = 1025;
inline constexpr int KeyboardCards = 1026;
inline constexpr int PauseCustomOrResume = 1027;
inline constexpr int Privacy = 1028;
inline constexpr int Community = 1029;
inline constexpr int WhatsNew = 1030;
inline constexpr int RateOnStore = 1031;
inline constexpr int Statistics = 1032;
inline constexpr int SwitchLanguage = 1033;
inline constexpr int WhyPauses = 1034;
inline constexpr int DailyChallenge = 1035;
inline constexpr int LockableLayersConfigure = 1040;
inline constexpr int LayerGreek = 1041;
inline constexpr int LayerCyrillic = 1042;
inline constexpr int LayerScientific = 1043;
inline constexpr int Pause15 = 1044;
inline constexpr int Pause30 = 1045;
inline constexpr int Pause60 = 1046;
inline constexpr int Pause120 = 1047;
inline constexpr int PauseUntilMorning = 1048;
}  // namespace tray_command

enum class TrayMenuItemKind { Command, Separator, Submenu };
// Radio: the one mark of a radio group (the App compatibility choices).
enum class TrayMenuCheck { None, Checked, Radio };

struct TrayMenuItem {
    TrayMenuItemKind kind = TrayMenuItemKind::Command;
    int id = 0;  // 0 for separators, submenus and the greyed information lines
    std::u16string text;
    bool grayed = false;
    TrayMenuCheck check = TrayMenuCheck::None;
    std::vector<TrayMenuItem> items;  // a submenu's own items

    friend bool operator==(const TrayMenuItem&, const TrayMenuItem&) = default;
};

struct TrayMenu {
    std::vector<TrayMenuItem> items;
    // The foreground application the App compatibility choices apply to; empty when none
    // (no name, or this program itself). The tray remembers it for commands 1020 to 1022.
    std::u16string compatibilityApplication;

    // The first item with that id, searching submenus too.
    const TrayMenuItem* Find(int id) const;
};

// Which of the windows the menu opens exist in this build. A command whose window is
// missing is greyed, so nothing pretends to open it.
struct TrayWindowsAvailable {
    bool characterSearch = false;
    bool virtualKeyboard = false;
    bool lessons = false;  // also the daily challenge
    bool settings = false;
    bool onboarding = false;
    bool about = false;
    bool statistics = false;
    bool lockableLayers = false;
    bool pauseDialog = false;

    static TrayWindowsAvailable All();
};

struct TrayMenuShortcut {
    int modifiers = 3;   // ShortcutModifiers flags
    std::u16string key;  // ConfigManager::FormatShortcutKey of the virtual key

    friend bool operator==(const TrayMenuShortcut&, const TrayMenuShortcut&) = default;
};

// Everything the menu depends on, read when it opens.
struct TrayMenuState {
    // The tray's engine state.
    bool activationConsent = false;
    bool enabled = false;
    bool paused = false;
    bool suspendedForForeground = false;
    // The line shown while suspended (the tray's suspended status text for the reason).
    std::u16string suspendedStatusText;
    bool suspendedByUserRule = false;
    bool secureInputActive = false;
    bool pauseDialogOpen = false;
    DateTimeOffset now;
    DateTimeOffset pauseEnd;

    // Windows.
    TrayWindowsAvailable windows;
    bool virtualKeyboardShown = false;
    bool searchVisible = false;

    // Settings.
    TrayMenuShortcut virtualKeyboardShortcut;
    TrayMenuShortcut searchShortcut;
    bool lockableLayersEnabled = false;
    bool greekEnabled = true;
    bool cyrillicEnabled = true;
    bool scientificEnabled = true;
    // The foreground monitor's current process name, and the user's rule for it.
    std::u16string foregroundProcessName;
    std::optional<CompatibilityOverride> foregroundRule;

    // Policies and build.
    bool lessonsPolicyOff = false;
    bool dailyChallengeAvailable = false;
    bool outboundLinksOff = false;
    bool externalLinksAllowed = false;
    bool languagePolicySet = false;

    bool IsEffectivelyActive() const {
        return activationConsent && enabled && !paused && !suspendedForForeground;
    }
};

// The menu in the current interface language.
TrayMenu BuildTrayMenu(const TrayMenuState& state);

// The id lists of the submenus that policies shape.
std::vector<int> LearnMenuIds(bool lessonsPolicyOff, bool dailyChallengeAvailable);
std::vector<int> ResourceMenuIds(bool outboundLinksOff);
std::vector<int> FeedbackMenuIds(bool outboundLinksOff, bool externalLinksAllowed);
std::vector<int> StoreMenuIds(bool outboundLinksOff, bool externalLinksAllowed);

}  // namespace varlune::shell
