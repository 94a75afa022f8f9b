/*
 * Turns PaperGeometry's arithmetic into canvas calls: pixel rounded rectangles as one filled shape
 * plus unfilled inner outlines, smooth rounded rectangles that fall back to the pixel version when
 * the canvas reports failure, focus rings and the U of a space.
 */
#include "app/ui/PaperShapes.h"

#include <algorithm>
#include <vector>

#include "app/ui/PaperGeometry.h"

namespace varlune::ui {

void DrawRoundedRect(ICanvas& canvas, const PixelRect& rect, ColorRef fill, ColorRef border,
                     int radius, int borderWidth, PenStyle penStyle) {
    const bool solid = penStyle == PenStyle::Solid;
    // A solid pen takes the full border width; dashed and other styles are always drawn 1 pixel
    // wide.
    const PixelPen pen{border, solid ? borderWidth : 1, penStyle};
    const std::vector<PixelRect> boxes = RoundedRectOutlines(rect, borderWidth, solid);
    // The canvas takes the corner ellipse's diameter, so the radius is doubled.
    const int ellipse = 2 * radius;
    canvas.DrawPixelRoundedRect(boxes[0], ellipse, fill, pen);
    // Only the first box is filled; the inner outlines are drawn with no fill so they do not paint
    // over it.
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        canvas.DrawPixelRoundedRect(boxes[i], ellipse, std::nullopt, pen);
    }
}

void DrawRoundedRectSmooth(ICanvas& canvas, const PixelRect& rect, ColorRef fill, ColorRef border,
                           float radius, float borderWidth) {
    const RoundedPathF path = SmoothRoundedRectPath(rect, radius, borderWidth);
    // A false return means the canvas could not draw the smooth shape; the pixel version then gets
    // the radius and width rounded half to even, the width at least 1.
    if (canvas.DrawRoundedRect({path.X, path.Y, path.Width, path.Height}, path.Radius,
                               ShapeStyle{fill, Stroke{border, borderWidth}})) {
        return;
    }
    const RoundedRectFallback plain = SmoothRoundedRectFallback(radius, borderWidth);
    DrawRoundedRect(canvas, rect, fill, border, plain.Radius, plain.BorderWidth, PenStyle::Solid);
}

void DrawFocusRing(ICanvas& canvas, const PixelRect& rect, ColorRef colour, int outset,
                   int penWidth, int corner) {
    // The rectangle grows by outset on every side and the pen is at least 1 pixel wide.
    canvas.DrawPixelRoundedRect(
        {rect.Left - outset, rect.Top - outset, rect.Right + outset, rect.Bottom + outset}, corner,
        std::nullopt, PixelPen{colour, std::max(1, penWidth), PenStyle::Solid});
}

void DrawSpaceMarker(ICanvas& canvas, char16_t character, int x, int width, int baselineY,
                     int markHeight, ColorRef colour, float scale) {
    const SpaceMarkerBands bands =
        LayoutSpaceMarker(character, x, width, baselineY, markHeight, scale);
    canvas.FillRect(bands.Bottom, colour);
    canvas.FillRect(bands.LeftTick, colour);
    canvas.FillRect(bands.RightTick, colour);
}

}  // namespace varlune::ui
