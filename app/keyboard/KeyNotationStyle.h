#pragma once
// The metrics and fonts of one key-notation drawing, already scaled for a window: the lessons
// window's style and the on-screen keyboard's smaller one.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/keyboard/ScalePixels.h"
#include "app/ui/FontRequest.h"

namespace varlune::ui {
class WindowFonts;
}

namespace varlune::keyboard {

struct KeyNotationStyle {
    std::int32_t ChipHeight = 0;
    std::int32_t ChipMinWidth = 0;
    std::int32_t ChipPadding = 0;  // text margin on each side
    std::int32_t ChipRadius = 0;
    std::int32_t KeyHeight = 0;
    std::int32_t KeyMinWidth = 0;
    std::int32_t KeyPadding = 0;  // text margin on each side
    std::int32_t KeyRadius = 0;
    std::int32_t KeyBorder = 0;  // outline width, and extra margin on each side
    std::int32_t RowGap = 0;     // between chip rows, above the key cap and above the note
    std::int32_t ThenPadding = 0;
    std::int32_t NoteHeight = 0;  // 0: no note row
    ui::FontSpec ChipFont;
    ui::FontSpec KeyFont;      // labels of one or two characters
    ui::FontSpec KeyLongFont;  // longer labels ("Espace", "Verr. Maj.")
    ui::FontSpec ThenFont;
    std::optional<ui::FontSpec> NoteFont;

    static KeyNotationStyle ForLessons(ui::WindowFonts* owner, float scale);
    // No notes: its note height stays 0 whatever the scale.
    static KeyNotationStyle ForVirtualKeyboard(ui::WindowFonts* owner, float scale);

    static std::int32_t ScalePixels(float value, float scale) {
        return keyboard::ScalePixels(value, scale);
    }

    friend bool operator==(const KeyNotationStyle&, const KeyNotationStyle&) = default;
};

// "KeyNotationStyle { }"
std::u16string ToString(const KeyNotationStyle& style);
std::ostream& operator<<(std::ostream& os, const KeyNotationStyle& style);

}  // namespace varlune::keyboard
