#pragma once
// Fills the part of the menu state that comes from the settings store and the machine
// policies. The engine and window fields, and the foreground process name (read first, since
// its rule is looked up), are the tray's to set.
#include "app/shell/TrayMenuModel.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/DistributionChannel.h"
#include "app/shell/store/PolicySet.h"

namespace varlune::shell {

void ReadTrayMenuSettings(TrayMenuState& state, ConfigManager& config, const PolicySet& policies,
                          DistributionChannel channel, bool dailyChallengeAvailable);

}  // namespace varlune::shell
