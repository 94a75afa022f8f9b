/*
 * Stateless sizing arithmetic for windows. It scales design lengths by DPI and shrinks sizes into
 * scaled limits, either keeping proportions (FitAspect) or per axis (ClampSize). It also decides
 * scroll bars and how each bar narrows the other axis, picks an offset that reveals an item, and
 * lowers a layout factor. Limits are an area length times a float scale, truncated and kept at
 * least 1 by ScaledLimit. The outer-size functions subtract chrome and fit the client through
 * FitAspect. On invalid input most functions return the size given, raised to at least 1.
 */
#include "app/ui/WindowSizing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varlune::ui {

namespace {

std::int32_t AtLeast1(std::int32_t value) {
    return std::max<std::int32_t>(1, value);
}

// (int)(length × scale): the product in single precision, truncated toward zero.
std::int32_t ScaledLimit(std::int32_t length, float scale) {
    return AtLeast1(static_cast<std::int32_t>(static_cast<float>(length) * scale));
}

// Rounds to the nearest integer with ties going to the even neighbour: 2.5 gives 2, 3.5 gives 4,
// -0.5 gives 0, and 2.6 gives 3.
std::int32_t RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    return static_cast<std::int32_t>(rounded);
}

bool AnyNotPositive(std::int32_t width, std::int32_t height, std::int32_t maxWidth,
                    std::int32_t maxHeight, float scale) {
    // !(scale > 0) also rejects a NaN scale.
    return width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0 || !(scale > 0.0f);
}

}  // namespace

std::int32_t WindowSizing::Scale(std::int32_t value, std::int32_t dpi) {
    if (dpi <= 0) {
        return value;
    }
    // 10 at 144 dpi gives 15; 7 at 120 dpi gives 8.75, which std::round makes 9.
    return static_cast<std::int32_t>(std::round(static_cast<double>(value) * dpi / 96.0));
}

PixelSize WindowSizing::FitAspect(std::int32_t width, std::int32_t height, std::int32_t maxWidth,
                                  std::int32_t maxHeight, float scale) {
    if (AnyNotPositive(width, height, maxWidth, maxHeight, scale)) {
        return {AtLeast1(width), AtLeast1(height)};
    }
    const std::int32_t limitWidth = ScaledLimit(maxWidth, scale);
    const std::int32_t limitHeight = ScaledLimit(maxHeight, scale);
    // A size already inside the limit is returned as is and never enlarged.
    if (width <= limitWidth && height <= limitHeight) {
        return {width, height};
    }
    const double ratio = static_cast<double>(width) / height;
    // If the limit is relatively wider than the content, height binds; otherwise width does.
    // Example: 1600×900 into 1000×1000 has ratio 1.78 against 1.0, so width binds and the height
    // is 1000 / 1.78 truncated to 562.
    if (static_cast<double>(limitWidth) / limitHeight > ratio) {
        return {AtLeast1(static_cast<std::int32_t>(limitHeight * ratio)), limitHeight};
    }
    return {limitWidth, AtLeast1(static_cast<std::int32_t>(limitWidth / ratio))};
}

PixelSize WindowSizing::ClampSize(std::int32_t width, std::int32_t height, std::int32_t maxWidth,
                                  std::int32_t maxHeight, float scale) {
    if (AnyNotPositive(width, height, maxWidth, maxHeight, scale)) {
        return {AtLeast1(width), AtLeast1(height)};
    }
    // Each axis is clamped on its own, so the aspect ratio may change.
    return {std::min(width, ScaledLimit(maxWidth, scale)),
            std::min(height, ScaledLimit(maxHeight, scale))};
}

PixelSize WindowSizing::ClampWithScrollBars(std::int32_t width, std::int32_t height,
                                            std::int32_t areaWidth, std::int32_t areaHeight,
                                            std::int32_t verticalBarWidth,
                                            std::int32_t horizontalBarHeight, float scale) {
    // A height cut by the clamp means the content needs a vertical bar.
    PixelSize size = ClampSize(width, height, areaWidth, areaHeight, scale);
    if (AnyNotPositive(width, height, areaWidth, areaHeight, scale)) {
        return size;
    }
    const std::int32_t limitWidth = ScaledLimit(areaWidth, scale);
    const std::int32_t limitHeight = ScaledLimit(areaHeight, scale);
    const std::int32_t barHeight = std::max<std::int32_t>(0, horizontalBarHeight);
    bool vertical = size.height < height;
    // A bar on one axis can make the other one necessary: settle it in two rounds.
    for (int round = 0; round < 2; ++round) {
        if (vertical) {
            // Example at scale 1: content 800×1200 in a 1000×1000 area with 17-pixel bars is
            // clamped to 800×1000. A vertical bar widens it to 817, which leaves 800 beside the
            // bar, so no horizontal bar is needed and the result is 817×1000.
            size.width =
                std::min(limitWidth, verticalBarWidth > 0 ? width + verticalBarWidth : width);
        }
        const std::int32_t verticalTaken = vertical && verticalBarWidth > 0 ? verticalBarWidth : 0;
        // A horizontal bar is needed when the width left beside the vertical bar is narrower than
        // the content. It adds its height, capped at the limit, and may in turn bring in the
        // vertical bar on the next round.
        const bool horizontal = size.width - verticalTaken < width;
        if (horizontal) {
            size.height = std::min(limitHeight, height + barHeight);
        }
        vertical = size.height - (horizontal ? barHeight : 0) < height;
    }
    return size;
}

ZoomOrScrollResult WindowSizing::ZoomOrScroll(std::int32_t areaWidth, std::int32_t areaHeight,
                                              std::int32_t designWidth, std::int32_t designHeight,
                                              std::int32_t verticalBarWidth,
                                              std::int32_t horizontalBarHeight) {
    areaWidth = AtLeast1(areaWidth);
    areaHeight = AtLeast1(areaHeight);
    designWidth = AtLeast1(designWidth);
    designHeight = AtLeast1(designHeight);
    const std::int32_t barWidth = std::max<std::int32_t>(0, verticalBarWidth);
    const std::int32_t barHeight = std::max<std::int32_t>(0, horizontalBarHeight);

    ZoomOrScrollResult result;
    result.zoom = std::min(static_cast<float>(areaWidth) / static_cast<float>(designWidth),
                           static_cast<float>(areaHeight) / static_cast<float>(designHeight));
    // If the area holds the design on both axes, the view and content both take the whole area and
    // there are no bars.
    if (result.zoom >= 1.0f) {
        result.viewWidth = result.contentWidth = areaWidth;
        result.viewHeight = result.contentHeight = areaHeight;
        return result;
    }
    // Otherwise there is no zoom and bars are decided once: a horizontal bar is guessed, then
    // vertical is settled, then horizontal is taken from the real view width. Example: area
    // 800×600, design 1000×500, bars 17 give no vertical bar, a horizontal one, view 800×583 and
    // content 1000×583.
    result.zoom = 1.0f;
    const bool horizontalGuess =
        areaWidth - (areaHeight < designHeight ? barWidth : 0) < designWidth;
    result.verticalBar = areaHeight - (horizontalGuess ? barHeight : 0) < designHeight;
    result.viewWidth = AtLeast1(areaWidth - (result.verticalBar ? barWidth : 0));
    result.horizontalBar = result.viewWidth < designWidth;
    result.viewHeight = AtLeast1(areaHeight - (result.horizontalBar ? barHeight : 0));
    // Content is never smaller than the view, so the scroll range is never negative.
    result.contentWidth = std::max(result.viewWidth, designWidth);
    result.contentHeight = std::max(result.viewHeight, designHeight);
    return result;
}

std::int32_t WindowSizing::RevealOffset(std::int32_t offset, std::int32_t itemStart,
                                        std::int32_t itemEnd, std::int32_t viewSize,
                                        std::int32_t contentSize, std::int32_t margin) {
    std::int64_t wanted = offset;
    const std::int64_t start = static_cast<std::int64_t>(itemStart) - margin;
    const std::int64_t end = static_cast<std::int64_t>(itemEnd) + margin;
    // If the item with its margins is taller than the view or starts above it, its top is aligned;
    // if it ends below the view, its bottom is aligned. Example: offset 100, view 300, item
    // 420..460, margin 10 gives end 470 > 400, so the wanted offset is 170.
    if (end - start > viewSize || start < offset) {
        wanted = start;
    } else if (end > static_cast<std::int64_t>(offset) + viewSize) {
        wanted = end - viewSize;
    }
    const std::int64_t maximum =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(contentSize) - viewSize);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, maximum));
}

PixelSize WindowSizing::FitOuterKeepingAspect(std::int32_t width, std::int32_t height,
                                              std::int32_t chromeWidth, std::int32_t chromeHeight,
                                              std::int32_t maxWidth, std::int32_t maxHeight) {
    chromeWidth = std::max<std::int32_t>(0, chromeWidth);
    chromeHeight = std::max<std::int32_t>(0, chromeHeight);
    // The chrome must be smaller than both the size and the maximum on each axis. Only the client
    // part is fitted, at scale 1, and then the chrome is added back.
    if (chromeWidth < width && chromeHeight < height && chromeWidth < maxWidth &&
        chromeHeight < maxHeight) {
        const PixelSize client = FitAspect(width - chromeWidth, height - chromeHeight,
                                           maxWidth - chromeWidth, maxHeight - chromeHeight, 1.0f);
        return {client.width + chromeWidth, client.height + chromeHeight};
    }
    return {AtLeast1(width), AtLeast1(height)};
}

PixelSize WindowSizing::SizeForAspect(std::int32_t minWidth, std::int32_t minHeight,
                                      std::int32_t chromeWidth, std::int32_t chromeHeight,
                                      std::int32_t areaWidth, std::int32_t areaHeight, double ratio,
                                      float scale) {
    std::int32_t width = AtLeast1(minWidth);
    std::int32_t height = 0;
    if (ratio > 0.0) {
        // Height comes from the minimum width and ratio (width / height); if it falls under the
        // minimum height, width comes from that minimum instead. Example: minimum 400×300 at ratio
        // 2 gives height 200, so the size becomes 600×300.
        height = AtLeast1(RoundHalfToEven(width / ratio));
        if (height < minHeight) {
            width = AtLeast1(RoundHalfToEven(minHeight * ratio));
            height = minHeight;
        }
    } else {
        height = AtLeast1(minHeight);
    }
    // Without a known area the aspect size is returned without fitting.
    if (areaWidth <= 0 || areaHeight <= 0) {
        return {width, height};
    }
    // Each area length is scaled, then the chrome is taken off, keeping at least 1, so the fitted
    // client leaves room for the frame.
    const auto area = [scale](std::int32_t length, std::int32_t chrome) {
        const auto scaled = static_cast<std::int32_t>(static_cast<float>(length) * scale);
        return AtLeast1(scaled - std::max<std::int32_t>(0, chrome));
    };
    return FitAspect(width, height, area(areaWidth, chromeWidth), area(areaHeight, chromeHeight),
                     1.0f);
}

ScrollableFit WindowSizing::FitScrollable(std::int32_t preferredWidth,
                                          const HeightForWidth& heightForWidth,
                                          std::int32_t chromeWidth, std::int32_t chromeHeight,
                                          std::int32_t maxOuterWidth, std::int32_t maxOuterHeight,
                                          std::int32_t verticalBarWidth) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    const auto limit = [](std::int32_t maxOuter, std::int32_t chrome) {
        return maxOuter >= 1 ? AtLeast1(maxOuter - std::max<std::int32_t>(0, chrome)) : kNoLimit;
    };
    const std::int32_t widthLimit = limit(maxOuterWidth, chromeWidth);
    const std::int32_t heightLimit = limit(maxOuterHeight, chromeHeight);

    std::int32_t width = std::min(widthLimit, AtLeast1(preferredWidth));
    std::int32_t height = AtLeast1(heightForWidth(width));
    // When the preferred width's height fits under the limit, no scrolling is needed.
    if (height <= heightLimit) {
        return {width, width, height, height, false};
    }
    const std::int32_t bar = std::max<std::int32_t>(0, verticalBarWidth);
    // Otherwise a vertical bar is needed, and it must fit inside the limit beside the content.
    // Example: limit 500, width 500, bar 17 gives a content width of 483, and the height is
    // measured again for 483; the view height is the limit.
    const std::int64_t withBar =
        std::min<std::int64_t>(widthLimit, static_cast<std::int64_t>(width) + bar);
    const std::int32_t narrower = AtLeast1(static_cast<std::int32_t>(withBar - bar));
    if (narrower != width) {
        width = narrower;
        height = AtLeast1(heightForWidth(width));
    }
    return {width, width + bar, heightLimit, height, true};
}

float WindowSizing::ShrinkFactor(std::int32_t neededWidth, std::int32_t reservedWidth,
                                 std::int32_t availableWidth, float factor) {
    const std::int32_t room = availableWidth - std::max<std::int32_t>(0, reservedWidth);
    if (!(factor > 0.0f) || neededWidth <= 0 || availableWidth <= 0 || neededWidth <= room) {
        return factor;
    }
    // The factor shrinks in proportion to the room left, but never below 0.5. Example: factor 1,
    // need 1000, available 900, reserved 100 leaves room 800 and gives 0.8.
    return std::max(0.5f, factor * static_cast<float>(room) / static_cast<float>(neededWidth));
}

}  // namespace varlune::ui
