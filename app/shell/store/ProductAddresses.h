#pragma once
// The program's own web addresses, kept in this one place.
#include <string_view>

namespace varlune::shell {

// Secure scheme and host, no path and no trailing slash: page paths are appended to it.
inline constexpr std::u16string_view kProductSiteAddress = u"https://varlune.example";
inline constexpr std::u16string_view kCommunityChatAddress = u"https://varlune.example/chat";
// The product's identifier in the Microsoft Store, which the Store's review address names.
inline constexpr std::u16string_view kStoreProductId = u"9NVARLUNE0X1";
inline constexpr std::u16string_view kStoreReviewAddressPrefix =
    u"ms-windows-store://review/?ProductId=";

}  // namespace varlune::shell
