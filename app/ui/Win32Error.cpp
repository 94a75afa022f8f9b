/*
 * Turns a Win32 error code into readable text, and into an exception that carries both the code
 * and that text.
 */
#include "app/ui/Win32Error.h"

#include "engine/core/Utf.h"

namespace varlune::ui::win32 {

namespace {

// Lower-case hexadecimal without leading zeros; the do-while gives "0" for zero, and 1410 gives
// "582".
std::u16string Hex(DWORD value) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return digits;
}

}  // namespace

std::u16string SystemMessage(DWORD code) {
    wchar_t buffer[512] = {};
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, buffer, 512, nullptr);
    // length counts the units written and is 0 on failure, so a failure leaves the text empty.
    std::u16string text = FromWide(std::wstring_view(buffer, length));
    // Trims trailing line breaks and spaces, so that a message made only of them also counts as
    // empty.
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        text = u"Unknown error (0x" + Hex(code) + u")";
    }
    return text;
}

// what() carries the UTF-8 form of the same message.
Win32Error::Win32Error(DWORD code)
    : std::runtime_error(Utf16ToUtf8(SystemMessage(code))), code_(code) {}

}  // namespace varlune::ui::win32
