/*
 * Formats the policy set as one line of text, members in declaration order.
 */
#include "app/shell/store/PolicySet.h"

#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

std::string FlagText(const std::optional<bool>& flag) {
    // Configured flags print as "True" or "False"; an unconfigured one prints nothing, so off and
    // absent stay distinct.
    return flag ? (*flag ? "True" : "False") : "";
}

}  // namespace

std::string PolicySet::ToString() const {
    std::string text = "PolicySet { ";
    text += "Notifications = " + FlagText(Notifications);
    text += ", UsageStats = " + FlagText(UsageStats);
    text += ", ExternalLinks = " + FlagText(ExternalLinks);
    text += ", ShowOnboarding = " + FlagText(ShowOnboarding);
    // Language is the one text member, converted from UTF-16 to UTF-8 and likewise empty when
    // absent.
    text += ", Language = " + (Language ? Utf16ToUtf8(*Language) : std::string());
    text += ", OutboundLinks = " + FlagText(OutboundLinks);
    text += ", AutoStart = " + FlagText(AutoStart);
    text += ", Lessons = " + FlagText(Lessons);
    text += " }";
    return text;
}

}  // namespace varlune::shell
