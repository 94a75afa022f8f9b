/*
 * Checks BuildTrayMenu, which turns a TrayMenuState into a TrayMenu tree, and the fixed labels
 * that TrayMenuText gives each command id. ActiveState is the baseline. Each case edits a copy,
 * builds the menu, then finds items by id with Find or by their position in items, and checks
 * their greyed flag, check mark or text. Outline flattens a whole subtree into one string, so a
 * menu's full shape is compared in a single assertion. The fixture switches AppText to English for
 * each test and back to French after it, because item texts follow that global language.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/shell/TrayMenuModel.h"
#include "app/ui/AppText.h"
#include "app/ui/TrayMenuText.h"
#include "engine/core/Utf.h"

namespace varlune::shell {
namespace {

using namespace std::chrono;
using ui::AppText;
namespace id = tray_command;

// Builds a local time of day on a fixed day (day 7 unless given), paired with minutes(60) as the
// second member. Passing day 8 gives the next day.
DateTimeOffset At(int hour, int minute, int day = 7) {
    const auto date = local_days{year{2025} / March / day};
    return {date + hours(hour) + minutes(minute), minutes(60)};
}

// A consented, enabled engine with every window present, in front of a text editor.
TrayMenuState ActiveState() {
    // Modifiers value 3 renders as "Ctrl+Shift" in StateDependentTexts, so both shortcuts read
    // Ctrl+Shift+K and Ctrl+Shift+F.
    TrayMenuState s;
    s.activationConsent = true;
    s.enabled = true;
    s.now = At(14, 5);
    s.windows = TrayWindowsAvailable::All();
    s.virtualKeyboardShortcut = {3, u"K"};
    s.searchShortcut = {3, u"F"};
    s.foregroundProcessName = u"notepad.exe";
    s.externalLinksAllowed = true;
    s.dailyChallengeAvailable = true;
    return s;
}

// The menu's shape: ids, "i" for an information line, "-" for a separator, "[...]" for a
// submenu; "g" after a greyed entry, "x" after a checked one, "o" after a radio mark.
std::string Outline(const std::vector<TrayMenuItem>& items) {
    // Example output: "1001 [1044 1045] - 1033" is a command, then a submenu, then a separator,
    // then a command.
    std::string out;
    for (const auto& item : items) {
        // Items are joined by single spaces, with no leading or trailing space.
        if (!out.empty()) {
            out += ' ';
        }
        switch (item.kind) {
            case TrayMenuItemKind::Separator:
                out += '-';
                // continue skips the flag suffixes below, so a separator is always a bare "-".
                continue;
            case TrayMenuItemKind::Submenu:
                // Recurses into the children. The submenu's own flags follow its closing bracket,
                // e.g. a greyed pause submenu ends "...]g".
                out += '[' + Outline(item.items) + ']';
                break;
            case TrayMenuItemKind::Command:
                // Id 0 marks an information line, so a greyed status line prints as "ig".
                out += item.id == 0 ? std::string("i") : std::to_string(item.id);
                break;
        }
        if (item.grayed) {
            out += 'g';
        }
        if (item.check == TrayMenuCheck::Checked) {
            out += 'x';
        }
        if (item.check == TrayMenuCheck::Radio) {
            out += 'o';
        }
    }
    return out;
}

class TrayMenuModelTest : public ::testing::Test {
  protected:
    void SetUp() override { AppText::SetLanguage(u"en"); }
    void TearDown() override { AppText::SetLanguage(u"fr"); }

    // Returns "<missing>" so that a failed lookup shows up in the assertion message instead of
    // dereferencing null.
    static std::string Text(const TrayMenu& menu, int commandId) {
        const auto* item = menu.Find(commandId);
        return item ? Utf16ToUtf8(item->text) : "<missing>";
    }
};

TEST_F(TrayMenuModelTest, ItemsComeInMenuOrder) {
    // The expected outlines of the submenus, in the order they appear at top level.
    const std::string pause = "[1044 1045 1046 1047 1048 - 1027]";
    const std::string layers = "[1041 1042 1043 - 1040]";
    const std::string learn = "[1023 1035 1010]";
    const std::string compat = "[ig - 1020o 1021 1022 - 1034]";
    const std::string help = "[1028 [1025 1003 1024 1026 1030] [1013 1014 1029 1009] 1031 1016]";
    EXPECT_EQ(Outline(BuildTrayMenu(ActiveState()).items),
              "1001 " + pause + " - 1006 1007 " + layers + " - " + learn + " - 1012 " + compat +
                  " 1032 " + help + " - 1033 1005");

    // Switched off: the status line first, the pause submenu greyed.
    auto off = ActiveState();
    off.enabled = false;
    // Only the first 24 characters are compared. Switched off, a greyed status line and a
    // separator come before 1001, and the pause submenu is still there.
    EXPECT_EQ(Outline(BuildTrayMenu(off).items).substr(0, 24), "ig - 1001 [1044 1045 104");
    // Paused: one resume item instead of the submenu.
    auto paused = ActiveState();
    paused.paused = true;
    paused.pauseEnd = At(14, 35);
    // Paused, the single 1027 item replaces the pause submenu, and the keyboard command 1006 is
    // greyed.
    EXPECT_EQ(Outline(BuildTrayMenu(paused).items).substr(0, 24), "ig - 1001 1027 - 1006g 1");
}

TEST_F(TrayMenuModelTest, GreyedStatesFollowEngineStateWindowsAndPolicies) {
    struct Case {
        const char* name;
        std::function<void(TrayMenuState&)> change;
        int commandId;
        bool grayed;
    };
    // Each case edits ActiveState, then checks one item's greyed flag. A window that is already
    // shown stays ungreyed so that it can be toggled back: the keyboard while off, search in a
    // password field.
    const Case cases[] = {
        {"active: keyboard", [](auto&) {}, id::VirtualKeyboard, false},
        {"active: search", [](auto&) {}, id::FindCharacter, false},
        {"off: keyboard", [](auto& s) { s.enabled = false; }, id::VirtualKeyboard, true},
        {"off but keyboard shown",
         [](auto& s) {
             s.enabled = false;
             s.virtualKeyboardShown = true;
         },
         id::VirtualKeyboard, false},
        {"paused: search", [](auto& s) { s.paused = true; }, id::FindCharacter, true},
        {"no consent: search", [](auto& s) { s.activationConsent = false; }, id::FindCharacter,
         true},
        {"suspended in a game: search", [](auto& s) { s.suspendedForForeground = true; },
         id::FindCharacter, true},
        {"forced off by the user's rule: search",
         [](auto& s) {
             s.suspendedForForeground = true;
             s.suspendedByUserRule = true;
         },
         id::FindCharacter, false},
        {"forced off by the user's rule: keyboard",
         [](auto& s) {
             s.suspendedForForeground = true;
             s.suspendedByUserRule = true;
         },
         id::VirtualKeyboard, true},
        {"password field: search", [](auto& s) { s.secureInputActive = true; }, id::FindCharacter,
         true},
        {"password field, search visible",
         [](auto& s) {
             s.secureInputActive = true;
             s.searchVisible = true;
         },
         id::FindCharacter, false},
        {"toggle is never greyed", [](auto& s) { s.activationConsent = false; }, id::Toggle, false},
        {"language policy", [](auto& s) { s.languagePolicySet = true; }, id::SwitchLanguage, true},
        {"no language policy", [](auto&) {}, id::SwitchLanguage, false},
        // A window that does not exist yet greys its command.
        {"no search window", [](auto& s) { s.windows.characterSearch = false; }, id::FindCharacter,
         true},
        {"no on-screen keyboard",
         [](auto& s) {
             s.windows.virtualKeyboard = false;
             s.virtualKeyboardShown = true;
         },
         id::VirtualKeyboard, true},
        {"no lessons window: lessons", [](auto& s) { s.windows.lessons = false; }, id::Lessons,
         true},
        {"no lessons window: challenge", [](auto& s) { s.windows.lessons = false; },
         id::DailyChallenge, true},
        {"no onboarding", [](auto& s) { s.windows.onboarding = false; }, id::Welcome, true},
        {"no settings window", [](auto& s) { s.windows.settings = false; }, id::Settings, true},
        {"no About window", [](auto& s) { s.windows.about = false; }, id::About, true},
        {"no statistics window", [](auto& s) { s.windows.statistics = false; }, id::Statistics,
         true},
        {"no lockable-layers window", [](auto& s) { s.windows.lockableLayers = false; },
         id::LockableLayersConfigure, true},
        {"no lockable-layers window: layers stay",
         [](auto& s) { s.windows.lockableLayers = false; }, id::LayerGreek, false},
        {"no pause dialog", [](auto& s) { s.windows.pauseDialog = false; }, id::PauseCustomOrResume,
         true},
        {"no pause dialog, paused: resume works",
         [](auto& s) {
             s.windows.pauseDialog = false;
             s.paused = true;
         },
         id::PauseCustomOrResume, false},
        {"remote tool: game mode", [](auto& s) { s.foregroundProcessName = u"mstsc.exe"; },
         id::CompatibilityGameMode, true},
        {"remote tool: force off", [](auto& s) { s.foregroundProcessName = u"mstsc.exe"; },
         id::CompatibilityForceOff, false},
        {"no application: auto", [](auto& s) { s.foregroundProcessName.clear(); },
         id::CompatibilityAuto, true},
        {"own executable in capitals: force off",
         [](auto& s) { s.foregroundProcessName = u"VARLUNE.EXE"; }, id::CompatibilityForceOff,
         true},
    };
    for (const auto& c : cases) {
        auto state = ActiveState();
        c.change(state);
        const auto menu = BuildTrayMenu(state);
        const auto* item = menu.Find(c.commandId);
        // ASSERT ends the test on a missing item, so item is never dereferenced as null.
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->grayed, c.grayed) << c.name;
    }
}

TEST_F(TrayMenuModelTest, PauseSubmenuIsGreyedWhileOffOrWhileTheDialogIsOpen) {
    for (auto [enabled, dialogOpen, grayed] :
         {std::tuple{true, false, false}, {false, false, true}, {true, true, true}}) {
        auto state = ActiveState();
        state.enabled = enabled;
        state.pauseDialogOpen = dialogOpen;
        const auto menu = BuildTrayMenu(state);
        // Index 1 comes right after Toggle. When the engine is off, the status line and a
        // separator come first, then Toggle, which moves the submenu to index 3.
        const auto& pause = menu.items[enabled ? 1 : 3];
        ASSERT_EQ(pause.kind, TrayMenuItemKind::Submenu);
        EXPECT_EQ(Utf16ToUtf8(pause.text), "Pause");
        EXPECT_EQ(pause.grayed, grayed) << enabled << dialogOpen;
    }
}

TEST_F(TrayMenuModelTest, StateDependentTexts) {
    struct Case {
        const char* name;
        std::function<void(TrayMenuState&)> change;
        int commandId;
        std::string english;
        std::string french;
    };
    // The shortcut follows a tab, and French names the keys differently, e.g. "Maj" for Shift.
    // While paused, Toggle drops its shortcut and says that it ends the pause.
    const Case cases[] = {
        {"turn off", [](auto&) {}, id::Toggle, "Turn off\tCtrl+Shift+Caps Lock",
         "Désactiver\tCtrl+Maj+Verr. Maj."},
        {"turn on", [](auto& s) { s.enabled = false; }, id::Toggle, "Turn on\tCtrl+Shift+Caps Lock",
         "Activer\tCtrl+Maj+Verr. Maj."},
        {"turn off ends the pause", [](auto& s) { s.paused = true; }, id::Toggle,
         "Turn off (ends the pause)", "Désactiver (met fin à la pause)"},
        {"show keyboard", [](auto&) {}, id::VirtualKeyboard, "Show virtual keyboard\tCtrl+Shift+K",
         "Afficher le clavier virtuel\tCtrl+Maj+K"},
        {"hide keyboard", [](auto& s) { s.virtualKeyboardShown = true; }, id::VirtualKeyboard,
         "Hide virtual keyboard\tCtrl+Shift+K", "Masquer le clavier virtuel\tCtrl+Maj+K"},
        {"find",
         [](auto& s) {
             // Modifiers 5 with key name "F1" renders as "Ctrl+Alt+F1".
             s.searchShortcut = {5, u"F1"};
         },
         id::FindCharacter, "Find a character\tCtrl+Alt+F1",
         "Rechercher un caractère\tCtrl+Alt+F1"},
        // At 07:59 the next morning is today's 08:00; from 08:00 on it is tomorrow's.
        {"until morning at 07:59", [](auto& s) { s.now = At(7, 59); }, id::PauseUntilMorning,
         "Until 8:00 AM", "Jusqu’à 8 h"},
        {"until morning at 08:00", [](auto& s) { s.now = At(8, 0); }, id::PauseUntilMorning,
         "Until tomorrow 8:00 AM", "Jusqu’à demain 8 h"},
        {"resume today",
         [](auto& s) {
             s.paused = true;
             s.pauseEnd = At(14, 35);
         },
         id::PauseCustomOrResume, "Resume now (auto-resume at 2:35 PM)",
         "Reprendre maintenant (reprise auto à 14 h 35)"},
        {"resume tomorrow",
         [](auto& s) {
             s.now = At(23, 50);
             s.paused = true;
             s.pauseEnd = At(0, 5, 8);
         },
         id::PauseCustomOrResume, "Resume now (auto-resume tomorrow at 12:05 AM)",
         "Reprendre maintenant (reprise auto demain à 0 h 05)"},
        {"language", [](auto&) {}, id::SwitchLanguage, "Passer en français", "Switch to English"},
        {"quit", [](auto&) {}, id::Quit, "Quit", "Quitter"},
        {"privacy keeps the doubled ampersand", [](auto&) {}, id::Privacy, "Privacy && security",
         "Confidentialité et sécurité"},
    };
    for (const auto& c : cases) {
        auto state = ActiveState();
        c.change(state);
        // The language is switched before each build, because texts are resolved when the menu is
        // built.
        AppText::SetLanguage(u"en");
        EXPECT_EQ(Text(BuildTrayMenu(state), c.commandId), c.english) << c.name;
        AppText::SetLanguage(u"fr");
        EXPECT_EQ(Text(BuildTrayMenu(state), c.commandId), c.french) << c.name;
    }
}

TEST_F(TrayMenuModelTest, StatusLineTellsWhyTheEngineIsNotActive) {
    struct Case {
        const char* name;
        std::function<void(TrayMenuState&)> change;
        std::string line;  // empty: no status line
    };
    // With no consent and the engine off, there is no status line. When suspended, the state's own
    // suspended text replaces the paused text.
    const Case cases[] = {
        {"active", [](auto&) {}, ""},
        {"no consent, off",
         [](auto& s) {
             s.activationConsent = false;
             s.enabled = false;
         },
         ""},
        {"off", [](auto& s) { s.enabled = false; },
         "Off: virtual keyboard, search and pause unavailable"},
        {"paused", [](auto& s) { s.paused = true; },
         "Paused: virtual keyboard and search unavailable"},
        {"suspended wins over paused",
         [](auto& s) {
             s.paused = true;
             s.suspendedForForeground = true;
             s.suspendedStatusText = u"Paused: anti-cheat game";
         },
         "Paused: anti-cheat game"},
    };
    for (const auto& c : cases) {
        auto state = ActiveState();
        c.change(state);
        const auto menu = BuildTrayMenu(state);
        const auto& first = menu.items.front();
        // Without a status line, the menu must start directly with Toggle.
        if (c.line.empty()) {
            EXPECT_EQ(first.id, id::Toggle) << c.name;
            continue;
        }
        // A status line has id 0, is greyed, and is always followed by a separator.
        EXPECT_EQ(first.id, 0) << c.name;
        EXPECT_TRUE(first.grayed) << c.name;
        EXPECT_EQ(Utf16ToUtf8(first.text), c.line) << c.name;
        EXPECT_EQ(menu.items[1].kind, TrayMenuItemKind::Separator) << c.name;
    }
}

TEST_F(TrayMenuModelTest, LockableLayerChecksNeedTheMasterSwitch) {
    struct Case {
        bool master, greek, cyrillic, scientific;
        std::string outline;
    };
    // With the master switch off, no layer is checked even if all three are enabled. With it on,
    // each enabled layer gets an "x".
    const Case cases[] = {
        {false, true, true, true, "1041 1042 1043 - 1040"},
        {true, true, true, true, "1041x 1042x 1043x - 1040"},
        {true, false, true, false, "1041 1042x 1043 - 1040"},
    };
    for (const auto& c : cases) {
        auto state = ActiveState();
        state.lockableLayersEnabled = c.master;
        state.greekEnabled = c.greek;
        state.cyrillicEnabled = c.cyrillic;
        state.scientificEnabled = c.scientific;
        const auto menu = BuildTrayMenu(state);
        // Index 5 follows Toggle, the pause submenu, a separator, 1006 and 1007 in ActiveState's
        // order.
        EXPECT_EQ(Outline(menu.items[5].items), c.outline);
        EXPECT_EQ(Utf16ToUtf8(menu.items[5].text), "Lockable layers");
        EXPECT_FALSE(menu.items[5].grayed);
    }
}

TEST_F(TrayMenuModelTest, AppCompatibilityMarksTheApplicationsRule) {
    struct Case {
        std::u16string process;
        std::optional<CompatibilityOverride> rule;
        std::string outline;
        std::u16string remembered;
    };
    // The stored rule becomes a radio mark, with no rule marking Auto (1020). Each row also gives
    // the process name the menu should remember.
    const Case cases[] = {
        {u"notepad.exe", std::nullopt, "ig - 1020o 1021 1022 - 1034", u"notepad.exe"},
        {u"notepad.exe", CompatibilityOverride::ForceOn, "ig - 1020 1021o 1022 - 1034",
         u"notepad.exe"},
        {u"notepad.exe", CompatibilityOverride::ForceOff, "ig - 1020 1021 1022o - 1034",
         u"notepad.exe"},
        // A remote-access tool's rule is not read, and game mode is refused.
        {u"mstsc.exe", CompatibilityOverride::ForceOff, "ig - 1020o 1021g 1022 - 1034",
         u"mstsc.exe"},
        {u"", std::nullopt, "1020g 1021g 1022g - 1034", u""},
        {u"VARLUNE.EXE", CompatibilityOverride::ForceOff, "1020g 1021g 1022g - 1034", u""},
    };
    for (const auto& c : cases) {
        auto state = ActiveState();
        state.foregroundProcessName = c.process;
        state.foregroundRule = c.rule;
        const auto menu = BuildTrayMenu(state);
        // Index 10 comes after the layers submenu at 5, a separator, Learn at 7, a separator and
        // Settings at 9.
        const auto& submenu = menu.items[10];
        ASSERT_EQ(Utf16ToUtf8(submenu.text), "App compatibility");
        EXPECT_EQ(Outline(submenu.items), c.outline) << Utf16ToUtf8(c.process);
        // The remembered name is empty both for no process and for the app's own executable, which
        // are the rows whose outline has no "ig -" information line.
        EXPECT_EQ(menu.compatibilityApplication, c.remembered);
        if (!c.remembered.empty()) {
            // The greyed information line names the process whenever one is remembered.
            EXPECT_EQ(Utf16ToUtf8(submenu.items[0].text), "Active app: " + Utf16ToUtf8(c.process));
        }
    }
}

TEST_F(TrayMenuModelTest, PoliciesShapeLearnAndHelp) {
    struct Case {
        const char* name;
        std::function<void(TrayMenuState&)> change;
        std::string learn;
        std::string help;
    };
    // With lessons off, Learn loses 1023 and 1035. When external links are not allowed, Help loses
    // 1013, 1029 and 1031. With outbound links off, Help keeps only About (1016).
    const Case cases[] = {
        {"store build", [](auto&) {}, "[1023 1035 1010]",
         "[1028 [1025 1003 1024 1026 1030] [1013 1014 1029 1009] 1031 1016]"},
        {"no daily challenge", [](auto& s) { s.dailyChallengeAvailable = false; }, "[1023 1010]",
         "[1028 [1025 1003 1024 1026 1030] [1013 1014 1029 1009] 1031 1016]"},
        {"lessons off", [](auto& s) { s.lessonsPolicyOff = true; }, "[1010]",
         "[1028 [1025 1003 1024 1026 1030] [1013 1014 1029 1009] 1031 1016]"},
        {"external links not allowed", [](auto& s) { s.externalLinksAllowed = false; },
         "[1023 1035 1010]", "[1028 [1025 1003 1024 1026 1030] [1014 1009] 1016]"},
        {"outbound links off", [](auto& s) { s.outboundLinksOff = true; }, "[1023 1035 1010]",
         "[1016]"},
    };
    for (const auto& c : cases) {
        auto state = ActiveState();
        c.change(state);
        const auto menu = BuildTrayMenu(state);
        // Wrapping the item in a one-element vector makes Outline print the submenu's brackets.
        // Index 12 follows Statistics at 11.
        EXPECT_EQ(Outline({menu.items[7]}), c.learn) << c.name;
        EXPECT_EQ(Outline({menu.items[12]}), c.help) << c.name;
    }
}

TEST_F(TrayMenuModelTest, EveryFixedLabelExistsInBothLanguages) {
    // Every id in 1001–1048 either has a fixed label or throws out_of_range.
    for (int commandId = 1001; commandId <= 1048; ++commandId) {
        if (!ui::TrayMenuText::HasFixedLabel(commandId)) {
            EXPECT_THROW(ui::TrayMenuText::Label(commandId), std::out_of_range) << commandId;
            continue;
        }
        AppText::SetLanguage(u"en");
        const auto english = ui::TrayMenuText::Label(commandId);
        AppText::SetLanguage(u"fr");
        const auto french = ui::TrayMenuText::Label(commandId);
        EXPECT_FALSE(english.empty()) << commandId;
        // The English and French labels must differ. Pause15 and Pause30 are the only ids allowed
        // to match.
        EXPECT_TRUE(english != french || commandId == id::Pause15 || commandId == id::Pause30)
            << commandId;
    }
    // The error text for an unknown id must be exactly "id".
    try {
        ui::TrayMenuText::Label(999);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "id");
    }
}

}  // namespace
}  // namespace varlune::shell
