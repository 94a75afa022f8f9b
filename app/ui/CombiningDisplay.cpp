#include "app/ui/CombiningDisplay.h"

#include "engine/core/UnicodeCharacters.h"

namespace varlune::ui {

bool CombiningDisplay::IsCombiningMark(char32_t c) {
    return unicode::IsCombiningMark(c);
}

std::u16string CombiningDisplay::ForDisplay(std::u16string_view text) {
    // A surrogate unit is never a mark by itself (category Cs).
    if (!text.empty() && IsCombiningMark(text.front())) {
        std::u16string shown(1, kDottedCircle);
        shown.append(text);
        return shown;
    }
    return std::u16string(text);
}

}  // namespace varlune::ui
