#pragma once
// The GDI+ flat API (Windows build only) and owning wrappers for its objects.
#include "app/ui/Win32.h"
// After <windows.h>; <gdiplus.h> needs <objidl.h> first.
#include <objidl.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

#include <memory>

namespace varlune::ui::gdiplus {

using namespace Gdiplus::DllExports;
using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpPath;
using Gdiplus::GpPen;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStatus;

inline constexpr GpStatus kOk = Gdiplus::Ok;

struct GraphicsDeleter {
    void operator()(GpGraphics* g) const noexcept { GdipDeleteGraphics(g); }
};
struct ImageDeleter {
    void operator()(GpImage* image) const noexcept { GdipDisposeImage(image); }
};
struct BitmapDeleter {
    void operator()(GpBitmap* bitmap) const noexcept { GdipDisposeImage(bitmap); }
};
struct PenDeleter {
    void operator()(GpPen* pen) const noexcept { GdipDeletePen(pen); }
};
struct BrushDeleter {
    void operator()(GpSolidFill* brush) const noexcept { GdipDeleteBrush(brush); }
};
struct PathDeleter {
    void operator()(GpPath* path) const noexcept { GdipDeletePath(path); }
};

using UniqueGraphics = std::unique_ptr<GpGraphics, GraphicsDeleter>;
using UniqueImage = std::unique_ptr<GpImage, ImageDeleter>;
using UniqueBitmap = std::unique_ptr<GpBitmap, BitmapDeleter>;
using UniquePen = std::unique_ptr<GpPen, PenDeleter>;
using UniqueBrush = std::unique_ptr<GpSolidFill, BrushDeleter>;
using UniquePath = std::unique_ptr<GpPath, PathDeleter>;

// Graphics on a device context with anti-aliasing and half-pixel offset; null on failure.
UniqueGraphics SmoothGraphicsOn(HDC dc);
// A solid brush or a pen of a colour (0xAARRGGBB); null on failure.
UniqueBrush SolidBrush(std::uint32_t argb);
UniquePen SolidPen(std::uint32_t argb, float width);
// A closed path of four quarter arcs of that radius (a plain rectangle when the radius is 0);
// null on failure.
UniquePath RoundedRectPath(float x, float y, float width, float height, float radius);

}  // namespace varlune::ui::gdiplus
