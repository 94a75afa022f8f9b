#pragma once
// Where the paper theme's shapes go: the arithmetic of the check boxes, radio buttons,
// outlines, rounded rectangles, focus rings and space marks, apart from the drawing calls.
// Integer results truncate toward zero unless a function says otherwise.
#include <array>
#include <vector>

#include "app/ui/PixelGeometry.h"

namespace varlune::ui {

struct PointF {
    float X = 0;
    float Y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// A square in GDI+ coordinates, for circles and rounded squares.
struct SquareF {
    float X = 0;
    float Y = 0;
    float Side = 0;
    friend bool operator==(const SquareF&, const SquareF&) = default;
};

// A rounded rectangle path in GDI+ coordinates: four arcs of diameter 2 × Radius.
struct RoundedPathF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    float Radius = 0;
    friend bool operator==(const RoundedPathF&, const RoundedPathF&) = default;
};

// The box and the label of a check box or radio button drawn in a rectangle at a scale.
struct ChoiceLayout {
    int BoxSize = 0;
    int BoxLeft = 0;
    int BoxTop = 0;
    int TextLeft = 0;
    int TextRight = 0;
    friend bool operator==(const ChoiceLayout&, const ChoiceLayout&) = default;
};
ChoiceLayout LayoutChoice(const PixelRect& rect, float scale);

// The GDI+ shapes of a choice: focus rings, box, radio outline and dot, check mark.
struct ChoiceShapes {
    SquareF RadioFocusRing;  // circle outline
    SquareF CheckFocusRing;  // rounded square
    float FocusRingRadius = 0;
    float FocusPen = 0;
    SquareF Box;  // the radio's filled circle, or the check box's rounded square
    float BoxRadius = 0;
    float BoxPen = 0;
    SquareF RadioOutline;
    float RadioPen = 0;
    SquareF RadioDot;
    std::array<PointF, 3> CheckMark;
    float CheckPen = 0;
};
ChoiceShapes LayoutChoiceShapes(const ChoiceLayout& layout, float scale);

// The path of a rounded square stroked with a pen of that width: the square inset by half
// the pen on every side, the radius kept within the inset square.
RoundedPathF RoundedSquarePath(const SquareF& square, float radius, float pen);

// The four bands of an outline drawn inside the rectangle: top, bottom, left, right.
std::array<PixelRect, 4> OutlineBands(const PixelRect& rect, int thickness);

// The rectangles handed to RoundRect for a rounded rectangle whose right and bottom edges
// are inclusive: the filled one first, then one per extra pixel of a solid border wider
// than 1 (drawn with no brush).
std::vector<PixelRect> RoundedRectOutlines(const PixelRect& rect, int borderWidth, bool solid);

// The anti-aliased rounded rectangle's path for a border of width w (inclusive edges).
RoundedPathF SmoothRoundedRectPath(const PixelRect& rect, float radius, float borderWidth);

// The plain GDI stand-in for a smooth rounded rectangle: radius and width rounded half to
// even, the width at least 1.
struct RoundedRectFallback {
    int Radius = 0;
    int BorderWidth = 0;
    friend bool operator==(const RoundedRectFallback&, const RoundedRectFallback&) = default;
};
RoundedRectFallback SmoothRoundedRectFallback(float radius, float borderWidth);

// The U that marks a space character in typed text: a bottom bar and two ticks.
struct SpaceMarkerBands {
    PixelRect Bottom;
    PixelRect LeftTick;
    PixelRect RightTick;
    friend bool operator==(const SpaceMarkerBands&, const SpaceMarkerBands&) = default;
};
SpaceMarkerBands LayoutSpaceMarker(char16_t character, int x, int width, int baselineY,
                                   int markHeight, float scale);

// The ring around a focused text control: its client rectangle when the measured text is
// empty, else the text's rectangle grown by 2 to the right and 1 down, kept in the client.
PixelRect LinkFocusRingRect(const PixelRect& client, const PixelRect& text);
// max(1, dpi / 96), integer division.
int FocusRingThickness(int dpi);

// The corner ellipse of a rounded push button: 2 × radius, and 2 for a radius of 0 or less.
int ButtonCornerEllipse(int radius);

}  // namespace varlune::ui
