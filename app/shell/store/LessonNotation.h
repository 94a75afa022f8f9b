#pragma once
// How key gestures are written in the lessons. The settings keep a value by its name.
#include <array>
#include <optional>
#include <string_view>

namespace varlune::shell {

enum class LessonNotation {
    Words = 0,
    Recipe = 1,
    NumberedKeyboard = 2,
    MiniKeyboard = 3,
    Frames = 4
};

inline constexpr std::array<LessonNotation, 5> kAllLessonNotations{
    LessonNotation::Words, LessonNotation::Recipe, LessonNotation::NumberedKeyboard,
    LessonNotation::MiniKeyboard, LessonNotation::Frames};

// The member name: "Words", "Recipe", "NumberedKeyboard", "MiniKeyboard", "Frames".
std::string_view LessonNotationName(LessonNotation notation);
// Exactly one of the names, case-sensitive; anything else is none.
std::optional<LessonNotation> ParseLessonNotation(std::u16string_view name);

// Keeps the notation setting within the styles each keyboard state can draw.
struct LessonNotationRules {
    // Keyboard shown: Words, Recipe, NumberedKeyboard; hidden: Words, Recipe, MiniKeyboard,
    // Frames. Anything else gives Words.
    static LessonNotation Sanitize(LessonNotation value, bool keyboardShown);
};

}  // namespace varlune::shell
