/*
 * Turns DPI values and window messages into scale decisions, and fits window rectangles into
 * monitor work areas with integer arithmetic.
 */
#include "app/ui/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace varlune::ui {

namespace {

// Message and SPI values written as plain numbers, so that this file needs no Windows header.
constexpr std::uint32_t kWmSettingChange = 0x1A;
constexpr std::uint32_t kWmDisplayChange = 0x7E;
constexpr std::uint64_t kSpiSetWorkArea = 47;
constexpr std::int32_t kRestorableMargin = 40;

}  // namespace

ScaleChange WindowPlacement::TryGetChangedScale(std::int32_t dpi, float currentScale) {
    // 144 DPI gives 1.5; against a current 1.5 the difference is within 0.01, so nothing changes.
    const float scale = static_cast<float>(dpi) / 96.0f;
    return {dpi > 0 && std::fabs(scale - currentScale) > 0.01f, scale};
}

std::int32_t WindowPlacement::DpiFromWParam(std::uint64_t wParam, std::int32_t windowDpi) {
    // Any value of 0x10000 or more has a non-zero high word; 0x00780078 gives 120.
    if (wParam >= 0x10000) {
        return static_cast<std::int32_t>((wParam >> 16) & 0xFFFF);
    }
    return windowDpi;
}

bool WindowPlacement::IsWorkAreaChange(std::uint32_t message, std::uint64_t wParam) {
    return message == kWmDisplayChange ||
           (message == kWmSettingChange && wParam == kSpiSetWorkArea);
}

PixelPoint WindowPlacement::Centre(const PixelRect& rect) {
    return {rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
}

bool WindowPlacement::IsRestorableIn(const PixelRect& rect, const PixelRect& workArea) {
    // Each edge must pass the margin strictly: in a work area from 0 to 1920, a right edge at 40
    // is rejected and one at 41 is kept.
    return rect.Width() >= 100 && rect.Height() >= 80 &&
           rect.Right > workArea.Left + kRestorableMargin &&
           rect.Left < workArea.Right - kRestorableMargin &&
           rect.Bottom > workArea.Top + kRestorableMargin &&
           rect.Top < workArea.Bottom - kRestorableMargin;
}

PixelRect WindowPlacement::ClampRectInto(const PixelRect& rect, const PixelRect& area) {
    // The size is cut to the area first, so the position math below always fits: a 1200-wide
    // rectangle in a 0..1024 area becomes 1024 wide with left 0.
    const std::int32_t width = std::min(rect.Width(), area.Width());
    const std::int32_t height = std::min(rect.Height(), area.Height());
    const std::int32_t left = std::max(area.Left, std::min(rect.Left, area.Right - width));
    const std::int32_t top = std::max(area.Top, std::min(rect.Top, area.Bottom - height));
    return {left, top, left + width, top + height};
}

PixelPoint WindowPlacement::ClampPositionInto(const PixelRect& rect, const PixelRect& area) {
    // When the rectangle is wider than the area, area.Right minus its width falls below area.Left,
    // so the max picks the area's left edge.
    return {std::max(area.Left, std::min(rect.Left, area.Right - rect.Width())),
            std::max(area.Top, std::min(rect.Top, area.Bottom - rect.Height()))};
}

PixelPoint WindowPlacement::CenterIn(const PixelRect& area, std::int32_t width,
                                     std::int32_t height) {
    // A size larger than the area makes dx or dy negative, which falls back to the area's edge.
    const std::int32_t dx = (area.Width() - width) / 2;
    const std::int32_t dy = (area.Height() - height) / 2;
    return {dx > 0 ? area.Left + dx : area.Left, dy > 0 ? area.Top + dy : area.Top};
}

PixelPoint WindowPlacement::KeepCentre(const PixelRect& rect, std::int32_t width,
                                       std::int32_t height) {
    const PixelPoint centre = Centre(rect);
    // Halves truncate: a width of 301 around a centre at 500 gives a left of 350.
    return {centre.x - width / 2, centre.y - height / 2};
}

}  // namespace varlune::ui
