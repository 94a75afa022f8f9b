/*
 * Records child-control placements in 96-DPI design units and replays them at any DPI. Add stores
 * the raw values in order. Plan scales each of x, y, width and height separately with
 * WindowSizing::Scale. Apply walks that plan, sends each control the font from its slot without
 * redrawing, then moves it, and the move repaints.
 */
#include "app/ui/ControlLayout.h"

#include <stdexcept>

#include "app/ui/WindowSizing.h"

namespace varlune::ui {

void ControlLayout::Add(HWND control, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t fontSlot) {
    placements_.push_back({control, x, y, width, height, fontSlot});
}

std::vector<ScaledPlacement> ControlLayout::Plan(int dpi) const {
    std::vector<ScaledPlacement> plan;
    plan.reserve(placements_.size());
    for (const ControlPlacement& p : placements_) {
        plan.push_back({p.control, p.fontSlot, WindowSizing::Scale(p.x, dpi),
                        WindowSizing::Scale(p.y, dpi), WindowSizing::Scale(p.width, dpi),
                        WindowSizing::Scale(p.height, dpi)});
    }
    return plan;
}

void ControlLayout::Apply(int dpi, std::span<const HFONT> fonts) const {
    for (const ScaledPlacement& p : Plan(dpi)) {
        // The slot is checked control by control, so the controls before a bad slot have already
        // been moved when out_of_range is thrown.
        if (p.fontSlot < 0 || static_cast<std::size_t>(p.fontSlot) >= fonts.size()) {
            throw std::out_of_range("ControlLayout.Apply: font slot outside the fonts");
        }
        ::SendMessageW(p.control, WM_SETFONT,
                       reinterpret_cast<WPARAM>(fonts[static_cast<std::size_t>(p.fontSlot)]),
                       kSetFontRedraw);
        ::MoveWindow(p.control, p.x, p.y, p.width, p.height, TRUE);
    }
}

}  // namespace varlune::ui
