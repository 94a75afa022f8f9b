// Which editing command a key press with its modifiers asks for.
#include "app/ui/TextEditBuffer.h"
#include "engine/core/VirtualKeys.h"

namespace varlune::ui {

using namespace virtual_keys;

namespace {

// Every mapping made through this helper leaves the selection unextended.
constexpr EditKeyMapping Command(EditCommand command) {
    return {command, false};
}

// Shift extends the selection; with Ctrl, Up and Down do nothing.
EditKeyMapping Navigation(std::uint32_t key, const EditModifiers& m) {
    EditCommand command = EditCommand::None;
    switch (key) {
        case kVkEnd:
            command = m.Ctrl ? EditCommand::TextEnd : EditCommand::LineEnd;
            break;
        case kVkHome:
            command = m.Ctrl ? EditCommand::TextStart : EditCommand::LineStart;
            break;
        case kVkLeft:
            command = m.Ctrl ? EditCommand::WordLeft : EditCommand::Left;
            break;
        case kVkRight:
            command = m.Ctrl ? EditCommand::WordRight : EditCommand::Right;
            break;
        case kVkUp:
            command = m.Ctrl ? EditCommand::None : EditCommand::LineUp;
            break;
        case kVkDown:
            command = m.Ctrl ? EditCommand::None : EditCommand::LineDown;
            break;
        default:
            break;
    }
    // Only a real command extends with Shift. Ctrl+Shift+Left, for example, is WordLeft extending
    // the selection.
    return {command, command != EditCommand::None && m.Shift};
}

// Shift makes Copy, Paste, Cut and Ctrl+Y nothing, turns Ctrl+Z into Redo and leaves Ctrl+A as
// SelectAll.
EditKeyMapping CtrlLetter(std::uint32_t key, const EditModifiers& m) {
    switch (key) {
        case kVkA:
            return Command(EditCommand::SelectAll);
        case kVkC:
            return Command(m.Shift ? EditCommand::None : EditCommand::Copy);
        case kVkV:
            return Command(m.Shift ? EditCommand::None : EditCommand::Paste);
        case kVkX:
            return Command(m.Shift ? EditCommand::None : EditCommand::Cut);
        case kVkY:
            return Command(m.Shift ? EditCommand::None : EditCommand::Redo);
        case kVkZ:
            return Command(m.Shift ? EditCommand::Redo : EditCommand::Undo);
        default:
            return Command(EditCommand::None);
    }
}

}  // namespace

EditKeyMapping TextEditBuffer::MapKey(std::uint32_t virtualKey, EditModifiers modifiers) {
    const auto& m = modifiers;
    // Alt Gr and Alt type characters or reach menus; Win belongs to the system.
    if (m.AltGr || m.Alt || m.Win) {
        return Command(EditCommand::None);
    }
    switch (virtualKey) {
        case kVkBack:
            // Shift is ignored here, so Shift+Backspace deletes like Backspace.
            return Command(m.Ctrl ? EditCommand::DeleteWordBack : EditCommand::DeleteBack);
        case kVkReturn:
            // Shift+Enter still gives NewLine; only Ctrl cancels it.
            return Command(m.Ctrl ? EditCommand::None : EditCommand::NewLine);
        case kVkEnd:
        case kVkHome:
        case kVkLeft:
        case kVkRight:
        case kVkUp:
        case kVkDown:
            return Navigation(virtualKey, m);
        case kVkInsert:
            // Ctrl+Insert copies and Shift+Insert pastes; both modifiers together give nothing.
            if (m.Ctrl && !m.Shift) {
                return Command(EditCommand::Copy);
            }
            return Command(m.Shift && !m.Ctrl ? EditCommand::Paste : EditCommand::None);
        case kVkDelete:
            // Shift+Delete cuts. With Ctrl, even with Shift, it deletes a word forward.
            if (m.Shift && !m.Ctrl) {
                return Command(EditCommand::Cut);
            }
            return Command(m.Ctrl ? EditCommand::DeleteWordForward : EditCommand::DeleteForward);
        default:
            break;
    }
    // Characters arrive as text, not as commands.
    if (!m.Ctrl) {
        return Command(EditCommand::None);
    }
    return CtrlLetter(virtualKey, m);
}

}  // namespace varlune::ui
