/*
 * Implements the canvas on one device context. Text and pixel rectangles go through GDI, smooth
 * shapes go through GDI+ via Paint, and clips nest through SaveDC indices kept in savedStates_.
 * Each call wraps its selections and mode changes in scoped helpers, so the context is restored
 * when the call returns. Shapes whose objects cannot all be made draw nothing. PushClip pairs with
 * PopClip, and the destructor pops any pushes that are left.
 */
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

// Fills with one call and outlines with another; false, with nothing drawn, when a GDI+
// object the style needs cannot be made.
template <typename Fill, typename Outline>
bool Paint(HDC dc, const ShapeStyle& style, Fill&& fill, Outline&& outline) {
    // All three objects are made before anything is drawn, so a failure leaves the context
    // untouched rather than half painted.
    const UniqueGraphics graphics = SmoothGraphicsOn(dc);
    const UniqueBrush brush = style.Fill ? SolidBrush(ColourToArgb(*style.Fill)) : nullptr;
    const UniquePen pen = style.Outline
                              ? SolidPen(ColourToArgb(style.Outline->Colour), style.Outline->Width)
                              : nullptr;
    // A part the style leaves out is not a failure. Only a brush or pen that the style asks for
    // but that came back null stops the draw.
    if (!graphics || (style.Fill && !brush) || (style.Outline && !pen)) {
        return false;
    }
    if (brush) {
        fill(graphics.get(), brush.get());
    }
    if (pen) {
        if (style.Outline->Dashed) {
            GdipSetPenDashStyle(pen.get(), Gdiplus::DashStyleDash);
        }
        outline(graphics.get(), pen.get());
    }
    return true;
}

// Restores the text colour and background mode it changed.
class TextColours {
  public:
    // The setters return the old values, which are captured in the initialiser list so the
    // destructor can put them back.
    TextColours(HDC dc, ColorRef colour)
        : dc_(dc), mode_(::SetBkMode(dc, TRANSPARENT)), colour_(::SetTextColor(dc, colour)) {}
    ~TextColours() {
        // CLR_INVALID and 0 are the failure returns of SetTextColor and SetBkMode. Nothing is
        // restored for a setter that failed.
        if (colour_ != CLR_INVALID) {
            ::SetTextColor(dc_, colour_);
        }
        if (mode_ != 0) {
            ::SetBkMode(dc_, mode_);
        }
    }
    TextColours(const TextColours&) = delete;
    TextColours& operator=(const TextColours&) = delete;

  private:
    HDC dc_;
    int mode_;
    COLORREF colour_;
};

}  // namespace

// Restores the saved states from the last push back, so a canvas destroyed with clips still pushed
// leaves the context unclipped.
GdiCanvas::~GdiCanvas() {
    while (!savedStates_.empty()) {
        PopClip();
    }
}

void GdiCanvas::DrawTextAt(const FontSpec& font, std::u16string_view text, int x, int baselineY,
                           ColorRef colour) {
    const SelectedObject selected(dc_, static_cast<HFONT>(font.Handle()));
    const TextColours colours(dc_, colour);
    // TextOutW places text on the baseline only under TA_BASELINE. The previous alignment is put
    // back unless SetTextAlign failed.
    const UINT alignment = ::SetTextAlign(dc_, TA_BASELINE);
    ::TextOutW(dc_, x, baselineY, reinterpret_cast<const wchar_t*>(text.data()),
               static_cast<int>(text.size()));
    if (alignment != GDI_ERROR) {
        ::SetTextAlign(dc_, alignment);
    }
}

void GdiCanvas::DrawCentredText(FontHandle font, std::u16string_view text, const PixelRect& box,
                                ColorRef colour) {
    const SelectedObject selected(dc_, static_cast<HFONT>(font));
    const TextColours colours(dc_, colour);
    // DrawTextW takes a writable RECT, so the box is copied. DT_END_ELLIPSIS shortens text that is
    // too wide, and DT_NOPREFIX shows & literally.
    RECT area = ToRect(box);
    ::DrawTextW(dc_, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void GdiCanvas::FillRect(const PixelRect& rect, ColorRef colour) {
    GdiHelpers::FillSolidRect(dc_, ToRect(rect), colour);
}

void GdiCanvas::FrameRect(const PixelRect& rect, ColorRef colour, int thickness) {
    // The frame is built by filling each band that OutlineBands returns, so it is solid rectangles
    // of the given thickness rather than a pen stroke.
    for (const PixelRect& band : OutlineBands(rect, thickness)) {
        FillRect(band, colour);
    }
}

void GdiCanvas::DrawPixelRoundedRect(const PixelRect& rect, int cornerEllipse,
                                     std::optional<ColorRef> fill, const PixelPen& pen) {
    const UniqueGdiObject<HPEN> gdiPen(
        ::CreatePen(pen.Style == PenStyle::Dash ? PS_DASH : PS_SOLID, pen.Width, pen.Colour));
    const UniqueGdiObject<HBRUSH> brush(fill ? ::CreateSolidBrush(*fill) : nullptr);
    // Nothing is drawn unless the pen was made and, when a fill is asked for, the brush was made
    // too.
    if (!gdiPen || (fill && !brush)) {
        return;
    }
    const SelectedObject selectedPen(dc_, gdiPen.get());
    // Without a fill, the stock null brush is selected so that RoundRect draws only the outline
    // and does not fill with whatever brush the context held.
    const SelectedObject selectedBrush(dc_, fill ? brush.get() : ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom, cornerEllipse, cornerEllipse);
}

bool GdiCanvas::DrawRoundedRect(const RectF& b, float radius, const ShapeStyle& style) {
    // Without the path there is nothing to fill or outline. The method returns false here, and
    // also when Paint fails.
    const UniquePath path = RoundedRectPath(b.X, b.Y, b.Width, b.Height, radius);
    if (!path) {
        return false;
    }
    return Paint(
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
    // Fewer than two points give nothing to draw, so the method returns at once.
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
    // A pop without a matching push does nothing.
    if (savedStates_.empty()) {
        return;
    }
    const int saved = savedStates_.back();
    savedStates_.pop_back();
    // An entry of 0 comes from a failed SaveDC that applied no clip, so there is nothing to
    // restore.
    if (saved != 0) {
        ::RestoreDC(dc_, saved);
    }
}

}  // namespace varlune::ui
