#pragma once
// The folder of the settings, the log, the statistics and the lesson progress: a "Varlune"
// folder in the user's local application data for packaged installs, the program's own
// folder otherwise.
#include <string>

#include "app/shell/store/StorePlatform.h"

namespace varlune::shell {

// Packaged runs create the folder when it is missing.
std::u16string GetDataFolder(IStorePlatform& platform);

}  // namespace varlune::shell
