/*
 * Turns one of two fixed tables of 96-DPI design values into a KeyNotationStyle for a given scale.
 * Each length passes through ScalePixels, and each font is requested through a ScaledFonts built
 * from the window's font owner and the same scale. The two public factories differ only in the
 * table they hand to Make, so a new style needs only a new Design table.
 */
#include "app/keyboard/KeyNotationStyle.h"

#include "app/ui/AppFonts.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {

namespace {

// The design values at 96 DPI.
struct Design {
    float ChipHeight, ChipMinWidth, ChipPadding, ChipRadius;
    float KeyHeight, KeyMinWidth, KeyPadding, KeyRadius, KeyBorder;
    float RowGap, ThenPadding, NoteHeight;
    std::int32_t ChipSize, KeySize, KeyLongSize, ThenSize, NoteSize;  // NoteSize 0: no note font
};

// Positional, in Design's field order: here the chip height is 26, the key height 34 and the
// border 1.5, and the note height 14 and note size 12 give the lessons style its on/off row.
constexpr Design kLessons{26, 52, 10, 3, 34, 34, 8, 4, 1.5f, 5, 5, 14, 14, 17, 15, 14, 12};
// Both note values are 0, so this style gets neither a note row nor a note font.
constexpr Design kVirtualKeyboard{16, 38, 7, 2, 24, 24, 5, 3, 1, 2, 4, 0, 10, 13, 12, 12, 0};

KeyNotationStyle Make(const Design& d, ui::WindowFonts* owner, float scale) {
    const auto px = [scale](float value) { return ScalePixels(value, scale); };
    const ui::ScaledFonts fonts{owner, scale};
    const auto text = [&](std::int32_t size, std::int32_t weight) {
        return ui::FontSpec::Create(std::u16string(ui::kTextFamily), size, weight, fonts);
    };
    KeyNotationStyle style;
    style.ChipHeight = px(d.ChipHeight);
    style.ChipMinWidth = px(d.ChipMinWidth);
    style.ChipPadding = px(d.ChipPadding);
    style.ChipRadius = px(d.ChipRadius);
    style.KeyHeight = px(d.KeyHeight);
    style.KeyMinWidth = px(d.KeyMinWidth);
    style.KeyPadding = px(d.KeyPadding);
    style.KeyRadius = px(d.KeyRadius);
    style.KeyBorder = px(d.KeyBorder);
    style.RowGap = px(d.RowGap);
    style.ThenPadding = px(d.ThenPadding);
    // A style without notes keeps a note height of 0: the minimum of 1 is for lengths it sets.
    style.NoteHeight = d.NoteHeight > 0 ? px(d.NoteHeight) : 0;
    style.ChipFont = text(d.ChipSize, 600);
    // Only key labels use the monospace family. Every other font uses the text family, at weight
    // 600 for chips and keys and 400 for "then" and notes.
    style.KeyFont = ui::FontSpec::Create(std::u16string(ui::kMonoFamily), d.KeySize, 600, fonts);
    style.KeyLongFont = text(d.KeyLongSize, 600);
    style.ThenFont = text(d.ThenSize, 400);
    if (d.NoteSize > 0) {
        style.NoteFont = text(d.NoteSize, 400);
    }
    return style;
}

}  // namespace

KeyNotationStyle KeyNotationStyle::ForLessons(ui::WindowFonts* owner, float scale) {
    return Make(kLessons, owner, scale);
}

KeyNotationStyle KeyNotationStyle::ForVirtualKeyboard(ui::WindowFonts* owner, float scale) {
    return Make(kVirtualKeyboard, owner, scale);
}

// Prints a fixed text whatever the field values, so two different styles print alike.
std::u16string ToString(const KeyNotationStyle&) {
    return u"KeyNotationStyle { }";
}

std::ostream& operator<<(std::ostream& os, const KeyNotationStyle& style) {
    return os << Utf16ToUtf8(ToString(style));
}

}  // namespace varlune::keyboard
