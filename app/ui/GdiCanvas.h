#pragma once
// The canvas of the program (Windows build only): text, rectangles and pixel rounded
// rectangles with GDI, smooth shapes with GDI+ (anti-aliased, half-pixel offset), clipping
// with SaveDC and IntersectClipRect. Every call leaves the device context's objects, modes and
// colours as it found them; a shape whose GDI or GDI+ objects cannot all be made is skipped.
#include <vector>

#include "app/ui/Canvas.h"
#include "app/ui/GdiTextMeasurer.h"
#include "app/ui/Win32.h"

namespace varlune::ui {

class GdiCanvas final : public ICanvas {
  public:
    explicit GdiCanvas(HDC dc) : dc_(dc), measurer_(dc) {}
    // Undoes the clips still pushed.
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    HDC Dc() const { return dc_; }

    ITextMeasurer& Measurer() override { return measurer_; }
    void DrawTextAt(const FontSpec& font, std::u16string_view text, int x, int baselineY,
                    ColorRef colour) override;
    void DrawCentredText(FontHandle font, std::u16string_view text, const PixelRect& box,
                         ColorRef colour) override;
    void FillRect(const PixelRect& rect, ColorRef colour) override;
    void FrameRect(const PixelRect& rect, ColorRef colour, int thickness) override;
    void DrawPixelRoundedRect(const PixelRect& rect, int cornerEllipse,
                              std::optional<ColorRef> fill, const PixelPen& pen) override;
    bool DrawRoundedRect(const RectF& bounds, float radius, const ShapeStyle& style) override;
    void DrawEllipse(const RectF& bounds, const ShapeStyle& style) override;
    void DrawPolygon(std::span<const PointF> points, const ShapeStyle& style) override;
    void DrawLines(std::span<const PointF> points, const Stroke& stroke) override;
    void PushClip(const PixelRect& rect) override;
    void PopClip() override;

  private:
    HDC dc_;
    GdiTextMeasurer measurer_;
    std::vector<int> savedStates_;
};

}  // namespace varlune::ui
