#pragma once
// Free functions over GDI and the GDI+ flat API (Windows build only): solid fills, text
// measuring, embedded PNG images as GDI+ bitmaps and icons, the process's
// GDI+ session, and the focus ring painted over a focused text control.
#include <cstdint>
#include <span>
#include <string_view>

#include "app/ui/Gdiplus.h"
#include "app/ui/IconMask.h"
#include "app/ui/PaperColour.h"

namespace varlune::ui {

class GdiHelpers {
  public:
    GdiHelpers() = delete;

    static void FillSolidRect(HDC dc, const RECT& rect, ColorRef colour);

    // The height of the text wrapped in a width (DrawTextW with DT_CALCRECT added to the
    // flags) and the width of one line; the device context's font is restored afterwards.
    static int MeasureTextHeight(HDC dc, HFONT font, std::u16string_view text, int width,
                                 UINT format);
    static int MeasureTextWidth(HDC dc, HFONT font, std::u16string_view text);

    // An embedded image (PNG) decoded into a GDI+ bitmap; null when there is no such file or
    // it cannot be decoded. GDI+ must be running (EnsureGdiplus).
    static gdiplus::UniqueBitmap LoadGdipBitmap(std::string_view embeddedName);
    static gdiplus::UniqueBitmap DecodeGdipBitmap(std::span<const std::uint8_t> bytes);

    // A square 32-bit icon of that size drawn from the image; null on failure.
    static HICON IconFromImage(gdiplus::GpImage* image, int size);

    static std::int32_t MaskByteCount(std::int32_t width, std::int32_t height) {
        return ui::MaskByteCount(width, height);
    }

    // Starts GDI+ once for the process; false when it cannot start (a later call retries).
    static bool EnsureGdiplus();
    // Stops GDI+; called once at exit. A later EnsureGdiplus starts it anew.
    static void ShutdownGdiplus();

    // WM_PAINT of a subclassed text control (a link) that rings its text when focused.
    static LRESULT PaintWithFocusRing(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace varlune::ui
