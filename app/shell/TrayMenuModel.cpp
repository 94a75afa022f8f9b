/*
 * Builds the tray popup menu as a tree of plain TrayMenuItem values from one TrayMenuState, with
 * no system calls. BuildTrayMenu appends items in menu order and hands each submenu to a helper
 * that chooses its text, greying and marks from the state. Two greying rules recur throughout. A
 * command whose window is missing from TrayWindowsAvailable is greyed. Commands that need the
 * engine are greyed unless it is effectively active. The policy-shaped id lists are exposed as
 * functions, and Find searches the finished tree depth-first.
 */
#include "app/shell/TrayMenuModel.h"

#include "app/shell/PauseTimeText.h"
#include "app/ui/AppText.h"
#include "app/ui/TrayMenuText.h"
#include "engine/windows/GameRegistry.h"

namespace varlune::shell {

namespace {

namespace id = tray_command;
using ui::AppText;
using ui::TrayMenuText;

TrayMenuItem Command(int commandId, std::u16string text, bool grayed = false,
                     TrayMenuCheck check = TrayMenuCheck::None) {
    return {TrayMenuItemKind::Command, commandId, std::move(text), grayed, check, {}};
}

// The text comes from the id alone, so these items never vary with state apart from greying.
TrayMenuItem Fixed(int commandId, bool grayed = false) {
    return Command(commandId, TrayMenuText::Label(commandId), grayed);
}

TrayMenuItem InfoLine(std::u16string text) {
    // An information line uses id 0 and is greyed, so it cannot be chosen, and Find with a real
    // command id never lands on it.
    return Command(0, std::move(text), true);
}

TrayMenuItem Separator() {
    return {TrayMenuItemKind::Separator, 0, {}, false, TrayMenuCheck::None, {}};
}

TrayMenuItem Submenu(std::u16string text, std::vector<TrayMenuItem> items, bool grayed = false) {
    return {TrayMenuItemKind::Submenu, 0, std::move(text), grayed, TrayMenuCheck::None,
            std::move(items)};
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Only 'A'..'Z' are folded, by adding 32; any other character, non-ASCII letters included,
    // must match exactly.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string ToggleText(const TrayMenuState& s) {
    if (!s.enabled) {
        return TrayMenuText::TurnOn();
    }
    // While on and paused, a separate label is used for the effect that turning off ends the
    // pause.
    return s.paused ? TrayMenuText::TurnOffEndsPause() : TrayMenuText::TurnOff();
}

TrayMenuItem PauseEntry(const TrayMenuState& s) {
    // While paused, the entry is a single resume command showing the resume time instead of the
    // pause submenu.
    if (s.paused) {
        return Command(
            id::PauseCustomOrResume,
            AppText::TrayMenuResumeNow(PauseTimeText::FormatResumeTime(s.now, s.pauseEnd)));
    }
    const DateTimeOffset morning = PauseTimeText::NextEightOClock(s.now);
    // The morning label's wording depends on whether the computed morning time falls on a later
    // local day than now.
    const bool tomorrow = morning.LocalDay() > s.now.LocalDay();
    std::vector<TrayMenuItem> items{
        Fixed(id::Pause15),
        Fixed(id::Pause30),
        Fixed(id::Pause60),
        Fixed(id::Pause120),
        Command(id::PauseUntilMorning,
                AppText::TrayMenuPauseUntil(tomorrow, PauseTimeText::FormatClockTime(morning))),
        Separator(),
        Fixed(id::PauseCustomOrResume, !s.windows.pauseDialog),
    };
    // The whole submenu is greyed while the engine is off or a pause dialog is already open.
    return Submenu(TrayMenuText::PauseSubmenu(), std::move(items), !s.enabled || s.pauseDialogOpen);
}

TrayMenuItem LockableLayers(const TrayMenuState& s) {
    auto layer = [&s](int commandId, bool own) {
        TrayMenuItem item = Fixed(commandId);
        // A layer is checked only when the feature and that layer are both on. With the feature
        // off, no layer shows a mark, even one that is individually enabled.
        if (s.lockableLayersEnabled && own) {
            item.check = TrayMenuCheck::Checked;
        }
        return item;
    };
    return Submenu(
        TrayMenuText::LockableLayersSubmenu(),
        {layer(id::LayerGreek, s.greekEnabled), layer(id::LayerCyrillic, s.cyrillicEnabled),
         layer(id::LayerScientific, s.scientificEnabled), Separator(),
         Fixed(id::LockableLayersConfigure, !s.windows.lockableLayers)});
}

TrayMenuItem Learn(const TrayMenuState& s) {
    std::vector<TrayMenuItem> items;
    for (int commandId : LearnMenuIds(s.lessonsPolicyOff, s.dailyChallengeAvailable)) {
        // Welcome depends on the onboarding window, while Lessons and the daily challenge both
        // depend on the lessons window.
        const bool missing = commandId == id::Welcome ? !s.windows.onboarding : !s.windows.lessons;
        items.push_back(Fixed(commandId, missing));
    }
    return Submenu(TrayMenuText::LearnSubmenu(), std::move(items));
}

TrayMenuItem AppCompatibility(const TrayMenuState& s, std::u16string& application) {
    const std::u16string& name = s.foregroundProcessName;
    // The program's own executable is excluded case-insensitively, so no compatibility rule can be
    // set for the tray application itself.
    const bool hasName = !name.empty() && !EqualsIgnoringAsciiCase(name, u"Varlune.exe");
    // The out-parameter is left empty when there is no usable name, and the tray uses it as the
    // target of commands 1020 to 1022.
    application = hasName ? name : std::u16string();
    std::vector<TrayMenuItem> items;
    bool remoteTool = false;
    if (hasName) {
        items.push_back(InfoLine(AppText::TrayMenuActiveApp(name)));
        items.push_back(Separator());
        remoteTool = GameRegistry::IsRemoteTool(name);
    }
    int marked = 0;
    if (hasName) {
        // A remote tool's saved rule is ignored. Even a stored ForceOn for it shows Auto marked,
        // and the game mode entry is greyed below.
        const auto rule = remoteTool ? std::nullopt : s.foregroundRule;
        // Without a name, `marked` stays 0, which matches none of the three ids, so no radio mark
        // is drawn and all three entries are greyed.
        marked = rule == CompatibilityOverride::ForceOn    ? id::CompatibilityGameMode
                 : rule == CompatibilityOverride::ForceOff ? id::CompatibilityForceOff
                                                           : id::CompatibilityAuto;
    }
    for (auto [commandId, grayed] : {std::pair{id::CompatibilityAuto, !hasName},
                                     std::pair{id::CompatibilityGameMode, !hasName || remoteTool},
                                     std::pair{id::CompatibilityForceOff, !hasName}}) {
        TrayMenuItem item = Fixed(commandId, grayed);
        if (commandId == marked) {
            item.check = TrayMenuCheck::Radio;
        }
        items.push_back(std::move(item));
    }
    items.push_back(Separator());
    items.push_back(Fixed(id::WhyPauses));
    return Submenu(TrayMenuText::AppCompatibilitySubmenu(), std::move(items));
}

TrayMenuItem AboutAndHelp(const TrayMenuState& s) {
    std::vector<TrayMenuItem> items;
    auto fixedList = [](const std::vector<int>& ids) {
        std::vector<TrayMenuItem> list;
        for (int commandId : ids) {
            list.push_back(Fixed(commandId));
        }
        return list;
    };
    if (!s.outboundLinksOff) {
        items.push_back(Fixed(id::Privacy));
    }
    // An empty id list leaves its submenu out entirely rather than showing an empty one.
    if (auto ids = ResourceMenuIds(s.outboundLinksOff); !ids.empty()) {
        items.push_back(Submenu(TrayMenuText::ResourcesSubmenu(), fixedList(ids)));
    }
    if (auto ids = FeedbackMenuIds(s.outboundLinksOff, s.externalLinksAllowed); !ids.empty()) {
        items.push_back(Submenu(TrayMenuText::FeedbackAndSupportSubmenu(), fixedList(ids)));
    }
    // The store entry goes straight into this submenu, not nested.
    for (auto& item : fixedList(StoreMenuIds(s.outboundLinksOff, s.externalLinksAllowed))) {
        items.push_back(std::move(item));
    }
    items.push_back(Fixed(id::About, !s.windows.about));
    return Submenu(TrayMenuText::AboutAndHelpSubmenu(), std::move(items));
}

// The search is depth-first in menu order and only matches Command items. A submenu's own id of 0
// is skipped, but its children are searched.
const TrayMenuItem* FindIn(const std::vector<TrayMenuItem>& items, int commandId) {
    for (const auto& item : items) {
        if (item.kind == TrayMenuItemKind::Command && item.id == commandId) {
            return &item;
        }
        if (const auto* found = FindIn(item.items, commandId)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

const TrayMenuItem* TrayMenu::Find(int commandId) const {
    return FindIn(items, commandId);
}

TrayWindowsAvailable TrayWindowsAvailable::All() {
    // There are nine trues, one per field in declaration order.
    return {true, true, true, true, true, true, true, true, true};
}

std::vector<int> LearnMenuIds(bool lessonsPolicyOff, bool dailyChallengeAvailable) {
    // With the lessons policy off, only Welcome remains. When the daily challenge exists, it sits
    // between Lessons and Welcome.
    if (lessonsPolicyOff) {
        return {id::Welcome};
    }
    if (dailyChallengeAvailable) {
        return {id::Lessons, id::DailyChallenge, id::Welcome};
    }
    return {id::Lessons, id::Welcome};
}

std::vector<int> ResourceMenuIds(bool outboundLinksOff) {
    if (outboundLinksOff) {
        return {};
    }
    return {id::CheatSheet, id::Website, id::Guide, id::KeyboardCards, id::WhatsNew};
}

std::vector<int> FeedbackMenuIds(bool outboundLinksOff, bool externalLinksAllowed) {
    if (outboundLinksOff) {
        return {};
    }
    // Without external links, Support and Community are dropped, and only the two feedback entries
    // remain.
    if (externalLinksAllowed) {
        return {id::Support, id::GiveFeedback, id::Community, id::ReportBug};
    }
    return {id::GiveFeedback, id::ReportBug};
}

std::vector<int> StoreMenuIds(bool outboundLinksOff, bool externalLinksAllowed) {
    if (outboundLinksOff || !externalLinksAllowed) {
        return {};
    }
    return {id::RateOnStore};
}

TrayMenu BuildTrayMenu(const TrayMenuState& s) {
    TrayMenu menu;
    auto& items = menu.items;
    // Active needs consent, enabled, not paused and not suspended, all at once.
    const bool active = s.IsEffectivelyActive();

    // A foreground suspension takes precedence over paused or off in the status line. Without
    // consent, no status line or separator is added.
    if (s.activationConsent && s.suspendedForForeground) {
        items.push_back(InfoLine(s.suspendedStatusText));
        items.push_back(Separator());
    } else if (s.activationConsent && (s.paused || !s.enabled)) {
        items.push_back(
            InfoLine(s.paused ? TrayMenuText::PausedStatusLine() : TrayMenuText::OffStatusLine()));
        items.push_back(Separator());
    }
    items.push_back(Command(id::Toggle, ToggleText(s)));
    items.push_back(PauseEntry(s));
    items.push_back(Separator());

    const auto& keyboardKey = s.virtualKeyboardShortcut;
    items.push_back(
        Command(id::VirtualKeyboard,
                s.virtualKeyboardShown
                    ? AppText::TrayMenuHideVirtualKeyboard(keyboardKey.modifiers, keyboardKey.key)
                    : AppText::TrayMenuShowVirtualKeyboard(keyboardKey.modifiers, keyboardKey.key),
                !s.windows.virtualKeyboard || !(active || s.virtualKeyboardShown)));
    // Search also counts as usable while suspended by the user's own rule, but never during secure
    // input. A visible search window keeps the entry enabled either way.
    const bool searchUsable = (active || s.suspendedByUserRule) && !s.secureInputActive;
    items.push_back(
        Command(id::FindCharacter,
                AppText::TrayMenuFindCharacter(s.searchShortcut.modifiers, s.searchShortcut.key),
                !s.windows.characterSearch || !(searchUsable || s.searchVisible)));
    items.push_back(LockableLayers(s));
    items.push_back(Separator());
    items.push_back(Learn(s));
    items.push_back(Separator());
    items.push_back(Fixed(id::Settings, !s.windows.settings));
    items.push_back(AppCompatibility(s, menu.compatibilityApplication));
    items.push_back(Fixed(id::Statistics, !s.windows.statistics));
    items.push_back(AboutAndHelp(s));
    items.push_back(Separator());
    items.push_back(
        Command(id::SwitchLanguage, TrayMenuText::LanguageSwitch(), s.languagePolicySet));
    items.push_back(Fixed(id::Quit));
    return menu;
}

}  // namespace varlune::shell
