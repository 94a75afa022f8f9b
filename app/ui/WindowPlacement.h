#pragma once
// The arithmetic behind NativeWindow: scale changes, where a window may go on its monitor and
// how a size is centred. Pure functions over pixel rectangles.
#include <cstdint>

#include "app/ui/PixelGeometry.h"

namespace varlune::ui {

struct ScaleChange {
    bool changed = false;
    float scale = 1.0f;
};

class WindowPlacement {
  public:
    // What a window falls back on when no monitor answers.
    static constexpr PixelRect kFallbackWorkArea{0, 0, 1024, 768};

    // DPI / 96; changed only for a positive DPI whose scale differs by more than 0.01.
    static ScaleChange TryGetChangedScale(std::int32_t dpi, float currentScale);
    // WM_DPICHANGED carries the new DPI in its high word; smaller values mean none.
    static std::int32_t DpiFromWParam(std::uint64_t wParam, std::int32_t windowDpi);
    // WM_DISPLAYCHANGE, or WM_SETTINGCHANGE for SPI_SETWORKAREA.
    static bool IsWorkAreaChange(std::uint32_t message, std::uint64_t wParam);

    // Integer halves truncated toward zero.
    static PixelPoint Centre(const PixelRect& rect);
    // A saved rectangle is worth reusing when it is not tiny and reaches more than 40 pixels
    // into the work area on every side.
    static bool IsRestorableIn(const PixelRect& rect, const PixelRect& workArea);
    // No larger than the area, and inside it.
    static PixelRect ClampRectInto(const PixelRect& rect, const PixelRect& area);
    // The rectangle's size kept, its top-left moved inside the area where it fits; a larger
    // one ends at the area's left or top edge.
    static PixelPoint ClampPositionInto(const PixelRect& rect, const PixelRect& area);
    // The size centred in the area; on an axis where it does not fit, the area's edge.
    static PixelPoint CenterIn(const PixelRect& area, std::int32_t width, std::int32_t height);
    // The top-left that keeps a new size centred where the rectangle was.
    static PixelPoint KeepCentre(const PixelRect& rect, std::int32_t width, std::int32_t height);
};

}  // namespace varlune::ui
