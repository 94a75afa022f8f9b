/*
 * Works out how the program was installed and caches the answer per ConfigManager. Channel asks
 * the platform once whether it is packaged and, if so, for the family name, turning any platform
 * exception into "not packaged" or "no name". ChannelOfPackage then maps these answers to a
 * channel.
 */
#include "app/shell/store/DistributionChannel.h"

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/StorePlatform.h"

namespace varlune::shell {

DistributionChannel ChannelOfPackage(bool packaged, std::optional<std::u16string_view> familyName) {
    if (!packaged) {
        return DistributionChannel::NotPackaged;
    }
    return familyName && EqualsIgnoreCase(*familyName, kStorePackageFamilyName)
               ? DistributionChannel::StorePackage
               : DistributionChannel::OtherPackage;
}

DistributionChannel CurrentDistributionChannel() {
    auto* config = ConfigManager::Instance();
    return config != nullptr ? config->Channel() : DistributionChannel::NotPackaged;
}

std::optional<std::u16string> ConfigManager::TryGetPackageFamilyName() {
    try {
        return platform_.PackageFamilyName();
    } catch (...) {
        return std::nullopt;
    }
}

DistributionChannel ConfigManager::Channel() {
    // call_once makes concurrent first callers wait for one computation; later calls just return
    // channel_.
    std::call_once(channelOnce_, [this] {
        bool packaged = false;
        try {
            packaged = platform_.IsPackaged();
        } catch (...) {
        }
        const auto name = packaged ? TryGetPackageFamilyName() : std::nullopt;
        channel_ = ChannelOfPackage(
            packaged, name ? std::optional<std::u16string_view>(*name) : std::nullopt);
    });
    return channel_;
}

}  // namespace varlune::shell
