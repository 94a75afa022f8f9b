/*
 * Builds GDI+ objects through the flat API and hands each back in its owning unique_ptr, so the
 * caller frees it by scope; each helper answers null when GDI+ reports an error.
 */
#include "app/ui/Gdiplus.h"

#include "app/ui/GdiHelpers.h"

namespace varlune::ui::gdiplus {

UniqueGraphics SmoothGraphicsOn(HDC dc) {
    GpGraphics* raw = nullptr;
    // GDI+ is started before the first flat call, and a null context never reaches
    // GdipCreateFromHDC.
    if (dc == nullptr || !GdiHelpers::EnsureGdiplus() || GdipCreateFromHDC(dc, &raw) != kOk) {
        return nullptr;
    }
    // Owned before the mode calls, so the graphics is freed on every path; failures of the two
    // mode setters are not checked and leave the default modes.
    UniqueGraphics graphics(raw);
    GdipSetSmoothingMode(raw, Gdiplus::SmoothingModeAntiAlias);
    GdipSetPixelOffsetMode(raw, Gdiplus::PixelOffsetModeHalf);
    return graphics;
}

UniqueBrush SolidBrush(std::uint32_t argb) {
    GpSolidFill* raw = nullptr;
    if (GdipCreateSolidFill(argb, &raw) != kOk) {
        return nullptr;
    }
    return UniqueBrush(raw);
}

UniquePen SolidPen(std::uint32_t argb, float width) {
    GpPen* raw = nullptr;
    if (GdipCreatePen1(argb, width, Gdiplus::UnitPixel, &raw) != kOk) {
        return nullptr;
    }
    return UniquePen(raw);
}

UniquePath RoundedRectPath(float x, float y, float width, float height, float radius) {
    GpPath* raw = nullptr;
    if (GdipCreatePath(Gdiplus::FillModeAlternate, &raw) != kOk) {
        return nullptr;
    }
    UniquePath path(raw);
    // A zero or negative radius gives the plain rectangle.
    if (radius <= 0) {
        if (GdipAddPathRectangle(path.get(), x, y, width, height) != kOk) {
            return nullptr;
        }
        return path;
    }
    // Each corner arc sits in a d by d box; for example x=0, width=100 and radius=10 give d=20 and
    // right=80, so the top-right box spans 80 to 100.
    const float d = 2 * radius;
    const float right = x + width - d;
    const float bottom = y + height - d;
    // The arcs run clockwise from the top-left at 180°, and within one figure GDI+ joins each arc
    // to the next by a straight edge; closing the figure adds the left edge.
    if (GdipAddPathArc(path.get(), x, y, d, d, 180, 90) != kOk ||
        GdipAddPathArc(path.get(), right, y, d, d, 270, 90) != kOk ||
        GdipAddPathArc(path.get(), right, bottom, d, d, 0, 90) != kOk ||
        GdipAddPathArc(path.get(), x, bottom, d, d, 90, 90) != kOk ||
        GdipClosePathFigure(path.get()) != kOk) {
        // The partly built path is freed by its owner when null is returned.
        return nullptr;
    }
    return path;
}

}  // namespace varlune::ui::gdiplus
