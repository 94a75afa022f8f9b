/*
 * Tests TutorialSteps: the fixed table of steps, which usage ids are recognised and in what order,
 * the route built from the chosen usages, target lookup by step number, lenient character matching
 * for some modules, and the text describing the first gesture a target needs. The gesture text
 * depends on the interface language, which the test switches with ScopedLanguage; nested scopes
 * restore the earlier languages in reverse order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lessons/TutorialSteps.h"
#include "engine/core/Utf.h"
#include "tests/app/lessons/LessonLanguage.h"

namespace varlune::lessons {
namespace {

TEST(TutorialStepsTest, KnownUsagesKeepsTheKnownIdsInTheirOwnOrder) {
    struct Case {
        std::vector<std::u16string> given;
        std::vector<std::u16string> expected;
    };
    // KnownUsages drops unknown ids, duplicates, and ids that differ in case or spacing, and
    // returns the rest in the table's own order (documents, messages, code, langues, afrique), not
    // in the order given.
    const Case cases[] = {
        {{u"code", u"documents", u"code", u"x"}, {u"documents", u"code"}},
        {{u"afrique", u"langues", u"code", u"messages", u"documents"},
         {u"documents", u"messages", u"code", u"langues", u"afrique"}},
        {{u"Code", u" code", u""}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TutorialSteps::KnownUsages(std::span<const std::u16string>(c.given)), c.expected);
    }
    // A missing list is treated like an empty one.
    EXPECT_TRUE(TutorialSteps::KnownUsages(std::nullopt).empty());
}

TEST(TutorialStepsTest, EightStepsOnlyTheFirstTwoWithCapsLock) {
    ASSERT_EQ(TutorialSteps::Steps.size(), TutorialSteps::StepCount());
    for (std::size_t i = 0; i < TutorialSteps::Steps.size(); ++i) {
        // Only steps 0 and 1 keep Caps Lock on.
        EXPECT_EQ(TutorialSteps::Steps[i].KeepCapsLock, i < 2) << i;
        EXPECT_FALSE(TutorialSteps::Steps[i].Target.empty()) << i;
    }
    // Step 4's target is pinned at 28 UTF-16 units, and step 2's target must contain an at sign
    // followed later by a dot.
    EXPECT_EQ(TutorialSteps::Steps[4].Target.size(), 28u);
    const auto email = TutorialSteps::Steps[2].Target;
    EXPECT_NE(email.find(u'@'), std::u16string_view::npos);
    EXPECT_NE(email.find(u'.', email.find(u'@')), std::u16string_view::npos);
}

TEST(TutorialStepsTest, UsageOfStep) {
    struct Case {
        int step;
        std::optional<std::u16string_view> usage;
    };
    // Steps 3 to 7 each belong to one usage; 0 to 2 are shared steps, and out-of-range numbers
    // give no usage.
    const Case cases[] = {{4, u"code"},      {7, u"afrique"},   {3, u"documents"},
                          {0, std::nullopt}, {1, std::nullopt}, {2, std::nullopt},
                          {9, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialSteps::UsageOfStep(c.step), c.usage) << c.step;
    }
}

TEST(TutorialStepsTest, RouteVisitsTheChosenUsagesInTableOrder) {
    using Route = std::vector<TutorialSteps::RouteStep>;
    struct Case {
        std::vector<std::u16string> chosen;
        Route expected;
    };
    // Every route starts with steps 0, 1 and 2, none of them skippable.
    const Route fixed{{0, false}, {1, false}, {2, false}};
    auto with = [&](Route tail) {
        Route route = fixed;
        route.insert(route.end(), tail.begin(), tail.end());
        return route;
    };
    // After the shared steps come the chosen usages' steps in a fixed order, afrique 7, code 4,
    // langues 5, documents 3, messages 6, whatever the order of the choices; only the first is
    // mandatory. With no known usage, the documents step 3 runs alone.
    const Case cases[] = {
        {{u"documents", u"code"}, with({{4, false}, {3, true}})},
        {{}, with({{3, false}})},
        {{u"x", u"Code"}, with({{3, false}})},
        {{u"messages", u"documents", u"langues", u"code", u"afrique"},
         with({{7, false}, {4, true}, {5, true}, {3, true}, {6, true}})},
        {{u"messages"}, with({{6, false}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialSteps::BuildRoute(std::span<const std::u16string>(c.chosen)), c.expected);
    }
    // A missing choice list gives the same route as an empty one.
    EXPECT_EQ(TutorialSteps::BuildRoute(std::nullopt), with({{3, false}}));
}

TEST(TutorialStepsTest, TextForms) {
    EXPECT_EQ(ToText(TutorialSteps::Steps[0]), u"Step { Target = \u00C9, KeepCapsLock = True }");
    EXPECT_EQ(ToText(TutorialSteps::RouteStep{3, false}),
              u"RouteStep { Index = 3, Skippable = False }");
}

TEST(TutorialStepsTest, TargetsOfKnownStepsThatPassTheFilter) {
    // −1 and 8 are not step numbers and are skipped, and the input order is kept, so 7 comes
    // before 2.
    const std::vector<std::int32_t> steps{7, -1, 2, 8};
    const std::vector<std::u16string> all{std::u16string(TutorialSteps::Steps[7].Target),
                                          std::u16string(TutorialSteps::Steps[2].Target)};
    EXPECT_EQ(TutorialSteps::TargetsOf(steps, [](std::int32_t) { return true; }), all);
    EXPECT_EQ(TutorialSteps::TargetsOf(steps, [](std::int32_t step) { return step != 7; }),
              std::vector<std::u16string>{all[1]});
}

TEST(TutorialStepsTest, LenientMatching) {
    struct Case {
        char16_t typed, expected;
        bool matches;
    };
    // A typed character may stand in for a typographic one but not the reverse: a space or either
    // no-break space matches a no-break space, a space matches a narrow no-break space, and an
    // apostrophe matches a right single quote. Case still counts, and a backtick matches only
    // itself.
    const Case cases[] = {
        {u'a', u'a', true},           {u'A', u'a', false},          {u' ', u'\u00A0', true},
        {u'\u202F', u'\u00A0', true}, {u'\u00A0', u'\u202F', true}, {u' ', u'\u202F', true},
        {u'\u00A0', u' ', false},     {u'\'', u'\u2019', true},     {u'\u2019', u'\'', false},
        {u'`', u'\u2019', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialSteps::CharacterMatches(c.typed, c.expected), c.matches)
            << static_cast<int>(c.typed) << " for " << static_cast<int>(c.expected);
    }
    struct ModuleCase {
        std::u16string id;
        bool lenient;
    };
    // Leniency is chosen by exact module id; among these only initiation, defi and texte qualify.
    const ModuleCase modules[] = {{u"initiation", true}, {u"defi", true},
                                  {u"texte", true},      {u"Texte", false},
                                  {u"email-web", false}, {u"revision", false}};
    for (const ModuleCase& c : modules) {
        const LessonExercise exercise(c.id, u"l", 0, u"practice", u"", u"a", 0);
        EXPECT_EQ(TutorialSteps::IsLenientModule(exercise), c.lenient) << Utf16ToUtf8(c.id);
    }
}

TEST(TutorialStepsTest, FirstGestureNamesTheFirstCharacterNeedingMoreThanItsKey) {
    testing::ScopedLanguage french(u"fr");
    // Spaces, tabs and plain lowercase letters need nothing beyond their own key, so nothing is
    // described; empty text gives nothing either.
    EXPECT_EQ(TutorialSteps::DescribeFirstGesture(u"  a z\te "), std::nullopt);
    EXPECT_EQ(TutorialSteps::DescribeFirstGesture(u""), std::nullopt);
    for (const auto& step : TutorialSteps::Steps) {
        const auto described = TutorialSteps::DescribeFirstGesture(step.Target);
        ASSERT_TRUE(described.has_value()) << Utf16ToUtf8(step.Target);
        EXPECT_GT(described->size(), 4u);
    }
    // The first character needing more than its key is the capital É, so the text begins with it.
    // French puts a no-break space before the colon, and English, below, does not.
    const auto capital = TutorialSteps::DescribeFirstGesture(u"ab \u00C9t\u00E9");
    ASSERT_TRUE(capital.has_value());
    EXPECT_EQ(capital->substr(0, 4), u"\u00C9\u00A0: ");
    testing::ScopedLanguage english(u"en");
    const auto english_text = TutorialSteps::DescribeFirstGesture(u"\u00C9");
    ASSERT_TRUE(english_text.has_value());
    EXPECT_EQ(english_text->substr(0, 3), u"\u00C9: ");
}

}  // namespace
}  // namespace varlune::lessons
