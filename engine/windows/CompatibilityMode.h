#pragma once
// How the engine may act in front of an application, and why it stays out when it does.
#include <cstdint>
#include <string_view>

namespace varlune {

enum class CompatibilityMode : std::int32_t {
    Native = 0,    // normal remapping
    Combo = 1,     // game mode: key combinations of the system layout or Alt + keypad codes
    Disabled = 2,  // keys pass untouched
};

enum class CompatibilitySuspendReason : std::int32_t {
    None = 0,
    AntiCheat = 1,
    RemoteAccess = 2,  // a remote-desktop or virtual-machine client is in front
    UserOverride = 3,  // the user chose "forceOff" for the application
    UnknownForeground = 4,
};

// The member names, as the diagnostic log writes them.
std::string_view ToString(CompatibilityMode mode);
std::string_view ToString(CompatibilitySuspendReason reason);

struct CompatibilityDecision {
    CompatibilityMode Mode = CompatibilityMode::Native;
    CompatibilitySuspendReason SuspendReason = CompatibilitySuspendReason::None;

    friend bool operator==(const CompatibilityDecision&, const CompatibilityDecision&) = default;
};

}  // namespace varlune
