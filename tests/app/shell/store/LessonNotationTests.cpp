/*
 * Tests LessonNotation helpers: Sanitize keeps a style only when the keyboard state allows it and
 * otherwise falls back to Words, and each name parses back exactly.
 */
#include <gtest/gtest.h>

#include "app/shell/store/LessonNotation.h"

namespace varlune::shell {
namespace {

using N = LessonNotation;

TEST(LessonNotationRulesTest, KeepsOnlyTheStylesEachKeyboardStateAllows) {
    struct Case {
        N value;
        N shown;
        N hidden;
    };
    const Case cases[] = {
        {N::Words, N::Words, N::Words},
        {N::Recipe, N::Recipe, N::Recipe},
        {N::NumberedKeyboard, N::NumberedKeyboard, N::Words},
        {N::MiniKeyboard, N::Words, N::MiniKeyboard},
        {N::Frames, N::Words, N::Frames},
        {static_cast<N>(17), N::Words, N::Words},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LessonNotationRules::Sanitize(c.value, true), c.shown) << int(c.value);
        EXPECT_EQ(LessonNotationRules::Sanitize(c.value, false), c.hidden) << int(c.value);
    }
}

TEST(LessonNotationTest, NamesReadBackExactlyAndNothingElse) {
    for (const auto n : kAllLessonNotations) {
        const auto name = LessonNotationName(n);
        EXPECT_EQ(ParseLessonNotation(std::u16string(name.begin(), name.end())), n);
    }
    // Parsing is exact: wrong case, a trailing space, an empty string, a digit and a partial name
    // all fail.
    for (const std::u16string_view bad : {u"words", u"Words ", u"", u"2", u"Frame"}) {
        EXPECT_EQ(ParseLessonNotation(bad), std::nullopt);
    }
}

}  // namespace
}  // namespace varlune::shell
