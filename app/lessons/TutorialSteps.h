#pragma once
// The eight getting-started steps and the usage categories that choose among them, with the
// rule by which the forgiving modules accept a plain space or apostrophe.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/lessons/LessonExercise.h"
#include "app/shell/store/LearningSettings.h"

namespace varlune::lessons {

struct TutorialSteps {
    struct Step {
        std::u16string_view Target;
        bool KeepCapsLock = false;  // typed with Caps Lock on: the hint shows Caps Lock, not Shift
        friend bool operator==(const Step&, const Step&) = default;
    };

    struct RouteStep {
        std::int32_t Index = 0;
        bool Skippable = false;
        friend bool operator==(const RouteStep&, const RouteStep&) = default;
    };

    static const std::array<Step, shell::kLearningStepCount> Steps;
    static constexpr std::size_t StepCount() { return shell::kLearningStepCount; }

    // Usage id and the step it adds to the route, in route order.
    static const std::array<std::pair<std::u16string_view, int>, 5> Usages;

    // "documents", "messages", "code", "langues", "afrique", in this order, those present in
    // the list (exact comparison); duplicates and unknown ids are dropped; none gives empty.
    static std::vector<std::u16string> KnownUsages(
        std::optional<std::span<const std::u16string>> usages);

    // The usage that adds this step to the route; none for the fixed steps 0 to 2.
    static std::optional<std::u16string_view> UsageOfStep(std::int32_t step);

    // Steps 0, 1 and 2, then each chosen usage's step in Usages order (all but the first
    // skippable), or step 3 when none is chosen.
    static std::vector<RouteStep> BuildRoute(std::optional<std::span<const std::u16string>> chosen);

    // The targets of the listed steps that exist and pass the filter, in the given order.
    static std::vector<std::u16string> TargetsOf(std::span<const std::int32_t> steps,
                                                 const std::function<bool(std::int32_t)>& filter);

    // "c : how to type it" for the first character of the target that needs more than its
    // own key; none when every character is typed directly.
    static std::optional<std::u16string> DescribeFirstGesture(std::u16string_view target);

    // In a forgiving module a plain space stands for either no-break space and the straight
    // apostrophe for the typographic one.
    static bool CharacterMatches(char16_t typed, char16_t expected);
    // The getting-started module, the daily challenge and the user's own text.
    static bool IsLenientModule(const LessonExercise& exercise);
};

// "Step { Target = …, KeepCapsLock = True }" and "RouteStep { Index = 3, Skippable = False }".
std::u16string ToText(const TutorialSteps::Step& step);
std::u16string ToText(const TutorialSteps::RouteStep& step);

}  // namespace varlune::lessons
