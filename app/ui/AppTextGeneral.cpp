// General texts, the daily challenge, lockable-layer notes, insertion balloons and the pause
// dialog.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

// Channels 0 and 1 get fixed names that do not depend on the language, and channel 1 returns a
// copy of kPublisherShortName. Every other value, negatives included, falls through to the
// localized label for an unpackaged run.
std::u16string AppText::DistributionChannelName(int channel) {
    if (channel == 0) {
        return u"Microsoft Store";
    }
    if (channel == 1) {
        return std::u16string(kPublisherShortName);
    }
    return En() ? u"unpackaged" : u"hors paquet";
}

// The product name is written literally in both strings, so these titles do not follow
// kProductName.
std::u16string AppText::ErrorTitle() {
    return En() ? u"Varlune — Error" : u"Varlune — Erreur";
}

std::u16string AppText::LabelValue(std::u16string_view label, std::u16string_view value) {
    return En() ? Cat({label, u": ", value}) : Cat({label, u"\u00A0: ", value});
}

// French guillemets are padded inside with narrow no-break spaces (U+202F), which keep the marks
// on the same line as the quoted text.
std::u16string AppText::Quote(std::u16string_view text) {
    return En() ? Cat({u"“", text, u"”"}) : Cat({u"«\u202F", text, u"\u202F»"});
}

// i and n are printed as given, with no range check. For example, (2, 5) gives "Step 2 of 5" or
// "Étape 2 sur 5".
std::u16string AppText::OnboardingStepCounter(int i, int n) {
    return En() ? Cat({u"Step ", Num(i), u" of ", Num(n)})
                : Cat({u"Étape ", Num(i), u" sur ", Num(n)});
}

// The language is read once, before the switch. Any notation value not listed, including
// out-of-range values, gets the "Words" label.
std::u16string AppText::NotationStyleName(LessonNotation notation) {
    const bool en = En();
    switch (notation) {
        case LessonNotation::Recipe:
            return en ? u"Written recipe" : u"Recette écrite";
        case LessonNotation::NumberedKeyboard:
            return en ? u"Numbered keyboard" : u"Grand clavier numéroté";
        case LessonNotation::MiniKeyboard:
            return en ? u"Mini keyboard under the character" : u"Mini-clavier sous le caractère";
        case LessonNotation::Frames:
            return en ? u"One frame per step" : u"Une vignette par temps";
        default:
            return en ? u"Words" : u"Mots";
    }
}

// Zero or a negative count gives an empty string, and 1 gives just "1". Each later step appends ",
// then i", so 3 in English gives "1, then 2, then 3".
std::u16string AppText::NumberedSteps(int n) {
    if (n <= 0) {
        return {};
    }
    // The view refers to a string literal, so it stays valid for the whole loop.
    const std::u16string_view then = En() ? u"then" : u"puis";
    std::u16string out = u"1";
    for (int i = 2; i <= n; ++i) {
        out.append(Cat({u", ", then, u" ", Num(i)}));
    }
    return out;
}

// Captions arrive in their French form. The AltGr check runs before the language test, so both
// languages get the no-break-space spelling. In English, four exact, case-sensitive captions are
// translated, and any other caption is returned unchanged in either language.
std::u16string AppText::LocalizeKeyCaption(std::u16string_view caption) {
    if (caption == u"AltGr") {
        return u"Alt\u00A0Gr";
    }
    if (En()) {
        if (caption == u"Entrée") {
            return u"Enter";
        }
        if (caption == u"Verr. Maj.") {
            return u"Caps Lock";
        }
        if (caption == u"Maj ⇧") {
            return u"Shift ⇧";
        }
        if (caption == u"Espace") {
            return u"Space";
        }
    }
    return std::u16string(caption);
}

// ---- Daily challenge ----

std::u16string AppText::ChallengeIntroStepTitle(int step, int count) {
    return En() ? Cat({u"Introduction ", Num(step), u"/", Num(count)})
                : Cat({u"Découverte ", Num(step), u"/", Num(count)});
}

// English uses the short date form and French the long one, while ChallengeShareTitle uses the
// long form in both languages.
std::u16string AppText::ChallengeDayTitle(Date date) {
    return En() ? Cat({u"Challenge for ", FormatShortDate(date)})
                : Cat({u"Défi du ", FormatLongDate(date)});
}

// The credit is inserted as given between fixed text and a closing period.
std::u16string AppText::ChallengeCreditedPassageInstruction(std::u16string_view credit) {
    return En() ? Cat({u"Type today’s passage — after ", credit, u"."})
                : Cat({u"Tapez l’extrait du jour — d’après ", credit, u"."});
}

std::u16string AppText::ChallengeShareTitle(Date date) {
    return En() ? Cat({u"Varlune — Challenge for ", FormatLongDate(date)})
                : Cat({u"Varlune — Défi du ", FormatLongDate(date)});
}

// Only the unit text differs between languages. The number comes from Num, so it has no grouping.
std::u16string AppText::ChallengeShareWpm(int n) {
    return En() ? Cat({Num(n), u" wpm"}) : Cat({Num(n), u" mots/min"});
}

std::u16string AppText::ChallengeShareAccuracy(int n) {
    // French puts a no-break space before the percent sign, so the sign stays with its number.
    return En() ? Cat({Num(n), u"% accuracy"}) : Cat({Num(n), u"\u00A0% de précision"});
}

std::u16string AppText::ChallengeShareSeconds(int n) {
    return En() ? Cat({Num(n), u"s"}) : Cat({Num(n), u" s"});
}

std::u16string AppText::ChallengeShareTrippedUp(std::u16string_view chars) {
    return En() ? Cat({u"What tripped me up: ", chars})
                : Cat({u"Ce qui m’a résisté\u00A0: ", chars});
}

std::u16string AppText::ChallengeSharePassageCredit(std::u16string_view credit) {
    return En() ? Cat({u"Passage after ", credit}) : Cat({u"Extrait d’après ", credit});
}

// ---- Lockable layers, tray tooltip and insertion balloons ----

std::u16string AppText::LockableLayersDelayRaised(int ms) {
    // ms is the already-adjusted value. No clamping happens here, and this text and
    // LockableLayersDelayLowered share the French verb "ramené".
    return En() ? Cat({u"Too short: raised to ", Num(ms), u" ms."})
                : Cat({u"Trop court\u00A0: ramené à ", Num(ms), u" ms."});
}

std::u16string AppText::LockableLayersDelayLowered(int ms) {
    return En() ? Cat({u"Too long: lowered to ", Num(ms), u" ms."})
                : Cat({u"Trop long\u00A0: ramené à ", Num(ms), u" ms."});
}

std::u16string AppText::TrayTooltipLayer(std::u16string_view name) {
    return En() ? Cat({u"Layer: ", name}) : Cat({u"Couche\u00A0: ", name});
}

// The text is quoted with curly quotes in English and with guillemets plus no-break spaces in
// French. It is inserted without any escaping.
std::u16string AppText::InsertionClipboardBusy(std::u16string_view text) {
    return En() ? Cat({u"Neither inserting nor copying “", text,
                       u"” worked: the clipboard is busy. Try again in a moment."})
                : Cat({u"Ni l’insertion ni la copie de «\u00A0", text,
                       u"\u00A0» n’ont abouti\u00A0: le presse-papiers est occupé. Réessayez dans "
                       u"un instant."});
}

std::u16string AppText::InsertionPasteInstead(std::u16string_view text) {
    // The French branch takes the name from kProductName, while the English branch spells it
    // inside the literal.
    return En() ? Cat({u"Varlune’s direct insertion was unavailable — paste “", text,
                       u"” with Ctrl + V."})
                : Cat({u"L’insertion directe de ", kProductName,
                       u" n’était pas disponible — collez «\u00A0", text,
                       u"\u00A0» avec Ctrl + V."});
}

// Both branches take the product name from kProductName.
std::u16string AppText::InsertionElevatedWindow(std::u16string_view text) {
    return En() ? Cat({u"Windows prevents ", kProductName,
                       u" from typing into a window run as administrator. Paste “", text,
                       u"” with Ctrl + V."})
                : Cat({u"Windows empêche ", kProductName,
                       u" d’écrire dans une fenêtre lancée en administrateur. Collez «\u00A0", text,
                       u"\u00A0» avec Ctrl + V."});
}

// ---- Pause dialog ----

std::u16string AppText::PauseDurationLabel(int minutes) {
    // Whole non-zero multiples of 60 are shown in hours: 120 gives "2 hr" or "2 h", while 90 gives
    // "90 min". Zero is excluded so it reads "0 min" rather than "0 hr".
    if (minutes != 0 && minutes % 60 == 0) {
        return Cat({Num(minutes / 60), u" ", En() ? u"hr" : u"h"});
    }
    // The minutes unit is the same in both languages.
    return Cat({Num(minutes), u" ", u"min"});
}

// The result fits the `when` parameter of PauseResumes. For example,
// PauseResumes(PauseAt(u"14:00")) gives "Resumes at 14:00".
std::u16string AppText::PauseAt(std::u16string_view time) {
    return En() ? Cat({u"at ", time}) : Cat({u"à ", time});
}

std::u16string AppText::PauseTomorrowAt(std::u16string_view time) {
    return En() ? Cat({u"tomorrow at ", time}) : Cat({u"demain à ", time});
}

std::u16string AppText::PauseResumes(std::u16string_view when) {
    return En() ? Cat({u"Resumes ", when}) : Cat({u"Reprise ", when});
}

}  // namespace varlune::ui
