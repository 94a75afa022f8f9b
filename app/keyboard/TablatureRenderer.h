#pragma once
// Measures and draws a tablature grid at a horizontal scroll offset, chooses the offset that
// keeps a column in view, and writes a gesture as the compact one-line form of the lists.
// Nothing is kept between calls.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/keyboard/GestureStep.h"
#include "app/keyboard/TablatureColumn.h"
#include "app/keyboard/TablatureStyle.h"
#include "app/ui/FontRequest.h"
#include "app/ui/PaperColour.h"
#include "app/ui/PaperText.h"

namespace varlune::keyboard {

class TablatureRenderer {
  public:
    TablatureRenderer() = delete;

    struct Colours {
        ui::ColorRef Stroke = 0;  // glyph, bars and chip outline
        ui::ColorRef Text = 0;    // chip text
        ui::ColorRef Fill = 0;    // chip fill
        friend bool operator==(const Colours&, const Colours&) = default;
    };

    static constexpr ui::ColorRef kInk = ui::ColourFromHex(0x1B1813);
    static constexpr ui::ColorRef kInkSoft = ui::ColourFromHex(0x5B554A);
    static constexpr ui::ColorRef kMuted = ui::ColourFromHex(0x6F685A);
    static constexpr ui::ColorRef kFaint = ui::ColourFromHex(0x8C8474);
    static constexpr ui::ColorRef kAccent = ui::ColourFromHex(0x1A3EF2);
    static constexpr ui::ColorRef kRule = ui::ColourFromHex(0xD9D2C3);
    static constexpr ui::ColorRef kWhite = ui::ColourFromHex(0xFFFFFF);
    static constexpr ui::ColorRef kPaper = ui::ColourFromHex(0xFAF8F1);

    // One width per column, measured once and kept for scrolling and drawing.
    static std::vector<std::int32_t> MeasureColumns(ui::PaperText& text,
                                                    std::span<const TabColumn> columns,
                                                    const TablatureStyle& style);

    // The offset that keeps the column in view: unchanged while it stands clear of the view's
    // edges by a sixth of the view, else a third of the view from the left; always within
    // [0, total - view]. An index outside the columns only clamps the offset.
    static std::int32_t ScrollToColumn(std::span<const std::int32_t> widths, std::int32_t index,
                                       std::int32_t viewWidth, std::int32_t offset);

    // Draws the grid with the glyph row's top at y and its labels from x, clipped to
    // [x + HeaderWidth, clipRight). Columns beyond the widths given are not drawn.
    static void Draw(ui::PaperText& text, std::span<const TabColumn> columns,
                     std::span<const std::int32_t> widths, const TablatureStyle& style,
                     std::int32_t x, std::int32_t y, std::int32_t clipRight,
                     std::int32_t scrollOffset);

    // The gesture on one line ending at rightX, centred on centreY: modifier labels, key caps
    // and "then" words. Returns the total width, and draws only when draw is set.
    static std::int32_t DrawCompact(ui::PaperText& text, const GestureSteps& steps, bool selected,
                                    ui::ScaledFonts fonts, std::int32_t rightX,
                                    std::int32_t centreY, bool draw, bool compactCapsLockName);

    static Colours ColumnColours(TabState state);
    static std::int32_t KeyChipWidth(ui::PaperText& text, std::u16string_view key,
                                     const TablatureStyle& style);
    static std::int32_t GlyphWidth(ui::PaperText& text, std::u16string_view glyph,
                                   const TablatureStyle& style);
};

}  // namespace varlune::keyboard
