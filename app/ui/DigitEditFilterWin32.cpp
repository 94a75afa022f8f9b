/*
 * Filters an edit box's text in place. It reads the text, keeps its digits with KeepDigits, and
 * writes back only when something was removed. It then puts the caret after the last digit.
 */
#include <algorithm>
#include <vector>

#include "app/ui/DigitEditFilter.h"
#include "app/ui/Win32.h"

namespace varlune::ui {

bool DigitEditFilter::Apply(void* editControl) {
    const auto edit = static_cast<HWND>(editControl);
    if (edit == nullptr) {
        return false;
    }
    const int length = std::max(0, ::GetWindowTextLengthW(edit));
    // Leaves room for the terminator, and never allocates fewer than 16 units.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(std::max(length + 1, 16)));
    // The view is bounded by the count actually copied, not by the length read before.
    const int copied = ::GetWindowTextW(edit, buffer.data(), static_cast<int>(buffer.size()));
    const std::u16string text =
        win32::FromWide(std::wstring_view(buffer.data(), copied > 0 ? copied : 0));
    const std::u16string digits = KeepDigits(text);
    // Returning before any write means that a second Apply on already-filtered text changes
    // nothing.
    if (digits == text) {
        return false;
    }
    ::SetWindowTextW(edit, win32::Wide(digits));
    // Start and end both at the length leave a bare caret after the last digit, with no selection.
    const auto end = static_cast<WPARAM>(digits.size());
    ::SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    return true;
}

}  // namespace varlune::ui
