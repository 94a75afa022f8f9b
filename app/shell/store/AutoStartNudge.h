#pragma once
// When the suggestion to start with Windows is due: once, from the second day of use, while
// Windows allows it and nothing has answered it yet.
#include <optional>

#include "app/shell/store/AutoStart.h"

namespace varlune::shell {

class ConfigManager;

struct AutoStartNudgeInputs {
    bool blocked = false;  // already handled, or a machine policy decides
    bool enabledNow = false;
    bool notificationsOn = false;
    bool firstDayOfUseKnown = false;
    int activeDays = 0;
    AutoStartWindowsState state = AutoStartWindowsState::Unknown;
    friend bool operator==(const AutoStartNudgeInputs&, const AutoStartNudgeInputs&) = default;
};

// What the usage statistics know of the user's days.
struct UsageDays {
    bool firstDayOfUseKnown = false;
    int activeDays = 0;
};

class AutoStartNudge {
  public:
    // autoStartPolicy: the machine policy, configured or not.
    static AutoStartNudgeInputs TakeInputs(AutoStart& autoStart, ConfigManager& config,
                                           std::optional<bool> autoStartPolicy, UsageDays usage);
    static bool Decide(const AutoStartNudgeInputs& inputs);
};

}  // namespace varlune::shell
