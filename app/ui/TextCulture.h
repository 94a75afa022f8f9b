#pragma once
// The two cultures the texts need, from fixed tables so that every build answers alike:
// month names and the digit-group separator of "fr-FR" and "en-US".
#include <cstdint>
#include <string>
#include <string_view>

namespace varlune::ui {

struct TextCulture {
    std::u16string_view name;
    const std::u16string_view* monthNames;         // 12, January first
    const std::u16string_view* abbreviatedMonths;  // 12
    std::u16string_view groupSeparator;

    static const TextCulture& French();
    static const TextCulture& English();

    // "#,0": groups of three digits joined by the group separator.
    std::u16string FormatGrouped(std::int64_t value) const;
};

}  // namespace varlune::ui
