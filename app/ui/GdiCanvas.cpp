#include "app/ui/GdiCanvas.h"

#include <vector>

#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/Gdiplus.h"

namespace varlune::ui {

namespace {

using namespace gdiplus;

RECT ToRect(const PixelRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

std::vector<Gdiplus::PointF> ToPoints(std::span<const PointF> points) {
    std::vector<Gdiplus::PointF> out;
    out.reserve(points.size());
    for (const PointF& p : points) {
        out.emplace_back(p.X, p.Y);
    }
    return out;
}

// Fills with one call and outlines with another, each skipped when its GDI+ object fails.
template <typename Fill, typename Outline>
void Paint(HDC dc, const ShapeStyle& style, Fill&& fill, Outline&& outline) {
    const UniqueGraphics graphics = SmoothGraphicsOn(dc);
    if (!graphics) {
        return;
    }
    if (style.Fill) {
        if (const UniqueBrush brush = SolidBrush(ColourToArgb(*style.Fill))) {
            fill(graphics.get(), brush.get());
        }
    }
    if (style.Outline) {
        if (const UniquePen pen =
                SolidPen(ColourToArgb(style.Outline->Colour), style.Outline->Width)) {
            if (style.Outline->Dashed) {
                GdipSetPenDashStyle(pen.get(), Gdiplus::DashStyleDash);
            }
            outline(graphics.get(), pen.get());
        }
    }
}

}  // namespace

GdiCanvas::~GdiCanvas() {
    while (!savedStates_.empty()) {
        PopClip();
    }
}

void GdiCanvas::DrawTextAt(const FontSpec& font, std::u16string_view text, int x, int baselineY,
                           ColorRef colour) {
    const SelectedObject selected(dc_, static_cast<HFONT>(font.Handle()));
    const int mode = ::SetBkMode(dc_, TRANSPARENT);
    const COLORREF previousColour = ::SetTextColor(dc_, colour);
    const UINT alignment = ::SetTextAlign(dc_, TA_BASELINE);
    ::TextOutW(dc_, x, baselineY, reinterpret_cast<const wchar_t*>(text.data()),
               static_cast<int>(text.size()));
    if (alignment != GDI_ERROR) {
        ::SetTextAlign(dc_, alignment);
    }
    if (previousColour != CLR_INVALID) {
        ::SetTextColor(dc_, previousColour);
    }
    if (mode != 0) {
        ::SetBkMode(dc_, mode);
    }
}

void GdiCanvas::FillRect(const PixelRect& rect, ColorRef colour) {
    GdiHelpers::FillSolidRect(dc_, ToRect(rect), colour);
}

void GdiCanvas::FrameRect(const PixelRect& rect, ColorRef colour, int thickness) {
    for (const PixelRect& band : OutlineBands(rect, thickness)) {
        FillRect(band, colour);
    }
}

void GdiCanvas::DrawRoundedRect(const RectF& b, float radius, const ShapeStyle& style) {
    const UniquePath path = RoundedRectPath(b.X, b.Y, b.Width, b.Height, radius);
    if (!path) {
        return;
    }
    Paint(
        dc_, style, [&](GpGraphics* g, GpBrush* brush) { GdipFillPath(g, brush, path.get()); },
        [&](GpGraphics* g, GpPen* pen) { GdipDrawPath(g, pen, path.get()); });
}

void GdiCanvas::DrawEllipse(const RectF& b, const ShapeStyle& style) {
    Paint(
        dc_, style,
        [&](GpGraphics* g, GpBrush* brush) {
            GdipFillEllipse(g, brush, b.X, b.Y, b.Width, b.Height);
        },
        [&](GpGraphics* g, GpPen* pen) { GdipDrawEllipse(g, pen, b.X, b.Y, b.Width, b.Height); });
}

void GdiCanvas::DrawPolygon(std::span<const PointF> points, const ShapeStyle& style) {
    if (points.size() < 2) {
        return;
    }
    const std::vector<Gdiplus::PointF> p = ToPoints(points);
    const INT count = static_cast<INT>(p.size());
    Paint(
        dc_, style,
        [&](GpGraphics* g, GpBrush* brush) {
            GdipFillPolygon(g, brush, p.data(), count, Gdiplus::FillModeAlternate);
        },
        [&](GpGraphics* g, GpPen* pen) { GdipDrawPolygon(g, pen, p.data(), count); });
}

void GdiCanvas::DrawLines(std::span<const PointF> points, const Stroke& stroke) {
    if (points.size() < 2) {
        return;
    }
    const UniqueGraphics graphics = SmoothGraphicsOn(dc_);
    const UniquePen pen = SolidPen(ColourToArgb(stroke.Colour), stroke.Width);
    if (!graphics || !pen) {
        return;
    }
    GdipSetPenStartCap(pen.get(), Gdiplus::LineCapRound);
    GdipSetPenEndCap(pen.get(), Gdiplus::LineCapRound);
    GdipSetPenLineJoin(pen.get(), Gdiplus::LineJoinRound);
    const std::vector<Gdiplus::PointF> p = ToPoints(points);
    GdipDrawLines(graphics.get(), pen.get(), p.data(), static_cast<INT>(p.size()));
}

void GdiCanvas::PushClip(const PixelRect& rect) {
    // A failed SaveDC is kept as 0 so that pushes and pops still pair up; without a saved
    // state the clip could not be undone, so drawing goes on unclipped.
    const int saved = ::SaveDC(dc_);
    savedStates_.push_back(saved);
    if (saved != 0) {
        ::IntersectClipRect(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
}

void GdiCanvas::PopClip() {
    if (savedStates_.empty()) {
        return;
    }
    const int saved = savedStates_.back();
    savedStates_.pop_back();
    if (saved != 0) {
        ::RestoreDC(dc_, saved);
    }
}

}  // namespace varlune::ui
