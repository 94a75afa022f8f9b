#include "app/lessons/TutorialSteps.h"

#include "app/shell/store/LearningSettings.h"

namespace varlune::lessons {

const std::array<TutorialSteps::Step, shell::kLearningStepCount> TutorialSteps::Steps{{
    {u"\u00C9", true},
    {u"\u00C7A G\u00C8LE \u00C0 MONTR\u00C9AL, PAS \u00C0 ABIDJAN\u202F!", true},
    {u"camille.martin@varlune.example", false},
    {u"\u00AB\u00A0Un chef-d\u2019\u0153uvre\u202F!\u00A0\u00BB \u2014 Maman", false},
    {u"if (a || b) { t[0] = \"\\n\"; }", false},
    {u"Mar\u00EDa et Niccol\u00F2 arrivent \u00E0 S\u00E3o Paulo.", false},
    {u"\u00C0 table\u202F! \u00C7a refroidit\u202F!", false},
    {u"\u025B \u0254 \u014B \u0272 \u0253 \u0257", false},
}};

const std::array<std::pair<std::u16string_view, int>, 5> TutorialSteps::Usages{{
    {u"afrique", 7},
    {u"code", 4},
    {u"langues", 5},
    {u"documents", 3},
    {u"messages", 6},
}};

std::vector<std::u16string> TutorialSteps::KnownUsages(
    std::optional<std::span<const std::u16string>> usages) {
    return shell::KnownLearningUsages(usages);
}

}  // namespace varlune::lessons
