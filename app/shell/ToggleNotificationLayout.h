#pragma once
// Where the toggle notification goes: its place at the top-right of a work area, platform-free.
#include <cstdint>
#include <optional>

#include "app/shell/ToggleNotificationStyle.h"
#include "app/ui/PixelGeometry.h"

namespace varlune::shell {

// A design length at that scale, rounded half away from zero.
std::int32_t ScaleToggleNotificationLength(std::int32_t designUnits, float scale);

// The window's rectangle: the top-right corner of the work area less the margin, or of the
// screen's width when no monitor answered.
ui::PixelRect ToggleNotificationBounds(const std::optional<ui::PixelRect>& workArea,
                                       std::int32_t screenWidth, float scale);

}  // namespace varlune::shell
