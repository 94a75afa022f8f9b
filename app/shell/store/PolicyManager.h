#pragma once
// Machine policies under HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Varlune (64-bit view), read once
// per process, and the rules that combine each with the user's setting or the default.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/shell/store/DistributionChannel.h"
#include "app/shell/store/PolicySet.h"

namespace varlune::shell {

// What one registry value reads as: nothing, a DWORD or a text.
using PolicyValue = std::variant<std::monostate, std::uint32_t, std::u16string>;
using PolicyValueReader =
    std::function<PolicyValue(std::u16string_view keyPath, std::u16string_view valueName)>;

inline constexpr std::u16string_view kPolicyKeyPath = u"SOFTWARE\\Policies\\Varlune";

class PolicyManager {
  public:
    // The cached set; the first call reads the registry. Any thread.
    static const PolicySet& Read();
    static PolicySet ReadFrom(const PolicyValueReader& reader);
    // HKEY_LOCAL_MACHINE in the 64-bit view: a DWORD, else a text of at most 63 characters,
    // else nothing. Answers nothing where there is no registry.
    static PolicyValue ReadRegistryValue(std::u16string_view keyPath,
                                         std::u16string_view valueName);

    static bool IsDisabled(std::optional<bool> policy) { return policy == false; }
    static bool IsNotDisabled(std::optional<bool> policy) { return policy != false; }
    static bool SettingUnlessDisabled(std::optional<bool> policy, bool setting) {
        return !IsDisabled(policy) && setting;
    }
    static bool ValueOrStoreDefault(std::optional<bool> policy, DistributionChannel channel) {
        return policy ? *policy : channel == DistributionChannel::StorePackage;
    }
    static bool NotConfiguredAndNotStore(std::optional<bool> policy, DistributionChannel channel) {
        return !policy && channel != DistributionChannel::StorePackage;
    }
    static bool ExternalLinksAllowed(const PolicySet& policies, DistributionChannel channel) {
        return !IsDisabled(policies.OutboundLinks) &&
               ValueOrStoreDefault(policies.ExternalLinks, channel);
    }
    // The cached policies and the running program's channel.
    static bool ExternalLinksAllowed();
    static bool LessonsAllowed();
    static bool UsageStatsOffForInstallation();

    static bool LessonsAllowed(const PolicySet& policies) {
        return IsNotDisabled(policies.Lessons);
    }
    // Statistics off by the installation's default rather than by a policy.
    static bool UsageStatsOffForInstallation(const PolicySet& policies,
                                             DistributionChannel channel) {
        return NotConfiguredAndNotStore(policies.UsageStats, channel);
    }
};

}  // namespace varlune::shell
