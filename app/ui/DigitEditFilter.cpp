/*
 * Keeps only the units u'0' to u'9', in order: "1 2x3" becomes "123", and digits from other
 * scripts are dropped too.
 */
#include "app/ui/DigitEditFilter.h"

#include <algorithm>

namespace varlune::ui {

std::u16string DigitEditFilter::KeepDigits(std::u16string_view text) {
    std::u16string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](char16_t unit) { return unit >= u'0' && unit <= u'9'; });
    return digits;
}

}  // namespace varlune::ui
