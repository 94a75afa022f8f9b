/*
 * Answers text questions (extent, font metrics, glyph coverage) through GDI on a device context.
 * GdiTextMeasurer works on a context it is given and does not own; each of its methods answers
 * none when that context is null or GDI fails. ScreenTextMeasurer holds no state. Each of its
 * calls takes the screen context through WithScreenDc and wraps it in a temporary GdiTextMeasurer;
 * the context is released when the call returns, and none comes back when no screen context is
 * available.
 */
#include "app/ui/GdiTextMeasurer.h"

#include "app/ui/GlyphCoverage.h"

namespace varlune::ui {

namespace {

// The FontSpec's handle is taken to be a GDI font; its type is not checked here.
HFONT FontOf(const FontSpec& font) {
    return static_cast<HFONT>(font.Handle());
}

}  // namespace

std::optional<TextExtent> GdiTextMeasurer::MeasureText(const FontSpec& font,
                                                       std::u16string_view text) {
    if (dc_ == nullptr) {
        return std::nullopt;
    }
    // The font stays selected while `selected` lives, so the extent below is measured in it,
    // whichever return is taken.
    const SelectedObject selected(dc_, FontOf(font));
    SIZE size{};
    // char16_t and wchar_t are both UTF-16 units on Windows, so the view's data is passed as is;
    // the length is cast to the int unit count GDI takes.
    if (!::GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(text.data()),
                                 static_cast<int>(text.size()), &size)) {
        return std::nullopt;
    }
    // cx is the width of the whole run and cy its height, both in the context's logical units.
    return TextExtent{size.cx, size.cy};
}

std::optional<FontMetrics> GdiTextMeasurer::GetFontMetrics(const FontSpec& font) {
    if (dc_ == nullptr) {
        return std::nullopt;
    }
    const SelectedObject selected(dc_, FontOf(font));
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(dc_, &metrics)) {
        return std::nullopt;
    }
    // In GDI's text metrics the height is the ascent plus the descent; all three are copied in
    // logical units.
    return FontMetrics{metrics.tmAscent, metrics.tmDescent, metrics.tmHeight};
}

std::optional<bool> GdiTextMeasurer::CoversCluster(const FontSpec& font,
                                                   std::u16string_view cluster) {
    if (dc_ == nullptr) {
        return std::nullopt;
    }
    // GlyphCoverage selects the font and restores the previous one itself, so no SelectedObject is
    // taken here.
    return GlyphCoverage(dc_, FontOf(font), cluster);
}

// A function-local static, built once on first use; it carries no data, so sharing it shares
// nothing.
ScreenTextMeasurer& ScreenTextMeasurer::Instance() {
    static ScreenTextMeasurer instance;
    return instance;
}

std::optional<TextExtent> ScreenTextMeasurer::MeasureText(const FontSpec& font,
                                                          std::u16string_view text) {
    // The lambda captures font and text by reference, which is valid because it runs before
    // WithScreenDc returns.
    return WithScreenDc(std::optional<TextExtent>(),
                        [&](HDC dc) { return GdiTextMeasurer(dc).MeasureText(font, text); });
}

std::optional<FontMetrics> ScreenTextMeasurer::GetFontMetrics(const FontSpec& font) {
    return WithScreenDc(std::optional<FontMetrics>(),
                        [&](HDC dc) { return GdiTextMeasurer(dc).GetFontMetrics(font); });
}

std::optional<bool> ScreenTextMeasurer::CoversCluster(const FontSpec& font,
                                                      std::u16string_view cluster) {
    return WithScreenDc(std::optional<bool>(),
                        [&](HDC dc) { return GdiTextMeasurer(dc).CoversCluster(font, cluster); });
}

}  // namespace varlune::ui
