/*
 * Converts notations to and from their names, and narrows a stored notation to what the current
 * keyboard state can draw.
 */
#include "app/shell/store/LessonNotation.h"

#include <algorithm>

namespace varlune::shell {

std::string_view LessonNotationName(LessonNotation notation) {
    switch (notation) {
        case LessonNotation::Words:
            return "Words";
        case LessonNotation::Recipe:
            return "Recipe";
        case LessonNotation::NumberedKeyboard:
            return "NumberedKeyboard";
        case LessonNotation::MiniKeyboard:
            return "MiniKeyboard";
        case LessonNotation::Frames:
            return "Frames";
    }
    // Reached only for a value outside the five members, which falls back to Words.
    return "Words";
}

std::optional<LessonNotation> ParseLessonNotation(std::u16string_view name) {
    for (const auto notation : kAllLessonNotations) {
        // The names are ASCII, so each byte widened to char16_t compares one-to-one with the
        // UTF-16 input; u"frames" or u"Frames " matches nothing.
        const auto candidate = LessonNotationName(notation);
        if (name.size() == candidate.size() &&
            std::equal(name.begin(), name.end(), candidate.begin(),
                       [](char16_t a, char b) { return a == static_cast<char16_t>(b); })) {
            return notation;
        }
    }
    return std::nullopt;
}

LessonNotation LessonNotationRules::Sanitize(LessonNotation value, bool keyboardShown) {
    switch (value) {
        case LessonNotation::Words:
        case LessonNotation::Recipe:
            return value;
        case LessonNotation::NumberedKeyboard:
            // NumberedKeyboard survives only with the keyboard shown, MiniKeyboard and Frames only
            // with it hidden; in the other state each becomes Words.
            return keyboardShown ? value : LessonNotation::Words;
        case LessonNotation::MiniKeyboard:
        case LessonNotation::Frames:
            return keyboardShown ? LessonNotation::Words : value;
    }
    return LessonNotation::Words;
}

}  // namespace varlune::shell
