/*
 * Turns design lengths into pixels for a DPI and derives from them the chip's rectangle, borders
 * and focus ring, its colours for each state, and the light button's focus outline, radius and
 * background. The drawing code uses these values, and nothing here draws.
 */
#include "app/ui/OwnerDrawnButtonGeometry.h"

#include <algorithm>

namespace varlune::ui {

int ScaleDesignLength(int n, int dpi) {
    // At 144 DPI, 3 becomes 432 / 96, which is 4 remainder 48, an exact half with an even
    // quotient, so it stays 4. Likewise 5 becomes 7 remainder 48 and rounds up to 8.
    const long long product = static_cast<long long>(n) * std::max(96, dpi);
    // Floor division, so that negative lengths round the same way as positive ones.
    long long quotient = product / 96;
    long long remainder = product % 96;
    // C++ division truncates toward zero, so -1 at 144 DPI gives -1 remainder -48, and this step
    // turns that into -2 remainder 48.
    if (remainder < 0) {
        remainder += 96;
        --quotient;
    }
    if (remainder * 2 > 96 || (remainder * 2 == 96 && quotient % 2 != 0)) {
        ++quotient;
    }
    return static_cast<int>(quotient);
}

ChipLayout LayoutChip(const PixelRect& client, int dpi, bool checked) {
    const int inset = ScaleDesignLength(3, dpi);
    ChipLayout layout;
    // One pixel is taken off the right and bottom because the chip keeps them inclusive. At 96 DPI
    // a 0,0,100,30 client gives a chip of 3,3,96,26.
    layout.Chip = {client.Left + inset, client.Top + inset, client.Right - inset - 1,
                   client.Bottom - inset - 1};
    layout.Radius = layout.Chip.Height() / 2;
    layout.BorderWidth =
        checked ? std::max(2, ScaleDesignLength(2, dpi)) : std::max(1, ScaleDesignLength(1, dpi));
    layout.RingOutset = ScaleDesignLength(2, dpi);
    layout.RingPen = std::max(1, ScaleDesignLength(2, dpi));
    // The ring's corner is its own design curve plus the chip's full diameter.
    layout.RingCorner = ScaleDesignLength(4, dpi) + 2 * layout.Radius;
    return layout;
}

ChipColours ChooseChipColours(bool enabled, bool checked, bool hotOrPushed) {
    // Disabled takes precedence over checked, and checked takes precedence over hot or pushed.
    if (!enabled) {
        return {ColourFromHex(0xFAF8F1), ColourFromHex(0xD9D2C3), ColourFromHex(0x8C8474)};
    }
    const ColorRef ink = ColourFromHex(0x1B1813);
    if (checked) {
        return {ColourFromHex(0xEFF1FE), ColourFromHex(0x1A3EF2), ink};
    }
    return {hotOrPushed ? ColourFromHex(0xF1EDE2) : ColourFromHex(0xFFFFFF), ink, ink};
}

LightButtonFocus LayoutLightButtonFocus(int dpi, bool primary, bool enabled, bool paperSet) {
    LightButtonFocus focus;
    focus.Inset = ScaleDesignLength(3, dpi);
    focus.Corner = ScaleDesignLength(4, dpi);
    focus.Pen = std::max(1, ScaleDesignLength(1, dpi));
    // A primary button that is enabled gets the light outline, and every other button gets the
    // dark ink of its colour set.
    if (primary && enabled) {
        focus.Colour = ColourFromHex(0xFFFFFF);
    } else {
        focus.Colour = paperSet ? ColourFromHex(0x1B1813) : ColourFromHex(0x1A1D21);
    }
    return focus;
}

int LightButtonRadius(int dpi) {
    return ScaleDesignLength(4, dpi);
}

ColorRef LightButtonBackground(std::optional<ColorRef> parentSolid, bool paperSet) {
    if (parentSolid) {
        return *parentSolid;
    }
    return paperSet ? ColourFromHex(0xFAF8F1) : ColourFromHex(0xF2F4F7);
}

}  // namespace varlune::ui
