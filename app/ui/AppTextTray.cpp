// Texts of the tray's balloons, tooltip and menu, the review prompt and the on-screen
// keyboard's status line.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

std::u16string AppText::TrayPausedFor(std::u16string_view duration) {
    // The duration is inserted as given, already formatted.
    return En() ? Cat({u"Paused for ", duration}) : Cat({u"En pause pour ", duration});
}

// The tomorrow flag only adds "tomorrow" before the time. The time string is inserted unchanged in
// both cases.
std::u16string AppText::TrayPausedUntil(bool tomorrow, std::u16string_view time) {
    if (En()) {
        return tomorrow ? Cat({u"Paused until tomorrow ", time}) : Cat({u"Paused until ", time});
    }
    return tomorrow ? Cat({u"En pause jusqu’à demain ", time}) : Cat({u"En pause jusqu’à ", time});
}

// The app name is inserted as given, so a generic name such as TrayThisGame works here too.
std::u16string AppText::TrayCannotTurnOnIn(std::u16string_view app) {
    return En() ? Cat({u"Can’t turn on in ", app}) : Cat({u"Activation refusée dans ", app});
}

std::u16string AppText::TraySuspendedIn(std::u16string_view app) {
    return En() ? Cat({u"Suspended in ", app}) : Cat({u"Suspendu dans ", app});
}

// Same wording pattern as TraySuspendedIn, for a client rather than an app.
std::u16string AppText::TraySuspendedDuring(std::u16string_view client) {
    return En() ? Cat({u"Suspended during ", client}) : Cat({u"Suspendu pendant ", client});
}

// The game list arrives already joined, and a period follows it. The product name comes from the
// fragments.
std::u16string AppText::GameModeRemovedNotice(std::u16string_view games) {
    return En() ? Cat({u"These games have anti-cheat that could ban your account: ", games, u". ",
                       kProductName, u" will pause in them on its own. Nothing to do."})
                : Cat({u"Ces jeux ont un anti-triche qui pourrait bannir votre compte\u00A0: ",
                       games, u". ", kProductName,
                       u" s’y mettra en pause tout seul. Rien à faire."});
}

std::u16string AppText::TrayTooltipDeadKey(std::u16string_view name) {
    // French puts a no-break space before the colon, as French typography requires.
    return En() ? Cat({u"Dead key ", name, u": waiting for the next letter"})
                : Cat({u"Touche morte ", name, u"\u00A0: attend la lettre suivante"});
}

std::u16string AppText::TrayTooltipPausedByUser(std::u16string_view time) {
    return En() ? Cat({u"Paused by you, resumes in ", time})
                : Cat({u"En pause à votre demande, reprise dans ", time});
}

std::u16string AppText::TrayMenuResumeNow(std::u16string_view when) {
    // The auto-resume time goes inside parentheses after the action.
    return En() ? Cat({u"Resume now (auto-resume ", when, u")"})
                : Cat({u"Reprendre maintenant (reprise auto ", when, u")"});
}

// The menu item has no "Paused" prefix, unlike TrayPausedUntil, because its parent menu already
// gives that context.
std::u16string AppText::TrayMenuPauseUntil(bool tomorrow, std::u16string_view time) {
    if (En()) {
        return tomorrow ? Cat({u"Until tomorrow ", time}) : Cat({u"Until ", time});
    }
    return tomorrow ? Cat({u"Jusqu’à demain ", time}) : Cat({u"Jusqu’à ", time});
}

std::u16string AppText::TrayMenuHideVirtualKeyboard(int modifiers, std::u16string_view key) {
    // In a Windows menu, the text after the tab is shown in the accelerator column on the right.
    // That is why the shortcut uses the compact form.
    return Cat({En() ? u"Hide virtual keyboard\t" : u"Masquer le clavier virtuel\t",
                FormatShortcutCompact(modifiers, key)});
}

std::u16string AppText::TrayMenuShowVirtualKeyboard(int modifiers, std::u16string_view key) {
    return Cat({En() ? u"Show virtual keyboard\t" : u"Afficher le clavier virtuel\t",
                FormatShortcutCompact(modifiers, key)});
}

std::u16string AppText::TrayMenuFindCharacter(int modifiers, std::u16string_view key) {
    return Cat({En() ? u"Find a character\t" : u"Rechercher un caractère\t",
                FormatShortcutCompact(modifiers, key)});
}

std::u16string AppText::TrayMenuActiveApp(std::u16string_view exe) {
    // The executable name is inserted as given.
    return En() ? Cat({u"Active app: ", exe}) : Cat({u"Application active\u00A0: ", exe});
}

// ---- Review prompt ----

std::u16string AppText::ReviewPromptTitle(int prompt) {
    // Prompts 0 and 1, and any lower value, get the first wording; 2 and above get the second.
    // French puts a narrow no-break space (U+202F) before the question mark.
    if (En()) {
        return prompt < 2 ? u"Enjoying Varlune?" : u"Your feedback on Varlune?";
    }
    return prompt < 2 ? u"Varlune vous plaît\u202F?" : u"Votre avis sur Varlune\u202F?";
}

// The same threshold on prompt picks the wording of the body. The newline separates the appeal
// from what clicking the notification does.
std::u16string AppText::ReviewPromptStoreBody(int prompt) {
    if (En()) {
        return prompt < 2 ? u"The project is free and open source. A review on the Store is the "
                            u"simplest way to support it.\nThis notification opens the rating "
                            u"window."
                          : u"Free, open source, run by a nonprofit. A review on the Store is the "
                            u"simplest way to support it.\nThis notification opens the rating "
                            u"window.";
    }
    return prompt < 2 ? u"Le projet est gratuit et libre. Un avis sur le Store est le plus simple "
                        u"pour le soutenir.\nCette notification ouvre la fenêtre de notation."
                      : u"Gratuit, libre, porté par une association. Un avis sur le Store est le "
                        u"plus simple pour le soutenir.\nCette notification ouvre la fenêtre de "
                        u"notation.";
}

// Same as the Store body, except that this one leads to the feedback page instead of the rating
// window.
std::u16string AppText::ReviewPromptFeedbackBody(int prompt) {
    if (En()) {
        return prompt < 2 ? u"The project is free and open source. Your feedback is the simplest "
                            u"way to support it.\nThis notification opens the feedback page."
                          : u"Free, open source, run by a nonprofit. Your feedback is the "
                            u"simplest way to support it.\nThis notification opens the feedback "
                            u"page.";
    }
    return prompt < 2 ? u"Le projet est gratuit et libre. Votre avis est le plus simple pour le "
                        u"soutenir.\nCette notification ouvre la page d’avis."
                      : u"Gratuit, libre, porté par une association. Votre avis est le plus "
                        u"simple pour le soutenir.\nCette notification ouvre la page d’avis.";
}

// ---- On-screen keyboard status line ----

std::u16string AppText::VirtualKeyboardDeadKeyWaits(std::u16string_view name) {
    // The text starts with a space and a parenthesis because it is appended to the rest of the
    // status line.
    return En() ? Cat({u" (", name, u") waits for the next key: each key shows what it will give."})
                : Cat({u" (", name,
                       u") attend la touche suivante\u00A0: chaque touche montre ce qu’elle "
                       u"donnera."});
}

std::u16string AppText::VirtualKeyboardSpaceTypesAlone(std::u16string_view x) {
    // The leading space lets this be appended as a separate sentence.
    return En() ? Cat({u" Space types ", x, u" on its own."})
                : Cat({u" Espace écrit ", x, u" seul."});
}

}  // namespace varlune::ui
