/*
 * Hashing and text output for CharacterExplanation. The hash mixes the hashes of Why and Remember
 * into one value, and ToString writes both texts and the HasRemember flag in a fixed layout.
 */
#include "app/ui/CharacterExplanation.h"

#include <functional>

namespace varlune::ui {

std::size_t CharacterExplanationHash::operator()(
    const CharacterExplanation& explanation) const noexcept {
    std::size_t hash = std::hash<std::u16string>{}(explanation.Why);
    const std::size_t remember = std::hash<std::optional<std::u16string>>{}(explanation.Remember);
    // Mixes Remember's hash into Why's with shifts of the running value, so swapping the two texts
    // changes the result.
    hash ^= remember + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

std::u16string ToString(const CharacterExplanation& explanation) {
    std::u16string text = u"CharacterExplanation { Why = ";
    text += explanation.Why;
    text += u", Remember = ";
    // A missing Remember and an empty one print alike here; the HasRemember field that follows is
    // false for both.
    text += explanation.Remember.value_or(u"");
    text += u", HasRemember = ";
    text += explanation.HasRemember() ? u"True" : u"False";
    text += u" }";
    return text;
}

}  // namespace varlune::ui
