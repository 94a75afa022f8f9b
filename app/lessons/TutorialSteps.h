#pragma once
// The eight getting-started steps and the usage categories that choose among them.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/store/LearningSettings.h"

namespace varlune::lessons {

struct TutorialSteps {
    struct Step {
        std::u16string_view Target;
        bool KeepCapsLock = false;  // typed with Caps Lock on: the hint shows Caps Lock, not Shift
        friend bool operator==(const Step&, const Step&) = default;
    };

    static const std::array<Step, shell::kLearningStepCount> Steps;
    static constexpr std::size_t StepCount() { return shell::kLearningStepCount; }

    // Usage id and the step it adds to the route, in route order.
    static const std::array<std::pair<std::u16string_view, int>, 5> Usages;

    // "documents", "messages", "code", "langues", "afrique", in this order, those present in
    // the list (exact comparison); duplicates and unknown ids are dropped; none gives empty.
    static std::vector<std::u16string> KnownUsages(
        std::optional<std::span<const std::u16string>> usages);
};

}  // namespace varlune::lessons
