/*
 * Paints the chip, the light button and a focused link's ring on an ICanvas. It takes sizes and
 * colours from the button geometry helpers and passes them to the shared shape and rounded-button
 * routines.
 */
#include "app/ui/OwnerDrawnControlDrawing.h"

#include "app/ui/OwnerDrawnButtonGeometry.h"
#include "app/ui/PaperShapes.h"
#include "app/ui/RoundedButton.h"

namespace varlune::ui {

void DrawChip(ICanvas& canvas, const ChipFace& face) {
    // The page is filled first so that the area outside the chip's rounded corners shows the page
    // colour.
    canvas.FillRect(face.Client, kChipPage);
    const ChipLayout layout = LayoutChip(face.Client, face.Dpi, face.Checked);
    const ChipColours colours = ChooseChipColours(face.Enabled, face.Checked, face.HotOrPushed);
    DrawRoundedRect(canvas, layout.Chip, colours.Fill, colours.Border, layout.Radius,
                    layout.BorderWidth, PenStyle::Solid);
    canvas.DrawCentredText(face.Font, face.Text, layout.Chip, colours.Text);
    // The ring is drawn last so that it lies over the chip's border.
    if (face.Focused) {
        DrawFocusRing(canvas, layout.Chip, kChipRing, layout.RingOutset, layout.RingPen,
                      layout.RingCorner);
    }
}

void DrawLightButton(ICanvas& canvas, const LightButtonFace& face) {
    DrawRoundedButton(canvas, face.Client, face.Text, face.Font, face.Primary, face.Hovered,
                      face.Pressed, face.Enabled, LightButtonRadius(face.Dpi), face.Background,
                      face.Paper);
    if (face.Focused) {
        const LightButtonFocus focus =
            LayoutLightButtonFocus(face.Dpi, face.Primary, face.Enabled, face.Paper);
        // The inset is negated and passed where the chip passes its outset, so the outline falls
        // inside the button's client area.
        DrawFocusRing(canvas, face.Client, focus.Colour, -focus.Inset, focus.Pen, focus.Corner);
    }
}

void DrawLinkFocusRing(ICanvas& canvas, const PixelRect& client, const PixelRect& measuredText,
                       int dpi, ColorRef colour) {
    canvas.FrameRect(LinkFocusRingRect(client, measuredText), colour, FocusRingThickness(dpi));
}

}  // namespace varlune::ui
