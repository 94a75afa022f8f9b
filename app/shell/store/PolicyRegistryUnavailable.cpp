// Builds without a registry read every policy as not configured.
#include "app/shell/store/PolicyManager.h"

namespace varlune::shell {

PolicyValue PolicyManager::ReadRegistryValue(std::u16string_view, std::u16string_view) {
    return std::monostate{};
}

}  // namespace varlune::shell
