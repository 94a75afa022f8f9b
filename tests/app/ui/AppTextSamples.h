#pragma once
// Every text function called once per branch with neutral arguments, in the current language.
#include <string>
#include <vector>

namespace varlune::ui::testing {

struct TextSample {
    std::string name;
    std::u16string text;
};

std::vector<TextSample> AllTextSamples();

}  // namespace varlune::ui::testing
