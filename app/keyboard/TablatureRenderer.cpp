/*
 * Measures and paints a horizontally scrolling tablature grid: a header of row labels, then
 * columns each with a glyph row, Shift and AltGr mark rows and a key row. MeasureColumns gives
 * each column the width of its widest content plus padding. ScrollToColumn turns those widths into
 * an offset that keeps a chosen column in view, and Draw paints the columns at those widths,
 * shifted by the offset and clipped to the grid. ColumnColours gives each TabState its fill,
 * stroke and text colours. The glyph row shows a lone U+00A0 or U+202F as a drawn space marker
 * instead of text.
 */
#include "app/keyboard/TablatureRenderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "app/keyboard/TablatureShapes.h"

namespace varlune::keyboard {

namespace {

using ui::PixelRect;

constexpr char16_t kNbsp = u'\u00A0';
constexpr char16_t kNarrowNbsp = u'\u202F';

// Only a one-unit string counts; a longer string containing either space is measured and drawn as
// ordinary text.
bool IsSpaceMark(std::u16string_view glyph) {
    return glyph.size() == 1 && (glyph[0] == kNbsp || glyph[0] == kNarrowNbsp);
}

// Absent and empty text are treated alike: neither reserves width nor draws.
bool HasText(const std::optional<std::u16string>& text) {
    return text && !text->empty();
}

// Narrows a 64-bit value by saturating, so 3000000000 becomes 2147483647.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The label spans the header, with RowLabelPadding kept on the side the text is aligned to: the
// right edge when right-aligned, the left edge otherwise.
void DrawRowLabel(ui::PaperText& text, std::u16string_view label, const TablatureStyle& style,
                  std::int32_t x, std::int32_t top, std::int32_t height) {
    const PixelRect rect =
        style.RowLabelsRightAligned
            ? PixelRect{x, top, x + style.HeaderWidth - style.RowLabelPadding, top + height}
            : PixelRect{x + style.RowLabelPadding, top, x + style.HeaderWidth, top + height};
    text.DrawAligned(
        label, style.RowLabelFont, rect, style.RowLabelColour,
        style.RowLabelsRightAligned ? ui::TextAlignment::Right : ui::TextAlignment::Left);
}

void DrawMark(ui::ICanvas& canvas, const TablatureStyle& style, std::int32_t left,
              std::int32_t width, std::int32_t rowTop, std::int32_t rowHeight,
              ui::ColorRef colour) {
    // The bar spans the column minus both paddings, but never narrower than MarkWidth. For
    // example, width 60, ColumnPadding 4 and MarkPadding 6 give 60 - 8 - 12 = 40.
    const std::int32_t markWidth =
        std::max(style.MarkWidth, width - 2 * style.ColumnPadding - 2 * style.MarkPadding);
    const std::int32_t markLeft = left + (width - markWidth) / 2;
    const std::int32_t top = rowTop + (rowHeight - style.MarkHeight) / 2;
    canvas.FillRect({markLeft, top, markLeft + markWidth, top + style.MarkHeight}, colour);
}

void DrawGlyph(ui::PaperText& text, std::u16string_view glyph, const TablatureStyle& style,
               std::int32_t left, std::int32_t width, std::int32_t y, ui::ColorRef colour) {
    const ui::PaperText::LineMetrics metrics = text.GetLineMetrics(style.GlyphFont);
    // The font's ascent plus descent is centred in the glyph row. For example, a row of 40 with
    // ascent 24 and descent 8 puts the baseline at y + 4 + 24.
    const std::int32_t baseline =
        y + (style.GlyphRowHeight - (metrics.Ascent + metrics.Descent)) / 2 + metrics.Ascent;
    if (IsSpaceMark(glyph)) {
        const std::int32_t markWidth =
            glyph[0] == kNbsp ? style.NbspGlyphWidth : style.NarrowNbspGlyphWidth;
        const float scale = static_cast<float>(style.GlyphFont.Height) / 50.0f;
        const ui::SpaceMarkerBands bands =
            ui::LayoutSpaceMarker(glyph[0], left + (width - markWidth) / 2, markWidth, baseline,
                                  style.SpaceMarkSize / 2, scale);
        // Space markers are mixed with white at 0.55, setting them apart from real glyphs drawn in
        // the same state.
        const ui::ColorRef faded = ui::BlendColours(colour, TablatureRenderer::kWhite, 0.55f);
        ui::ICanvas& canvas = text.Canvas();
        canvas.FillRect(bands.Bottom, faded);
        canvas.FillRect(bands.LeftTick, faded);
        canvas.FillRect(bands.RightTick, faded);
        return;
    }
    const std::int32_t glyphWidth = text.MeasureWidth(glyph, style.GlyphFont);
    text.DrawAt(glyph, style.GlyphFont, left + (width - glyphWidth) / 2, baseline, colour);
}

}  // namespace

// Current and Chosen share the accent set, and so does any value outside the four named states.
TablatureRenderer::Colours TablatureRenderer::ColumnColours(TabState state) {
    switch (state) {
        case TabState::Done:
            return {kInk, kInk, kWhite};
        case TabState::Upcoming:
            return {kFaint, kMuted, kWhite};
        case TabState::Current:
        case TabState::Chosen:
            break;
    }
    return {kAccent, kWhite, kAccent};
}

// This must agree with DrawGlyph: space marks take the same fixed style widths it draws with, and
// other glyphs take their measured width in GlyphFont.
std::int32_t TablatureRenderer::GlyphWidth(ui::PaperText& text, std::u16string_view glyph,
                                           const TablatureStyle& style) {
    if (IsSpaceMark(glyph)) {
        return glyph[0] == kNbsp ? style.NbspGlyphWidth : style.NarrowNbspGlyphWidth;
    }
    return text.MeasureWidth(glyph, style.GlyphFont);
}

// Measuring and drawing both use this, so a chip always fits the width reserved for it: text plus
// padding on both sides plus 2, at least KeyChipMinWidth.
std::int32_t TablatureRenderer::KeyChipWidth(ui::PaperText& text, std::u16string_view key,
                                             const TablatureStyle& style) {
    return std::max(style.KeyChipMinWidth,
                    text.MeasureWidth(key, style.KeyFont) + 2 * style.KeyChipPadding + 2);
}

std::vector<std::int32_t> TablatureRenderer::MeasureColumns(ui::PaperText& text,
                                                            std::span<const TabColumn> columns,
                                                            const TablatureStyle& style) {
    std::vector<std::int32_t> widths;
    widths.reserve(columns.size());
    for (const TabColumn& column : columns) {
        // A column is as wide as its widest row content and at least MinColumnWidth, with
        // ColumnPadding then added on each side. Glyphs count only when the glyph row exists
        // (GlyphRowHeight > 0).
        std::int32_t w = style.MinColumnWidth;
        if (style.GlyphRowHeight > 0 && HasText(column.Glyph)) {
            w = std::max(w, GlyphWidth(text, *column.Glyph, style) + 2 * style.GlyphPadding);
        }
        if (column.Shift || column.AltGr) {
            w = std::max(w, style.MarkWidth + 2 * style.MarkPadding);
        }
        // A then column is sized by the separator word alone and ignores any Key it carries.
        if (column.IsThen) {
            w = std::max(w, text.MeasureWidth(tablature::ThenWord(), style.ThenFont));
        } else if (HasText(column.Key)) {
            w = std::max(w, KeyChipWidth(text, *column.Key, style));
        }
        widths.push_back(w + 2 * style.ColumnPadding);
    }
    return widths;
}

std::int32_t TablatureRenderer::ScrollToColumn(std::span<const std::int32_t> widths,
                                               std::int32_t index, std::int32_t viewWidth,
                                               std::int32_t offset) {
    // The sum is kept in 64 bits so many wide columns cannot overflow before clamping.
    std::int64_t total = 0;
    for (const std::int32_t w : widths) {
        total += w;
    }
    // The largest offset puts the grid's end at the view's right edge; when the grid fits in the
    // view it is 0.
    const std::int64_t maximum = std::max<std::int64_t>(0, total - viewWidth);
    const auto clamped = [maximum](std::int64_t value) {
        return ClampToInt32(std::clamp<std::int64_t>(value, 0, maximum));
    };
    // An index outside the list keeps the current offset, only clamped into range.
    if (index < 0 || static_cast<std::size_t>(index) >= widths.size()) {
        return clamped(offset);
    }
    std::int64_t start = 0;
    for (std::int32_t i = 0; i < index; ++i) {
        start += widths[static_cast<std::size_t>(i)];
    }
    const std::int64_t end = start + widths[static_cast<std::size_t>(index)];
    // The column stays put while it lies more than a sixth of the view inside both edges;
    // otherwise it is scrolled to start a third of the way in. For example, with view 600, offset
    // 0 and a column at 550..600: 600 > 500, so next = 550 - 200 = 350, then clamped.
    const std::int64_t margin = viewWidth / 6;
    std::int64_t next = offset;
    if (start - offset < margin || end - offset > viewWidth - margin) {
        next = start - viewWidth / 3;
    }
    return clamped(next);
}

void TablatureRenderer::Draw(ui::PaperText& text, std::span<const TabColumn> columns,
                             std::span<const std::int32_t> widths, const TablatureStyle& style,
                             std::int32_t x, std::int32_t y, std::int32_t clipRight,
                             std::int32_t scrollOffset) {
    // Widths come from MeasureColumns of the same columns; a shorter list draws only the
    // columns it has widths for rather than read past it.
    const std::size_t count = std::min(columns.size(), widths.size());
    if (count == 0) {
        return;
    }
    ui::ICanvas& canvas = text.Canvas();
    const std::int32_t shiftTop = y + style.GlyphRowHeight;
    const std::int32_t altGrTop = shiftTop + style.ShiftRowHeight;
    const std::int32_t keyTop = altGrTop + style.AltGrRowHeight;
    const std::int32_t bottom = keyTop + style.KeyRowHeight;
    const std::int32_t gridLeft = x + style.HeaderWidth;
    const bool markRows = style.HasMarkRows();
    const bool english = ui::AppText::IsEnglish();

    // Row labels are drawn before the clip is set, because they sit in the header left of
    // gridLeft.
    if (markRows) {
        DrawRowLabel(text, english ? u"Shift" : u"Maj", style, x, shiftTop, style.ShiftRowHeight);
        DrawRowLabel(text, u"Alt\u00A0Gr", style, x, altGrTop, style.AltGrRowHeight);
        DrawRowLabel(text, english ? u"Key" : u"Touche", style, x, keyTop, style.KeyRowHeight);
    }

    // The clip covers the grid plus the current-column band above and below it, so scrolled
    // columns disappear at the header's edge.
    const ui::ScopedClip clip(canvas,
                              {gridLeft, y - style.BandAbove, clipRight, bottom + style.BandBelow});
    const std::int32_t first = gridLeft - scrollOffset;
    const ui::ColorRef band = ui::BlendColours(kAccent, style.SurfaceColour, 0.07f);

    // This first pass paints the current-column band beneath everything else and finds gridRight
    // as the end of the last column.
    std::int32_t left = first;
    for (std::size_t i = 0; i < count; ++i) {
        if (columns[i].State == TabState::Current) {
            const std::int32_t top = y - style.BandAbove;
            const std::int32_t end = bottom + style.BandBelow;
            canvas.FillRect({left, top, left + widths[i], end}, band);
            canvas.FillRect({left, top, left + style.CurrentBarWidth, end}, kAccent);
        }
        left += widths[i];
    }
    const std::int32_t gridRight = left;

    // The Shift and AltGr guide lines cross every column, while the key line breaks at then
    // columns, leaving the then word unruled.
    if (markRows) {
        const std::int32_t shiftLine = shiftTop + style.ShiftRowHeight / 2;
        const std::int32_t altGrLine = altGrTop + style.AltGrRowHeight / 2;
        const std::int32_t keyLine = keyTop + style.KeyRowHeight / 2;
        canvas.FillRect({first, shiftLine, gridRight, shiftLine + 1}, kRule);
        canvas.FillRect({first, altGrLine, gridRight, altGrLine + 1}, kRule);
        left = first;
        for (std::size_t i = 0; i < count; ++i) {
            if (!columns[i].IsThen) {
                canvas.FillRect({left, keyLine, left + widths[i], keyLine + 1}, kRule);
            }
            left += widths[i];
        }
    }

    left = first;
    for (std::size_t i = 0; i < count; ++i) {
        const TabColumn& column = columns[i];
        const std::int32_t width = widths[i];
        const std::int32_t right = left + width;
        // A column wholly outside the visible span is skipped, but left still advances so later
        // columns keep their place.
        if (right < gridLeft || left > clipRight) {
            left = right;
            continue;
        }
        const Colours colours = ColumnColours(column.State);
        if (style.GlyphRowHeight > 0 && HasText(column.Glyph)) {
            DrawGlyph(text, *column.Glyph, style, left, width, y, colours.Stroke);
        }
        if (column.Shift) {
            DrawMark(canvas, style, left, width, shiftTop, style.ShiftRowHeight, colours.Stroke);
        }
        if (column.AltGr) {
            DrawMark(canvas, style, left, width, altGrTop, style.AltGrRowHeight, colours.Stroke);
        }
        if (column.IsThen) {
            // The then word fills the key row in soft ink whatever the column's state.
            text.DrawAligned(tablature::ThenWord(), style.ThenFont, {left, keyTop, right, bottom},
                             kInkSoft, ui::TextAlignment::Centre);
        } else if (HasText(column.Key)) {
            const std::int32_t chipWidth = KeyChipWidth(text, *column.Key, style);
            const std::int32_t chipLeft = left + (width - chipWidth) / 2;
            const std::int32_t chipTop = keyTop + (style.KeyRowHeight - style.KeyChipHeight) / 2;
            const PixelRect chip{chipLeft, chipTop, chipLeft + chipWidth,
                                 chipTop + style.KeyChipHeight};
            tablature::RoundedBox(canvas, chip, colours.Fill, colours.Stroke, style.KeyChipRadius);
            text.DrawAligned(*column.Key, style.KeyFont, chip, colours.Text,
                             ui::TextAlignment::Centre);
        }
        left = right;
    }
}

}  // namespace varlune::keyboard
