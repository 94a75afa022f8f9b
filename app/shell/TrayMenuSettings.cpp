/*
 * Fills the settings and policy fields of a TrayMenuState from the configuration and the policy
 * set, and leaves the engine and window fields to the caller.
 */
#include "app/shell/TrayMenuSettings.h"

#include "app/shell/store/PolicyManager.h"

namespace varlune::shell {

void ReadTrayMenuSettings(TrayMenuState& state, ConfigManager& config, const PolicySet& policies,
                          DistributionChannel channel, bool dailyChallengeAvailable) {
    state.virtualKeyboardShortcut = {
        config.ShortcutVirtualKeyboardModifiers(),
        ConfigManager::FormatShortcutKey(config.ShortcutVirtualKeyboardVk())};
    state.searchShortcut = {config.ShortcutCharacterSearchModifiers(),
                            ConfigManager::FormatShortcutKey(config.ShortcutCharacterSearchVk())};
    state.lockableLayersEnabled = config.Get(keys::MaintainableLayersEnabled);
    state.greekEnabled = config.Get(keys::MaintainableGreekEnabled);
    state.cyrillicEnabled = config.Get(keys::MaintainableCyrillicEnabled);
    state.scientificEnabled = config.Get(keys::MaintainableScientificEnabled);
    // foregroundProcessName must already be filled in before this call. An empty name gives no
    // rule without querying the configuration.
    state.foregroundRule = state.foregroundProcessName.empty()
                               ? std::nullopt
                               : config.GetCompatibilityOverride(state.foregroundProcessName);

    state.lessonsPolicyOff = PolicyManager::IsDisabled(policies.Lessons);
    state.dailyChallengeAvailable = dailyChallengeAvailable;
    state.outboundLinksOff = PolicyManager::IsDisabled(policies.OutboundLinks);
    // The policy's value decides when it is set; otherwise the default for the distribution
    // channel applies.
    state.externalLinksAllowed =
        PolicyManager::ValueOrStoreDefault(policies.ExternalLinks, channel);
    // Any language policy value, whatever it holds, greys the language switch.
    state.languagePolicySet = policies.Language.has_value();
}

}  // namespace varlune::shell
