#pragma once
// The paper theme's check boxes and radio buttons, drawn in place of the standard ones
// through NM_CUSTOMDRAW of ordinary BUTTON controls, and the drawing primitives the keyboard
// drawings and the windows share (Windows build only).
#include <cstdint>
#include <string_view>

#include "app/ui/FontRequest.h"

#include "app/ui/PaperColour.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/Win32.h"

namespace varlune::ui {

class PaperChoice {
  public:
    PaperChoice() = delete;

    // False when WM_QUERYUISTATE reports focus cues hidden (UISF_HIDEFOCUS).
    static bool FocusCuesShown(HWND control);

    // The NM_CUSTOMDRAW of a check box or radio button (the notification's lParam): draws it
    // at the pre-paint stage and answers CDRF_SKIPDEFAULT; CDRF_DODEFAULT at other stages.
    static LRESULT OnCustomDraw(const NMCUSTOMDRAW* record, const FontSpec& labelFont,
                                const PaperPalette& palette, float scale);

    // One paper check box or radio button with its label (PaperText, with font fallback),
    // clipped to the rectangle.
    static void Draw(HDC dc, const RECT& rect, std::u16string_view label, const FontSpec& labelFont,
                     bool radio, bool checked, bool enabled, float scale, bool focused,
                     const PaperPalette& palette);

    static std::uint32_t ToArgb(ColorRef colour) { return ColourToArgb(colour); }
    static ColorRef Blend(ColorRef a, ColorRef b, float t) { return BlendColours(a, b, t); }

    // Four solid bands inside the rectangle.
    static void DrawRectOutline(HDC dc, const RECT& rect, ColorRef colour, int thickness);
    // GDI rounded rectangle whose right and bottom edges are inclusive.
    static void DrawRoundedRect(HDC dc, const RECT& rect, ColorRef fill, ColorRef border,
                                int radius, int borderWidth, int penStyle);
    // Anti-aliased rounded rectangle (GDI+), or the GDI one when GDI+ fails.
    static void DrawRoundedRectSmooth(HDC dc, const RECT& rect, ColorRef fill, ColorRef border,
                                      float radius, float borderWidth);
    // A rounded outline around the rectangle grown by outset, with no fill.
    static void DrawFocusRing(HDC dc, const RECT& rect, ColorRef colour, int outset, int penWidth,
                              int corner);
    // The U that shows a space character in typed text.
    static void DrawSpaceMarker(HDC dc, char16_t character, int x, int width, int baselineY,
                                int markHeight, ColorRef colour, float scale);
};

}  // namespace varlune::ui
