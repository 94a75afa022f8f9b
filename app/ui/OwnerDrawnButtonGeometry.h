#pragma once
// The arithmetic of the owner-drawn chip and light buttons, apart from the drawing calls:
// design lengths scaled to a window's DPI, the chip's rectangle, borders and ring, and the
// colours each state takes.
#include <cstdint>
#include <optional>

#include "app/ui/PaperColour.h"
#include "app/ui/PaperGeometry.h"

namespace varlune::ui {

// n design units at the window's DPI: n × max(96, dpi) / 96, rounded half to even. Below 96
// DPI the 96-DPI metrics are kept.
int ScaleDesignLength(int n, int dpi);

// The chip inside the button's client rectangle and the ring drawn around it when focused.
struct ChipLayout {
    PixelRect Chip;  // right and bottom inclusive, as the rounded rectangle draws them
    int Radius = 0;
    int BorderWidth = 0;
    int RingOutset = 0;
    int RingPen = 0;
    int RingCorner = 0;
    friend bool operator==(const ChipLayout&, const ChipLayout&) = default;
};
ChipLayout LayoutChip(const PixelRect& client, int dpi, bool checked);

struct ChipColours {
    ColorRef Fill = 0;
    ColorRef Border = 0;
    ColorRef Text = 0;
    friend bool operator==(const ChipColours&, const ChipColours&) = default;
};
// hotOrPushed: the button state has BST_HOT or BST_PUSHED.
ChipColours ChooseChipColours(bool enabled, bool checked, bool hotOrPushed);

// The page colour behind a chip, and the ink of its focus ring.
inline constexpr ColorRef kChipPage = ColourFromHex(0xFAF8F1);
inline constexpr ColorRef kChipRing = ColourFromHex(0x1B1813);

// The focus outline drawn inside a light button.
struct LightButtonFocus {
    int Inset = 0;
    int Corner = 0;
    int Pen = 0;
    ColorRef Colour = 0;
    friend bool operator==(const LightButtonFocus&, const LightButtonFocus&) = default;
};
LightButtonFocus LayoutLightButtonFocus(int dpi, bool primary, bool enabled, bool paperSet);
// The corner radius handed to the rounded button.
int LightButtonRadius(int dpi);
// The parent's solid background colour when it gave one, else the colour set's page.
ColorRef LightButtonBackground(std::optional<ColorRef> parentSolid, bool paperSet);

// The accessible state of a custom check box: focusable, plus checked and focused.
inline constexpr std::uint32_t kStateFocusable = 0x100000;
inline constexpr std::uint32_t kStateChecked = 0x10;
inline constexpr std::uint32_t kStateFocused = 0x4;
constexpr std::uint32_t CheckButtonState(bool checked, bool focused) {
    return kStateFocusable | (checked ? kStateChecked : 0u) | (focused ? kStateFocused : 0u);
}

}  // namespace varlune::ui
