#pragma once
// How the keyboard drawings write a dead key: its sign on a key cap and its name in a tooltip.
// The tables belong to the tray and the on-screen keyboard, above this library; their owner
// hands them in.
#include <functional>
#include <string>
#include <string_view>

namespace varlune::keyboard {

struct DeadKeyTexts {
    // The sign of a dead key ("dk_circumflex" gives "^"); a combining sign comes on "◌".
    std::function<std::u16string(std::u16string_view)> Symbol;
    // The name in the interface language; the identifier itself when it has none.
    std::function<std::u16string(std::u16string_view)> Name;

    // "◌" when no symbol table was given.
    std::u16string SymbolOf(std::u16string_view deadKey) const;
    // The identifier when no name table was given.
    std::u16string NameOf(std::u16string_view deadKey) const;
};

}  // namespace varlune::keyboard
