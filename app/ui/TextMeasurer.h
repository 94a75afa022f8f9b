#pragma once
// What text drawing asks of the device it measures on: the size of a text in a font, the
// font's metrics and whether the font has glyphs for a cluster. GDI on a device context in the
// program; a fake in host tests. Every answer may be missing (the device could not answer).
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/ui/FontRequest.h"

namespace varlune::ui {

struct TextExtent {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

struct FontMetrics {
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t Height = 0;
    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

class ITextMeasurer {
  public:
    virtual ~ITextMeasurer() = default;
    // GetTextExtentPoint32W of the text in the font.
    virtual std::optional<TextExtent> MeasureText(const FontSpec& font,
                                                  std::u16string_view text) = 0;
    // GetTextMetricsW of the font.
    virtual std::optional<FontMetrics> GetFontMetrics(const FontSpec& font) = 0;
    // Whether the font has a glyph for every unit of the cluster.
    virtual std::optional<bool> CoversCluster(const FontSpec& font,
                                              std::u16string_view cluster) = 0;
};

// A device that never answers: what is left when there is no screen device context.
class NoTextMeasurer final : public ITextMeasurer {
  public:
    std::optional<TextExtent> MeasureText(const FontSpec&, std::u16string_view) override {
        return std::nullopt;
    }
    std::optional<FontMetrics> GetFontMetrics(const FontSpec&) override { return std::nullopt; }
    std::optional<bool> CoversCluster(const FontSpec&, std::u16string_view) override {
        return std::nullopt;
    }
};

}  // namespace varlune::ui
