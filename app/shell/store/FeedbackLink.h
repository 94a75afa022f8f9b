#pragma once
// Addresses of the product site's contact page, telling the program version, the Windows
// version and where the user came from.
#include <cstdint>
#include <string>
#include <string_view>

namespace varlune::shell {

struct FeedbackLink {
    // Site address + path, then "?" (or "&" when the path has one) and v=, &os=, &src=, each
    // value percent-encoded as an RFC 3986 data string.
    static std::u16string Build(std::u16string_view path, std::u16string_view version,
                                std::u16string_view windowsText, std::u16string_view source);
    // "Windows 11 (22631)": 11 from build 22000 on, 10 before.
    static std::u16string DescribeWindows(std::uint32_t buildNumber);
    static std::u16string DescribeWindows();
    // Every character but letters, digits, "-", ".", "_" and "~" as %XX per UTF-8 byte.
    static std::u16string EscapeDataString(std::u16string_view text);
    // The running system's build number; 0 where it cannot be told.
    static std::uint32_t RunningWindowsBuild();
};

}  // namespace varlune::shell
