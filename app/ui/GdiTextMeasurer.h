#pragma once
// Text measuring with GDI on a device context (Windows build only): GetTextExtentPoint32W,
// GetTextMetricsW and GetGlyphIndicesW with the font of the request selected, the previous
// font selected back.
#include <utility>

#include "app/ui/GdiObjects.h"
#include "app/ui/TextMeasurer.h"
#include "app/ui/Win32.h"

namespace varlune::ui {

class GdiTextMeasurer final : public ITextMeasurer {
  public:
    explicit GdiTextMeasurer(HDC dc) : dc_(dc) {}

    std::optional<TextExtent> MeasureText(const FontSpec& font, std::u16string_view text) override;
    std::optional<FontMetrics> GetFontMetrics(const FontSpec& font) override;
    std::optional<bool> CoversCluster(const FontSpec& font, std::u16string_view cluster) override;

  private:
    HDC dc_;
};

// Runs the operation on the screen device context and releases it afterwards, also when the
// operation throws; the fallback without running it when there is no screen device context.
template <typename T, typename Operation>
T WithScreenDc(T fallback, Operation&& operation) {
    const WindowDc screen(nullptr);
    if (screen.Get() == nullptr) {
        return fallback;
    }
    return std::forward<Operation>(operation)(screen.Get());
}

// Each answer asked on the screen device context, taken and released for that call.
class ScreenTextMeasurer final : public ITextMeasurer {
  public:
    static ScreenTextMeasurer& Instance();

    std::optional<TextExtent> MeasureText(const FontSpec& font, std::u16string_view text) override;
    std::optional<FontMetrics> GetFontMetrics(const FontSpec& font) override;
    std::optional<bool> CoversCluster(const FontSpec& font, std::u16string_view cluster) override;
};

}  // namespace varlune::ui
