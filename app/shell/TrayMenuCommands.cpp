/*
 * Carries out tray menu commands. DispatchTrayMenuCommand maps each id to one call on the
 * ITrayMenuCommands implementation and builds site links from the product address where needed.
 * Toggle and PauseCustomOrResume first ask the TrayMenuSnapshot whether the state recorded when
 * the menu was shown still holds. That check clears the snapshot, so each later menu needs a fresh
 * Take. An unknown id returns false, so the caller can treat the message as something other than a
 * menu command.
 */
#include "app/shell/TrayMenuCommands.h"

#include "app/shell/TrayMenuModel.h"
#include "app/shell/store/ProductAddresses.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

namespace {

namespace id = tray_command;

// No separator is inserted, so every path passed here carries its own leading slash, as in
// u"/guide".
std::u16string SitePage(std::u16string_view path) {
    return std::u16string(kProductSiteAddress) + std::u16string(path);
}

}  // namespace

bool TrayMenuSnapshot::IsMenuCommandCurrent(int commandId, bool enabled, bool paused) {
    // Other ids return before touching the snapshot, so opening a link or a window does not use it
    // up.
    if (commandId != id::Toggle && commandId != id::PauseCustomOrResume) {
        return true;
    }
    // The snapshot is copied and then cleared, so both outcomes consume it. A second toggle or
    // pause click without a new Take finds it invalid and passes.
    const bool wasValid = valid_;
    valid_ = false;
    if (!wasValid) {
        return true;
    }
    // Toggle compares only `enabled`, and pause only `paused`. Suppose the menu was shown while
    // paused and a timer ended the pause before the click. Then the current paused is false and
    // paused_ is true, so the click is dropped instead of opening the pause dialog.
    return commandId == id::Toggle ? enabled == enabled_ : paused == paused_;
}

std::u16string NextInterfaceLanguage(std::u16string_view current) {
    // Only exact "en" maps to "fr"; "fr", an empty code or any other string gives "en".
    return current == u"en" ? u"fr" : u"en";
}

bool DispatchTrayMenuCommand(int commandId, ITrayMenuCommands& c, TrayMenuSnapshot& snapshot,
                             bool enabled, bool paused) {
    switch (commandId) {
        case id::Toggle:
            // A stale click still returns true, since the id was a menu command even though
            // nothing runs.
            if (snapshot.IsMenuCommandCurrent(commandId, enabled, paused)) {
                c.Toggle();
            }
            return true;
        case id::PauseCustomOrResume:
            if (snapshot.IsMenuCommandCurrent(commandId, enabled, paused)) {
                // The branch reads the live paused flag. When a snapshot existed, it has just been
                // confirmed to match what the menu showed.
                if (paused) {
                    c.EndPause();
                } else {
                    c.PauseWithDialog();
                }
            }
            return true;
        case id::Website:
            c.OpenLink(kProductSiteAddress);
            return true;
        case id::Quit:
            c.Quit();
            return true;
        case id::VirtualKeyboard:
            c.ToggleVirtualKeyboard();
            return true;
        case id::FindCharacter:
            c.ToggleCharacterSearch();
            return true;
        case id::ReportBug:
            // Bug reports and general feedback share the contact page but differ in their query
            // and in the source tag passed along.
            c.OpenFeedbackLink(u"/contact?source=bug", u"app");
            return true;
        case id::Welcome:
            c.ShowWelcome();
            return true;
        case id::Settings:
            c.ShowSettings();
            return true;
        case id::Support:
            c.OpenLink(SitePage(u"/soutien"));
            return true;
        case id::GiveFeedback:
            c.OpenFeedbackLink(u"/contact?source=feedback", u"tray-menu");
            return true;
        case id::About:
            c.ShowAbout();
            return true;
        case id::CompatibilityAuto:
            // No value selects Auto for the remembered application, while the two other entries
            // force a mode.
            c.SetCompatibilityOverride(std::nullopt);
            return true;
        case id::CompatibilityGameMode:
            c.SetCompatibilityOverride(CompatibilityOverride::ForceOn);
            return true;
        case id::CompatibilityForceOff:
            c.SetCompatibilityOverride(CompatibilityOverride::ForceOff);
            return true;
        case id::Lessons:
            c.ShowLessons();
            return true;
        case id::Guide:
            c.OpenLink(SitePage(u"/guide"));
            return true;
        case id::CheatSheet:
            c.OpenLink(SitePage(u"/assets/aide-memoire-varlune.pdf"));
            return true;
        case id::KeyboardCards:
            c.OpenLink(SitePage(u"/guide#aide-memoire"));
            return true;
        case id::Privacy:
            c.OpenLink(SitePage(u"/confidentialite#application"));
            return true;
        case id::Community:
            c.OpenLink(kCommunityChatAddress);
            return true;
        case id::WhatsNew:
            c.OpenLink(SitePage(u"/nouveautes"));
            return true;
        case id::RateOnStore:
            c.RateOnStore();
            return true;
        case id::Statistics:
            c.ShowStatistics();
            return true;
        case id::SwitchLanguage:
            // The current interface language is read at click time, not when the menu was built.
            c.SwitchLanguage(NextInterfaceLanguage(ui::AppText::Language()));
            return true;
        case id::WhyPauses:
            c.ExplainCompatibility();
            return true;
        case id::DailyChallenge:
            c.OpenDailyChallenge();
            return true;
        case id::LockableLayersConfigure:
            c.ShowLockableLayers();
            return true;
        case id::LayerGreek:
            c.ToggleLockableLayer(LockableLayer::Greek);
            return true;
        case id::LayerCyrillic:
            c.ToggleLockableLayer(LockableLayer::Cyrillic);
            return true;
        case id::LayerScientific:
            c.ToggleLockableLayer(LockableLayer::Scientific);
            return true;
        case id::Pause15:
            // The four timed pauses pass fixed minute counts, and the implementation does the
            // rest.
            c.PauseForMinutes(15);
            return true;
        case id::Pause30:
            c.PauseForMinutes(30);
            return true;
        case id::Pause60:
            c.PauseForMinutes(60);
            return true;
        case id::Pause120:
            c.PauseForMinutes(120);
            return true;
        case id::PauseUntilMorning:
            c.PauseUntilMorning();
            return true;
        default:
            // Any id outside the list, including 0 from an information line, is reported as not
            // handled.
            return false;
    }
}

}  // namespace varlune::shell
