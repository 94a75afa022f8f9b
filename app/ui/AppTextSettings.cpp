// Texts of the settings window and of the shortcut fields.
#include "app/shell/store/ConfigManager.h"
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"
#include "engine/windows/ShortcutModifiers.h"

namespace varlune::ui {

using namespace text_fragments;

namespace {

// Builds the shortcut text by putting each modifier name from ShortcutModifierNames in front of
// the key, each one followed by sep. For example, Ctrl and Shift with key "E" and sep "+" give
// "Ctrl+Shift+E" in English and "Ctrl+Maj+E" in French. If the name list is empty, the result is
// the key alone.
std::u16string JoinedShortcut(int modifiers, std::u16string_view key, std::u16string_view sep) {
    std::u16string out;
    for (const auto& name : AppText::ShortcutModifierNames(modifiers)) {
        out.append(name);
        out.append(sep);
    }
    out.append(key);
    return out;
}

// One row of the lookup table: an upper-case key and the phrase, in both languages, that
// ShortcutKeyInUseWarning puts right after the formatted shortcut. Each phrase starts with a verb
// and has no final period, since the caller adds the rest of the sentence.
struct KnownUse {
    char16_t key;
    std::u16string_view french;
    std::u16string_view english;
};

// KnownCtrlShiftUse scans this table in order and returns the first row whose key matches. Its
// input is upper-cased first, so a key stored here in lower case would never be found. A duplicate
// key would hide every later row with the same key.
constexpr KnownUse kKnownCtrlShiftUses[] = {
    {u'B', u"affiche la barre de favoris de Chrome et Edge",
     u"shows the bookmarks bar in Chrome and Edge"},
    {u'C', u"copie dans un terminal", u"copies in a terminal"},
    {u'F', u"cherche dans les fichiers des éditeurs de code",
     u"searches across files in code editors"},
    {u'I', u"ouvre les outils de développement des navigateurs",
     u"opens developer tools in web browsers"},
    {u'N', u"ouvre une fenêtre privée dans les navigateurs",
     u"opens a private window in web browsers"},
    {u'P', u"ouvre la palette de commandes des éditeurs de code",
     u"opens the command palette in code editors"},
    {u'R', u"recharge entièrement la page dans les navigateurs",
     u"fully reloads the page in web browsers"},
    {u'S', u"lance «\u00A0Enregistrer sous\u00A0» dans Word, Excel ou Photoshop",
     u"runs “Save As” in Word, Excel or Photoshop"},
    {u'T', u"rouvre l’onglet fermé dans les navigateurs", u"reopens a closed tab in web browsers"},
    {u'V', u"colle sans mise en forme dans beaucoup d’applications",
     u"pastes without formatting in many apps"},
    {u'Z', u"rétablit l’action annulée dans Photoshop, Figma ou Google Docs",
     u"redoes the last undo in Photoshop, Figma or Google Docs"},
};

// ASCII letters by clearing bit 5, other ASCII as is; beyond ASCII only the two invariant
// mappings that land on an ASCII letter matter for the lookup (long s and dotless i).
char16_t UpperForLookup(char16_t c) {
    // Clearing bit 5 turns an ASCII lower-case letter into its capital: 'r' (0x72) becomes 'R'
    // (0x52).
    if (c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c & ~0x20);
    }
    if (c == 0x17F) {
        return u'S';
    }
    if (c == 0x131) {
        return u'I';
    }
    // Digits, punctuation and accented letters come back unchanged. No table key matches them, so
    // the lookup finds nothing.
    return c;
}

}  // namespace

// The four confirmation texts below share one pattern. English wraps the app name in curly quotes.
// French uses guillemets with no-break spaces (U+00A0) inside them, so a quote mark never wraps
// onto a line apart from the name.
std::u16string AppText::SettingsAppAdded(std::u16string_view app) {
    return En() ? Cat({u"“", app, u"” added ✓"}) : Cat({u"«\u00A0", app, u"\u00A0» ajoutée ✓"});
}

std::u16string AppText::SettingsAppRemoved(std::u16string_view app) {
    return En() ? Cat({u"“", app, u"” removed ✓"}) : Cat({u"«\u00A0", app, u"\u00A0» retirée ✓"});
}

std::u16string AppText::SettingsAppUpdated(std::u16string_view app) {
    return En() ? Cat({u"“", app, u"” updated ✓"})
                : Cat({u"«\u00A0", app, u"\u00A0» mise à jour ✓"});
}

// The app leaves the list because it returns to the automatic mode, not because the user removed
// it.
std::u16string AppText::SettingsAppBackToAuto(std::u16string_view app) {
    return En() ? Cat({u"“", app, u"” goes back to automatic: it leaves the list ✓"})
                : Cat({u"«\u00A0", app,
                       u"\u00A0» repasse en automatique\u00A0: elle sort de la liste ✓"});
}

// Both mode names are inserted exactly as given; this method does not translate them.
std::u16string AppText::SettingsAppAlreadyListed(std::u16string_view app,
                                                 std::u16string_view oldMode,
                                                 std::u16string_view newMode) {
    return En() ? Cat({u"“", app, u"” was already in the list (", oldMode, u"): it is now “",
                       newMode, u"” ✓"})
                : Cat({u"«\u00A0", app, u"\u00A0» était déjà dans la liste (", oldMode,
                       u")\u00A0: elle passe à «\u00A0", newMode, u"\u00A0» ✓"});
}

std::u16string AppText::SettingsModeFor(std::u16string_view app) {
    return En() ? Cat({u"Mode for ", app}) : Cat({u"Mode pour ", app});
}

// The text is the same in both languages, so there is no En() check.
std::u16string AppText::SettingsVersion(std::u16string_view version) {
    return Cat({u"Version ", version});
}

// The window name is a separate fragment with the same wording as the TrayMenuFindCharacter menu
// label. Keep the two in step.
std::u16string AppText::SettingsSearchShortcutNote() {
    return En() ? Cat({u"Opens or closes the “", u"Find a character", u"” window."})
                : Cat({u"Ouvre ou ferme la fenêtre «\u00A0", u"Rechercher un caractère",
                       u"\u00A0»."});
}

// Reads the progress from the configuration singleton. If Instance returns null, it uses 0, which
// selects the "opens at launch" text.
std::u16string AppText::SettingsWelcomeAtLaunchNote() {
    auto* config = shell::ConfigManager::Instance();
    return SettingsWelcomeAtLaunchNote(
        config != nullptr ? config->GetInt("learningMaxStepCompleted") : 0);
}

std::u16string AppText::SettingsWelcomeAtLaunchNote(int maxStepCompleted) {
    // Values 0 to 2, and any negative value, give the first text; 3 and above give the second. For
    // example, 2 still says the welcome screen opens at launch.
    if (maxStepCompleted < 3) {
        return En() ? u"The welcome screen opens at launch until its first three exercises are "
                      u"done."
                    : u"L’accueil s’ouvre au lancement tant que ses trois premiers exercices ne "
                      u"sont pas faits.";
    }
    return En() ? u"The first three exercises are done: the welcome screen no longer opens by "
                  u"itself at launch. It stays in the notification-area menu."
                : u"Les trois premiers exercices sont faits\u00A0: l’accueil ne s’ouvre plus de "
                  u"lui-même au lancement. Il reste dans le menu de la zone de notification.";
}

// ---- Shortcuts ----

std::vector<std::u16string> AppText::ShortcutModifierNames(int modifiers) {
    // Validity is checked once. An invalid value is always shown as Ctrl plus Shift (Maj in
    // French), and Alt is left out whatever bits it carries. For example, an invalid value with
    // only the Alt bit set gives "Ctrl", "Shift".
    const bool valid = ShortcutModifiers::IsValid(modifiers);
    std::vector<std::u16string> names;
    // The order is always Ctrl, Alt, Shift, whatever the order of the bits.
    if (!valid || (modifiers & ShortcutModifiers::Ctrl) != 0) {
        names.emplace_back(u"Ctrl");
    }
    if (valid && (modifiers & ShortcutModifiers::Alt) != 0) {
        names.emplace_back(u"Alt");
    }
    if (!valid || (modifiers & ShortcutModifiers::Shift) != 0) {
        // French calls Shift "Maj", matching the "Ctrl + Maj + Verr. Maj." spelling in the tray
        // texts.
        names.emplace_back(En() ? u"Shift" : u"Maj");
    }
    return names;
}

std::u16string AppText::FormatShortcut(int modifiers, std::u16string_view key) {
    // No-break spaces around the plus sign keep a shortcut such as "Ctrl + Shift + E" on one line
    // inside a message.
    return JoinedShortcut(modifiers, key, u"\u00A0+\u00A0");
}

std::u16string AppText::FormatShortcutCompact(int modifiers, std::u16string_view key) {
    // The form without spaces is the one placed after the tab in the tray menu labels.
    return JoinedShortcut(modifiers, key, u"+");
}

std::u16string AppText::ShortcutTakenByVirtualKeyboard(int modifiers, std::u16string_view key) {
    // The taken-shortcut messages use the spaced format, because they are full sentences.
    const auto shortcut = FormatShortcut(modifiers, key);
    return En() ? Cat({shortcut, u" already shows the virtual keyboard. Choose another shortcut."})
                : Cat({shortcut,
                       u" affiche déjà le clavier virtuel. Choisissez une autre "
                       u"combinaison."});
}

std::u16string AppText::ShortcutTakenByCharacterSearch(int modifiers, std::u16string_view key) {
    const auto shortcut = FormatShortcut(modifiers, key);
    return En() ? Cat({shortcut, u" already opens the character search. Choose another shortcut."})
                : Cat({shortcut,
                       u" ouvre déjà la recherche de caractères. Choisissez une "
                       u"autre combinaison."});
}

std::optional<std::u16string> AppText::KnownCtrlShiftUse(std::u16string_view key) {
    // Only a key of exactly one UTF-16 unit can match. An empty key, a name such as "F5", or a
    // character stored as a surrogate pair returns nullopt.
    if (key.size() != 1) {
        return std::nullopt;
    }
    // For example, "r" becomes 'R', which finds the "fully reloads the page" row.
    const char16_t upper = UpperForLookup(key.front());
    for (const auto& use : kKnownCtrlShiftUses) {
        if (use.key == upper) {
            // The phrase is copied out of the static table in the current language.
            return std::u16string(En() ? use.english : use.french);
        }
    }
    return std::nullopt;
}

std::u16string AppText::ShortcutKeyInUseWarning(std::u16string_view key) {
    // The shortcut shows the key as passed; only the table lookup ignores case. With a known use,
    // the phrase follows the shortcut and ends with ". Choose another key."; otherwise a generic
    // sentence is used.
    const auto shortcut = FormatShortcut(ShortcutModifiers::Default, key);
    const auto use = KnownCtrlShiftUse(key);
    if (En()) {
        return use ? Cat({shortcut, u" ", *use, u". Choose another key."})
                   : Cat({shortcut, u" is already used by other apps. Choose another key."});
    }
    return use ? Cat({shortcut, u" ", *use, u". Choisissez une autre touche."})
               : Cat({shortcut,
                      u" sert déjà dans d’autres applications. Choisissez une autre "
                      u"touche."});
}

// A placeholder word ("key" or "touche") takes the place of the key name in the formatted
// shortcut.
std::u16string AppText::ShortcutKeyAloneHint() {
    if (En()) {
        return Cat({u"Press the key on its own, without Ctrl: the shortcut will always be ",
                    FormatShortcut(ShortcutModifiers::Default, u"key"), u"."});
    }
    return Cat({u"Appuyez sur la touche seule, sans Ctrl\u00A0: le raccourci sera toujours ",
                FormatShortcut(ShortcutModifiers::Default, u"touche"), u"."});
}

std::u16string AppText::ShortcutDefaultRestored(std::u16string_view key) {
    // The restored key is always shown with the default modifiers, not the ones the user had
    // chosen.
    const auto shortcut = FormatShortcut(ShortcutModifiers::Default, key);
    return En() ? Cat({u"Default key restored: ", shortcut, u" ✓"})
                : Cat({u"Touche d’origine rétablie\u00A0: ", shortcut, u" ✓"});
}

}  // namespace varlune::ui
