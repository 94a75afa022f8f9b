/*
 * Builds contact-page addresses by appending a path and three percent-encoded query values to the
 * product site address, and names the Windows version from a build number.
 */
#include "app/shell/store/FeedbackLink.h"

#include "app/shell/store/ProductAddresses.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The digits are ASCII, so widening each char gives the same text in UTF-16.
std::u16string Decimal(std::uint32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// Encodes the UTF-8 bytes rather than the UTF-16 units, with uppercase hex: "é" becomes %C3%A9 and
// a space becomes %20.
std::u16string FeedbackLink::EscapeDataString(std::u16string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string out;
    for (const char c : Utf16ToUtf8(text)) {
        if (IsUnreserved(c)) {
            out += static_cast<char16_t>(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += u'%';
            out += static_cast<char16_t>(kHex[byte >> 4]);
            out += static_cast<char16_t>(kHex[byte & 0xF]);
        }
    }
    return out;
}

std::u16string FeedbackLink::Build(std::u16string_view path, std::u16string_view version,
                                   std::u16string_view windowsText, std::u16string_view source) {
    std::u16string url(kProductSiteAddress);
    url += path;
    // A path that already carries a query gets the values joined with "&", so "/contact?x=1"
    // becomes "/contact?x=1&v=…".
    url += path.find(u'?') != std::u16string_view::npos ? u"&" : u"?";
    url += u"v=" + EscapeDataString(version);
    url += u"&os=" + EscapeDataString(windowsText);
    url += u"&src=" + EscapeDataString(source);
    return url;
}

std::u16string FeedbackLink::DescribeWindows(std::uint32_t buildNumber) {
    return std::u16string(u"Windows ") + (buildNumber >= 22000 ? u"11" : u"10") + u" (" +
           Decimal(buildNumber) + u")";
}

std::u16string FeedbackLink::DescribeWindows() {
    return DescribeWindows(RunningWindowsBuild());
}

}  // namespace varlune::shell
