#pragma once
// The drawing of one paper check box or radio button with its label, over a canvas: the
// shapes of PaperGeometry, then the label through PaperText, clipped to its box.
#include <string_view>

#include "app/ui/FontRequest.h"
#include "app/ui/PaperGeometry.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/PaperText.h"

namespace varlune::ui {

// Draws on the canvas of the text.
void DrawPaperChoice(PaperText& text, const PixelRect& rect, std::u16string_view label,
                     const FontSpec& labelFont, bool radio, bool checked, bool enabled, float scale,
                     bool focused, const PaperPalette& palette);

}  // namespace varlune::ui
