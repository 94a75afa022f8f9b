/*
 * Caches font handles by spec for one scale. AtScale starts over when the scale changes, and each
 * handle is deleted through the same AppFonts that created it, on Clear, Dispose or destruction.
 */
#include "app/ui/WindowFonts.h"

#include <limits>

namespace varlune::ui {

WindowFonts::WindowFonts(AppFonts& fonts)
    : appFonts_(fonts), scale_(std::numeric_limits<float>::quiet_NaN()) {}

WindowFonts::~WindowFonts() {
    Clear();
}

ScaledFonts WindowFonts::AtScale(float scale) {
    // Not-a-number differs from every scale, itself included.
    if (!(scale == scale_)) {
        Clear();
        scale_ = scale;
    }
    return ScaledFonts{this, scale};
}

FontHandle WindowFonts::GetFont(const FontSpec& fontSpec) {
    if (const auto found = fonts_.find(fontSpec); found != fonts_.end()) {
        return found->second;
    }
    const FontHandle font = appFonts_.CreateFont(fontSpec);
    // Reached only on a miss, so each spec creates one handle per scale.
    fonts_.emplace(fontSpec, font);
    return font;
}

void WindowFonts::Clear() {
    for (const auto& [fontSpec, font] : fonts_) {
        appFonts_.DeleteFont(font);
    }
    // The handles are deleted before the map that holds them is emptied.
    fonts_.clear();
}

void WindowFonts::Dispose() {
    Clear();
    scale_ = std::numeric_limits<float>::quiet_NaN();
}

}  // namespace varlune::ui
