// Texts of the tray menu: the fixed item labels by command id, the submenus, the status lines
// and the texts its commands show.
#include "app/ui/TrayMenuText.h"

#include <stdexcept>

#include "app/ui/AppText.h"

namespace varlune::ui {

namespace {

// One menu command id with its label in each language.
struct FixedLabel {
    int id;
    std::u16string_view english;
    std::u16string_view french;
};

// Label returns the first row with a matching id, so ids are kept unique. A doubled ampersand
// shows one literal ampersand in a Win32 menu, where a single one marks a mnemonic. The no-break
// space before a French colon keeps the colon on the same line as the word before it.
constexpr FixedLabel kFixedLabels[] = {
    {1003, u"Website", u"Site web"},
    {1005, u"Quit", u"Quitter"},
    {1009, u"Report a bug", u"Signaler un bug"},
    {1010, u"Reopen the welcome screen", u"Revoir l’accueil"},
    {1012, u"Settings", u"Paramètres"},
    {1013, u"Support the project", u"Soutenir le projet"},
    {1014, u"Give feedback", u"Donner mon avis"},
    {1016, u"About", u"À propos"},
    {1020, u"Auto (automatic detection)", u"Auto (détection automatique)"},
    {1021, u"Game mode: typing with key combinations",
     u"Mode jeu\u00A0: saisie par combinaisons de touches"},
    {1022, u"Force off", u"Forcer la désactivation"},
    {1023, u"Lessons", u"Leçons"},
    {1024, u"The 5 changes", u"Les 5 changements"},
    {1025, u"Printable cheat sheet", u"Aide-mémoire imprimable"},
    {1026, u"Keyboard cards", u"Cartes du clavier"},
    {1027, u"Custom…", u"Personnaliser…"},
    {1028, u"Privacy && security", u"Confidentialité et sécurité"},
    {1029, u"Join the Discord community", u"Rejoindre la communauté Discord"},
    {1030, u"What’s new in this version", u"Nouveautés de la version"},
    {1031, u"Rate on the Microsoft Store", u"Noter sur le Microsoft Store"},
    {1032, u"My statistics", u"Mes statistiques"},
    {1034, u"Why Varlune pauses…", u"Pourquoi Varlune se suspend…"},
    {1035, u"Daily challenge", u"Défi du jour"},
    {1040, u"Configure…", u"Configurer…"},
    {1041, u"Greek", u"Grec"},
    {1042, u"Cyrillic", u"Cyrillique"},
    {1043, u"Scientific", u"Scientifique"},
    {1044, u"15 minutes", u"15 minutes"},
    {1045, u"30 minutes", u"30 minutes"},
    {1046, u"1 hour", u"1 heure"},
    {1047, u"2 hours", u"2 heures"},
};

// AppText::IsEnglish is read on each call and nothing is cached, so a language switch applies to
// every text asked for after it. The chosen view is copied into a string the caller owns.
std::u16string Pick(std::u16string_view english, std::u16string_view french) {
    return std::u16string(AppText::IsEnglish() ? english : french);
}

}  // namespace

// A linear search over the table; an id not in it throws std::out_of_range. Code that may meet
// other ids can ask HasFixedLabel first.
std::u16string TrayMenuText::Label(int id) {
    for (const auto& label : kFixedLabels) {
        if (label.id == id) {
            return Pick(label.english, label.french);
        }
    }
    throw std::out_of_range("id");
}

// The same search as Label, answering without throwing.
bool TrayMenuText::HasFixedLabel(int id) {
    for (const auto& label : kFixedLabels) {
        if (label.id == id) {
            return true;
        }
    }
    return false;
}

// The submenu titles below are separate from the id table and are picked the same way.
std::u16string TrayMenuText::PauseSubmenu() {
    return Pick(u"Pause", u"Mettre en pause");
}

std::u16string TrayMenuText::LockableLayersSubmenu() {
    return Pick(u"Lockable layers", u"Couches verrouillables");
}

std::u16string TrayMenuText::LearnSubmenu() {
    return Pick(u"Learn", u"Apprendre");
}

std::u16string TrayMenuText::AppCompatibilitySubmenu() {
    return Pick(u"App compatibility", u"Compatibilité des applications");
}

std::u16string TrayMenuText::AboutAndHelpSubmenu() {
    return Pick(u"About and help", u"À propos et aide");
}

std::u16string TrayMenuText::ResourcesSubmenu() {
    return Pick(u"Resources", u"Ressources");
}

std::u16string TrayMenuText::FeedbackAndSupportSubmenu() {
    // The doubled ampersand shows as one ampersand in the menu; the French text has none.
    return Pick(u"Feedback && support", u"Retours et soutien");
}

// The two status lines describe the paused and off states; each French colon follows a no-break
// space.
std::u16string TrayMenuText::PausedStatusLine() {
    return Pick(u"Paused: virtual keyboard and search unavailable",
                u"En pause\u00A0: clavier virtuel et recherche indisponibles");
}

std::u16string TrayMenuText::OffStatusLine() {
    return Pick(u"Off: virtual keyboard, search and pause unavailable",
                u"Désactivé\u00A0: clavier virtuel, recherche et pause indisponibles");
}

// In a Win32 menu item the tab puts the shortcut text in its own right-aligned column. TurnOn and
// TurnOff show the same shortcut.
std::u16string TrayMenuText::TurnOn() {
    return Pick(u"Turn on\tCtrl+Shift+Caps Lock", u"Activer\tCtrl+Maj+Verr. Maj.");
}

// This turn-off label has no shortcut column.
std::u16string TrayMenuText::TurnOffEndsPause() {
    return Pick(u"Turn off (ends the pause)", u"Désactiver (met fin à la pause)");
}

std::u16string TrayMenuText::TurnOff() {
    return Pick(u"Turn off\tCtrl+Shift+Caps Lock", u"Désactiver\tCtrl+Maj+Verr. Maj.");
}

// Uses the same words as AppCompatibilitySubmenu, so the window title matches the menu that opens
// it.
std::u16string TrayMenuText::CompatibilityExplanationTitle() {
    return Pick(u"App compatibility", u"Compatibilité des applications");
}

std::u16string TrayMenuText::SearchUnavailableTitle() {
    return Pick(u"Search unavailable", u"Recherche indisponible");
}

std::u16string TrayMenuText::SearchUnavailableText() {
    return Pick(
        u"For security, search is off in password fields. It comes back as soon "
        u"as you leave the field.",
        u"Par sécurité, la recherche est coupée dans les champs de mot de passe. "
        u"Elle revient dès que vous en sortez.");
}

// Blank lines (\n\n) separate the sections. The section headings repeat the labels of ids 1020,
// 1021 and 1022 word for word, so a change to one of those labels belongs in both places.
std::u16string TrayMenuText::CompatibilityExplanation() {
    return Pick(
        u"Varlune automatically adapts its behavior to the active app.\n\nAuto\nUses "
        u"normal mode, a special mode for some games, or suspends itself when "
        u"necessary.\n\nGame mode: typing with key combinations\nTypes characters "
        u"with Windows key combinations in the selected app, for games that "
        u"ignore directly inserted characters.\n\nForce off\nSuspends Varlune only "
        u"in the selected app.\n\nRemote connections and virtual machines\nVarlune "
        u"automatically suspends itself while Parsec, Microsoft Remote Desktop, "
        u"AnyDesk, TeamViewer, RustDesk, a virtual machine console (Hyper-V, "
        u"Windows Sandbox, VMware, VirtualBox), or Citrix (a company "
        u"remote-desktop tool) is in the foreground. This prevents keystrokes "
        u"from being transformed twice when Varlune also runs on the remote "
        u"computer. A virtual machine keeps its own keyboard layout.\n\nWindows run "
        u"as administrator\nIn a window run as administrator (terminal, "
        u"installer…), Varlune cannot act: the Windows layout applies.\n\nDetection "
        u"stays entirely local. No app names are transmitted.",
        u"Varlune adapte automatiquement son fonctionnement à l’application "
        u"active.\n\nAuto\nUtilise le mode normal, un mode spécial pour certains "
        u"jeux, ou se suspend lorsque c’est nécessaire.\n\nMode jeu\u00A0: saisie par "
        u"combinaisons de touches\nTape les caractères avec les combinaisons de "
        u"touches de Windows dans l’application sélectionnée, pour les jeux qui "
        u"ignorent les caractères insérés directement.\n\nForcer la désactivation\n"
        u"Suspend Varlune uniquement dans l’application sélectionnée.\n\nConnexions "
        u"à distance et machines virtuelles\nVarlune se suspend automatiquement "
        u"lorsque Parsec, le Bureau à distance Microsoft, AnyDesk, TeamViewer, "
        u"RustDesk, une console de machine virtuelle (Hyper-V, Windows Sandbox, "
        u"VMware, VirtualBox) ou Citrix (un logiciel de bureau à distance "
        u"d’entreprise) est au premier plan. Cela évite de transformer deux fois "
        u"les frappes si Varlune fonctionne aussi sur l’ordinateur distant. Une "
        u"machine virtuelle garde sa propre disposition de clavier.\n\nFenêtres "
        u"lancées en administrateur\nDans une fenêtre lancée en administrateur "
        u"(terminal, installeur…), Varlune ne peut pas agir\u00A0: la disposition de "
        u"Windows s’applique.\n\nLa détection reste entièrement locale. Aucun nom "
        u"d’application n’est transmis.");
}

// Each language names the other and is written in it, so the item always shows the language it
// switches to.
std::u16string TrayMenuText::LanguageSwitch() {
    return Pick(u"Passer en français", u"Switch to English");
}

}  // namespace varlune::ui
