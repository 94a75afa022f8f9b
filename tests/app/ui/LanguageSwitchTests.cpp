/*
 * Tests the language switch against a configuration store running over a fake platform. AppText
 * holds the process-wide language. LanguageSwitch changes it and writes the code into the store,
 * whose LanguageChanged event reports each change. The fixture subscribes before any test body
 * runs, keeping every raised code and what the store held when it was raised. Its destructor sets
 * French back so no test passes its language on to the next. One test builds a second store
 * governed by a policy, and the language can then not be changed through it.
 */
#include <gtest/gtest.h>

#include "app/shell/store/ConfigManager.h"
#include "app/ui/AppText.h"
#include "app/ui/LanguageSwitch.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::ui {
namespace {

using shell::testing::FakeStorePlatform;

const std::u16string kFolder = u"C:\\Data";

class LanguageSwitchTest : public ::testing::Test {
  protected:
    LanguageSwitchTest() {
        platform.SetUiLanguage(0x040C);  // French Windows: a first run stores "fr"
        config.LanguageChanged.Subscribe([this](const std::u16string& code) {
            raised.push_back(code);
            // Listeners run after the store's lock is released and see the new value.
            seenByListener = config.GetString("appLanguage").value_or(u"");
        });
    }
    ~LanguageSwitchTest() override { AppText::SetLanguage(u"fr"); }

    FakeStorePlatform platform;
    shell::ErrorLog log{platform, kFolder};
    shell::ConfigManager config{platform, log, shell::ConfigOptions{kFolder}};
    std::vector<std::u16string> raised;
    std::u16string seenByListener;
};

// Only the exact lower-case "en" selects English. Upper case, a region suffix, the empty string
// and other codes all keep the French texts, yet Language() returns each code as given.
TEST_F(LanguageSwitchTest, OnlyExactlyEnSelectsEnglish) {
    for (const auto code : {u"EN", u"fr-FR", u"", u"en-US", u"de"}) {
        AppText::SetLanguage(code);
        EXPECT_FALSE(AppText::IsEnglish());
        EXPECT_EQ(AppText::ErrorTitle(), u"Varlune — Erreur");
        EXPECT_EQ(AppText::Language(), code);
    }
    AppText::SetLanguage(u"en");
    EXPECT_EQ(AppText::ErrorTitle(), u"Varlune — Error");
}

TEST_F(LanguageSwitchTest, SwitchSetsTheTextsStoresAndRaisesOnce) {
    // Switch returns true when it changed something, after the texts, the store and the single
    // raised event all agree on "en".
    EXPECT_TRUE(LanguageSwitch::Switch(config, u"en"));
    EXPECT_EQ(AppText::Language(), u"en");
    EXPECT_EQ(config.GetString("appLanguage"), u"en");
    EXPECT_EQ(raised, std::vector<std::u16string>{u"en"});
    EXPECT_EQ(seenByListener, u"en");

    // The same language again changes nothing and raises nothing.
    EXPECT_FALSE(LanguageSwitch::Switch(config, u"en"));
    EXPECT_EQ(raised.size(), 1u);

    // Toggle goes from English back to French through the same path, raising a second event.
    EXPECT_TRUE(LanguageSwitch::Toggle(config));
    EXPECT_EQ(AppText::Language(), u"fr");
    EXPECT_EQ(config.GetString("appLanguage"), u"fr");
    EXPECT_EQ(raised, (std::vector<std::u16string>{u"en", u"fr"}));
}

// Codes other than the known ones are refused, including ones that differ only by case or a
// trailing space. The first-run "fr" stays in AppText and the store, and nothing is raised.
TEST_F(LanguageSwitchTest, UnknownCodesAreIgnored) {
    for (const auto code : {u"de", u"EN", u"", u"en "}) {
        EXPECT_FALSE(LanguageSwitch::Switch(config, code));
    }
    EXPECT_EQ(AppText::Language(), u"fr");
    EXPECT_EQ(config.GetString("appLanguage"), u"fr");
    EXPECT_TRUE(raised.empty());
}

TEST_F(LanguageSwitchTest, ALanguagePolicyFreezesTheLanguage) {
    shell::ConfigOptions options{kFolder};
    options.policies = [] {
        shell::PolicySet policies;
        policies.Language = u"en";
        return policies;
    };
    shell::ConfigManager governed{platform, log, options};
    std::vector<std::u16string> governedRaised;
    governed.LanguageChanged.Subscribe(
        [&](const std::u16string& code) { governedRaised.push_back(code); });
    AppText::SetLanguage(u"en");
    // The policy's "en" is effective while the store still holds the first-run "fr". Switch and
    // Toggle both refuse, and neither the store nor AppText moves.
    EXPECT_EQ(governed.EffectiveAppLanguage(), u"en");
    EXPECT_FALSE(LanguageSwitch::Switch(governed, u"fr"));
    EXPECT_FALSE(LanguageSwitch::Toggle(governed));
    EXPECT_EQ(AppText::Language(), u"en");
    EXPECT_EQ(governed.GetString("appLanguage"), u"fr");
    EXPECT_TRUE(governedRaised.empty());
}

TEST_F(LanguageSwitchTest, WelcomeNoteReadsTheStepsFromTheStore) {
    // A step count that was never stored reads the same as 0.
    EXPECT_EQ(AppText::SettingsWelcomeAtLaunchNote(config.GetInt("learningMaxStepCompleted")),
              AppText::SettingsWelcomeAtLaunchNote(0));
    config.SetInt("learningMaxStepCompleted", 3);
    const auto done =
        AppText::SettingsWelcomeAtLaunchNote(config.GetInt("learningMaxStepCompleted"));
    // After 3 steps are stored, the French note must begin with the sentence for the first three
    // exercises.
    EXPECT_EQ(done.rfind(u"Les trois premiers exercices sont faits", 0), 0u);
    // Without a process-wide store the count is 0.
    if (shell::ConfigManager::Instance() == nullptr) {
        EXPECT_EQ(AppText::SettingsWelcomeAtLaunchNote(), AppText::SettingsWelcomeAtLaunchNote(0));
    }
}

}  // namespace
}  // namespace varlune::ui
