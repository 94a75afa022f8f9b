/*
 * Finds the first character of a target that needs more than its own key and describes how to type
 * it. The walk goes one code unit at a time. It skips whitespace, characters with no method in the
 * character index, and characters the gesture shows are typed directly. The first remaining
 * character gets a notation plan with spoken key names.
 */
#include <optional>

#include "app/keyboard/CharacterIndex.h"
#include "app/keyboard/Gesture.h"
#include "app/keyboard/KeyNotation.h"
#include "app/lessons/TutorialSteps.h"
#include "app/ui/AppText.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::lessons {

std::optional<std::u16string> TutorialSteps::DescribeFirstGesture(std::u16string_view target) {
    const keyboard::CharacterIndex& index = keyboard::CharacterIndex::Instance();
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char16_t c = target[i];
        if (unicode::IsWhiteSpace(c)) {
            continue;
        }
        const std::optional<char16_t> next =
            i + 1 < target.size() ? std::optional<char16_t>(target[i + 1]) : std::nullopt;
        const std::u16string character(1, c);
        const keyboard::CharacterIndex::Entry* entry = index.FindByCharacter(character);
        const keyboard::MethodData* method = entry ? entry->MethodFor(next, false) : nullptr;
        // Characters the index has no method for are skipped silently, not reported.
        if (method == nullptr) {
            continue;
        }
        const keyboard::GestureSteps steps = keyboard::Gesture::FromMethod(index, *method);
        if (steps.empty() || keyboard::Gesture::IsTypedDirectly(character, steps)) {
            continue;
        }
        keyboard::KeyNotationPlan plan = keyboard::KeyNotation::ForGesture(
            steps, next, false, std::nullopt, method->IsDeadKey() ? method->DeadKey : u"");
        for (keyboard::GestureStep& step : plan.Steps) {
            // Key labels are swapped for spoken names before the description text is built from
            // the steps.
            step.KeyLabel = keyboard::Gesture::SpokenKeyName(step.KeyCode, step.KeyLabel);
        }
        return ui::AppText::LabelValue(character,
                                       keyboard::KeyNotation::DescribeText(plan.Steps, plan.Notes));
    }
    return std::nullopt;
}

}  // namespace varlune::lessons
