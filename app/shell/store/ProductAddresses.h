#pragma once
// The program's own web addresses, kept in this one place.
#include <string_view>

namespace varlune::shell {

// Secure scheme and host, no path and no trailing slash: page paths are appended to it.
inline constexpr std::u16string_view kProductSiteAddress = u"https://varlune.example";
inline constexpr std::u16string_view kCommunityChatAddress = u"https://varlune.example/chat";

}  // namespace varlune::shell
