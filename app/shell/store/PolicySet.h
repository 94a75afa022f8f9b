#pragma once
// The machine policies as one immutable record. Each flag is on, off or not configured.
#include <optional>
#include <string>

namespace varlune::shell {

struct PolicySet {
    std::optional<bool> Notifications;
    std::optional<bool> UsageStats;
    std::optional<bool> ExternalLinks;
    std::optional<bool> ShowOnboarding;
    std::optional<std::u16string> Language;  // "fr" or "en"
    std::optional<bool> OutboundLinks;
    std::optional<bool> AutoStart;
    std::optional<bool> Lessons;

    friend bool operator==(const PolicySet&, const PolicySet&) = default;

    // "PolicySet { Notifications = True, UsageStats = , ... }": an unconfigured member is empty.
    std::string ToString() const;
};

}  // namespace varlune::shell
