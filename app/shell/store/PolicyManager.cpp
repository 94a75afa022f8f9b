/*
 * Turns raw registry values into a PolicySet through an exchangeable reader, and caches the
 * registry's answer for the process. ReadFrom asks the reader once per policy name; Read calls it
 * with ReadRegistryValue the first time and hands out that same set afterwards, and the
 * argument-free rules apply that cached set.
 */
#include "app/shell/store/PolicyManager.h"

#include <mutex>

#include "app/shell/store/ConfigManager.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::shell {

namespace {

std::optional<bool> ReadFlag(const PolicyValueReader& reader, std::u16string_view name) {
    const PolicyValue value = reader(kPolicyKeyPath, name);
    if (const auto* number = std::get_if<std::uint32_t>(&value)) {
        // Any nonzero DWORD counts as on, so 1 and 2 are both true; a text or missing value leaves
        // the flag not configured.
        return *number != 0;
    }
    return std::nullopt;
}

std::optional<std::u16string> ReadLanguage(const PolicyValueReader& reader) {
    const PolicyValue value = reader(kPolicyKeyPath, u"Language");
    const auto* text = std::get_if<std::u16string>(&value);
    // A missing or DWORD value is simply not configured; only a text that fails the check below is
    // logged.
    if (text == nullptr) {
        return std::nullopt;
    }
    std::u16string lower(TrimWhiteSpace(*text));
    // ASCII-only lowering after trimming: " EN " becomes "en" and is kept, while "english" is
    // refused.
    for (auto& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    if (lower == u"fr" || lower == u"en") {
        return lower;
    }
    ConfigManager::LogMessage("PolicyValueIgnored",
                              std::string_view("Language: unsupported value, policy not applied"));
    return std::nullopt;
}

}  // namespace

PolicySet PolicyManager::ReadFrom(const PolicyValueReader& reader) {
    PolicySet set;
    set.Notifications = ReadFlag(reader, u"NotificationsEnabled");
    set.UsageStats = ReadFlag(reader, u"UsageStatsEnabled");
    set.ExternalLinks = ReadFlag(reader, u"ExternalLinksEnabled");
    set.ShowOnboarding = ReadFlag(reader, u"ShowOnboarding");
    set.Language = ReadLanguage(reader);
    set.OutboundLinks = ReadFlag(reader, u"OutboundLinksEnabled");
    set.AutoStart = ReadFlag(reader, u"AutoStartEnabled");
    set.Lessons = ReadFlag(reader, u"LessonsEnabled");
    return set;
}

bool PolicyManager::ExternalLinksAllowed() {
    return ExternalLinksAllowed(Read(), CurrentDistributionChannel());
}

bool PolicyManager::LessonsAllowed() {
    return LessonsAllowed(Read());
}

bool PolicyManager::UsageStatsOffForInstallation() {
    return UsageStatsOffForInstallation(Read(), CurrentDistributionChannel());
}

const PolicySet& PolicyManager::Read() {
    // Built once under the lock; every later call gets the same immutable set.
    static std::mutex lock;
    static std::optional<PolicySet> cached;
    std::lock_guard guard(lock);
    if (!cached) {
        try {
            cached = ReadFrom(&PolicyManager::ReadRegistryValue);
        } catch (...) {
            ConfigManager::LogError("PolicyManager.Read", std::current_exception());
            // A failed read leaves every policy not configured, and because this empty set is
            // cached the registry is not tried again.
            cached = PolicySet{};
        }
    }
    return *cached;
}

}  // namespace varlune::shell
