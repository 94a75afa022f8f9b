#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lessons/TutorialSteps.h"

namespace varlune::lessons {
namespace {

TEST(TutorialStepsTest, KnownUsagesKeepsTheKnownIdsInTheirOwnOrder) {
    struct Case {
        std::vector<std::u16string> given;
        std::vector<std::u16string> expected;
    };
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
    EXPECT_TRUE(TutorialSteps::KnownUsages(std::nullopt).empty());
}

TEST(TutorialStepsTest, EightStepsOnlyTheFirstTwoWithCapsLock) {
    ASSERT_EQ(TutorialSteps::Steps.size(), TutorialSteps::StepCount());
    for (std::size_t i = 0; i < TutorialSteps::Steps.size(); ++i) {
        EXPECT_EQ(TutorialSteps::Steps[i].KeepCapsLock, i < 2) << i;
        EXPECT_FALSE(TutorialSteps::Steps[i].Target.empty()) << i;
    }
    EXPECT_EQ(TutorialSteps::Steps[4].Target.size(), 28u);
    const auto email = TutorialSteps::Steps[2].Target;
    EXPECT_NE(email.find(u'@'), std::u16string_view::npos);
    EXPECT_NE(email.find(u'.', email.find(u'@')), std::u16string_view::npos);
}

}  // namespace
}  // namespace varlune::lessons
