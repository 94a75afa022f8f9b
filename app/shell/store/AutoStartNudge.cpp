/*
 * Gathers the nudge's inputs from settings, Windows' state and usage figures, then decides from
 * those inputs alone, so Decide depends on no system call.
 */
#include "app/shell/store/AutoStartNudge.h"

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"

namespace varlune::shell {

AutoStartNudgeInputs AutoStartNudge::TakeInputs(AutoStart& autoStart, ConfigManager& config,
                                                std::optional<bool> autoStartPolicy,
                                                UsageDays usage) {
    AutoStartNudgeInputs inputs;
    // A configured policy blocks the nudge whether it says on or off.
    inputs.blocked = config.Get(keys::AutoStartNudgeDone) || autoStartPolicy.has_value();
    inputs.state = autoStart.GetState();
    inputs.enabledNow = inputs.state == AutoStartWindowsState::Enabled;
    inputs.notificationsOn = config.EffectiveNotificationsEnabled();
    inputs.firstDayOfUseKnown = usage.firstDayOfUseKnown;
    inputs.activeDays = usage.activeDays;
    return inputs;
}

bool AutoStartNudge::Decide(const AutoStartNudgeInputs& inputs) {
    const bool windowsAllows = inputs.state == AutoStartWindowsState::Disabled ||
                               inputs.state == AutoStartWindowsState::Enabled;
    // Since enabledNow must be false, only the Disabled state can pass here; activeDays of 2
    // passes, 1 does not.
    return !inputs.blocked && !inputs.enabledNow && windowsAllows && inputs.notificationsOn &&
           inputs.firstDayOfUseKnown && inputs.activeDays > 1;
}

}  // namespace varlune::shell
