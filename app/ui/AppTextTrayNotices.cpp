// Texts of the tray's one-time notices and reminders.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

// The title and text together report a progress file that could not be read.
std::u16string AppText::TrayLessonProgressResetTitle() {
    return En() ? u"Lesson progress reset" : u"Progression des leçons réinitialisée";
}

std::u16string AppText::TrayLessonProgressResetText() {
    // The text says a copy of the unreadable file is kept, so nothing seems lost to the user.
    return En() ? u"Varlune’s lesson progress file couldn’t be read. A copy of it is kept, and "
                  u"lessons start over."
                : u"Le fichier de progression de Varlune était illisible. Une copie en est gardée, "
                  u"les leçons repartent du début.";
}

std::u16string AppText::TrayChallengeAnnouncementTitle() {
    // Announces the daily challenge; the text below invites a click to open it.
    return En() ? u"New: the daily challenge" : u"Nouveau\u00A0: le Défi du jour";
}

std::u16string AppText::TrayChallengeAnnouncementText() {
    return En() ? u"Every day, a passage to type in Varlune, the same one for everyone. Click to "
                  u"open."
                : u"Chaque jour, un extrait à taper dans Varlune, le même pour tout le monde. "
                  u"Cliquez pour ouvrir.";
}

std::u16string AppText::TrayAutoStartNudgeTitle() {
    // French puts a narrow no-break space (U+202F) before the question mark.
    return En() ? u"Launch Varlune at startup?" : u"Lancer Varlune au démarrage\u202F?";
}

std::u16string AppText::TrayAutoStartNudgeText() {
    return En() ? u"The app doesn’t start with Windows yet.\nClick to turn on launch at startup."
                : u"L’application ne démarre pas encore avec Windows.\nCliquez pour activer le "
                  u"lancement au démarrage.";
}

std::u16string AppText::TrayAutoStartNudgeButton() {
    // A short button label that goes with the startup nudge.
    return En() ? u"Turn on" : u"Activer";
}

std::u16string AppText::TrayAutoStartEnabledTitle() {
    return En() ? u"Launch at startup enabled" : u"Lancement au démarrage activé";
}

std::u16string AppText::TrayAutoStartEnabledText() {
    // Confirms the change and points to Settings for undoing it.
    return En() ? u"Varlune will start with Windows. You can change this in Settings."
                : u"Varlune démarrera avec Windows. Vous pouvez changer ce choix dans les "
                  u"Paramètres.";
}

std::u16string AppText::TrayTrainingReminderTitle() {
    return En() ? u"Daily challenge" : u"Défi du jour";
}

std::u16string AppText::TrayTrainingReminderText() {
    // The reminder's title reuses the daily challenge name.
    return En() ? u"A short session is waiting in Varlune. Click to start it."
                : u"Une séance courte vous attend dans Varlune. Cliquez pour la lancer.";
}

std::u16string AppText::TraySettingsResetTitle() {
    return En() ? u"Settings reset" : u"Paramètres réinitialisés";
}

std::u16string AppText::TraySettingsResetText() {
    // Same pattern as the lesson reset text: the file could not be read, and a copy is kept.
    return En() ? u"Varlune’s settings file couldn’t be read. A copy of it is kept. Make your "
                  u"choices again on the welcome screen."
                : u"Le fichier des paramètres de Varlune était illisible. Une copie en est gardée. "
                  u"Refaites vos choix dans l’accueil.";
}

}  // namespace varlune::ui
