#include "app/ui/PaperChoice.h"

#include <algorithm>

#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/Gdiplus.h"
#include "app/ui/PaintBuffer.h"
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

// A closed path of four quarter arcs (a plain rectangle when the radius is 0).
UniquePath RoundedPath(const RoundedPathF& p) {
    GpPath* raw = nullptr;
    if (GdipCreatePath(Gdiplus::FillModeAlternate, &raw) != kOk) {
        return nullptr;
    }
    UniquePath path(raw);
    if (p.Radius <= 0) {
        if (GdipAddPathRectangle(path.get(), p.X, p.Y, p.Width, p.Height) != kOk) {
            return nullptr;
        }
        return path;
    }
    const float d = 2 * p.Radius;
    const float right = p.X + p.Width - d;
    const float bottom = p.Y + p.Height - d;
    if (GdipAddPathArc(path.get(), p.X, p.Y, d, d, 180, 90) != kOk ||
        GdipAddPathArc(path.get(), right, p.Y, d, d, 270, 90) != kOk ||
        GdipAddPathArc(path.get(), right, bottom, d, d, 0, 90) != kOk ||
        GdipAddPathArc(path.get(), p.X, bottom, d, d, 90, 90) != kOk ||
        GdipClosePathFigure(path.get()) != kOk) {
        return nullptr;
    }
    return path;
}

// Fills the path, then strokes it; false when a GDI+ object could not be made.
bool FillAndStroke(GpGraphics* g, const RoundedPathF& shape, ColorRef fill, ColorRef border,
                   float pen) {
    UniquePath path = RoundedPath(shape);
    UniqueBrush brush = SolidBrush(ColourToArgb(fill));
    UniquePen outline = SolidPen(ColourToArgb(border), pen);
    if (!path || !brush || !outline) {
        return false;
    }
    GdipFillPath(g, brush.get(), path.get());
    GdipDrawPath(g, outline.get(), path.get());
    return true;
}

void FillCircle(GpGraphics* g, const SquareF& c, ColorRef colour) {
    if (UniqueBrush brush = SolidBrush(ColourToArgb(colour))) {
        GdipFillEllipse(g, brush.get(), c.X, c.Y, c.Side, c.Side);
    }
}

void StrokeCircle(GpGraphics* g, const SquareF& c, ColorRef colour, float width) {
    if (UniquePen pen = SolidPen(ColourToArgb(colour), width)) {
        GdipDrawEllipse(g, pen.get(), c.X, c.Y, c.Side, c.Side);
    }
}

void DrawCheckMark(GpGraphics* g, const ChoiceShapes& shapes, ColorRef colour) {
    UniquePen pen = SolidPen(ColourToArgb(colour), shapes.CheckPen);
    if (!pen) {
        return;
    }
    GdipSetPenStartCap(pen.get(), Gdiplus::LineCapRound);
    GdipSetPenEndCap(pen.get(), Gdiplus::LineCapRound);
    GdipSetPenLineJoin(pen.get(), Gdiplus::LineJoinRound);
    Gdiplus::PointF points[3];
    for (int i = 0; i < 3; ++i) {
        points[i] = Gdiplus::PointF(shapes.CheckMark[i].X, shapes.CheckMark[i].Y);
    }
    GdipDrawLines(g, pen.get(), points, 3);
}

// One line, left-aligned and vertically centred.
void DrawLabel(HDC dc, std::u16string_view text, HFONT font, const RECT& box, ColorRef colour) {
    SelectedObject selected(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colour);
    RECT target = box;
    ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                &target, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

bool PaperChoice::FocusCuesShown(HWND control) {
    const LRESULT state = ::SendMessageW(control, WM_QUERYUISTATE, 0, 0);
    return (state & UISF_HIDEFOCUS) == 0;
}

LRESULT PaperChoice::OnCustomDraw(const NMCUSTOMDRAW* record, HFONT labelFont,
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

void PaperChoice::Draw(HDC dc, const RECT& rect, std::u16string_view label, HFONT labelFont,
                       bool radio, bool checked, bool enabled, float scale, bool focused,
                       const PaperPalette& palette) {
    const ChoiceLayout layout = LayoutChoice(ToPixelRect(rect), scale);
    const ChoiceShapes shapes = LayoutChoiceShapes(layout, scale);
    const ColorRef mark = enabled ? palette.Accent : palette.Muted;
    const ColorRef outline = enabled ? palette.Ink : palette.Muted;

    if (UniqueGraphics graphics = SmoothGraphicsOn(dc)) {
        GpGraphics* g = graphics.get();
        if (focused && radio) {
            StrokeCircle(g, shapes.RadioFocusRing, palette.Accent, shapes.FocusPen);
        } else if (focused) {
            FillAndStroke(
                g,
                RoundedSquarePath(shapes.CheckFocusRing, shapes.FocusRingRadius, shapes.FocusPen),
                palette.Paper, palette.Accent, shapes.FocusPen);
        }
        const RoundedPathF box = RoundedSquarePath(shapes.Box, shapes.BoxRadius, shapes.BoxPen);
        if (radio) {
            FillCircle(g, shapes.Box, palette.Surface);
            StrokeCircle(g, shapes.RadioOutline, checked ? mark : outline, shapes.RadioPen);
            if (checked) {
                FillCircle(g, shapes.RadioDot, mark);
            }
        } else if (checked) {
            FillAndStroke(g, box, mark, mark, shapes.BoxPen);
            DrawCheckMark(g, shapes, palette.OnHighlight);
        } else {
            FillAndStroke(g, box, palette.Surface, outline, shapes.BoxPen);
        }
    }

    const RECT textBox{layout.TextLeft, rect.top, layout.TextRight, rect.bottom};
    SavedDcState saved(dc);
    ::IntersectClipRect(dc, textBox.left, textBox.top, textBox.right, textBox.bottom);
    DrawLabel(dc, label, labelFont, textBox, enabled ? palette.Ink : palette.Muted);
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
