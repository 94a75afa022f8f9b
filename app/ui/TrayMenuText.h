#pragma once
// The tray menu's texts in the current language (AppText's rule: English when the language is
// "en", French otherwise). Menu texts keep "&&" where the menu shows one "&".
#include <string>

namespace varlune::ui {

struct TrayMenuText {
    // The fixed label of a command; ids whose label depends on the state (1001, 1006, 1007,
    // 1033, 1048) have none. An unknown id throws std::out_of_range("id").
    static std::u16string Label(int id);
    static bool HasFixedLabel(int id);

    static std::u16string PauseSubmenu();
    static std::u16string LockableLayersSubmenu();
    static std::u16string LearnSubmenu();
    static std::u16string AppCompatibilitySubmenu();
    static std::u16string AboutAndHelpSubmenu();
    static std::u16string ResourcesSubmenu();
    static std::u16string FeedbackAndSupportSubmenu();

    // The greyed line at the top while paused, or while switched off.
    static std::u16string PausedStatusLine();
    static std::u16string OffStatusLine();

    // Command 1001.
    static std::u16string TurnOn();
    static std::u16string TurnOffEndsPause();
    static std::u16string TurnOff();
    // Command 1033: names the other language.
    static std::u16string LanguageSwitch();

    // Command 1034's message box.
    static std::u16string CompatibilityExplanationTitle();
    static std::u16string CompatibilityExplanation();
    // Command 1007 in a password field.
    static std::u16string SearchUnavailableTitle();
    static std::u16string SearchUnavailableText();
};

}  // namespace varlune::ui
