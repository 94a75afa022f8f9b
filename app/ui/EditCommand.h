#pragma once
// What a key press asks of a text box, and the modifiers held with it.
#include <cstdint>
#include <string>

namespace varlune::ui {

enum class EditCommand : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    WordLeft = 3,
    WordRight = 4,
    LineUp = 5,
    LineDown = 6,
    LineStart = 7,
    LineEnd = 8,
    TextStart = 9,
    TextEnd = 10,
    DeleteBack = 11,
    DeleteForward = 12,
    DeleteWordBack = 13,
    DeleteWordForward = 14,
    NewLine = 15,
    SelectAll = 16,
    Copy = 17,
    Cut = 18,
    Paste = 19,
    Undo = 20,
    Redo = 21,
};

struct EditModifiers {
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
    bool Win = false;
    bool AltGr = false;

    // Ctrl alone among the modifiers that make a key something else than a shortcut.
    bool CtrlShortcut() const { return Ctrl && !Alt && !Win && !AltGr; }

    friend bool operator==(const EditModifiers&, const EditModifiers&) = default;
};

// "EditModifiers { Ctrl = True, Shift = False, Alt = False, Win = False, AltGr = False,
// CtrlShortcut = True }"
std::u16string ToString(const EditModifiers& modifiers);

// A key's command, and whether it moves the caret with the anchor left in place.
struct EditKeyMapping {
    EditCommand Command = EditCommand::None;
    bool ExtendSelection = false;

    friend bool operator==(const EditKeyMapping&, const EditKeyMapping&) = default;
};

}  // namespace varlune::ui
