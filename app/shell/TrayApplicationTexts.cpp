/*
 * Returns each of the tray's own texts as a new string in one of two languages, chosen again at
 * every call, so a change of interface language shows in the next text asked for. Each function
 * hands its English and French literals to one local helper, which picks by
 * ui::AppText::IsEnglish. The French literals keep non-breaking spaces (U+00A0) before colons and
 * inside the guillemets, as French typography wants.
 */
#include "app/shell/TrayApplicationTexts.h"

#include "app/ui/AppText.h"

namespace varlune::shell::tray_text {

namespace {

// Both arguments are null-terminated literals; only the chosen one is copied into the returned
// string, so each caller owns its copy.
std::u16string Pick(const char16_t* english, const char16_t* french) {
    return ui::AppText::IsEnglish() ? english : french;
}

}  // namespace

std::u16string HiddenWindowFailedText() {
    return Pick(u"Varlune couldn’t create its internal window. The app will close.",
                u"Impossible de créer la fenêtre interne de Varlune. L’application va se "
                u"fermer.");
}

// The text promises that search comes back on leaving the field, so it must stay true of whatever
// recomputes the secure-input state.
std::u16string SearchSecureInputText() {
    return Pick(
        u"For security, search is off in password fields. It comes back as soon "
        u"as you leave the field.",
        u"Par sécurité, la recherche est coupée dans les champs de mot de passe. "
        u"Elle revient dès que vous en sortez.");
}

std::u16string ActiveAgainTitle() {
    return Pick(u"Active again", u"De nouveau actif");
}

std::u16string ActiveAgainText() {
    return Pick(u"The app that suspended Varlune is no longer in the foreground.",
                u"L’application qui suspendait Varlune n’est plus au premier plan.");
}

// Unlike the other notices, this one tells the user to quit and restart, because this stopped
// state is not undone by switching windows.
std::u16string NotTrackingNoticeText() {
    return Pick(
        u"Varlune couldn’t track window changes and stays stopped as a "
        u"precaution. To try again: icon menu › Quit, then restart Varlune.",
        u"Varlune n’a pas pu suivre les changements de fenêtre et reste arrêté "
        u"par précaution. Pour réessayer\u00A0: menu de l’icône › Quitter, puis "
        u"relancez Varlune.");
}

// The notice form of the remote-session reason; RemoteRefusalText below shares its first sentence
// but ends by saying the setting is unchanged instead.
std::u16string RemoteAccessNoticeText() {
    return Pick(
        u"In a remote session, your keys could be transformed twice. Nothing to "
        u"do: everything returns to normal when you switch windows.",
        u"En connexion à distance, vos touches risqueraient d’être transformées "
        u"deux fois. Rien à faire\u00A0: tout redevient comme avant quand vous "
        u"changez de fenêtre.");
}

// The menu path quoted here, in both languages, has to follow any renaming of those menu items.
std::u16string ForceOffNoticeText() {
    return Pick(
        u"You chose “Force off” for this app. To undo it: icon menu › App "
        u"compatibility › Auto.",
        u"Vous avez choisi «\u00A0Forcer la désactivation\u00A0» pour cette application. "
        u"Pour annuler\u00A0: menu de l’icône › Compatibilité des applications › "
        u"Auto.");
}

std::u16string UnknownForegroundNoticeText() {
    return Pick(
        u"Varlune can’t identify the active window and stops in case it is a "
        u"protected game. Nothing to do: everything returns to normal when you "
        u"switch windows.",
        u"Varlune ne reconnaît pas la fenêtre active et s’arrête au cas où ce "
        u"serait un jeu protégé. Rien à faire\u00A0: tout redevient comme avant quand "
        u"vous changez de fenêtre.");
}

// Pairs with AntiCheatRefusalText: same first sentence, different ending, so a wording change to
// one usually belongs in both.
std::u16string AntiCheatNoticeText() {
    return Pick(
        u"Its anti-cheat could mistake Varlune for cheating and ban your "
        u"account. Nothing to do: everything returns to normal when you switch "
        u"windows.",
        u"Son anti-triche pourrait prendre Varlune pour de la triche et bannir "
        u"votre compte. Rien à faire\u00A0: tout redevient comme avant quand vous "
        u"changez de fenêtre.");
}

std::u16string CantForceCompatibilityTitle() {
    return Pick(u"Can’t force compatibility", u"Compatibilité forcée refusée");
}

// Goes with CantForceCompatibilityTitle, for when forcing compatibility is refused rather than
// when suspension is announced.
std::u16string RemoteRefusalText() {
    return Pick(
        u"In a remote session, your keys could be transformed twice. Your "
        u"setting hasn’t changed.",
        u"En connexion à distance, vos touches risqueraient d’être transformées "
        u"deux fois. Votre réglage n’a pas changé.");
}

std::u16string AntiCheatRefusalText() {
    return Pick(
        u"Its anti-cheat could mistake Varlune for cheating and ban your "
        u"account. Your setting hasn’t changed.",
        u"Son anti-triche pourrait prendre Varlune pour de la triche et bannir "
        u"votre compte. Votre réglage n’a pas changé.");
}

std::u16string GameModeRemovedTitle() {
    return Pick(u"Game mode removed", u"Mode jeu retiré");
}

std::u16string SearchUnavailableTitle() {
    return Pick(u"Search unavailable", u"Recherche indisponible");
}

}  // namespace varlune::shell::tray_text
