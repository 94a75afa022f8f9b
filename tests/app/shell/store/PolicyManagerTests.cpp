/*
 * Tests PolicyManager. ReadFrom builds a PolicySet by asking an injected reader for each named
 * value under kPolicyKeyPath. Static helpers then combine the set's optional flags with a
 * DistributionChannel into yes-or-no decisions. ReaderOf serves values from a map and answers an
 * empty PolicyValue for any name not in it, so every flag left out reads as not configured.
 * Language is checked for trimming, lower-casing and its logged refusal through ProcessLogCapture.
 * Read is checked to hand back one cached set.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/shell/store/PolicyManager.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using Values = std::map<std::u16string, PolicyValue>;

// The map is captured by copy, so the reader stays valid after the caller's map is gone. The
// EXPECT_EQ also fails the test if ReadFrom asks under any key path other than kPolicyKeyPath.
PolicyValueReader ReaderOf(const Values& values) {
    return [values](std::u16string_view keyPath, std::u16string_view name) -> PolicyValue {
        EXPECT_EQ(keyPath, kPolicyKeyPath);
        const auto it = values.find(std::u16string(name));
        // An absent name yields a default PolicyValue, the same monostate that the language cases
        // treat as not configured.
        return it != values.end() ? it->second : PolicyValue{};
    };
}

TEST(PolicyManagerTest, EachFlagReadsOnOffOrNotConfigured) {
    using Member = std::optional<bool> PolicySet::*;
    struct Flag {
        std::u16string_view valueName;
        Member member;
    };
    // A pointer to member lets one loop set only the flag under test on the expected set and leave
    // every other member unset.
    const Flag flags[] = {
        {u"NotificationsEnabled", &PolicySet::Notifications},
        {u"UsageStatsEnabled", &PolicySet::UsageStats},
        {u"ExternalLinksEnabled", &PolicySet::ExternalLinks},
        {u"ShowOnboarding", &PolicySet::ShowOnboarding},
        {u"OutboundLinksEnabled", &PolicySet::OutboundLinks},
        {u"AutoStartEnabled", &PolicySet::AutoStart},
        {u"LessonsEnabled", &PolicySet::Lessons},
    };
    struct Stored {
        std::optional<PolicyValue> value;  // none: the value is missing
        std::optional<bool> expected;
    };
    // Any DWORD other than 0 counts as on, up to 0xFFFFFFFF. A missing value leaves the flag not
    // configured, and so does a text value, even "0" or "1".
    const Stored stored[] = {
        {PolicyValue(std::uint32_t{0}), false},
        {PolicyValue(std::uint32_t{1}), true},
        {PolicyValue(std::uint32_t{2}), true},
        {PolicyValue(std::uint32_t{0xFFFFFFFF}), true},
        {std::nullopt, std::nullopt},
        {PolicyValue(std::u16string(u"0")), std::nullopt},  // wrong type
        {PolicyValue(std::u16string(u"1")), std::nullopt},
    };
    for (const auto& flag : flags) {
        for (const auto& s : stored) {
            Values values;
            if (s.value) {
                // Only the flag under test is stored, so comparing whole sets also proves that no
                // other member picks up a value.
                values[std::u16string(flag.valueName)] = *s.value;
            }
            const PolicySet set = PolicyManager::ReadFrom(ReaderOf(values));
            PolicySet expected;
            expected.*flag.member = s.expected;
            EXPECT_EQ(set, expected) << set.ToString();
        }
    }
}

TEST(PolicyManagerTest, LanguageIsTrimmedLowerCasedAndOnlyFrOrEn) {
    struct Case {
        PolicyValue value;
        std::optional<std::u16string> expected;
        bool logged;
    };
    // Trimming removes tab, no-break space and ideographic space, and only fr or en survive,
    // lower-cased. Unsupported text is logged, including empty text and a space inside the word. A
    // DWORD or a missing value is dropped without a log entry.
    const Case cases[] = {
        {std::u16string(u"  EN\t"), u"en", false},
        {std::u16string(u"\u00A0fr\u3000"), u"fr", false},
        {std::u16string(u"Fr"), u"fr", false},
        {std::u16string(u"de"), std::nullopt, true},
        {std::u16string(u""), std::nullopt, true},
        {std::u16string(u"f r"), std::nullopt, true},
        {std::uint32_t{1}, std::nullopt, false},
        {std::monostate{}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // A fresh capture per case keeps one case's log entry from satisfying the next case's
        // check.
        testing::ProcessLogCapture log;
        const auto set = PolicyManager::ReadFrom(ReaderOf({{u"Language", c.value}}));
        EXPECT_EQ(set.Language, c.expected);
        EXPECT_EQ(log.Has("PolicyValueIgnored: Language: unsupported value, policy not applied"),
                  c.logged)
            << log.Text();
    }
}

TEST(PolicyManagerTest, TextFormIsTheRecordPattern) {
    PolicySet set;
    set.Notifications = true;
    set.ExternalLinks = false;
    set.Language = u"en";
    // Members print in a fixed order. Set flags print as True or False, and unset ones print
    // nothing after "= ", including the last member before the closing brace.
    EXPECT_EQ(set.ToString(),
              "PolicySet { Notifications = True, UsageStats = , ExternalLinks = False, "
              "ShowOnboarding = , Language = en, OutboundLinks = , AutoStart = , Lessons =  }");
}

TEST(PolicyManagerTest, CombinationRules) {
    using C = DistributionChannel;
    const std::optional<bool> off = false, on = true, none = std::nullopt;
    struct Case {
        std::optional<bool> policy;
        bool isDisabled, isNotDisabled, settingFalse, settingTrue;
        bool storeDefaultStore, storeDefaultOther, notConfiguredStore, notConfiguredOther;
    };
    // A policy of false disables everything. Otherwise SettingUnlessDisabled returns the user's
    // setting. ValueOrStoreDefault is true on both channels for true, and only for the store
    // package when nothing is configured. NotConfiguredAndNotStore is true only when nothing is
    // configured and the channel is not the store.
    const Case cases[] = {
        {off, true, false, false, false, false, false, false, false},
        {on, false, true, false, true, true, true, false, false},
        {none, false, true, false, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PolicyManager::IsDisabled(c.policy), c.isDisabled);
        EXPECT_EQ(PolicyManager::IsNotDisabled(c.policy), c.isNotDisabled);
        EXPECT_EQ(PolicyManager::SettingUnlessDisabled(c.policy, false), c.settingFalse);
        EXPECT_EQ(PolicyManager::SettingUnlessDisabled(c.policy, true), c.settingTrue);
        EXPECT_EQ(PolicyManager::ValueOrStoreDefault(c.policy, C::StorePackage),
                  c.storeDefaultStore);
        EXPECT_EQ(PolicyManager::ValueOrStoreDefault(c.policy, C::NotPackaged),
                  c.storeDefaultOther);
        EXPECT_EQ(PolicyManager::NotConfiguredAndNotStore(c.policy, C::StorePackage),
                  c.notConfiguredStore);
        EXPECT_EQ(PolicyManager::NotConfiguredAndNotStore(c.policy, C::OtherPackage),
                  c.notConfiguredOther);
    }
}

TEST(PolicyManagerTest, LinksStatisticsAndLessonsFollowPoliciesAndChannel) {
    using C = DistributionChannel;
    struct Case {
        std::optional<bool> outbound, external, usageStats, lessons;
        C channel;
        bool linksAllowed, statsOffForInstallation, lessonsAllowed;
    };
    // Links need neither OutboundLinks nor ExternalLinks to be false, and off the store
    // ExternalLinks must be explicitly true; OutboundLinks true does not replace it. In these rows
    // UsageStatsOffForInstallation is true only off the store package when UsageStats is not true.
    // Lessons blocks only when set to false.
    const Case cases[] = {
        {{}, {}, {}, {}, C::StorePackage, true, false, true},
        {{}, {}, {}, {}, C::OtherPackage, false, true, true},
        {{}, {}, {}, {}, C::NotPackaged, false, true, true},
        {{}, true, true, true, C::NotPackaged, true, false, true},
        {false, true, false, false, C::StorePackage, false, false, false},
        {true, {}, {}, {}, C::NotPackaged, false, true, true},
        {true, false, {}, {}, C::StorePackage, false, false, true},
    };
    for (const auto& c : cases) {
        PolicySet set;
        set.OutboundLinks = c.outbound;
        set.ExternalLinks = c.external;
        set.UsageStats = c.usageStats;
        set.Lessons = c.lessons;
        EXPECT_EQ(PolicyManager::ExternalLinksAllowed(set, c.channel), c.linksAllowed)
            << set.ToString();
        EXPECT_EQ(PolicyManager::UsageStatsOffForInstallation(set, c.channel),
                  c.statsOffForInstallation)
            << set.ToString();
        EXPECT_EQ(PolicyManager::LessonsAllowed(set), c.lessonsAllowed) << set.ToString();
    }
}

TEST(DistributionChannelTest, StorePackageByFamilyNameIgnoringCase) {
    using C = DistributionChannel;
    // The family name is compared ignoring case, and only for a packaged run. The matching name
    // with IsPackaged false gives NotPackaged. A packaged run with another name, or no name, is
    // OtherPackage.
    EXPECT_EQ(ChannelOfPackage(false, u"Varlune.Varlune_3hw8c1zqe6r0t"), C::NotPackaged);
    EXPECT_EQ(ChannelOfPackage(true, u"Varlune.Varlune_3hw8c1zqe6r0t"), C::StorePackage);
    EXPECT_EQ(ChannelOfPackage(true, u"VARLUNE.varlune_3HW8C1ZQE6R0T"), C::StorePackage);
    EXPECT_EQ(ChannelOfPackage(true, u"Varlune.Varlune_other"), C::OtherPackage);
    EXPECT_EQ(ChannelOfPackage(true, std::nullopt), C::OtherPackage);
}

TEST(PolicyManagerTest, ReadCachesOneSetForTheProcess) {
    // Only identity is compared: the second call must return the very object the first call
    // returned.
    const PolicySet& first = PolicyManager::Read();
    EXPECT_EQ(&PolicyManager::Read(), &first);
}

}  // namespace
}  // namespace varlune::shell
