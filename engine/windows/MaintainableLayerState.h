#pragma once
// What the lockable-layer manager reports for one application: which layer applies and how.
#include <optional>
#include <string>

#include "engine/windows/ForegroundProcessIdentity.h"

namespace varlune {

enum class MaintainableLayerMode : int { Inactive = 0, OneShot = 1, Locked = 2 };

struct MaintainableLayerState {
    std::optional<std::u16string> DeadKey;  // the layer's dead-key identifier, such as u"dk_greek"
    MaintainableLayerMode Mode = MaintainableLayerMode::Inactive;
    ForegroundProcessIdentity Identity;

    static MaintainableLayerState None() { return {}; }

    friend bool operator==(const MaintainableLayerState&, const MaintainableLayerState&) = default;
};

}  // namespace varlune
