#pragma once
// The fonts and metrics of one tablature grid, already scaled for a window: the preview of a
// line of the user's text (glyphs over the Shift, Alt Gr and key lines, with row labels) and
// the lesson text (glyph row only), in two glyph sizes.
#include <cstdint>
#include <ostream>
#include <string>

#include "app/ui/FontRequest.h"
#include "app/ui/PaperColour.h"

namespace varlune::ui {
class WindowFonts;
}

namespace varlune::keyboard {

struct TablatureStyle {
    std::int32_t HeaderWidth = 0;  // the row labels' column; the grid starts after it
    std::int32_t RowLabelPadding = 0;
    bool RowLabelsRightAligned = false;
    ui::FontSpec RowLabelFont;
    ui::ColorRef RowLabelColour = 0;
    std::int32_t GlyphRowHeight = 0;  // 0 hides the glyph row
    ui::FontSpec GlyphFont;
    std::int32_t GlyphPadding = 0;
    std::int32_t NbspGlyphWidth = 0;
    std::int32_t NarrowNbspGlyphWidth = 0;
    std::int32_t SpaceMarkSize = 0;  // twice the height of a space mark
    std::int32_t ShiftRowHeight = 0;
    std::int32_t AltGrRowHeight = 0;
    std::int32_t KeyRowHeight = 0;
    std::int32_t ColumnPadding = 0;
    std::int32_t MinColumnWidth = 0;
    std::int32_t MarkHeight = 0;
    std::int32_t MarkWidth = 0;
    std::int32_t MarkPadding = 0;
    std::int32_t KeyChipHeight = 0;
    std::int32_t KeyChipMinWidth = 0;
    std::int32_t KeyChipPadding = 0;
    std::int32_t KeyChipRadius = 0;
    ui::FontSpec KeyFont;
    ui::FontSpec ThenFont;
    std::int32_t BandAbove = 0;  // the current band and the clip reach this far above the glyphs
    std::int32_t BandBelow = 0;  // and this far below the last row
    std::int32_t CurrentBarWidth = 0;
    ui::ColorRef SurfaceColour = 0;  // what the current band is blended with

    static TablatureStyle ForPreview(ui::WindowFonts* owner, float scale);
    static TablatureStyle ForLesson(ui::WindowFonts* owner, float scale);
    static TablatureStyle ForLessonCompact(ui::WindowFonts* owner, float scale);

    std::int32_t TotalHeight() const {
        return GlyphRowHeight + ShiftRowHeight + AltGrRowHeight + KeyRowHeight;
    }
    bool HasMarkRows() const { return ShiftRowHeight + AltGrRowHeight + KeyRowHeight > 0; }

    friend bool operator==(const TablatureStyle&, const TablatureStyle&) = default;
};

// "TablatureStyle { }"
std::u16string ToString(const TablatureStyle& style);
std::ostream& operator<<(std::ostream& os, const TablatureStyle& style);

}  // namespace varlune::keyboard
