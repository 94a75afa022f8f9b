// Texts of the entry point: the refused second starts and the last-chance error box.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

// The newline splits the box into two paragraphs: the fact, then what to do and why.
std::u16string AppText::StartupOtherSessionMessage() {
    return En() ? u"Varlune is already open in another Windows session of this account.\nClose it "
                  u"there before starting it here: both would write to the same settings."
                : u"Varlune est déjà ouvert dans une autre session Windows de ce "
                  u"compte.\nFermez-le là-bas avant de le lancer ici\u00A0: les deux écriraient "
                  u"dans les mêmes paramètres.";
}

// A short message with no advice on what to do, unlike the other-session case.
std::u16string AppText::StartupAlreadyRunningMessage() {
    return En() ? u"Varlune is already running." : u"Varlune est déjà en cours d’exécution.";
}

// The file name error.log is written literally here and in StartupFailedMessage, so the two texts
// have to change together.
std::u16string AppText::FatalErrorMessage() {
    return En() ? u"Varlune has to close because of an error. Technical details were recorded in "
                  u"error.log."
                : u"Varlune doit se fermer à cause d’une erreur. Le détail technique a été "
                  u"enregistré dans error.log.";
}

}  // namespace varlune::ui
