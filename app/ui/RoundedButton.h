#pragma once
// The rounded push button the light buttons draw, over a canvas.
#include <string_view>

#include "app/ui/Canvas.h"

namespace varlune::ui {

// The background over the whole rectangle, then the button filled with a 1-pixel border in
// the colours of its state (ChooseButtonColours), then its text on one centred line.
void DrawRoundedButton(ICanvas& canvas, const PixelRect& rect, std::u16string_view text,
                       FontHandle font, bool primary, bool hovered, bool pressed, bool enabled,
                       int cornerRadius, ColorRef background, bool paperSet);

}  // namespace varlune::ui
