#pragma once
// How the program names and shows a dead key: its symbol, its French and English names and the
// sign the layout gives it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Layout.h"

namespace varlune::keyboard {

// The 30 dead keys' French names by identifier ("dk_circumflex" → "Accent circonflexe").
const std::map<std::u16string, std::u16string, std::less<>>& FrenchDeadKeyNames();

// The dead key's display symbol; "◌" for none or an unknown identifier. A combining symbol
// comes on "◌".
std::u16string DeadKeySymbol(std::optional<std::u16string_view> deadKey);

// The name in the interface language in invariant upper case; the identifier itself when that
// language has no name for it.
std::u16string DeadKeyName(std::u16string_view deadKey);
// The name in the interface language with its first letter lower-cased ("accent circonflexe");
// the identifier itself when that language has no name for it.
std::u16string DeadKeyDisplayName(std::u16string_view deadKey);

// What the dead key types alone in this layout (its composition with a space), shown on "◌"
// when it is a combining mark; its display symbol when the layout gives nothing visible. No
// layout counts as a layout without the dead key.
std::u16string SignOfDeadKey(const Layout* layout, std::u16string_view deadKey);

}  // namespace varlune::keyboard
