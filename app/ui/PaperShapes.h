#pragma once
// The drawing primitives the keyboard drawings, the owner-drawn controls and the windows
// share, over a canvas (outlines are ICanvas::FrameRect): rounded rectangles in whole pixels or
// smooth, focus rings and the mark of a space character.
#include "app/ui/Canvas.h"

namespace varlune::ui {

// A pixel rounded rectangle whose right and bottom edges are inclusive. A solid border wider
// than 1 adds an unfilled outline one pixel further in for each extra pixel; any other style
// is 1 pixel wide.
void DrawRoundedRect(ICanvas& canvas, const PixelRect& rect, ColorRef fill, ColorRef border,
                     int radius, int borderWidth, PenStyle penStyle);
// The smooth rounded rectangle, or the pixel one when the canvas cannot draw smooth shapes.
void DrawRoundedRectSmooth(ICanvas& canvas, const PixelRect& rect, ColorRef fill, ColorRef border,
                           float radius, float borderWidth);
// A rounded outline around the rectangle grown by outset, with no fill.
void DrawFocusRing(ICanvas& canvas, const PixelRect& rect, ColorRef colour, int outset,
                   int penWidth, int corner);
// The U that shows a space character in typed text.
void DrawSpaceMarker(ICanvas& canvas, char16_t character, int x, int width, int baselineY,
                     int markHeight, ColorRef colour, float scale);

}  // namespace varlune::ui
