#pragma once
// Design lengths (96-DPI units) to pixels, and window sizes fitted into monitor work areas:
// keeping an aspect ratio, adding scroll bars when the content does not fit, shrinking a
// layout factor. Pure functions; scales are dpi / 96 in single precision.
#include <cstdint>
#include <functional>

#include "app/ui/PixelGeometry.h"

namespace varlune::ui {

struct ZoomOrScrollResult {
    float zoom = 1.0f;
    std::int32_t viewWidth = 0;
    std::int32_t viewHeight = 0;
    std::int32_t contentWidth = 0;
    std::int32_t contentHeight = 0;
    bool horizontalBar = false;
    bool verticalBar = false;
    friend bool operator==(const ZoomOrScrollResult&, const ZoomOrScrollResult&) = default;
};

struct ScrollableFit {
    std::int32_t contentWidth = 0;
    std::int32_t clientWidth = 0;
    std::int32_t viewHeight = 0;
    std::int32_t contentHeight = 0;
    bool needsScroll = false;
    friend bool operator==(const ScrollableFit&, const ScrollableFit&) = default;
};

class WindowSizing {
  public:
    using HeightForWidth = std::function<std::int32_t(std::int32_t width)>;

    // value × dpi / 96 rounded half away from zero; the value itself when dpi ≤ 0.
    static std::int32_t Scale(std::int32_t value, std::int32_t dpi);
    static PixelSize FitAspect(std::int32_t width, std::int32_t height, std::int32_t maxWidth,
                               std::int32_t maxHeight, float scale);
    static PixelSize ClampSize(std::int32_t width, std::int32_t height, std::int32_t maxWidth,
                               std::int32_t maxHeight, float scale);
    static PixelSize ClampWithScrollBars(std::int32_t width, std::int32_t height,
                                         std::int32_t areaWidth, std::int32_t areaHeight,
                                         std::int32_t verticalBarWidth,
                                         std::int32_t horizontalBarHeight, float scale);
    static ZoomOrScrollResult ZoomOrScroll(std::int32_t areaWidth, std::int32_t areaHeight,
                                           std::int32_t designWidth, std::int32_t designHeight,
                                           std::int32_t verticalBarWidth,
                                           std::int32_t horizontalBarHeight);
    // The offset that shows the item [start, end] with its margins, clamped to the content.
    static std::int32_t RevealOffset(std::int32_t offset, std::int32_t itemStart,
                                     std::int32_t itemEnd, std::int32_t viewSize,
                                     std::int32_t contentSize, std::int32_t margin);
    static PixelSize FitOuterKeepingAspect(std::int32_t width, std::int32_t height,
                                           std::int32_t chromeWidth, std::int32_t chromeHeight,
                                           std::int32_t maxWidth, std::int32_t maxHeight);
    static PixelSize SizeForAspect(std::int32_t minWidth, std::int32_t minHeight,
                                   std::int32_t chromeWidth, std::int32_t chromeHeight,
                                   std::int32_t areaWidth, std::int32_t areaHeight, double ratio,
                                   float scale);
    // A max outer size below 1 means no limit on that axis.
    static ScrollableFit FitScrollable(std::int32_t preferredWidth,
                                       const HeightForWidth& heightForWidth,
                                       std::int32_t chromeWidth, std::int32_t chromeHeight,
                                       std::int32_t maxOuterWidth, std::int32_t maxOuterHeight,
                                       std::int32_t verticalBarWidth);
    static float ShrinkFactor(std::int32_t neededWidth, std::int32_t reservedWidth,
                              std::int32_t availableWidth, float factor);
};

}  // namespace varlune::ui
