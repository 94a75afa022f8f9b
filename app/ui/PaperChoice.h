#pragma once
// The paper theme's check boxes and radio buttons, drawn in place of the standard ones
// through NM_CUSTOMDRAW of ordinary BUTTON controls (Windows build only). The drawing
// primitives the keyboard drawings and the windows share are in PaperShapes.h.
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
};

}  // namespace varlune::ui
