#pragma once
// Why the layout puts a character where it is, and a short way to remember its place.
#include <cstddef>
#include <optional>
#include <string>

namespace varlune::ui {

struct CharacterExplanation {
    std::u16string Why;
    // None for a character that has nothing short to remember.
    std::optional<std::u16string> Remember;

    bool HasRemember() const { return Remember.has_value() && !Remember->empty(); }

    // Ordinal texts; a missing Remember equals only a missing one.
    friend bool operator==(const CharacterExplanation&, const CharacterExplanation&) = default;
};

struct CharacterExplanationHash {
    std::size_t operator()(const CharacterExplanation& explanation) const noexcept;
};

// "CharacterExplanation { Why = …, Remember = …, HasRemember = True }" (Remember empty when
// missing).
std::u16string ToString(const CharacterExplanation& explanation);

}  // namespace varlune::ui
