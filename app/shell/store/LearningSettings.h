#pragma once
// What the settings keep of the getting-started route: the number of steps a completed index
// may name, and the usage ids the intro page stores. The steps themselves are the lessons'.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varlune::shell {

inline constexpr int kLearningStepCount = 8;

inline constexpr std::array<std::u16string_view, 5> kLearningUsageOrder{
    u"documents", u"messages", u"code", u"langues", u"afrique"};

// The known ids present in the list (exact comparison), in kLearningUsageOrder; duplicates and
// unknown ids are dropped; none gives empty.
std::vector<std::u16string> KnownLearningUsages(
    std::optional<std::span<const std::u16string>> usages);

}  // namespace varlune::shell
