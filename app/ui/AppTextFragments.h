#pragma once
// Helpers shared by the text tables: joining literal pieces and parameters, plain numbers,
// and the fixed names the texts carry.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/ui/AppText.h"

namespace varlune::ui::text_fragments {

inline constexpr std::u16string_view kProductName = u"Varlune";
// Channel 1 (a package not from the Store) names its publisher, the same in both languages.
inline constexpr std::u16string_view kPublisherShortName = u"Association Varlune";
inline constexpr std::u16string_view kSupportEmail = u"support@varlune.example";

inline std::u16string Cat(std::initializer_list<std::u16string_view> pieces) {
    std::size_t size = 0;
    for (const auto piece : pieces) {
        size += piece.size();
    }
    std::u16string out;
    out.reserve(size);
    for (const auto piece : pieces) {
        out.append(piece);
    }
    return out;
}

// Plain decimal digits, a minus sign when negative, no grouping.
inline std::u16string Num(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Whether the texts are English right now.
inline bool En() {
    return AppText::IsEnglish();
}

}  // namespace varlune::ui::text_fragments
