#pragma once
// Switching the interface language: AppText first, then the settings store ("appLanguage"),
// then ConfigManager's LanguageChanged. A machine "Language" policy freezes the language:
// every switch is then ignored.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varlune::shell {
class ConfigManager;
}

namespace varlune::ui {

class LanguageSwitch {
  public:
    // Answers the machine policy's "fr" or "en", or none when not configured. Set once by the
    // shell when the policy cache exists; until then no policy is assumed.
    using PolicyLanguageSource = std::function<std::optional<std::u16string>()>;
    static void SetPolicyLanguageSource(PolicyLanguageSource source);
    static std::optional<std::u16string> PolicyLanguage();

    // The policy's language when set, else the stored setting ("en" only when exactly "en").
    static std::u16string EffectiveLanguage(shell::ConfigManager& config);

    // Ignored unless code is "fr" or "en" and no policy is set. True when the code differed
    // from the effective language, was stored and LanguageChanged was raised.
    static bool Switch(shell::ConfigManager& config, std::u16string_view code);
    // The tray's item: "fr" when the current language is "en", "en" otherwise.
    static bool Toggle(shell::ConfigManager& config);
};

}  // namespace varlune::ui
