/*
 * Pure arithmetic for the paper theme's shapes: rectangles, a scale and a few sizes become pixel
 * rectangles or float squares and paths, with no drawing. PaperChoiceDrawing and PaperShapes hand
 * the results to canvas calls. Pixel sizes scaled by a float are truncated toward zero through
 * Truncate.
 */
#include "app/ui/PaperGeometry.h"

#include <algorithm>

#include "app/ui/PaperColour.h"

namespace varlune::ui {

namespace {
int Truncate(float value) {
    return static_cast<int>(value);
}
}  // namespace

// Example at scale 1.5 in {0, 0, 200, 30}: BoxSize 27, BoxLeft 6, BoxTop (30 − 27) / 2 = 1,
// TextLeft 6 + 27 + 15 = 48. The max keeps the text column from having a negative width when the
// rectangle is narrower.
ChoiceLayout LayoutChoice(const PixelRect& rect, float s) {
    ChoiceLayout l;
    l.BoxSize = Truncate(18 * s);
    l.BoxLeft = rect.Left + Truncate(4 * s);
    l.BoxTop = rect.Top + (rect.Bottom - rect.Top - l.BoxSize) / 2;
    l.TextLeft = l.BoxLeft + l.BoxSize + Truncate(10 * s);
    l.TextRight = std::max(rect.Right, l.TextLeft);
    return l;
}

ChoiceShapes LayoutChoiceShapes(const ChoiceLayout& layout, float s) {
    const float x = static_cast<float>(layout.BoxLeft);
    const float y = static_cast<float>(layout.BoxTop);
    const float b = static_cast<float>(layout.BoxSize);
    ChoiceShapes c;
    // The radio ring sits s inside the check ring on every side: at s = 1 with an 18-pixel box, it
    // starts 2 pixels out with side 22, while the check ring starts 3 out with side 24.
    c.RadioFocusRing = {x - 3 * s + s, y - 3 * s + s, b + 6 * s - 2 * s};
    c.CheckFocusRing = {x - 3 * s, y - 3 * s, b + 6 * s};
    c.FocusRingRadius = 5 * s;
    c.FocusPen = 2 * s;
    c.Box = {x, y, b};
    c.BoxRadius = 3 * s;
    c.BoxPen = 1.5f * s;
    // The outline is inset by half its 1.5s pen, so its stroke stays within the box.
    c.RadioOutline = {x + 0.75f * s, y + 0.75f * s, b - 1.5f * s};
    c.RadioPen = 1.5f * s;
    // The dot is inset 4.5s on each side: an 18-pixel box at s = 1 gives a dot of side 9.
    c.RadioDot = {x + 4.5f * s, y + 4.5f * s, b - 9 * s};
    c.CheckMark = {PointF{x + 4.5f * s, y + 9.5f * s}, PointF{x + 7.5f * s, y + 12.5f * s},
                   PointF{x + 13.5f * s, y + 5.5f * s}};
    c.CheckPen = 2 * s;
    return c;
}

// Example: side 18, pen 1.5 gives a path at +0.75 with side 16.5 and a radius of at most 8.25; a
// pen wider than the side leaves side 0 and radius 0.
RoundedPathF RoundedSquarePath(const SquareF& square, float radius, float pen) {
    const float side = std::max(0.0f, square.Side - pen);
    return {square.X + pen / 2, square.Y + pen / 2, side, side, std::clamp(radius, 0.0f, side / 2)};
}

std::array<PixelRect, 4> OutlineBands(const PixelRect& r, int t) {
    return {PixelRect{r.Left, r.Top, r.Right, r.Top + t},
            PixelRect{r.Left, r.Bottom - t, r.Right, r.Bottom},
            PixelRect{r.Left, r.Top, r.Left + t, r.Bottom},
            PixelRect{r.Right - t, r.Top, r.Right, r.Bottom}};
}

// Each box is one pixel wider and taller because the right and bottom edges are inclusive. A solid
// border of width 3 yields insets 0, 1 and 2; any other style yields only the first box.
std::vector<PixelRect> RoundedRectOutlines(const PixelRect& r, int borderWidth, bool solid) {
    std::vector<PixelRect> boxes{{r.Left, r.Top, r.Right + 1, r.Bottom + 1}};
    if (solid) {
        for (int i = 1; i < borderWidth; ++i) {
            boxes.push_back({r.Left + i, r.Top + i, r.Right - i + 1, r.Bottom - i + 1});
        }
    }
    return boxes;
}

// The pen's centre line sits w / 2 inside the inclusive edges, so the stroke's outer side lands on
// them. Example: {0, 0, 9, 9} with w = 2 and radius 4 gives X = 1, width 8, radius clamp(3, 0, 4)
// = 3.
RoundedPathF SmoothRoundedRectPath(const PixelRect& r, float radius, float w) {
    RoundedPathF p;
    p.X = static_cast<float>(r.Left) + w / 2;
    p.Y = static_cast<float>(r.Top) + w / 2;
    p.Width = static_cast<float>(r.Right - r.Left + 1) - w;
    p.Height = static_cast<float>(r.Bottom - r.Top + 1) - w;
    // A rectangle smaller than its border leaves an empty range for the radius: draw it as a
    // path of no area, which the pen still marks.
    p.Width = std::max(0.0f, p.Width);
    p.Height = std::max(0.0f, p.Height);
    p.Radius = std::clamp(radius - w / 2, 0.0f, std::min(p.Width, p.Height) / 2);
    return p;
}

RoundedRectFallback SmoothRoundedRectFallback(float radius, float w) {
    // Example: radius 2.5 rounds to 2; a width of 0.4 rounds to 0 and is raised to 1.
    return {RoundHalfEven(radius), std::max(1, RoundHalfEven(w))};
}

// Example at s = 1, baseline 20, markHeight 6: the bar's bottom is 22, thickness 2 (1 for U+202F),
// so the bar covers rows 20 to 22 and each tick rows 16 to 22.
SpaceMarkerBands LayoutSpaceMarker(char16_t character, int x, int width, int baselineY,
                                   int markHeight, float s) {
    const int bottom = baselineY + std::max(1, markHeight / 3);
    const int t =
        character == u'\u202F' ? std::max(1, Truncate(1.5f * s)) : std::max(1, Truncate(2 * s));
    return {PixelRect{x, bottom - t, x + width, bottom},
            PixelRect{x, bottom - markHeight, x + t, bottom},
            PixelRect{x + width - t, bottom - markHeight, x + width, bottom}};
}

PixelRect LinkFocusRingRect(const PixelRect& client, const PixelRect& text) {
    // A text rectangle with no width or no height means nothing was measured, so the whole client
    // is ringed.
    if (text.Right <= text.Left || text.Bottom <= text.Top) {
        return client;
    }
    return {std::max(client.Left, text.Left), std::max(client.Top, text.Top),
            std::min(text.Right + 2, client.Right), std::min(text.Bottom + 1, client.Bottom)};
}

// 96 and 144 dpi give 1, 192 gives 2.
int FocusRingThickness(int dpi) {
    return std::max(1, dpi / 96);
}

int ButtonCornerEllipse(int radius) {
    return radius <= 0 ? 2 : 2 * radius;
}

}  // namespace varlune::ui
