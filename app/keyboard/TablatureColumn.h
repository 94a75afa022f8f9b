#pragma once
// One column of a tablature: a typed element with its glyph, held modifiers and key, or the
// narrow "then" column between two steps of one gesture, and the state that colours it.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/keyboard/GestureStep.h"

namespace varlune::keyboard {

enum class TabState : std::int32_t { Done = 0, Current = 1, Upcoming = 2, Chosen = 3 };

struct TabColumn {
    std::optional<std::u16string> Glyph;  // U+00A0 and U+202F are drawn as a space mark
    bool Shift = false;
    bool AltGr = false;
    std::optional<std::u16string> Key;  // the key's short name
    TabState State = TabState::Done;
    bool IsThen = false;

    // A column per step, with a separator between two steps: n steps give 2n - 1 columns.
    static std::vector<TabColumn> FromSteps(const GestureSteps& steps, TabState state);

    friend bool operator==(const TabColumn&, const TabColumn&) = default;
};

std::u16string ToString(TabState state);
// "TabColumn { Glyph = a, Shift = False, AltGr = False, Key = A, State = Done, IsThen = False }"
std::u16string ToString(const TabColumn& column);
std::ostream& operator<<(std::ostream& os, const TabColumn& column);

}  // namespace varlune::keyboard
