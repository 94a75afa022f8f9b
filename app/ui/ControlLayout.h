#pragma once
// The child controls of a dialog-like window placed from 96-DPI design values, so that a DPI
// change can place them again with new fonts (Windows build only).
#include <cstdint>
#include <span>
#include <vector>

#include "app/ui/Win32.h"

namespace varlune::ui {

struct ControlPlacement {
    HWND control = nullptr;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t fontSlot = 0;
};

// The same placement at a DPI.
struct ScaledPlacement {
    HWND control = nullptr;
    std::int32_t fontSlot = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const ScaledPlacement&, const ScaledPlacement&) = default;
};

class ControlLayout {
  public:
    // Design units; fontSlot indexes the fonts given to Apply.
    void Add(HWND control, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
             std::int32_t fontSlot);
    // In the order the controls were added.
    std::vector<ScaledPlacement> Plan(int dpi) const;
    // Sets each control's font and moves it. A font slot outside the fonts is the caller's
    // mistake: std::out_of_range.
    void Apply(int dpi, std::span<const HFONT> fonts) const;

  private:
    // WM_SETFONT's lParam: no redraw, the move repaints.
    static constexpr LPARAM kSetFontRedraw = 0;
    std::vector<ControlPlacement> placements_;
};

}  // namespace varlune::ui
