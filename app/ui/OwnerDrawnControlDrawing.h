#pragma once
// The frames of the owner-drawn controls over a canvas, from what their paint reads off the
// window: the chip, the light button and the ring of a focused link.
#include <string>

#include "app/ui/Canvas.h"

namespace varlune::ui {

struct ChipFace {
    PixelRect Client;
    int Dpi = 96;
    bool Checked = false;
    bool Enabled = true;
    // The button state has BST_HOT or BST_PUSHED.
    bool HotOrPushed = false;
    // Has the focus while focus cues are shown.
    bool Focused = false;
    std::u16string Text;
    FontHandle Font = nullptr;
};
// The page, the chip in the colours of its state, its text, and the ring when focused.
void DrawChip(ICanvas& canvas, const ChipFace& face);

struct LightButtonFace {
    PixelRect Client;
    int Dpi = 96;
    bool Primary = false;
    bool Hovered = false;
    bool Pressed = false;
    bool Enabled = true;
    // Has the focus while focus cues are shown.
    bool Focused = false;
    // The paper colour set, else the standard one.
    bool Paper = true;
    ColorRef Background = 0;
    std::u16string Text;
    FontHandle Font = nullptr;
};
// The rounded button on its background, and the outline inside it when focused.
void DrawLightButton(ICanvas& canvas, const LightButtonFace& face);

// The outline around a focused link's text as measured in its client rectangle (the whole
// client when the text measures empty), max(1, dpi / 96) thick.
void DrawLinkFocusRing(ICanvas& canvas, const PixelRect& client, const PixelRect& measuredText,
                       int dpi, ColorRef colour);

}  // namespace varlune::ui
