#pragma once
// The process-wide error log, settings store and usage statistics. The entry point installs
// them once over the product's platform, before anything logs; until then logging does nothing.
// Every part of the program logs through ConfigManager's static log entries, which reach the
// installed log.
#include <memory>
#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/StorePlatform.h"
#include "app/shell/store/UsageStats.h"

namespace varlune::shell {

class ProcessStore {
  public:
    static void Install(std::unique_ptr<IStorePlatform> platform, ConfigOptions options);
    // Stops the store's and the log's workers and drops them (the end of the process, tests).
    static void Uninstall();
    static ErrorLog* Log();
    static ConfigManager* Config();
    // The usage statistics, created on first use in the settings' data folder; null before
    // Install.
    static UsageStats* Stats();
};

}  // namespace varlune::shell
