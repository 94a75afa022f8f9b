/*
 * Turns each compatibility mode and suspend reason into its enumerator's name as a string view
 * with static storage. A value outside the declared members, such as one cast from an integer,
 * comes back as "Unknown".
 */
#include "engine/windows/CompatibilityMode.h"

namespace varlune {

std::string_view ToString(CompatibilityMode mode) {
    switch (mode) {
        case CompatibilityMode::Native:
            return "Native";
        case CompatibilityMode::Combo:
            return "Combo";
        case CompatibilityMode::Disabled:
            return "Disabled";
    }
    // Reached only for values outside the enumeration, since every member returns above.
    return "Unknown";
}

std::string_view ToString(CompatibilitySuspendReason reason) {
    switch (reason) {
        case CompatibilitySuspendReason::None:
            return "None";
        case CompatibilitySuspendReason::AntiCheat:
            return "AntiCheat";
        case CompatibilitySuspendReason::RemoteAccess:
            return "RemoteAccess";
        case CompatibilitySuspendReason::UserOverride:
            return "UserOverride";
        case CompatibilitySuspendReason::UnknownForeground:
            return "UnknownForeground";
    }
    return "Unknown";
}

}  // namespace varlune
