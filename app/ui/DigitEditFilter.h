#pragma once
// Keeps a number box to the ASCII digits 0 to 9.
#include <string>
#include <string_view>

namespace varlune::ui {

class DigitEditFilter {
  public:
    static std::u16string KeepDigits(std::u16string_view text);
    // Windows build only; editControl is the box's HWND. Rewrites the text without its other
    // characters and puts the caret at the end; false when the text was only digits.
    static bool Apply(void* editControl);
};

}  // namespace varlune::ui
