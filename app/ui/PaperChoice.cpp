#include "app/ui/PaperChoice.h"

#include <algorithm>

#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/Gdiplus.h"
#include "app/ui/PaintBuffer.h"
#include "app/ui/PaperChoiceDrawing.h"
#include "app/ui/PaperGeometry.h"

namespace varlune::ui {

namespace {

using namespace gdiplus;

PixelRect ToPixelRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}
RECT ToRect(const PixelRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// Fills the path, then strokes it; false when a GDI+ object could not be made.
bool FillAndStroke(GpGraphics* g, const RoundedPathF& shape, ColorRef fill, ColorRef border,
                   float pen) {
    UniquePath path = RoundedRectPath(shape.X, shape.Y, shape.Width, shape.Height, shape.Radius);
    UniqueBrush brush = SolidBrush(ColourToArgb(fill));
    UniquePen outline = SolidPen(ColourToArgb(border), pen);
    if (!path || !brush || !outline) {
        return false;
    }
    GdipFillPath(g, brush.get(), path.get());
    GdipDrawPath(g, outline.get(), path.get());
    return true;
}

}  // namespace

bool PaperChoice::FocusCuesShown(HWND control) {
    const LRESULT state = ::SendMessageW(control, WM_QUERYUISTATE, 0, 0);
    return (state & UISF_HIDEFOCUS) == 0;
}

LRESULT PaperChoice::OnCustomDraw(const NMCUSTOMDRAW* record, const FontSpec& labelFont,
                                  const PaperPalette& palette, float scale) {
    if (record == nullptr || record->dwDrawStage != CDDS_PREPAINT) {
        return CDRF_DODEFAULT;
    }
    const RECT& item = record->rc;
    const int width = item.right - item.left;
    const int height = item.bottom - item.top;
    if (width <= 0 || height <= 0) {
        return CDRF_SKIPDEFAULT;
    }
    ScopedOffscreenBuffer buffer(width, height);
    const HDC target = buffer ? buffer.Dc() : record->hdc;
    const RECT area = buffer ? RECT{0, 0, width, height} : item;
    auto present = [&] {
        if (buffer) {
            ::BitBlt(record->hdc, item.left, item.top, width, height, buffer.Dc(), 0, 0, SRCCOPY);
        }
    };
    try {
        GdiHelpers::FillSolidRect(target, area, palette.Paper);
        const HWND button = record->hdr.hwndFrom;
        const LONG type = ::GetWindowLongW(button, GWL_STYLE) & 0xF;
        const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        const bool checked = ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        const bool enabled = ::IsWindowEnabled(button) && (record->uItemState & CDIS_DISABLED) == 0;
        const bool focused = (record->uItemState & CDIS_FOCUS) != 0 && FocusCuesShown(button);
        wchar_t text[256] = {};
        const int length = ::GetWindowTextW(button, text, 256);
        const std::u16string_view label(reinterpret_cast<const char16_t*>(text),
                                        static_cast<std::size_t>(std::max(0, length)));
        Draw(target, area, label, labelFont, radio, checked, enabled, scale, focused, palette);
    } catch (...) {
        present();
        throw;
    }
    present();
    return CDRF_SKIPDEFAULT;
}

void PaperChoice::Draw(HDC dc, const RECT& rect, std::u16string_view label,
                       const FontSpec& labelFont, bool radio, bool checked, bool enabled,
                       float scale, bool focused, const PaperPalette& palette) {
    GdiCanvas canvas(dc);
    PaperText text(canvas, ScreenTextMeasurer::Instance());
    DrawPaperChoice(text, ToPixelRect(rect), label, labelFont, radio, checked, enabled, scale,
                    focused, palette);
}

void PaperChoice::DrawRectOutline(HDC dc, const RECT& rect, ColorRef colour, int thickness) {
    for (const PixelRect& band : OutlineBands(ToPixelRect(rect), thickness)) {
        GdiHelpers::FillSolidRect(dc, ToRect(band), colour);
    }
}

void PaperChoice::DrawRoundedRect(HDC dc, const RECT& rect, ColorRef fill, ColorRef border,
                                  int radius, int borderWidth, int penStyle) {
    const bool solid = penStyle == PS_SOLID;
    UniqueGdiObject<HBRUSH> brush(::CreateSolidBrush(fill));
    UniqueGdiObject<HPEN> pen(::CreatePen(penStyle, solid ? borderWidth : 1, border));
    SelectedObject selectedPen(dc, pen.get());
    SelectedObject selectedBrush(dc, brush.get());
    const std::vector<PixelRect> boxes = RoundedRectOutlines(ToPixelRect(rect), borderWidth, solid);
    const int e = 2 * radius;
    ::RoundRect(dc, boxes[0].Left, boxes[0].Top, boxes[0].Right, boxes[0].Bottom, e, e);
    if (boxes.size() > 1) {
        SelectedObject noFill(dc, ::GetStockObject(NULL_BRUSH));
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            ::RoundRect(dc, boxes[i].Left, boxes[i].Top, boxes[i].Right, boxes[i].Bottom, e, e);
        }
    }
}

void PaperChoice::DrawRoundedRectSmooth(HDC dc, const RECT& rect, ColorRef fill, ColorRef border,
                                        float radius, float borderWidth) {
    bool drawn = false;
    if (UniqueGraphics graphics = SmoothGraphicsOn(dc)) {
        drawn = FillAndStroke(graphics.get(),
                              SmoothRoundedRectPath(ToPixelRect(rect), radius, borderWidth), fill,
                              border, borderWidth);
    }
    if (!drawn) {
        const RoundedRectFallback plain = SmoothRoundedRectFallback(radius, borderWidth);
        DrawRoundedRect(dc, rect, fill, border, plain.Radius, plain.BorderWidth, PS_SOLID);
    }
}

void PaperChoice::DrawFocusRing(HDC dc, const RECT& rect, ColorRef colour, int outset, int penWidth,
                                int corner) {
    UniqueGdiObject<HPEN> pen(::CreatePen(PS_SOLID, std::max(1, penWidth), colour));
    SelectedObject selectedPen(dc, pen.get());
    SelectedObject noFill(dc, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc, rect.left - outset, rect.top - outset, rect.right + outset,
                rect.bottom + outset, corner, corner);
}

void PaperChoice::DrawSpaceMarker(HDC dc, char16_t character, int x, int width, int baselineY,
                                  int markHeight, ColorRef colour, float scale) {
    const SpaceMarkerBands bands =
        LayoutSpaceMarker(character, x, width, baselineY, markHeight, scale);
    GdiHelpers::FillSolidRect(dc, ToRect(bands.Bottom), colour);
    GdiHelpers::FillSolidRect(dc, ToRect(bands.LeftTick), colour);
    GdiHelpers::FillSolidRect(dc, ToRect(bands.RightTick), colour);
}

}  // namespace varlune::ui
