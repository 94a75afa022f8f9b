#pragma once
// One dead key: its identifier, its description and its composition table.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace varlune {

struct DeadKeyDefinition {
    // Ordinal comparison; transparent so that a key press looks up a view without a copy.
    using CompositionTable = std::map<std::u16string, std::u16string, std::less<>>;

    std::u16string Name;  // "dk_circumflex"; empty until set
    std::u16string Description;
    // Input text to output text. The entry for " " is the dead key's standalone character.
    CompositionTable Table;

    // The table's output for that input, or nullptr when there is no such entry.
    const std::u16string* TryCompose(std::u16string_view input) const;
    // What the dead key types by itself (its entry for " "), or nullptr.
    const std::u16string* StandaloneCharacter() const { return TryCompose(u" "); }

    friend bool operator==(const DeadKeyDefinition&, const DeadKeyDefinition&) = default;
};

}  // namespace varlune
