#pragma once
// How the program was installed; several defaults depend on it.
#include <optional>
#include <string_view>

namespace varlune::shell {

enum class DistributionChannel { StorePackage = 0, OtherPackage = 1, NotPackaged = 2 };

// The Store package's family name, compared ignoring case.
inline constexpr std::u16string_view kStorePackageFamilyName = u"Varlune.Varlune_3hw8c1zqe6r0t";

// Not packaged gives NotPackaged; a package named as the Store's gives StorePackage; any
// other package (or one whose name could not be read) gives OtherPackage.
DistributionChannel ChannelOfPackage(bool packaged, std::optional<std::u16string_view> familyName);

// The running program's channel, from the process-wide store; NotPackaged before it exists.
DistributionChannel CurrentDistributionChannel();

}  // namespace varlune::shell
