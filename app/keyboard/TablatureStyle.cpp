/*
 * Builds the scaled styles of the tablature grid from fixed 96-DPI design tables. Make turns one
 * table into a TablatureStyle by scaling each length and creating each font for the window's fonts
 * and scale. ForPreview and ForLesson each pick a table, and ForLessonCompact starts from the
 * lesson style and replaces its glyph row metrics and glyph font. Nothing is cached, so each call
 * builds a new value.
 */
#include "app/keyboard/TablatureStyle.h"

#include "app/keyboard/KeyNotationStyle.h"
#include "app/ui/AppFonts.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {

namespace {

// The design values at 96 DPI; a length of 0 is one the style does not set.
struct Design {
    // The tables below fill these fields by position, so adding or reordering a field shifts every
    // later value in both tables.
    float HeaderWidth, RowLabelPadding;
    float GlyphRowHeight;
    // Passed straight to FontSpec::Create as the glyph font's size, not through px.
    std::int32_t GlyphSize;
    float GlyphPadding, NbspGlyphWidth, NarrowNbspGlyphWidth, SpaceMarkSize;
    float ShiftRowHeight, AltGrRowHeight, KeyRowHeight;
    float ColumnPadding, MinColumnWidth;
    float MarkHeight, MarkWidth, MarkPadding;
    float KeyChipHeight, KeyChipMinWidth, KeyChipPadding, KeyChipRadius;
    float BandAbove, BandBelow, CurrentBarWidth;
};

constexpr Design kPreview{74, 18, 78, 50, 1,  22, 13, 30, 34, 34, 34, 0,
                          10, 8,  22, 2,  24, 22, 3,  3,  26, 22, 2};
// The lesson table gives 0 for the Shift, Alt Gr and key rows, so TotalHeight is the glyph row
// alone and HasMarkRows is false. It also leaves the row label padding, marks and key chips unset.
constexpr Design kLesson{30, 0, 78, 50, 1, 22, 13, 30, 0,  0, 0, 0,
                         10, 0, 0,  0,  0, 0,  0,  0,  22, 4, 2};

// Same values as TablatureRenderer's kInkSoft and kWhite.
constexpr ui::ColorRef kInkSoft = ui::ColourFromHex(0x5B554A);
constexpr ui::ColorRef kWhite = ui::ColourFromHex(0xFFFFFF);

TablatureStyle Make(const Design& d, ui::WindowFonts* owner, float scale) {
    // The minimum of 1 is for the lengths a style sets; the others stay 0.
    const auto px = [scale](float value) {
        // A value of 0 or less yields 0, so an unset length stays unset at any scale; kLesson's
        // RowLabelPadding of 0, for instance, stays 0.
        return value > 0 ? KeyNotationStyle::ScalePixels(value, scale) : 0;
    };
    const ui::ScaledFonts fonts{owner, scale};
    const auto font = [&](std::u16string_view family, std::int32_t size, std::int32_t weight) {
        return ui::FontSpec::Create(std::u16string(family), size, weight, fonts);
    };
    TablatureStyle s;
    s.HeaderWidth = px(d.HeaderWidth);
    s.RowLabelPadding = px(d.RowLabelPadding);
    // Both tables share the label alignment, the fonts and the colours; only the lengths and the
    // glyph size differ.
    s.RowLabelsRightAligned = false;
    s.RowLabelFont = font(ui::kTextFamily, 13, 400);
    s.RowLabelColour = kInkSoft;
    s.GlyphRowHeight = px(d.GlyphRowHeight);
    s.GlyphFont = font(ui::kTitleFamily, d.GlyphSize, 600);
    s.GlyphPadding = px(d.GlyphPadding);
    s.NbspGlyphWidth = px(d.NbspGlyphWidth);
    s.NarrowNbspGlyphWidth = px(d.NarrowNbspGlyphWidth);
    s.SpaceMarkSize = px(d.SpaceMarkSize);
    s.ShiftRowHeight = px(d.ShiftRowHeight);
    s.AltGrRowHeight = px(d.AltGrRowHeight);
    s.KeyRowHeight = px(d.KeyRowHeight);
    s.ColumnPadding = px(d.ColumnPadding);
    s.MinColumnWidth = px(d.MinColumnWidth);
    s.MarkHeight = px(d.MarkHeight);
    s.MarkWidth = px(d.MarkWidth);
    s.MarkPadding = px(d.MarkPadding);
    s.KeyChipHeight = px(d.KeyChipHeight);
    s.KeyChipMinWidth = px(d.KeyChipMinWidth);
    s.KeyChipPadding = px(d.KeyChipPadding);
    s.KeyChipRadius = px(d.KeyChipRadius);
    s.KeyFont = font(ui::kMonoFamily, 12, 600);
    s.ThenFont = font(ui::kTextFamily, 12, 400);
    s.BandAbove = px(d.BandAbove);
    s.BandBelow = px(d.BandBelow);
    s.CurrentBarWidth = px(d.CurrentBarWidth);
    s.SurfaceColour = kWhite;
    return s;
}

}  // namespace

TablatureStyle TablatureStyle::ForPreview(ui::WindowFonts* owner, float scale) {
    return Make(kPreview, owner, scale);
}

TablatureStyle TablatureStyle::ForLesson(ui::WindowFonts* owner, float scale) {
    return Make(kLesson, owner, scale);
}

TablatureStyle TablatureStyle::ForLessonCompact(ui::WindowFonts* owner, float scale) {
    const ui::ScaledFonts fonts{owner, scale};
    TablatureStyle s(ForLesson(owner, scale));
    // These values go straight to ScalePixels rather than through px. Only the glyph row's height,
    // the glyph font and the space widths change; every other metric stays as in the lesson style.
    s.GlyphRowHeight = KeyNotationStyle::ScalePixels(68, scale);
    s.GlyphFont = ui::FontSpec::Create(std::u16string(ui::kTitleFamily), 44, 600, fonts);
    s.NbspGlyphWidth = KeyNotationStyle::ScalePixels(19, scale);
    s.NarrowNbspGlyphWidth = KeyNotationStyle::ScalePixels(11, scale);
    s.SpaceMarkSize = KeyNotationStyle::ScalePixels(26, scale);
    return s;
}

// Prints no field values, so two different styles give the same text.
std::u16string ToString(const TablatureStyle&) {
    return u"TablatureStyle { }";
}

std::ostream& operator<<(std::ostream& os, const TablatureStyle& style) {
    return os << Utf16ToUtf8(ToString(style));
}

}  // namespace varlune::keyboard
