#pragma once
// A combining character shown alone has nothing to sit on: it is shown on a dotted circle.
#include <string>
#include <string_view>

namespace varlune::ui {

class CombiningDisplay {
  public:
    static constexpr char16_t kDottedCircle = u'\u25CC';

    // Unicode general categories Mn, Mc and Me.
    static bool IsCombiningMark(char32_t c);
    // "◌" before the text when its first UTF-16 unit is a combining mark; otherwise the text.
    static std::u16string ForDisplay(std::u16string_view text);
};

}  // namespace varlune::ui
