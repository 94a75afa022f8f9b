/*
 * Draws a rounded push button on a canvas in three layered calls, with colours from
 * ChooseButtonColours for the button's state and colour set.
 */
#include "app/ui/RoundedButton.h"

#include "app/ui/PaperGeometry.h"
#include "app/ui/RoundedButtonColours.h"

namespace varlune::ui {

void DrawRoundedButton(ICanvas& canvas, const PixelRect& rect, std::u16string_view text,
                       FontHandle font, bool primary, bool hovered, bool pressed, bool enabled,
                       int cornerRadius, ColorRef background, bool paperSet) {
    // Filled first, so the corners outside the rounded shape show the background.
    canvas.FillRect(rect, background);
    const ButtonColours colours = ChooseButtonColours(primary, hovered, pressed, enabled, paperSet);
    canvas.DrawPixelRoundedRect(rect, ButtonCornerEllipse(cornerRadius), colours.Fill,
                                PixelPen{colours.Border, 1, PenStyle::Solid});
    canvas.DrawCentredText(font, text, rect, colours.Text);
}

}  // namespace varlune::ui
