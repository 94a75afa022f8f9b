#pragma once
// The drawing pieces the tablature's grid and compact form share.
#include <string_view>

#include "app/ui/AppText.h"
#include "app/ui/Canvas.h"
#include "app/ui/PaperGeometry.h"

namespace varlune::keyboard::tablature {

inline std::u16string_view ThenWord() {
    return ui::AppText::IsEnglish() ? u"then" : u"puis";
}

// A rounded rectangle whose right and bottom edges are inclusive, with a 1-pixel outline.
inline void RoundedBox(ui::ICanvas& canvas, const ui::PixelRect& inclusive, ui::ColorRef fill,
                       ui::ColorRef outline, int radius) {
    const ui::RoundedPathF path =
        ui::SmoothRoundedRectPath(inclusive, static_cast<float>(radius), 1.0f);
    canvas.DrawRoundedRect({path.X, path.Y, path.Width, path.Height}, path.Radius,
                           ui::ShapeStyle{fill, ui::Stroke{outline, 1.0f}});
}

}  // namespace varlune::keyboard::tablature
