#pragma once
// A canvas that draws nothing and keeps every call as a value record, for host tests: the
// records compare by value and print for failure messages. It measures through the measurer
// it is given, and can play a device without smooth shapes.
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/ui/Canvas.h"

namespace varlune::ui {

struct TextCall {
    FontSpec Font;
    std::u16string Text;
    int X = 0;
    int BaselineY = 0;
    ColorRef Colour = 0;
    friend bool operator==(const TextCall&, const TextCall&) = default;
};
struct CentredTextCall {
    FontHandle Font = nullptr;
    std::u16string Text;
    PixelRect Box;
    ColorRef Colour = 0;
    friend bool operator==(const CentredTextCall&, const CentredTextCall&) = default;
};
struct FillRectCall {
    PixelRect Rect;
    ColorRef Colour = 0;
    friend bool operator==(const FillRectCall&, const FillRectCall&) = default;
};
struct FrameRectCall {
    PixelRect Rect;
    ColorRef Colour = 0;
    int Thickness = 0;
    friend bool operator==(const FrameRectCall&, const FrameRectCall&) = default;
};
struct PixelRoundedRectCall {
    PixelRect Rect;
    int CornerEllipse = 0;
    std::optional<ColorRef> Fill;
    PixelPen Pen;
    friend bool operator==(const PixelRoundedRectCall&, const PixelRoundedRectCall&) = default;
};
struct RoundedRectCall {
    RectF Bounds;
    float Radius = 0;
    ShapeStyle Style;
    friend bool operator==(const RoundedRectCall&, const RoundedRectCall&) = default;
};
struct EllipseCall {
    RectF Bounds;
    ShapeStyle Style;
    friend bool operator==(const EllipseCall&, const EllipseCall&) = default;
};
struct PolygonCall {
    std::vector<PointF> Points;
    ShapeStyle Style;
    friend bool operator==(const PolygonCall&, const PolygonCall&) = default;
};
struct LinesCall {
    std::vector<PointF> Points;
    Stroke Line;
    friend bool operator==(const LinesCall&, const LinesCall&) = default;
};
struct PushClipCall {
    PixelRect Rect;
    friend bool operator==(const PushClipCall&, const PushClipCall&) = default;
};
struct PopClipCall {
    friend bool operator==(const PopClipCall&, const PopClipCall&) = default;
};

using DrawCall =
    std::variant<TextCall, CentredTextCall, FillRectCall, FrameRectCall, PixelRoundedRectCall,
                 RoundedRectCall, EllipseCall, PolygonCall, LinesCall, PushClipCall, PopClipCall>;

// "Text { DE Dezir 16/400, "abc", 10, 20, #1B1813 }": fonts without their handle (font
// handles as numbers), colours as #RRGGBB, text as UTF-8.
std::string ToString(const DrawCall& call);
std::ostream& operator<<(std::ostream& os, const DrawCall& call);

class RecordingCanvas final : public ICanvas {
  public:
    explicit RecordingCanvas(ITextMeasurer& measurer) : measurer_(measurer) {}

    const std::vector<DrawCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // From now on smooth rounded rectangles are neither drawn nor recorded, and answer false.
    void FailSmoothShapes() { smoothFails_ = true; }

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
    ITextMeasurer& measurer_;
    std::vector<DrawCall> calls_;
    bool smoothFails_ = false;
};

}  // namespace varlune::ui
