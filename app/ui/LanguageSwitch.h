#pragma once
// Switching the interface language: AppText first, then the settings store ("appLanguage"),
// which raises LanguageChanged. A machine "Language" policy freezes the language: every
// switch is then ignored, AppText included, so the texts never drift from the policy.
#include <string>
#include <string_view>

namespace varlune::shell {
class ConfigManager;
}

namespace varlune::ui {

class LanguageSwitch {
  public:
    // Ignored unless code is "fr" or "en" and no policy is set. True when the code differed
    // from the effective language, was stored and LanguageChanged was raised.
    static bool Switch(shell::ConfigManager& config, std::u16string_view code);
    // The tray's item: "fr" when the current language is "en", "en" otherwise.
    static bool Toggle(shell::ConfigManager& config);
};

}  // namespace varlune::ui
