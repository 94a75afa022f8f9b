/*
 * Filters stored usage ids against the fixed list of known ids.
 */
#include "app/shell/store/LearningSettings.h"

#include <algorithm>

namespace varlune::shell {

std::vector<std::u16string> KnownLearningUsages(
    std::optional<std::span<const std::u16string>> usages) {
    std::vector<std::u16string> known;
    if (!usages) {
        return known;
    }
    // Walking kLearningUsageOrder rather than the input sets the output order and drops
    // duplicates: {"code", "documents", "code"} gives {"documents", "code"}.
    for (const auto id : kLearningUsageOrder) {
        if (std::find(usages->begin(), usages->end(), id) != usages->end()) {
            known.emplace_back(id);
        }
    }
    return known;
}

}  // namespace varlune::shell
