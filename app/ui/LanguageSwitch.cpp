/*
 * Applies a language choice to AppText and the settings store, and refuses unknown codes and
 * policy-frozen settings.
 */
#include "app/ui/LanguageSwitch.h"

#include "app/shell/store/ConfigManager.h"
#include "app/ui/AppText.h"

namespace varlune::ui {

bool LanguageSwitch::Switch(shell::ConfigManager& config, std::u16string_view code) {
    if ((code != u"fr" && code != u"en") || config.PolicyLanguage()) {
        return false;
    }
    // AppText is set even when the code already is the effective language, so the texts follow a
    // store that was already right; only a real change is stored.
    AppText::SetLanguage(code);
    if (code == config.EffectiveAppLanguage()) {
        return false;
    }
    config.SetAppLanguage(code);
    return true;
}

bool LanguageSwitch::Toggle(shell::ConfigManager& config) {
    // Any language other than en toggles to en.
    return Switch(config, AppText::Language() == u"en" ? u"fr" : u"en");
}

}  // namespace varlune::ui
