/*
 * Checks how tray menu command ids are routed to an ITrayMenuCommands sink, and how stored
 * settings and policies are read into a TrayMenuState. RecordingCommands turns each interface call
 * into one text line, so each case compares the dispatch result with a plain string.
 * DispatchTrayMenuCommand takes four inputs: the id, the sink, a TrayMenuSnapshot of the enabled
 * and paused flags taken when the menu opened, and the current enabled and paused flags. The tests
 * expect it to return true for the ids that run a command. ReadTrayMenuSettings is fed a
 * ConfigManager over FakeStorePlatform, plus a PolicySet and a DistributionChannel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/TrayMenuCommands.h"
#include "app/shell/TrayMenuModel.h"
#include "app/shell/TrayMenuSettings.h"
#include "app/shell/store/ConfigManager.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

namespace id = tray_command;

// Writes each call as one line.
class RecordingCommands final : public ITrayMenuCommands {
  public:
    // Holds one entry per call, in call order; the tests check its size and its first entry.
    std::vector<std::string> calls;

    void Toggle() override { calls.push_back("Toggle"); }
    void Quit() override { calls.push_back("Quit"); }
    void ToggleVirtualKeyboard() override { calls.push_back("ToggleVirtualKeyboard"); }
    void ToggleCharacterSearch() override { calls.push_back("ToggleCharacterSearch"); }
    void OpenLink(std::u16string_view url) override {
        // The URL is converted to UTF-8 so that expected rows can be ordinary std::string values.
        calls.push_back("OpenLink " + Utf16ToUtf8(url));
    }
    void OpenFeedbackLink(std::u16string_view path, std::u16string_view source) override {
        // Path and source are joined by one space, e.g. id 1009 gives "OpenFeedbackLink
        // /contact?source=bug app".
        calls.push_back("OpenFeedbackLink " + Utf16ToUtf8(path) + " " + Utf16ToUtf8(source));
    }
    void ShowWelcome() override { calls.push_back("ShowWelcome"); }
    void ShowSettings() override { calls.push_back("ShowSettings"); }
    void ShowAbout() override { calls.push_back("ShowAbout"); }
    void SetCompatibilityOverride(std::optional<CompatibilityOverride> mode) override {
        // An empty optional is written as "auto"; otherwise the name comes from
        // CompatibilityOverrideName, e.g. ForceOn gives "forceOn" for id 1021.
        calls.push_back("SetCompatibilityOverride " +
                        (mode ? std::string(CompatibilityOverrideName(*mode)) : "auto"));
    }
    void ShowLessons() override { calls.push_back("ShowLessons"); }
    void PauseWithDialog() override { calls.push_back("PauseWithDialog"); }
    void EndPause() override { calls.push_back("EndPause"); }
    void RateOnStore() override { calls.push_back("RateOnStore"); }
    void ShowStatistics() override { calls.push_back("ShowStatistics"); }
    void SwitchLanguage(std::u16string_view code) override {
        calls.push_back("SwitchLanguage " + Utf16ToUtf8(code));
    }
    void ExplainCompatibility() override { calls.push_back("ExplainCompatibility"); }
    void OpenDailyChallenge() override { calls.push_back("OpenDailyChallenge"); }
    void ShowLockableLayers() override { calls.push_back("ShowLockableLayers"); }
    void ToggleLockableLayer(LockableLayer layer) override {
        // The layer is written as its integer value, so ids 1041, 1042 and 1043 expect 0, 1 and 2.
        calls.push_back("ToggleLockableLayer " + std::to_string(static_cast<int>(layer)));
    }
    void PauseForMinutes(int minutes) override {
        calls.push_back("PauseForMinutes " + std::to_string(minutes));
    }
    void PauseUntilMorning() override { calls.push_back("PauseUntilMorning"); }
};

TEST(TrayMenuCommandsTest, EachIdRunsItsCommand) {
    // Base URL the link rows expect; most rows append a path to it, and the 1029 row spells out
    // its full URL.
    const std::string site = "https://varlune.example";
    const std::vector<std::pair<int, std::string>> table = {
        {1001, "Toggle"},
        {1003, "OpenLink " + site},
        {1005, "Quit"},
        {1006, "ToggleVirtualKeyboard"},
        {1007, "ToggleCharacterSearch"},
        {1009, "OpenFeedbackLink /contact?source=bug app"},
        {1010, "ShowWelcome"},
        {1012, "ShowSettings"},
        {1013, "OpenLink " + site + "/soutien"},
        {1014, "OpenFeedbackLink /contact?source=feedback tray-menu"},
        {1016, "ShowAbout"},
        {1020, "SetCompatibilityOverride auto"},
        {1021, "SetCompatibilityOverride forceOn"},
        {1022, "SetCompatibilityOverride forceOff"},
        {1023, "ShowLessons"},
        {1024, "OpenLink " + site + "/guide"},
        {1025, "OpenLink " + site + "/assets/aide-memoire-varlune.pdf"},
        {1026, "OpenLink " + site + "/guide#aide-memoire"},
        {1027, "PauseWithDialog"},
        {1028, "OpenLink " + site + "/confidentialite#application"},
        {1029, "OpenLink https://varlune.example/chat"},
        {1030, "OpenLink " + site + "/nouveautes"},
        {1031, "RateOnStore"},
        {1032, "ShowStatistics"},
        {1033, "SwitchLanguage en"},
        {1034, "ExplainCompatibility"},
        {1035, "OpenDailyChallenge"},
        {1040, "ShowLockableLayers"},
        {1041, "ToggleLockableLayer 0"},
        {1042, "ToggleLockableLayer 1"},
        {1043, "ToggleLockableLayer 2"},
        {1044, "PauseForMinutes 15"},
        {1045, "PauseForMinutes 30"},
        {1046, "PauseForMinutes 60"},
        {1047, "PauseForMinutes 120"},
        {1048, "PauseUntilMorning"},
    };
    // Each row gets a fresh recorder and an untaken snapshot, with the engine enabled and not
    // paused. With no snapshot to compare against, the toggle and pause rows run instead of being
    // dropped.
    for (const auto& [commandId, expected] : table) {
        RecordingCommands commands;
        TrayMenuSnapshot snapshot;
        EXPECT_TRUE(DispatchTrayMenuCommand(commandId, commands, snapshot, true, false));
        // ASSERT ends the test on a count mismatch, so calls[0] is never read from an empty
        // vector.
        ASSERT_EQ(commands.calls.size(), 1u) << commandId;
        EXPECT_EQ(commands.calls[0], expected) << commandId;
    }
    // Ids that do nothing, and others.
    for (int commandId : {1002, 1004, 1008, 1011, 1015, 1017, 1018, 1019, 1036, 1039, 0, 1049}) {
        RecordingCommands commands;
        TrayMenuSnapshot snapshot;
        EXPECT_FALSE(DispatchTrayMenuCommand(commandId, commands, snapshot, true, false));
        EXPECT_TRUE(commands.calls.empty()) << commandId;
    }
}

TEST(TrayMenuCommandsTest, StaleToggleAndPauseCommandsAreDropped) {
    struct Case {
        const char* name;
        bool shownEnabled, shownPaused;  // when the menu opened
        int commandId;
        bool enabled, paused;  // when the command arrives
        // An empty string means the dispatcher must drop the command without calling the sink.
        std::string expected;  // empty: dropped
    };
    // A toggle compares only the enabled flag, and a pause compares only the paused flag. For
    // example, a menu shown enabled with the engine now disabled drops 1001. Id 1027 runs EndPause
    // when paused and PauseWithDialog when not.
    const Case cases[] = {
        {"on, turned off by the shortcut meanwhile", true, false, 1001, false, false, ""},
        {"on, still on", true, false, 1001, true, false, "Toggle"},
        {"toggle ignores the pause", true, false, 1001, true, true, "Toggle"},
        {"not paused, paused meanwhile", true, false, 1027, true, true, ""},
        {"paused, still paused", true, true, 1027, true, true, "EndPause"},
        {"not paused, still not", true, false, 1027, true, false, "PauseWithDialog"},
        {"pause ignores the toggle", true, false, 1027, false, false, "PauseWithDialog"},
    };
    for (const auto& c : cases) {
        RecordingCommands commands;
        TrayMenuSnapshot snapshot;
        // Take records the flags as they were when the menu opened, and makes the snapshot valid.
        snapshot.Take(c.shownEnabled, c.shownPaused);
        DispatchTrayMenuCommand(c.commandId, commands, snapshot, c.enabled, c.paused);
        EXPECT_EQ(commands.calls.empty() ? "" : commands.calls[0], c.expected) << c.name;
        // Whether the command ran or was dropped, dispatch spends the snapshot.
        EXPECT_FALSE(snapshot.Valid()) << c.name;
        // The snapshot is spent: the same command again runs.
        DispatchTrayMenuCommand(c.commandId, commands, snapshot, c.enabled, c.paused);
        // With the snapshot spent, there is nothing stale to compare, so the repeat always runs.
        // The count is therefore 1 after a drop and 2 after a run.
        EXPECT_EQ(commands.calls.size(), c.expected.empty() ? 1u : 2u) << c.name;
    }
    // Other commands neither read nor clear it.
    RecordingCommands commands;
    TrayMenuSnapshot snapshot;
    snapshot.Take(true, false);
    // Settings (1012) is sent with flags that contradict the snapshot, yet the snapshot must stay
    // valid.
    DispatchTrayMenuCommand(1012, commands, snapshot, false, true);
    EXPECT_TRUE(snapshot.Valid());
}

TEST(TrayMenuCommandsTest, LanguageSwitchNamesTheOtherLanguage) {
    EXPECT_EQ(NextInterfaceLanguage(u"en"), u"fr");
    EXPECT_EQ(NextInterfaceLanguage(u"fr"), u"en");
    // The input code is matched case-insensitively; the result is always lower case.
    EXPECT_EQ(NextInterfaceLanguage(u"EN"), u"en");
    // Dispatch names the language other than the current UI language. With English set, id 1033
    // asks for "fr".
    ui::AppText::SetLanguage(u"en");
    RecordingCommands commands;
    TrayMenuSnapshot snapshot;
    DispatchTrayMenuCommand(1033, commands, snapshot, true, false);
    EXPECT_EQ(commands.calls.at(0), "SwitchLanguage fr");
    // Restores French, which is what the "SwitchLanguage en" row in EachIdRunsItsCommand relies
    // on.
    ui::AppText::SetLanguage(u"fr");
}

TEST(TrayMenuSettingsTest, SettingsAndPoliciesReachTheMenuState) {
    testing::FakeStorePlatform platform;
    const std::u16string folder = u"C:\\Data";
    // The stored file sets the keyboard shortcut to virtual-key 75 with ctrl+alt, turns the layers
    // master switch on and Cyrillic off, and adds a forceOn rule for "Game.exe".
    platform.PutFile(
        folder + u"\\config.json",
        R"({"shortcutVirtualKeyboardVk": 75, "shortcutVirtualKeyboardModifiers": "ctrl+alt",
                         "maintainableLayersEnabled": true, "maintainableCyrillicEnabled": false,
                         "compatibility": {"Game.exe": "forceOn"}})");
    // ConfigManager takes the error log, so the log must be built first, on the same platform and
    // folder.
    ErrorLog log(platform, folder);
    ConfigManager config(platform, log, ConfigOptions{folder});

    struct Case {
        const char* name;
        PolicySet policies;
        DistributionChannel channel;
        bool lessonsOff, outboundOff, externalAllowed, languageSet;
    };
    PolicySet locked;
    locked.Lessons = false;
    locked.OutboundLinks = false;
    locked.Language = u"fr";
    PolicySet linksOn;
    linksOn.ExternalLinks = true;
    // The rows show how links are allowed. The store channel allows external links with no policy;
    // an unpackaged build needs the ExternalLinks policy. The locked set turns on lessonsOff,
    // outboundOff and languageSet together.
    const Case cases[] = {
        {"store, no policy", {}, DistributionChannel::StorePackage, false, false, true, false},
        {"unpackaged, no policy", {}, DistributionChannel::NotPackaged, false, false, false, false},
        {"unpackaged, links on", linksOn, DistributionChannel::NotPackaged, false, false, true,
         false},
        {"locked down", locked, DistributionChannel::StorePackage, true, true, true, true},
    };
    for (const auto& c : cases) {
        TrayMenuState state;
        // The upper-case name still picks up the rule stored for "Game.exe", so the lookup ignores
        // case.
        state.foregroundProcessName = u"GAME.EXE";
        ReadTrayMenuSettings(state, config, c.policies, c.channel, true);
        // Virtual-key 75 is shown as "K", and "ctrl+alt" becomes 5, the value that renders as
        // Ctrl+Alt in the model tests. The search shortcut is absent from the file, yet reads as
        // 3.
        EXPECT_EQ(state.virtualKeyboardShortcut, (TrayMenuShortcut{5, u"K"})) << c.name;
        EXPECT_EQ(state.searchShortcut.modifiers, 3) << c.name;
        EXPECT_TRUE(state.lockableLayersEnabled);
        // Greek and the scientific layer are absent from the file, yet read as enabled.
        EXPECT_TRUE(state.greekEnabled);
        EXPECT_FALSE(state.cyrillicEnabled);
        EXPECT_TRUE(state.scientificEnabled);
        EXPECT_EQ(state.foregroundRule, CompatibilityOverride::ForceOn) << c.name;
        EXPECT_TRUE(state.dailyChallengeAvailable);
        EXPECT_EQ(state.lessonsPolicyOff, c.lessonsOff) << c.name;
        EXPECT_EQ(state.outboundLinksOff, c.outboundOff) << c.name;
        EXPECT_EQ(state.externalLinksAllowed, c.externalAllowed) << c.name;
        EXPECT_EQ(state.languagePolicySet, c.languageSet) << c.name;
    }
}

}  // namespace
}  // namespace varlune::shell
