#include "app/ui/Gdiplus.h"

#include "app/ui/GdiHelpers.h"

namespace varlune::ui::gdiplus {

UniqueGraphics SmoothGraphicsOn(HDC dc) {
    GpGraphics* raw = nullptr;
    if (dc == nullptr || !GdiHelpers::EnsureGdiplus() || GdipCreateFromHDC(dc, &raw) != kOk) {
        return nullptr;
    }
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

}  // namespace varlune::ui::gdiplus
