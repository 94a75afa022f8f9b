#pragma once
// A text measurer for host tests: each unit is as wide as its family's advance, metrics come
// from the height, and a family covers the units listed for it. Any answer can be withheld.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/TextMeasurer.h"

namespace varlune::ui::testing {

class FakeTextMeasurer final : public ITextMeasurer {
  public:
    std::optional<TextExtent> MeasureText(const FontSpec& font, std::u16string_view text) override {
        ++measures;
        if (!answersMeasure) {
            return std::nullopt;
        }
        return TextExtent{static_cast<std::int32_t>(text.size()) * Advance(font), font.Height};
    }
    std::optional<FontMetrics> GetFontMetrics(const FontSpec& font) override {
        if (metrics) {
            return *metrics;
        }
        if (!answersMetrics) {
            return std::nullopt;
        }
        const std::int32_t descent = font.Height / 4;
        return FontMetrics{font.Height - descent, descent, font.Height};
    }
    std::optional<bool> CoversCluster(const FontSpec& font, std::u16string_view cluster) override {
        ++coverageQuestions;
        if (!answersCoverage) {
            return std::nullopt;
        }
        const auto found = covers.find(font.Family);
        if (found == covers.end()) {
            return false;
        }
        return cluster.find_first_not_of(found->second) == std::u16string_view::npos;
    }

    std::int32_t Advance(const FontSpec& font) const {
        const auto found = advances.find(font.Family);
        return found == advances.end() ? 10 : found->second;
    }

    std::map<std::u16string, std::u16string> covers;
    std::map<std::u16string, std::int32_t> advances;
    std::optional<FontMetrics> metrics;
    bool answersMeasure = true;
    bool answersMetrics = true;
    bool answersCoverage = true;
    int measures = 0;
    int coverageQuestions = 0;
};

}  // namespace varlune::ui::testing
