// Constant texts of the toggle, the pause, the state balloons and the tray tooltip.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

// Lower case, so it reads correctly in the middle of a sentence such as TrayCannotTurnOnIn's.
std::u16string AppText::TrayThisGame() {
    return En() ? u"this game" : u"ce jeu";
}

std::u16string AppText::TrayPausedAsPrecautionTitle() {
    return En() ? u"Paused as a precaution" : u"En pause par précaution";
}

// The text gives the only way out it offers: quit from the icon menu, then restart.
std::u16string AppText::TrayNotTrackingWindowsText() {
    return En() ? u"Varlune couldn’t track window changes and stays stopped as a precaution. To "
                  u"try again: icon menu › Quit, then restart Varlune."
                : u"Varlune n’a pas pu suivre les changements de fenêtre et reste arrêté par "
                  u"précaution. Pour réessayer\u00A0: menu de l’icône › Quitter, puis relancez "
                  u"Varlune.";
}

// This refusal and the ones below end by telling the user where they can turn Varlune back on.
std::u16string AppText::TrayRemoteSessionRefusalText() {
    return En() ? u"In a remote session, your keys could be transformed twice. Turn Varlune back "
                  u"on in another window."
                : u"En connexion à distance, vos touches risqueraient d’être transformées deux "
                  u"fois. Réactivez Varlune dans une autre fenêtre.";
}

std::u16string AppText::TrayAntiCheatRefusalText() {
    return En() ? u"Its anti-cheat could mistake Varlune for cheating and ban your account. Turn "
                  u"it back on once you leave the game."
                : u"Son anti-triche pourrait prendre Varlune pour de la triche et bannir votre "
                  u"compte. Réactivez-le une fois sorti du jeu.";
}

// The toggle shortcut is written out literally here, not built with FormatShortcut. Menu paths use
// " › " between levels.
std::u16string AppText::TrayForceOffTurnOnText() {
    return En() ? u"You chose “Force off” for this app. To turn it on: icon menu › App "
                  u"compatibility › Auto, then Ctrl + Shift + Caps Lock."
                : u"Vous avez choisi «\u00A0Forcer la désactivation\u00A0» ici. Pour "
                  u"l’activer\u00A0: menu de l’icône › Compatibilité des applications › Auto, "
                  u"puis Ctrl + Maj + Verr. Maj.";
}

std::u16string AppText::TrayUnknownWindowRefusalText() {
    return En() ? u"Varlune can’t identify the active window: in case it is a protected game, it "
                  u"stays stopped. Turn it back on in another window."
                : u"Varlune ne reconnaît pas la fenêtre active\u00A0: au cas où ce serait un jeu "
                  u"protégé, il reste arrêté. Réactivez-le dans une autre fenêtre.";
}

std::u16string AppText::TrayPauseRefusedTitle() {
    return En() ? u"Couldn’t pause" : u"Pause impossible";
}

// This says Varlune stays on, so it belongs to the case where the pause did not start.
std::u16string AppText::TrayPauseRefusedText() {
    return En() ? u"Windows couldn’t schedule the end of the pause, so Varlune stays on. Try again "
                  u"in a moment."
                : u"Windows n’a pas pu programmer la fin de la pause\u00A0: Varlune reste actif. "
                  u"Réessayez dans un instant.";
}

std::u16string AppText::TrayPauseStartedText() {
    return En() ? u"Varlune will resume on its own, or from the icon menu."
                : u"Varlune reprendra tout seul, ou par le menu de l’icône.";
}

std::u16string AppText::TrayPauseEndedTitle() {
    return En() ? u"Pause ended" : u"Pause terminée";
}

std::u16string AppText::TrayPauseStoppedTitle() {
    return En() ? u"Pause stopped" : u"Pause arrêtée";
}

std::u16string AppText::TrayActiveAgainText() {
    return En() ? u"Varlune is active again." : u"Varlune est de nouveau actif.";
}

std::u16string AppText::TrayForceOffUndoText() {
    // Unlike TrayForceOffTurnOnText, this one stops at the menu path and has no shortcut step.
    return En() ? u"You chose “Force off” for this app. To undo it: icon menu › App compatibility "
                  u"› Auto."
                : u"Vous avez choisi «\u00A0Forcer la désactivation\u00A0» pour cette "
                  u"application. Pour annuler\u00A0: menu de l’icône › Compatibilité des "
                  u"applications › Auto.";
}

std::u16string AppText::TrayPausedTitle() {
    return En() ? u"Paused" : u"En pause";
}

std::u16string AppText::TrayPausedText() {
    // Resuming is offered both through the shortcut and through the icon menu.
    return En() ? u"You paused Varlune. To resume: Ctrl + Shift + Caps Lock or the icon menu."
                : u"Vous avez mis Varlune en pause. Pour reprendre\u00A0: Ctrl + Maj + Verr. Maj. "
                  u"ou le menu de l’icône.";
}

std::u16string AppText::TrayOffTitle() {
    return En() ? u"Off" : u"Désactivé";
}

std::u16string AppText::TrayOffText() {
    // The tray texts write French key names in the abbreviated form "Verr. Maj.".
    return En() ? u"Ctrl + Shift + Caps Lock turns Varlune back on."
                : u"Ctrl + Maj + Verr. Maj. pour réactiver Varlune.";
}

std::u16string AppText::TrayActiveTitle() {
    return En() ? u"Active" : u"Actif";
}

std::u16string AppText::TrayActiveText() {
    return En() ? u"Ctrl + Shift + Caps Lock turns Varlune on and off."
                : u"Ctrl + Maj + Verr. Maj. pour activer ou désactiver Varlune.";
}

std::u16string AppText::TrayStatusRemoteSession() {
    // Short status lines: one for each reason Varlune is paused without the user having asked.
    return En() ? u"Paused: remote session" : u"En pause\u00A0: connexion à distance";
}

std::u16string AppText::TrayStatusUserRule() {
    return En() ? u"Paused here by your setting" : u"En pause ici, selon votre réglage";
}

std::u16string AppText::TrayStatusUnknownWindow() {
    return En() ? u"Paused: unrecognized window" : u"En pause\u00A0: fenêtre non reconnue";
}

std::u16string AppText::TrayStatusAntiCheat() {
    return En() ? u"Paused: anti-cheat game" : u"En pause\u00A0: jeu avec anti-triche";
}

std::u16string AppText::TrayTooltipCapsLock() {
    // The French abbreviation matches the one used in the longer tray texts.
    return En() ? u"Caps Lock" : u"Verr. Maj.";
}

std::u16string AppText::TrayTooltipOff() {
    // The tooltip repeats the shortcut because that is the way to turn Varlune back on.
    return En() ? u"Off (Ctrl + Shift + Caps Lock to turn on)"
                : u"Désactivé (Ctrl + Maj + Verr. Maj. pour réactiver)";
}

std::u16string AppText::ToggleNotificationOn() {
    // The on and off notifications only name the product and its new state.
    return En() ? u"Varlune on" : u"Varlune activé";
}

std::u16string AppText::ToggleNotificationOff() {
    return En() ? u"Varlune off" : u"Varlune désactivé";
}

}  // namespace varlune::ui
