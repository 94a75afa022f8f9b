#pragma once
// The drawing calls of the self-painted surfaces: text pieces on a baseline, a control's label
// centred in a box, rectangles, rounded rectangles (smooth or in whole pixels), ellipses,
// polygons, lines and clipping. GDI and GDI+ in the program (GdiCanvas), a list of records in
// host tests (RecordingCanvas).
#include <optional>
#include <span>
#include <string_view>

#include "app/ui/FontRequest.h"
#include "app/ui/PaperColour.h"
#include "app/ui/PaperGeometry.h"
#include "app/ui/TextMeasurer.h"

namespace varlune::ui {

// A rectangle in GDI+ coordinates.
struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// An outline drawn centred on the shape's edge, solid or in dashes.
struct Stroke {
    ColorRef Colour = 0;
    float Width = 1;
    bool Dashed = false;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

// A shape is filled first, then outlined; either may be missing.
struct ShapeStyle {
    std::optional<ColorRef> Fill;
    std::optional<Stroke> Outline;
    friend bool operator==(const ShapeStyle&, const ShapeStyle&) = default;
};

enum class PenStyle { Solid, Dash };

// A pen in whole pixels, centred on the shape's edge.
struct PixelPen {
    ColorRef Colour = 0;
    int Width = 1;
    PenStyle Style = PenStyle::Solid;
    friend bool operator==(const PixelPen&, const PixelPen&) = default;
};

class ICanvas {
  public:
    virtual ~ICanvas() = default;

    // Measures on the same device the canvas draws on.
    virtual ITextMeasurer& Measurer() = 0;

    // One piece of text in one font, left end at x, on the baseline y, transparent background.
    virtual void DrawTextAt(const FontSpec& font, std::u16string_view text, int x, int baselineY,
                            ColorRef colour) = 0;
    // One line centred both ways in the box, cut with an ellipsis at its end when too wide,
    // transparent background: the label of a control, in the font the control was given.
    virtual void DrawCentredText(FontHandle font, std::u16string_view text, const PixelRect& box,
                                 ColorRef colour) = 0;
    // Plain pixel rectangles (exclusive right and bottom).
    virtual void FillRect(const PixelRect& rect, ColorRef colour) = 0;
    // Four bands of that thickness inside the rectangle.
    virtual void FrameRect(const PixelRect& rect, ColorRef colour, int thickness) = 0;
    // A rounded rectangle in whole pixels, not smoothed: corners are quarter ellipses
    // cornerEllipse across, filled when a fill is given.
    virtual void DrawPixelRoundedRect(const PixelRect& rect, int cornerEllipse,
                                      std::optional<ColorRef> fill, const PixelPen& pen) = 0;
    // Smooth shapes: a rectangle with four quarter arcs of that radius (square corners at 0),
    // an ellipse in its bounds, a closed polygon, and a polyline with round caps and joins.
    // The rounded rectangle answers false when the device could not draw it (nothing is
    // drawn), so that callers can fall back to the pixel one.
    virtual bool DrawRoundedRect(const RectF& bounds, float radius, const ShapeStyle& style) = 0;
    virtual void DrawEllipse(const RectF& bounds, const ShapeStyle& style) = 0;
    virtual void DrawPolygon(std::span<const PointF> points, const ShapeStyle& style) = 0;
    virtual void DrawLines(std::span<const PointF> points, const Stroke& stroke) = 0;
    // Drawing is cut to the rectangle within the current clip until the matching PopClip.
    virtual void PushClip(const PixelRect& rect) = 0;
    virtual void PopClip() = 0;
};

// A clip for the length of a scope.
class ScopedClip {
  public:
    ScopedClip(ICanvas& canvas, const PixelRect& rect) : canvas_(canvas) { canvas_.PushClip(rect); }
    ~ScopedClip() { canvas_.PopClip(); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

  private:
    ICanvas& canvas_;
};

}  // namespace varlune::ui
