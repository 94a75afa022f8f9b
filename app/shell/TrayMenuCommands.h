#pragma once
// What the tray does for each menu command: an interface the tray application implements,
// the snapshot that drops a toggle or pause chosen from a menu that no longer matches the
// state, and the dispatch of a WM_COMMAND id.
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/store/ConfigDocument.h"

namespace varlune::shell {

enum class LockableLayer { Greek, Cyrillic, Scientific };

class ITrayMenuCommands {
  public:
    virtual ~ITrayMenuCommands() = default;

    virtual void Toggle() = 0;                               // 1001
    virtual void Quit() = 0;                                 // 1005: clean-up, then the window
    virtual void ToggleVirtualKeyboard() = 0;                // 1006
    virtual void ToggleCharacterSearch() = 0;                // 1007
    virtual void OpenLink(std::u16string_view url) = 0;      // site pages, community
    virtual void OpenFeedbackLink(std::u16string_view path,  // 1009, 1014
                                  std::u16string_view source) = 0;
    virtual void ShowWelcome() = 0;   // 1010
    virtual void ShowSettings() = 0;  // 1012
    virtual void ShowAbout() = 0;     // 1016
    // 1020 (none: Auto), 1021, 1022, for the application remembered when the menu opened.
    virtual void SetCompatibilityOverride(std::optional<CompatibilityOverride> mode) = 0;
    virtual void ShowLessons() = 0;                             // 1023
    virtual void PauseWithDialog() = 0;                         // 1027 while not paused
    virtual void EndPause() = 0;                                // 1027 while paused (not expired)
    virtual void RateOnStore() = 0;                             // 1031
    virtual void ShowStatistics() = 0;                          // 1032
    virtual void SwitchLanguage(std::u16string_view code) = 0;  // 1033: "fr" or "en"
    virtual void ExplainCompatibility() = 0;                    // 1034
    virtual void OpenDailyChallenge() = 0;                      // 1035
    virtual void ShowLockableLayers() = 0;                      // 1040
    virtual void ToggleLockableLayer(LockableLayer layer) = 0;  // 1041 to 1043
    virtual void PauseForMinutes(int minutes) = 0;              // 1044 to 1047
    virtual void PauseUntilMorning() = 0;                       // 1048
};

// Taken when the menu is shown; 1001 and 1027 read and clear it.
class TrayMenuSnapshot {
  public:
    void Take(bool enabled, bool paused) {
        valid_ = true;
        enabled_ = enabled;
        paused_ = paused;
    }
    void Clear() { valid_ = false; }
    bool Valid() const { return valid_; }

    // Without a snapshot every command is current. 1001 is current only while "enabled" is
    // what it was, 1027 only while "paused" is; both clear the snapshot. Others do not read it.
    bool IsMenuCommandCurrent(int commandId, bool enabled, bool paused);

  private:
    bool valid_ = false;
    bool enabled_ = false;
    bool paused_ = false;
};

// Runs the command; false for an id that is not a menu command, or one that does nothing.
// A stale 1001 or 1027 is dropped silently (true: it was a menu command).
bool DispatchTrayMenuCommand(int commandId, ITrayMenuCommands& commands, TrayMenuSnapshot& snapshot,
                             bool enabled, bool paused);

// Command 1033's target: "en" becomes "fr", anything else "en".
std::u16string NextInterfaceLanguage(std::u16string_view current);

}  // namespace varlune::shell
