/*
 * Maps a button's state flags and colour set to its fill, border and text colours, written as hex
 * values.
 */
#include "app/ui/RoundedButtonColours.h"

namespace varlune::ui {

namespace {
// Converts three hex colours, in fill, border, text order.
ButtonColours Set(std::uint32_t fill, std::uint32_t border, std::uint32_t text) {
    return {ColourFromHex(fill), ColourFromHex(border), ColourFromHex(text)};
}
}  // namespace

ButtonColours ChooseButtonColours(bool primary, bool hovered, bool pressed, bool enabled,
                                  bool paperSet) {
    // Disabled wins over every other flag, hovered and pressed included.
    if (!enabled) {
        return paperSet ? Set(0xFAF8F1, 0xD9D2C3, 0x8C8474) : Set(0xF2F4F7, 0xDDE1E6, 0x5A616B);
    }
    if (primary) {
        const bool active = hovered || pressed;
        if (!paperSet) {
            return active ? Set(0x003E92, 0x003E92, 0xFFFFFF) : Set(0x005FB8, 0x005FB8, 0xFFFFFF);
        }
        // The paper primary shares one colour for fill and border; when active it is a blend of
        // two fixed colours.
        const ColorRef fill =
            active ? BlendColours(ColourFromHex(0x1B1813), ColourFromHex(0x1A3EF2), 0.25f)
                   : ColourFromHex(0x1A3EF2);
        return {fill, fill, ColourFromHex(0xFFFFFF)};
    }
    if (paperSet) {
        return pressed || hovered ? Set(0xF1EDE2, 0x1B1813, 0x1B1813)
                                  : Set(0xFFFFFF, 0x1B1813, 0x1B1813);
    }
    // Pressed is tested before hovered, so a standard button both pressed and hovered looks
    // pressed.
    if (pressed) {
        return Set(0xE9ECF0, 0x8A8A8A, 0x1A1D21);
    }
    return hovered ? Set(0xF3F5F8, 0x8A8A8A, 0x1A1D21) : Set(0xFFFFFF, 0x8A8A8A, 0x1A1D21);
}

}  // namespace varlune::ui
