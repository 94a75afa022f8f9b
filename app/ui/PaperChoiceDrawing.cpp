/*
 * Draws one check box or radio button with its label on the canvas of a PaperText. The rectangle
 * and scale become a pixel layout and then float shapes through PaperGeometry; the focus ring is
 * painted first, then the box with its outline, dot or check mark, and last the label, clipped to
 * the text column. A disabled choice swaps the Accent and Ink colours for Muted, so a checked
 * disabled mark is Muted too.
 */
#include "app/ui/PaperChoiceDrawing.h"

namespace varlune::ui {

namespace {

// A circle's bounding rectangle: the square's side serves as both width and height.
RectF Bounds(const SquareF& s) {
    return {s.X, s.Y, s.Side, s.Side};
}

// The rounded square is filled first, then stroked.
void RoundedSquare(ICanvas& canvas, const RoundedPathF& path, ColorRef fill, ColorRef border,
                   float pen) {
    canvas.DrawRoundedRect({path.X, path.Y, path.Width, path.Height}, path.Radius,
                           ShapeStyle{fill, Stroke{border, pen}});
}

}  // namespace

void DrawPaperChoice(PaperText& text, const PixelRect& rect, std::u16string_view label,
                     const FontSpec& labelFont, bool radio, bool checked, bool enabled, float scale,
                     bool focused, const PaperPalette& palette) {
    // Shapes and label go to the same canvas the PaperText draws on, so they share its clip and
    // device.
    ICanvas& canvas = text.Canvas();
    const ChoiceLayout layout = LayoutChoice(rect, scale);
    const ChoiceShapes shapes = LayoutChoiceShapes(layout, scale);
    const ColorRef mark = enabled ? palette.Accent : palette.Muted;
    const ColorRef outline = enabled ? palette.Ink : palette.Muted;

    // The ring is larger than the box and drawn before it, so the box covers its inner part; a
    // radio gets an unfilled circle, a check box a rounded square filled with Paper.
    if (focused && radio) {
        canvas.DrawEllipse(Bounds(shapes.RadioFocusRing),
                           ShapeStyle{std::nullopt, Stroke{palette.Accent, shapes.FocusPen}});
    } else if (focused) {
        RoundedSquare(
            canvas,
            RoundedSquarePath(shapes.CheckFocusRing, shapes.FocusRingRadius, shapes.FocusPen),
            palette.Paper, palette.Accent, shapes.FocusPen);
    }
    const RoundedPathF box = RoundedSquarePath(shapes.Box, shapes.BoxRadius, shapes.BoxPen);
    // A radio is a Surface disc, then its outline in the mark colour when checked and the outline
    // colour when not, then the dot only when checked.
    if (radio) {
        canvas.DrawEllipse(Bounds(shapes.Box), ShapeStyle{palette.Surface, std::nullopt});
        canvas.DrawEllipse(
            Bounds(shapes.RadioOutline),
            ShapeStyle{std::nullopt, Stroke{checked ? mark : outline, shapes.RadioPen}});
        if (checked) {
            canvas.DrawEllipse(Bounds(shapes.RadioDot), ShapeStyle{mark, std::nullopt});
        }
    } else if (checked) {
        // A checked box is filled and stroked in the mark colour, and the check mark is stroked
        // over it in OnHighlight.
        RoundedSquare(canvas, box, mark, mark, shapes.BoxPen);
        canvas.DrawLines(shapes.CheckMark, Stroke{palette.OnHighlight, shapes.CheckPen});
    } else {
        RoundedSquare(canvas, box, palette.Surface, outline, shapes.BoxPen);
    }

    // The label's column runs from TextLeft to TextRight over the full height; the clip lasts to
    // the end of the function, so a long label is cut at the rectangle's right edge.
    const PixelRect textBox{layout.TextLeft, rect.Top, layout.TextRight, rect.Bottom};
    ScopedClip clip(canvas, textBox);
    text.DrawAligned(label, labelFont, textBox, enabled ? palette.Ink : palette.Muted,
                     TextAlignment::Left);
}

}  // namespace varlune::ui
