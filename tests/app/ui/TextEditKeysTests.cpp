/*
 * Tests TextEditBuffer::MapKey, which turns a virtual key and a set of modifiers into an
 * EditKeyMapping: a command plus whether the move extends the selection. It also tests
 * EditModifiers' CtrlShortcut rule, its equality and its text form. kKeyCases lists each key and
 * modifier combination with its expected mapping. KeyMap checks every row and also counts the
 * distinct commands the rows reach.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ui/TextEditBuffer.h"
#include "engine/core/Utf.h"
#include "engine/core/VirtualKeys.h"

namespace varlune::ui {
namespace {

using namespace virtual_keys;
using C = EditCommand;

// Designated initialisers set only the named flags; all other flags stay false.
constexpr EditModifiers kNone{};
constexpr EditModifiers kCtrl{.Ctrl = true};
constexpr EditModifiers kShift{.Shift = true};
constexpr EditModifiers kCtrlShift{.Ctrl = true, .Shift = true};
constexpr EditModifiers kAlt{.Alt = true};
constexpr EditModifiers kWin{.Win = true};
constexpr EditModifiers kAltGr{.AltGr = true};
constexpr EditModifiers kCtrlAltGr{.Ctrl = true, .AltGr = true};

// extend is true in this table only for caret moves made with Shift held.
struct KeyCase {
    const char* name;
    std::uint32_t key;
    EditModifiers modifiers;
    EditCommand command;
    bool extend;
};

// Shift changes some keys and not others. It extends the caret moves and turns Insert and Delete
// into Paste and Cut, while Backspace, Enter, Ctrl+A and Ctrl+Delete ignore it. With Ctrl+Shift,
// C, V, X and Y give None but Z gives Redo. Every row that holds Alt, Win or AltGr maps to None,
// as do letters typed without Ctrl.
const KeyCase kKeyCases[] = {
    {"Backspace", kVkBack, kNone, C::DeleteBack, false},
    {"Shift+Backspace", kVkBack, kShift, C::DeleteBack, false},
    {"Ctrl+Backspace", kVkBack, kCtrl, C::DeleteWordBack, false},
    {"Ctrl+Shift+Backspace", kVkBack, kCtrlShift, C::DeleteWordBack, false},
    {"Enter", kVkReturn, kNone, C::NewLine, false},
    {"Shift+Enter", kVkReturn, kShift, C::NewLine, false},
    {"Ctrl+Enter", kVkReturn, kCtrl, C::None, false},
    {"End", kVkEnd, kNone, C::LineEnd, false},
    {"Shift+End", kVkEnd, kShift, C::LineEnd, true},
    {"Ctrl+End", kVkEnd, kCtrl, C::TextEnd, false},
    {"Ctrl+Shift+End", kVkEnd, kCtrlShift, C::TextEnd, true},
    {"Home", kVkHome, kNone, C::LineStart, false},
    {"Ctrl+Shift+Home", kVkHome, kCtrlShift, C::TextStart, true},
    {"Left", kVkLeft, kNone, C::Left, false},
    {"Shift+Left", kVkLeft, kShift, C::Left, true},
    {"Ctrl+Left", kVkLeft, kCtrl, C::WordLeft, false},
    {"Right", kVkRight, kNone, C::Right, false},
    {"Ctrl+Shift+Right", kVkRight, kCtrlShift, C::WordRight, true},
    {"Up", kVkUp, kNone, C::LineUp, false},
    {"Shift+Down", kVkDown, kShift, C::LineDown, true},
    {"Ctrl+Up", kVkUp, kCtrl, C::None, false},
    {"Ctrl+Shift+Down", kVkDown, kCtrlShift, C::None, false},
    {"Insert", kVkInsert, kNone, C::None, false},
    {"Ctrl+Insert", kVkInsert, kCtrl, C::Copy, false},
    {"Shift+Insert", kVkInsert, kShift, C::Paste, false},
    {"Ctrl+Shift+Insert", kVkInsert, kCtrlShift, C::None, false},
    {"Delete", kVkDelete, kNone, C::DeleteForward, false},
    {"Shift+Delete", kVkDelete, kShift, C::Cut, false},
    {"Ctrl+Delete", kVkDelete, kCtrl, C::DeleteWordForward, false},
    {"Ctrl+Shift+Delete", kVkDelete, kCtrlShift, C::DeleteWordForward, false},
    {"A", kVkA, kNone, C::None, false},
    {"Shift+Z", kVkZ, kShift, C::None, false},
    {"Ctrl+A", kVkA, kCtrl, C::SelectAll, false},
    {"Ctrl+Shift+A", kVkA, kCtrlShift, C::SelectAll, false},
    {"Ctrl+C", kVkC, kCtrl, C::Copy, false},
    {"Ctrl+Shift+C", kVkC, kCtrlShift, C::None, false},
    {"Ctrl+V", kVkV, kCtrl, C::Paste, false},
    {"Ctrl+Shift+V", kVkV, kCtrlShift, C::None, false},
    {"Ctrl+X", kVkX, kCtrl, C::Cut, false},
    {"Ctrl+Shift+X", kVkX, kCtrlShift, C::None, false},
    {"Ctrl+Y", kVkY, kCtrl, C::Redo, false},
    {"Ctrl+Shift+Y", kVkY, kCtrlShift, C::None, false},
    {"Ctrl+Z", kVkZ, kCtrl, C::Undo, false},
    {"Ctrl+Shift+Z", kVkZ, kCtrlShift, C::Redo, false},
    {"Ctrl+B", 'B', kCtrl, C::None, false},
    {"Ctrl+F5", 0x74, kCtrl, C::None, false},
    {"AltGr+Z", kVkZ, kAltGr, C::None, false},
    {"Ctrl+AltGr+Delete", kVkDelete, kCtrlAltGr, C::None, false},
    {"Alt+Backspace", kVkBack, kAlt, C::None, false},
    {"Alt+Left", kVkLeft, kAlt, C::None, false},
    {"Win+Left", kVkLeft, kWin, C::None, false},
    {"Win+Ctrl+V", kVkV, EditModifiers{.Ctrl = true, .Win = true}, C::None, false},
};

TEST(TextEditKeysTest, KeyMap) {
    std::set<EditCommand> reached;
    for (const auto& c : kKeyCases) {
        const auto mapping = TextEditBuffer::MapKey(c.key, c.modifiers);
        // The whole mapping is compared, so a right command with a wrong extend flag still fails.
        EXPECT_EQ(mapping, (EditKeyMapping{c.command, c.extend})) << c.name;
        reached.insert(mapping.Command);
    }
    // Every command but None has a key.
    EXPECT_EQ(reached.size(), 22u);
}

TEST(TextEditKeysTest, ModifiersValueAndTextForm) {
    struct Case {
        EditModifiers modifiers;
        bool ctrlShortcut;
    };
    // In these cases CtrlShortcut is true when Ctrl is held, with or without Shift, and false once
    // Alt, Win or AltGr joins it.
    const Case cases[] = {
        {kCtrl, true},
        {kCtrlShift, true},
        {kNone, false},
        {kCtrlAltGr, false},
        {{.Ctrl = true, .Alt = true}, false},
        {{.Ctrl = true, .Win = true}, false},
    };
    for (const auto& c : cases) {
        // The modifiers' text form is converted to UTF-8 so a failure names the combination.
        EXPECT_EQ(c.modifiers.CtrlShortcut(), c.ctrlShortcut) << Utf16ToUtf8(ToString(c.modifiers));
    }
    EXPECT_EQ(kCtrlShift, (EditModifiers{.Ctrl = true, .Shift = true}));
    EXPECT_NE(kCtrl, kCtrlShift);
    // The text form lists the five flags in order and then the derived CtrlShortcut value, each
    // written as True or False.
    EXPECT_EQ(
        ToString(kCtrlShift),
        u"EditModifiers { Ctrl = True, Shift = True, Alt = False, Win = False, AltGr = False, "
        u"CtrlShortcut = True }");
    EXPECT_EQ(ToString(kAltGr),
              u"EditModifiers { Ctrl = False, Shift = False, Alt = False, Win = False, AltGr = "
              u"True, CtrlShortcut = False }");
}

}  // namespace
}  // namespace varlune::ui
