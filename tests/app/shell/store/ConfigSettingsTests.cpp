/*
 * Tests the typed settings layer of ConfigManager: keys with defaults, policy overrides,
 * validation of shortcuts, window bounds, days and learning progress, and values derived once and
 * then stored. The fixture fixes the fake local time and links options.policies to its own
 * policies member through this, so a test can change a policy between calls and the manager uses
 * the new value. Tests that need a different starting file or platform build their own
 * FakeStorePlatform, ErrorLog and ConfigManager inside a loop. Saved() flushes first, so the bytes
 * include every pending change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/store/ConfigManager.h"
#include "engine/core/Utf.h"
#include "engine/core/VirtualKeys.h"
#include "engine/windows/ShortcutModifiers.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

using testing::FakeStorePlatform;
using namespace std::chrono;

const std::u16string kFolder = u"C:\\Data";
const std::u16string kConfig = kFolder + u"\\config.json";

class ConfigSettingsTest : public ::testing::Test {
  protected:
    // A fixed local time makes every "today" and "now" result deterministic.
    ConfigSettingsTest() { platform.SetLocalTime(LocalTime{2025, 3, 7, 14, 5, 9, 0}); }

    ConfigManager& Config() {
        if (!config_) {
            ConfigOptions options{kFolder};
            // Returns a copy of the fixture's policies on each call, so edits made after
            // construction are seen on the next read.
            options.policies = [this] { return policies; };
            config_ = std::make_unique<ConfigManager>(platform, log, options);
        }
        return *config_;
    }
    // The settings file holds exactly this JSON object text.
    void File(std::string_view json) { platform.PutFile(kConfig, json); }
    // Flushes before reading so the returned text includes changes still waiting for the save
    // delay.
    std::string Saved() {
        Config().Flush();
        return platform.FileText(kConfig).value_or("");
    }

    FakeStorePlatform platform;
    ErrorLog log{platform, kFolder};
    PolicySet policies;

  private:
    std::unique_ptr<ConfigManager> config_;
};

// Every bool key must fall back to its default when its value is of the wrong kind, and must read
// back the opposite value once it is set.
TEST_F(ConfigSettingsTest, TypedKeysReadTheirDefaultsForAbsentAndIllTypedValues) {
    // Each bool key read from a file where it is absent, of the wrong kind, or set.
    const BoolKey boolKeys[] = {keys::ActivationConsent,
                                keys::NotificationsEnabled,
                                keys::WarnSystemLayout,
                                keys::AutoStartEnabled,
                                keys::AutoStartNudgeDone,
                                keys::ChallengeAnnounceDone,
                                keys::ReviewPromptDone,
                                keys::ReviewPromptClicked,
                                keys::CurrentVersionUpgradedWithUsage,
                                keys::LearningTutorialOpened,
                                keys::LessonAutoHintsEnabled,
                                keys::LessonFreeStatsVisible,
                                keys::LessonSummaryVisible,
                                keys::LessonKeyboardVisible,
                                keys::LessonHideMastered,
                                keys::LessonInvisibleMarkersVisible,
                                keys::TrainingEnabled,
                                keys::MaintainableLayersEnabled,
                                keys::MaintainableGreekEnabled,
                                keys::MaintainableCyrillicEnabled,
                                keys::MaintainableScientificEnabled,
                                keys::MaintainableVisualFeedbackEnabled,
                                keys::MaintainableTutorialCompleted,
                                keys::CompatibilityDebugLog};
    const std::string_view otherKinds[] = {"1", "\"true\"", "null", "[]", "{}"};
    std::string json = "{";
    for (const auto& key : boolKeys) {
        json.append("\"").append(key.name).append("\": ");
        // The key's index modulo 5 picks the wrong kind, so the first, sixth and eleventh keys get
        // "1", and so on, and every kind is covered.
        json.append(otherKinds[(&key - boolKeys) % std::size(otherKinds)]).append(",");
    }
    // The final member closes the object after the trailing comma left by the loop.
    json += "\"x\": 0}";
    File(json);
    for (const auto& key : boolKeys) {
        EXPECT_EQ(Config().Get(key), key.defaultValue) << key.name;
        Config().Set(key, !key.defaultValue);
        EXPECT_EQ(Config().Get(key), !key.defaultValue) << key.name;
    }

    const IntKey intKeys[] = {keys::ReviewPromptCount, keys::LearningMaxStepCompleted,
                              keys::TrainingIgnoredCount, keys::TrainingSequenceIndex,
                              keys::TrainingBestWpm};
    // Untyped Set writes raw JSON and bypasses validation. Every int key must then read 0 for
    // fractions, strings, values past the 32-bit range, booleans and arrays.
    for (const std::string_view bad : {"1.5", "\"3\"", "2147483648", "true", "-0.5", "[1]"}) {
        for (const auto& key : intKeys) {
            Config().Set(key.name, json::Parse(bad));
            EXPECT_EQ(Config().Get(key), 0) << key.name << " " << bad;
        }
    }
    // The smallest 32-bit value is stored and read back unchanged.
    Config().Set(keys::TrainingBestWpm, -2147483647 - 1);
    EXPECT_EQ(Config().Get(keys::TrainingBestWpm), -2147483647 - 1);

    const DayKey dayKeys[] = {keys::ReviewPromptLastShown, keys::CurrentVersionFirstRunDate,
                              keys::TrainingLastReminderDate, keys::TrainingLastSessionDate};
    // Day keys accept only the zero-padded year-month-day form; a month and day without leading
    // zeros reads as absent. A typed Set of an impossible day stores nothing and leaves the
    // previous value.
    for (const auto& key : dayKeys) {
        EXPECT_EQ(Config().Get(key), std::nullopt) << key.name;
        Config().Set(key.name, json::Value::String(u"2025-3-7"));
        EXPECT_EQ(Config().Get(key), std::nullopt) << key.name;
        Config().Set(key, Day{2025y, March, 7d});
        EXPECT_EQ(Config().GetString(key.name), u"2025-03-07");
        EXPECT_EQ(Config().Get(key), (Day{2025y, March, 7d}));
        Config().Set(key, Day{2025y, February, 30d});  // not a day: not stored
        EXPECT_EQ(Config().GetString(key.name), u"2025-03-07");
    }
}

// Consent reads false while the file cannot be read, so onboarding is needed unless the
// ShowOnboarding policy is false. Two seconds exceed the once-a-second re-read limit, so the next
// access picks up the stored consent.
TEST_F(ConfigSettingsTest, ConsentNeedsAReadableFile) {
    File("{\"activationConsent\": true}");
    platform.Lock(kConfig);
    EXPECT_FALSE(Config().ActivationConsent());
    EXPECT_TRUE(Config().NeedsOnboardingForConsent());
    policies.ShowOnboarding = false;
    EXPECT_FALSE(Config().NeedsOnboardingForConsent());
    platform.Unlock(kConfig);
    platform.Advance(seconds(2));
    EXPECT_TRUE(Config().ActivationConsent());
    EXPECT_FALSE(Config().NeedsOnboardingForConsent());
}

// When showOnboardingAtStartup is absent, it is derived from onboardingDone (only true gives
// false) and stored. An existing value is kept as written even when it is not a bool, and then
// reads as the default true.
TEST_F(ConfigSettingsTest, ShowOnboardingAtStartupIsDerivedOnceFromTheOlderKey) {
    struct Case {
        std::string_view file;
        bool expected;
        std::string_view stored;
    };
    const Case cases[] = {
        {"{\"onboardingDone\": true}", false, "false"},
        {"{\"onboardingDone\": false}", true, "true"},
        {"{\"onboardingDone\": 1}", true, "true"},
        {"{}", true, "true"},
        {"{\"showOnboardingAtStartup\": \"no\", \"onboardingDone\": true}", true, "\"no\""},
        {"{\"showOnboardingAtStartup\": false}", false, "false"},
    };
    for (const auto& c : cases) {
        FakeStorePlatform local;
        ErrorLog localLog(local, kFolder);
        local.PutFile(kConfig, c.file);
        ConfigManager config(local, localLog, ConfigOptions{kFolder});
        EXPECT_EQ(config.ShowOnboardingAtStartup(), c.expected) << c.file;
        EXPECT_EQ(json::Write(*config.GetValue("showOnboardingAtStartup")), c.stored) << c.file;
    }
    // A false ShowOnboarding policy overrides the setting; a true policy or no policy leaves the
    // setting in effect.
    File("{\"onboardingDone\": false}");
    EXPECT_TRUE(Config().EffectiveShowOnboardingAtStartup());
    policies.ShowOnboarding = true;
    EXPECT_TRUE(Config().EffectiveShowOnboardingAtStartup());
    policies.ShowOnboarding = false;
    EXPECT_FALSE(Config().EffectiveShowOnboardingAtStartup());
}

// learningMaxStepCompleted counts the steps completed from 0 without a gap, and the list holds
// only completed steps above that count. After 2, 0 and 1 the count is 3 and the list is empty.
// Steps outside 0..7 are ignored.
TEST_F(ConfigSettingsTest, LearningStepsAdvanceTheMaximumAndKeepTheRestAboveIt) {
    File("{}");
    Config().MarkLearningStepCompleted(2);
    EXPECT_EQ(Config().GetIntList("learningCompletedExercises"), std::vector<std::int32_t>{2});
    Config().MarkLearningStepCompleted(0);
    Config().MarkLearningStepCompleted(1);
    EXPECT_EQ(Config().GetInt("learningMaxStepCompleted"), 3);
    EXPECT_TRUE(Config().GetIntList("learningCompletedExercises").empty());
    for (const int outside : {-1, 8, 100}) {
        Config().MarkLearningStepCompleted(outside);
    }
    Config().MarkLearningStepCompleted(7);
    EXPECT_EQ(Config().GetCompletedLearningSteps(), (std::vector<int>{0, 1, 2, 7}));
    // Raising never lowers: 1 is below the stored 3.
    Config().RaiseLearningMaxStepCompleted(1);
    EXPECT_EQ(Config().GetInt("learningMaxStepCompleted"), 3);

    struct Case {
        std::string_view file;
        std::vector<int> expected;
    };
    // The stored data is cleaned when read. A count of 30 is clamped to all eight steps, a
    // negative count adds nothing, and list entries that are out of range, strings or duplicates
    // are dropped: count 2 plus [1, 9, -1, "4", 5, 5] gives {0, 1, 5}. A list member that is not
    // an array gives nothing.
    const Case cases[] = {
        {"{\"learningMaxStepCompleted\": 30}", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"{\"learningMaxStepCompleted\": -5, \"learningCompletedExercises\": [3]}", {3}},
        {"{\"learningMaxStepCompleted\": 2, \"learningCompletedExercises\": [1, 9, -1, \"4\", 5, "
         "5]}",
         {0, 1, 5}},
        {"{\"learningCompletedExercises\": 4}", {}},
    };
    for (const auto& c : cases) {
        FakeStorePlatform local;
        ErrorLog localLog(local, kFolder);
        local.PutFile(kConfig, c.file);
        ConfigManager config(local, localLog, ConfigOptions{kFolder});
        EXPECT_EQ(config.GetCompletedLearningSteps(), c.expected) << c.file;
    }
}

// Unknown ids and repeats are dropped, and the known ids are stored in a fixed order, not the
// order given: "code" before "documents" becomes {"documents", "code"}. Marking the tutorial
// opened again changes nothing, so no write follows.
TEST_F(ConfigSettingsTest, UsagesAreStoredAsTheKnownIdsInOrderAndTheTutorialMarkedOnce) {
    File("{}");
    const std::vector<std::u16string> chosen{u"code", u"x", u"documents", u"code"};
    Config().SetLearningUsages(chosen);
    EXPECT_EQ(Config().GetStringList("learningUsages"),
              (std::vector<std::u16string>{u"documents", u"code"}));
    Config().MarkLearningTutorialOpened();
    Saved();
    const int writes = platform.WriteCount();
    Config().MarkLearningTutorialOpened();
    Config().Flush();
    EXPECT_EQ(platform.WriteCount(), writes);
    EXPECT_TRUE(Config().Get(keys::LearningTutorialOpened));
}

// A stored "EN" is not a valid language, so the setting reads "fr". An unsupported code such as
// "de" is not stored. A request that matches the effective language stores nothing and raises
// nothing, so only the change to "en" raises the event.
TEST_F(ConfigSettingsTest, LanguageSettingPolicyAndChangeEvent) {
    File("{\"appLanguage\": \"EN\"}");
    std::vector<std::u16string> raised;
    Config().LanguageChanged.Subscribe([&](const std::u16string& code) { raised.push_back(code); });
    EXPECT_EQ(Config().AppLanguageSetting(), u"fr");
    Config().SetAppLanguage(u"de");
    Config().SetAppLanguage(u"EN");
    EXPECT_EQ(Config().GetString("appLanguage"), u"EN");
    Config().SetAppLanguage(u"fr");  // already the effective language
    EXPECT_EQ(Config().GetString("appLanguage"), u"EN");
    Config().SetAppLanguage(u"en");
    EXPECT_EQ(Config().EffectiveAppLanguage(), u"en");
    EXPECT_EQ(raised, std::vector<std::u16string>{u"en"});

    // A language policy changes the effective language, while the stored setting stays "en";
    // asking for the language the policy already enforces stores nothing and raises no event.
    policies.Language = u"fr";
    EXPECT_EQ(Config().EffectiveAppLanguage(), u"fr");
    EXPECT_EQ(Config().AppLanguageSetting(), u"en");
    Config().SetAppLanguage(u"fr");
    EXPECT_EQ(Config().GetString("appLanguage"), u"en");
    EXPECT_EQ(raised.size(), 1u);
}

// The stored setting always follows the setter. The effective value follows the policy whenever
// one is set, and the setting only when none is.
TEST_F(ConfigSettingsTest, NotificationsPolicyOverridesTheSetting) {
    File("{\"notificationsEnabled\": false}");
    struct Case {
        std::optional<bool> policy;
        bool setting;
        bool expected;
    };
    for (const Case c : {Case{{}, false, false}, Case{{}, true, true}, Case{true, false, true},
                         Case{false, true, false}}) {
        policies.Notifications = c.policy;
        Config().SetNotificationsEnabled(c.setting);
        EXPECT_EQ(Config().NotificationsEnabledSetting(), c.setting);
        EXPECT_EQ(Config().EffectiveNotificationsEnabled(), c.expected);
    }
}

// From the cases: Ctrl alone, lowercase letters, space, negative keys, unknown modifier bits and
// keys outside F1 to F12 are refused. Some letters (T, Z and B) are refused with Ctrl+Shift alone,
// while other modifier sets accept them.
TEST_F(ConfigSettingsTest, ShortcutRules) {
    using namespace ShortcutModifiers;
    // Fn's virtual key (F0 and F13 lie just outside F1 ... F12).
    const auto F = [](int n) { return static_cast<int>(virtual_keys::kVkF1) + n - 1; };
    struct Case {
        int modifiers;
        int key;
        bool valid;
    };
    const Case cases[] = {
        {Ctrl | Shift, 'T', false}, {Ctrl | Alt, 'T', true},         {Ctrl | Shift, F(5), true},
        {Ctrl | Shift, '7', true},  {Ctrl | Shift, 'W', true},       {Ctrl | Shift, 'Z', false},
        {Ctrl | Shift, 'B', false}, {Ctrl | Shift | Alt, 'B', true}, {Shift | Alt, 'V', true},
        {Ctrl, 'W', false},         {Ctrl | Shift, F(0), false},     {Ctrl | Shift, F(13), false},
        {Ctrl | Shift, 'a', false}, {Ctrl | Shift, ' ', false},      {8 | Ctrl | Shift, 'W', false},
        {Ctrl | Shift, -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigManager::IsValidShortcut(c.modifiers, c.key), c.valid)
            << c.modifiers << " " << c.key;
    }
    // Function keys format as "F" plus their number, digits and uppercase letters as themselves,
    // and any other key as an empty string.
    EXPECT_EQ(ConfigManager::FormatShortcutKey(F(1)), u"F1");
    EXPECT_EQ(ConfigManager::FormatShortcutKey(F(12)), u"F12");
    EXPECT_EQ(ConfigManager::FormatShortcutKey('7'), u"7");
    EXPECT_EQ(ConfigManager::FormatShortcutKey('Q'), u"Q");
    EXPECT_EQ(ConfigManager::FormatShortcutKey(F(13)), u"");
    EXPECT_EQ(ConfigManager::FormatShortcutKey(' '), u"");
}

// Key 84 is 'T', which Ctrl+Shift refuses, so character search falls back to its default 'W'. The
// same key with "alt+ctrl" is valid, and the modifier text is parsed regardless of order.
TEST_F(ConfigSettingsTest, StoredShortcutsReadBackOnlyWhenValidWithTheirModifiers) {
    File(
        "{\"shortcutCharacterSearchVk\": 84, \"shortcutCharacterSearchModifiers\": \"ctrl+shift\","
        " \"shortcutVirtualKeyboardVk\": 84, \"shortcutVirtualKeyboardModifiers\": \"alt+ctrl\"}");
    EXPECT_EQ(Config().ShortcutCharacterSearchVk(), 'W');
    EXPECT_EQ(Config().ShortcutVirtualKeyboardVk(), 'T');
    EXPECT_EQ(Config().ShortcutVirtualKeyboardModifiers(),
              ShortcutModifiers::Ctrl | ShortcutModifiers::Alt);

    // 'S' is also refused with the stored Ctrl+Shift, so the stored key stays 84.
    Config().SetShortcutCharacterSearchVk('S');  // taken with Ctrl + Shift: refused
    EXPECT_EQ(Config().GetInt("shortcutCharacterSearchVk"), 84);
    Config().SetShortcutCharacterSearchModifiers(ShortcutModifiers::Ctrl);  // invalid: refused
    EXPECT_EQ(Config().GetString("shortcutCharacterSearchModifiers"), u"ctrl+shift");
    // Modifiers are stored as lowercase names in alphabetical order. With Alt+Shift the stored 84
    // becomes valid and reads back as 'T'.
    Config().SetShortcutCharacterSearchModifiers(ShortcutModifiers::Alt | ShortcutModifiers::Shift);
    EXPECT_EQ(Config().GetString("shortcutCharacterSearchModifiers"), u"alt+shift");
    EXPECT_EQ(Config().ShortcutCharacterSearchVk(), 'T');
    const int f6 = static_cast<int>(virtual_keys::kVkF1) + 5;
    Config().SetShortcutCharacterSearchVk(f6);
    EXPECT_EQ(Config().ShortcutCharacterSearchVk(), f6);

    // With no file, the defaults are 'W' for character search, 'Q' for the virtual keyboard and
    // the Default modifiers.
    FakeStorePlatform empty;
    ErrorLog emptyLog(empty, kFolder);
    ConfigManager fresh(empty, emptyLog, ConfigOptions{kFolder});
    EXPECT_EQ(fresh.ShortcutCharacterSearchVk(), 'W');
    EXPECT_EQ(fresh.ShortcutVirtualKeyboardVk(), 'Q');
    EXPECT_EQ(fresh.ShortcutCharacterSearchModifiers(), ShortcutModifiers::Default);
}

// A stored number is clamped to 150..1000, so 20 gives 150, 5000 gives 1000 and -3 gives 150. A
// stored 0, a string or an absent member uses the system double-click time, clamped the same way.
// 0xFFFFFFFF gives 1000 and does not wrap to a negative value.
TEST_F(ConfigSettingsTest, DoubleTapStaysWithinItsBounds) {
    struct Case {
        std::string_view stored;  // empty: absent
        std::uint32_t system;
        int expected;
    };
    const Case cases[] = {
        {"20", 500, 150}, {"5000", 500, 1000},   {"400", 500, 400},
        {"-3", 500, 150}, {"0", 500, 500},       {"", 90, 150},
        {"", 4000, 1000}, {"\"300\"", 500, 500}, {"", 0xFFFFFFFF, 1000},
    };
    for (const auto& c : cases) {
        FakeStorePlatform local;
        ErrorLog localLog(local, kFolder);
        local.SetDoubleClickTime(c.system);
        std::string file = "{";
        if (!c.stored.empty()) {
            file.append("\"maintainableDoubleTapMilliseconds\": ").append(c.stored);
        }
        local.PutFile(kConfig, file.append("}"));
        ConfigManager config(local, localLog, ConfigOptions{kFolder});
        EXPECT_EQ(config.MaintainableDoubleTapMilliseconds(), c.expected) << c.stored;
    }
    File("{}");
    // The setter clamps with the same bounds before storing.
    Config().SetMaintainableDoubleTapMilliseconds(20);
    EXPECT_EQ(Config().GetInt("maintainableDoubleTapMilliseconds"), 150);
    Config().SetMaintainableDoubleTapMilliseconds(2'000'000'000);
    EXPECT_EQ(Config().GetInt("maintainableDoubleTapMilliseconds"), 1000);
}

// The text is left, top, width, height; the result holds right = left + width and bottom = top +
// height, so 10,20,640,480 gives {10, 20, 650, 500}. Spaces, no-break spaces and tabs around
// numbers are allowed, U+2212 and '+' are accepted as signs, and zero-width format characters are
// ignored. Anything narrower than 100 or shorter than 80 is rejected, as are fields that are not
// exactly four plain integers.
TEST_F(ConfigSettingsTest, BoundsText) {
    struct Case {
        std::u16string_view text;
        std::optional<WindowBounds> expected;
    };
    const Case cases[] = {
        {u"10, 20, 640, 480", WindowBounds{10, 20, 650, 500}},
        {u" -1920 ,\u00A00,\t800 ,600 ", WindowBounds{-1920, 0, -1120, 600}},
        {u"\u221210,+5,100,80", WindowBounds{-10, 5, 90, 85}},
        {u"1\u200B0,2\uFEFF0,640,480", WindowBounds{10, 20, 650, 500}},  // format characters
        {u"10,20,99,480", std::nullopt},
        {u"10,20,640,79", std::nullopt},
        {u"10,20,640", std::nullopt},
        {u"10,20,640,480,5", std::nullopt},
        {u"10,20,640,480,", std::nullopt},
        {u"10,,640,480", std::nullopt},
        {u"10,20,64O,480", std::nullopt},
        {u"10.5,20,640,480", std::nullopt},
        {u"-,20,640,480", std::nullopt},
        {u"2147483648,0,640,480", std::nullopt},
        {u"-2147483648,-2147483648,640,480",
         WindowBounds{-2147483647 - 1, -2147483647 - 1, -2147483647 - 1 + 640,
                      -2147483647 - 1 + 480}},
        // Right or bottom beyond the 32-bit range: no placement rather than a wrapped one.
        {u"2147483000,0,1000,480", std::nullopt},
        {u"0,2147483600,640,480", std::nullopt},
        {u"2147483007,2147483167,640,480",
         WindowBounds{2147483007, 2147483167, 2147483647, 2147483647}},
        {u"99999999999999999999,0,640,480", std::nullopt},
        {u"   ", std::nullopt},
        {u"", std::nullopt},
    };
    File("{}");
    for (const auto& c : cases) {
        Config().SetString("lessonsWindowBounds", c.text);
        EXPECT_EQ(Config().TryGetBounds("lessonsWindowBounds"), c.expected) << Utf16ToUtf8(c.text);
    }
    // A value that is not a string reads as no bounds.
    Config().SetInt("lessonsWindowBounds", 5);
    EXPECT_EQ(Config().TryGetBounds("lessonsWindowBounds"), std::nullopt);
    Config().Remove("lessonsWindowBounds");
    EXPECT_EQ(Config().TryGetBounds("lessonsWindowBounds"), std::nullopt);
}

// SaveBounds stores left, top, width, height: {-50, 10, 590, 490} becomes "-50,10,640,480". Bounds
// that are too small, inverted, or whose width does not fit in 32 bits are not stored, and the
// previous text stays.
TEST_F(ConfigSettingsTest, SavedBoundsReadBackAndTooSmallOnesAreNotStored) {
    File("{}");
    Config().SaveBounds("virtualKeyboardBounds", WindowBounds{-50, 10, 590, 490});
    EXPECT_EQ(Config().GetString("virtualKeyboardBounds"), u"-50,10,640,480");
    EXPECT_EQ(Config().TryGetBounds("virtualKeyboardBounds"), (WindowBounds{-50, 10, 590, 490}));
    for (const WindowBounds bad :
         {WindowBounds{0, 0, 99, 480}, WindowBounds{0, 0, 640, 79}, WindowBounds{500, 0, 0, 480},
          WindowBounds{-2147483647 - 1, 0, 2147483647, 480}}) {
        Config().SaveBounds("virtualKeyboardBounds", bad);
        EXPECT_EQ(Config().GetString("virtualKeyboardBounds"), u"-50,10,640,480");
    }
}

// Through the rule getters, "MiniKeyboard" is not used with the keyboard shown, and the lowercase
// "frames" is not read as Frames; both give Words. Called with false, GetLessonNotation returns
// the stored MiniKeyboard. The setters apply the same rules: Frames with the keyboard and
// NumberedKeyboard without it are stored as Words.
TEST_F(ConfigSettingsTest, LessonNotationGoesThroughTheRulesBothWays) {
    File(
        "{\"lessonNotationWithKeyboard\": \"MiniKeyboard\","
        " \"lessonNotationWithoutKeyboard\": \"frames\"}");
    EXPECT_EQ(Config().LessonNotationWithKeyboard(), LessonNotation::Words);
    EXPECT_EQ(Config().LessonNotationWithoutKeyboard(), LessonNotation::Words);
    EXPECT_EQ(Config().GetLessonNotation("lessonNotationWithKeyboard", false),
              LessonNotation::MiniKeyboard);
    Config().SetLessonNotationWithKeyboard(LessonNotation::Frames);
    EXPECT_EQ(Config().GetString("lessonNotationWithKeyboard"), u"Words");
    Config().SetLessonNotationWithKeyboard(LessonNotation::NumberedKeyboard);
    EXPECT_EQ(Config().GetString("lessonNotationWithKeyboard"), u"NumberedKeyboard");
    Config().SetLessonNotationWithoutKeyboard(LessonNotation::Frames);
    EXPECT_EQ(Config().LessonNotationWithoutKeyboard(), LessonNotation::Frames);
    Config().SetLessonNotationWithoutKeyboard(LessonNotation::NumberedKeyboard);
    EXPECT_EQ(Config().GetString("lessonNotationWithoutKeyboard"), u"Words");
}

// The first call disables an already disabled switch: no event and the count is kept. Every enable
// resets trainingIgnoredCount to 0, even when already enabled. The event is raised only when the
// state changes, giving {true, false}.
TEST_F(ConfigSettingsTest, TrainingSwitchResetsIgnoredRemindersAndTellsChanges) {
    File("{\"trainingIgnoredCount\": 4}");
    std::vector<bool> raised;
    Config().TrainingEnabledChanged.Subscribe([&](const bool& on) { raised.push_back(on); });
    Config().SetTrainingEnabled(false);
    EXPECT_EQ(Config().GetInt("trainingIgnoredCount"), 4);
    Config().SetTrainingEnabled(true);
    EXPECT_EQ(Config().GetInt("trainingIgnoredCount"), 0);
    Config().SetInt("trainingIgnoredCount", 2);
    Config().SetTrainingEnabled(true);
    EXPECT_EQ(Config().GetInt("trainingIgnoredCount"), 0);
    Config().SetTrainingEnabled(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

// Recording writes to disk at once, without waiting for the save delay. With no day given it uses
// today from the fixed clock. The count stops at 2 and sets reviewPromptDone; from the largest int
// the next record gives 2 rather than overflowing.
TEST_F(ConfigSettingsTest, ReviewPromptsAreCountedToTwoAndWrittenAtOnce) {
    File("{}");
    Config().RecordReviewPromptShown(Day{2025y, March, 1d});
    EXPECT_NE(platform.FileText(kConfig)->find("\"reviewPromptLastShown\": \"2025-03-01\""),
              std::string::npos);
    Config().RecordReviewPromptShown();
    Config().RecordReviewPromptShown();
    EXPECT_EQ(Config().GetInt("reviewPromptCount"), 2);
    EXPECT_EQ(Config().ReviewPromptLastShown(), (Day{2025y, March, 7d}));
    EXPECT_TRUE(Config().GetBool("reviewPromptDone"));
    Config().SetInt("reviewPromptCount", 2147483647);
    Config().RecordReviewPromptShown();
    EXPECT_EQ(Config().GetInt("reviewPromptCount"), 2);
}

// A day later than the given today is replaced by today, and a past day is kept.
TEST_F(ConfigSettingsTest, FutureDatesAreBroughtBackToToday) {
    File(
        "{\"reviewPromptLastShown\": \"2026-01-01\", \"currentVersionFirstRunDate\": "
        "\"2025-03-01\"}");
    Config().RepairFutureReviewDates(Day{2025y, March, 7d});
    EXPECT_EQ(Config().GetString("reviewPromptLastShown"), u"2025-03-07");
    EXPECT_EQ(Config().GetString("currentVersionFirstRunDate"), u"2025-03-01");
}

// The first call for a version stores its day and flag, and later calls return that record. A call
// whose day is earlier than the stored one replaces the stored day but keeps the flag. A new
// version, or a stored day that cannot be parsed, starts a new record with the given day and flag.
TEST_F(ConfigSettingsTest, CurrentVersionFirstRunIsKeptPerVersion) {
    File("{}");
    const Day today{2025y, March, 7d};
    using R = CurrentVersionFirstRun;
    EXPECT_EQ(Config().EnsureCurrentVersionFirstRun(u"1.3.0", today, true),
              (R{u"1.3.0", today, true}));
    EXPECT_EQ(Config().EnsureCurrentVersionFirstRun(u"1.3.0", Day{2025y, April, 1d}, false),
              (R{u"1.3.0", today, true}));
    // A day after today (the clock went back) is brought back to today.
    EXPECT_EQ(Config().EnsureCurrentVersionFirstRun(u"1.3.0", Day{2025y, March, 2d}, false),
              (R{u"1.3.0", Day{2025y, March, 2d}, true}));
    EXPECT_EQ(Config().GetString("currentVersionFirstRunDate"), u"2025-03-02");
    EXPECT_EQ(Config().EnsureCurrentVersionFirstRun(u"1.4.0", today, false),
              (R{u"1.4.0", today, false}));
    Config().SetString("currentVersionFirstRunDate", u"garbage");
    EXPECT_EQ(Config().EnsureCurrentVersionFirstRun(u"1.4.0", Day{2025y, May, 1d}, true),
              (R{u"1.4.0", Day{2025y, May, 1d}, true}));
}

// An empty stored value is replaced by the current local time in round-trip form, with seven
// fractional digits and the UTC offset. Once stored, later time does not change it. Other offsets
// are parsed, and unparsable text is replaced by the time at that moment, here 30 hours later.
TEST_F(ConfigSettingsTest, FirstRunTimestampIsStoredOnceInRoundTripForm) {
    platform.SetUtcOffset(minutes(60));
    File("{\"firstRunTimestamp\": \"\"}");
    const DateTimeOffset first = Config().FirstRunTimestamp();
    EXPECT_EQ(Config().GetString("firstRunTimestamp"), u"2025-03-07T14:05:09.0000000+01:00");
    EXPECT_EQ(first.offset, minutes(60));
    platform.Advance(hours(30));
    EXPECT_EQ(Config().FirstRunTimestamp(), first);
    Config().SetString("firstRunTimestamp", u"2024-12-24T08:00:00.5-05:00");
    EXPECT_EQ(Config().FirstRunTimestamp().LocalDay(), (Day{2024y, December, 24d}));
    Config().SetString("firstRunTimestamp", u"yesterday");
    EXPECT_EQ(Config().FirstRunTimestamp().LocalDay(), (Day{2025y, March, 8d}));
    EXPECT_EQ(Config().GetString("firstRunTimestamp"), u"2025-03-08T20:05:09.0000000+01:00");
}

// Unpackaged gives NotPackaged whatever the family name. Packaged with the expected family name
// (matched without regard to case) gives StorePackage, and any other name or none gives
// OtherPackage. The result is worked out once: changing the packaging afterwards does not change
// it.
TEST_F(ConfigSettingsTest, ChannelIsWorkedOutOnceFromThePackage) {
    using C = DistributionChannel;
    struct Case {
        bool packaged;
        std::optional<std::u16string> familyName;
        C expected;
    };
    const Case cases[] = {
        {false, u"Varlune.Varlune_3hw8c1zqe6r0t", C::NotPackaged},
        {true, u"varlune.VARLUNE_3hw8c1zqe6r0t", C::StorePackage},
        {true, u"Varlune.Sideload_abc", C::OtherPackage},
        {true, std::nullopt, C::OtherPackage},
    };
    for (const auto& c : cases) {
        FakeStorePlatform local;
        ErrorLog localLog(local, kFolder);
        local.SetPackaged(c.packaged);
        local.SetPackageFamilyName(c.familyName);
        ConfigManager config(local, localLog, ConfigOptions{kFolder});
        EXPECT_EQ(config.Channel(), c.expected);
        local.SetPackaged(!c.packaged);
        EXPECT_EQ(config.Channel(), c.expected);
    }
    EXPECT_EQ(CurrentDistributionChannel(), C::NotPackaged);  // no process-wide store
}

}  // namespace
}  // namespace varlune::shell
