/*
 * Holds the tutorial's static tables: the steps, indexed by step number, and the usage categories
 * that add steps to a route. It also holds the route-building and lenient-matching rules.
 * BuildRoute and UsageOfStep read Usages; TargetsOf indexes Steps by the numbers a route holds.
 */
#include "app/lessons/TutorialSteps.h"

#include <algorithm>

#include "app/shell/store/LearningSettings.h"

namespace varlune::lessons {

// The position in this array is the step number used by Usages, BuildRoute and TargetsOf. The
// second field marks steps typed with Caps Lock on.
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

// Array order is the order in which chosen usages enter the route. Each number indexes Steps.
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

std::optional<std::u16string_view> TutorialSteps::UsageOfStep(std::int32_t step) {
    // Steps 0 to 2, and any number not in the table, find no usage.
    for (const auto& [usage, index] : Usages) {
        if (index == step) {
            return usage;
        }
    }
    return std::nullopt;
}

std::vector<TutorialSteps::RouteStep> TutorialSteps::BuildRoute(
    std::optional<std::span<const std::u16string>> chosen) {
    std::vector<RouteStep> route{{0, false}, {1, false}, {2, false}};
    const std::size_t fixed = route.size();
    for (const auto& [usage, index] : Usages) {
        // Iterating Usages instead of the chosen list fixes the order and ignores duplicates and
        // unknown ids. No list at all behaves like an empty one.
        if (chosen && std::find(chosen->begin(), chosen->end(), usage) != chosen->end()) {
            // Skippable only once the route already holds a chosen step. Choosing {"code",
            // "afrique"} gives 0, 1, 2, 7, then 4 (skippable).
            route.push_back({index, route.size() > fixed});
        }
    }
    if (route.size() == fixed) {
        // With no usage chosen, the route still gets step 3.
        route.push_back({3, false});
    }
    return route;
}

std::vector<std::u16string> TutorialSteps::TargetsOf(
    std::span<const std::int32_t> steps, const std::function<bool(std::int32_t)>& filter) {
    std::vector<std::u16string> targets;
    for (const std::int32_t step : steps) {
        // Negative or out-of-range step numbers are dropped. An empty filter accepts every step.
        if (step >= 0 && static_cast<std::size_t>(step) < Steps.size() &&
            (!filter || filter(step))) {
            targets.emplace_back(Steps[static_cast<std::size_t>(step)].Target);
        }
    }
    return targets;
}

bool TutorialSteps::CharacterMatches(char16_t typed, char16_t expected) {
    if (typed == expected) {
        return true;
    }
    // Either no-break space accepts a plain space or either no-break space. An expected plain
    // space still needs an exact match.
    if (expected == u'\u00A0' || expected == u'\u202F') {
        return typed == u' ' || typed == u'\u00A0' || typed == u'\u202F';
    }
    // This works one way only: an expected straight apostrophe does not accept the typographic
    // one.
    return expected == u'\u2019' && typed == u'\'';
}

bool TutorialSteps::IsLenientModule(const LessonExercise& exercise) {
    const std::u16string& id = exercise.ModuleId();
    // These are exact, case-sensitive id comparisons.
    return id == u"initiation" || id == u"defi" || id == u"texte";
}

namespace {

std::u16string BoolText(bool value) {
    return value ? u"True" : u"False";
}

}  // namespace

std::u16string ToText(const TutorialSteps::Step& step) {
    return u"Step { Target = " + std::u16string(step.Target) + u", KeepCapsLock = " +
           BoolText(step.KeepCapsLock) + u" }";
}

std::u16string ToText(const TutorialSteps::RouteStep& step) {
    const std::string index = std::to_string(step.Index);
    return u"RouteStep { Index = " + std::u16string(index.begin(), index.end()) +
           u", Skippable = " + BoolText(step.Skippable) + u" }";
}

}  // namespace varlune::lessons
