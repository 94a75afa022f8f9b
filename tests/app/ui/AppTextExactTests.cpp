/*
 * Checks the exact French and English strings AppText builds for counts, dates, labels, shortcuts
 * and key gestures. Each case holds a function that builds the text. Check switches the global
 * language to fr and then to en before calling it, so every case yields both outputs from the same
 * arguments. Texts are compared after conversion to UTF-8. TearDown sets the language back to fr
 * so later tests start there whatever a failed case left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/AppText.h"
#include "engine/core/Utf.h"

namespace varlune::ui {
namespace {

using namespace std::chrono;
using A = AppText;

// The text is a function rather than a value so it is built after Check has switched the language.
struct ExactCase {
    const char* name;
    std::function<std::u16string()> text;
    std::u16string french;
    std::u16string english;
};

class AppTextExactTest : public ::testing::Test {
  protected:
    void TearDown() override { AppText::SetLanguage(u"fr"); }

    // For each case, sets fr and compares, then sets en and compares. The case name and language
    // go into the failure message.
    static void Check(const std::vector<ExactCase>& cases) {
        for (const auto& c : cases) {
            AppText::SetLanguage(u"fr");
            EXPECT_EQ(Utf16ToUtf8(c.text()), Utf16ToUtf8(c.french)) << c.name << " (fr)";
            AppText::SetLanguage(u"en");
            EXPECT_EQ(Utf16ToUtf8(c.text()), Utf16ToUtf8(c.english)) << c.name << " (en)";
        }
    }
};

// Plural rules differ between strings. The lesson counts use the French plural for 0 ("0 signes"),
// while StatsDayWord and the special-characters word keep the singular for 0 and 1. English uses
// the singular only for 1, and TimesCount 1 becomes "once".
TEST_F(AppTextExactTest, PluralAndCountRules) {
    // Press orders of 2 and 3 are listed with puis/then, while 5 becomes a range. KeyFollowSummary
    // drops any part whose count is 0: a zero typed count gives "aucun tapé"/"none typed" and
    // omits the 5 to review. ReviewPromptTitle changes its wording between 1 and 2.
    Check({
        {"CharactersToReview 1", [] { return A::LessonsCharactersToReview(1); },
         u"1 caractère à revoir", u"1 character to review"},
        {"CharactersToReview 0", [] { return A::LessonsCharactersToReview(0); },
         u"0 caractères à revoir", u"0 characters to review"},
        {"ReviewButtonName 4", [] { return A::LessonsReviewButtonName(4); },
         u"Réviser, 4 caractères à revoir", u"Review, 4 characters to review"},
        {"SignCount 1", [] { return A::LessonsSignCount(1); }, u"1 signe", u"1 sign"},
        {"SignCount 0", [] { return A::LessonsSignCount(0); }, u"0 signes", u"0 signs"},
        {"TimesCount 1", [] { return A::LessonsTimesCount(1); }, u"1 fois", u"once"},
        {"TimesCount 0", [] { return A::LessonsTimesCount(0); }, u"0 fois", u"0 times"},
        {"AndMoreSigns 1", [] { return A::LessonsAndMoreSigns(1); }, u"Et 1 autre signe.",
         u"And 1 more sign."},
        {"AndMoreSigns 5", [] { return A::LessonsAndMoreSigns(5); }, u"Et 5 autres signes.",
         u"And 5 more signs."},
        {"PressOrder 2", [] { return A::LessonsPressOrder(2); }, u"1, puis 2", u"1, then 2"},
        {"PressOrder 3", [] { return A::LessonsPressOrder(3); }, u"1, 2, puis 3", u"1, 2, then 3"},
        {"PressOrder 5", [] { return A::LessonsPressOrder(5); }, u"1 à 5, dans l’ordre",
         u"1 to 5, in order"},
        {"KeyFollowSummary 3,0,5", [] { return A::LessonsKeyFollowSummary(3, 0, 5); },
         u"3 signes suivis, aucun tapé.", u"3 signs followed, none typed."},
        {"KeyFollowSummary 1,1,0", [] { return A::LessonsKeyFollowSummary(1, 1, 0); },
         u"1 signe suivi\u00A0: 1 tapé.", u"1 sign followed: 1 typed."},
        {"KeyFollowSummary 2,4,1", [] { return A::LessonsKeyFollowSummary(2, 4, 1); },
         u"2 signes suivis\u00A0: 4 tapés, 1 à revoir.",
         u"2 signs followed: 4 typed, 1 to review."},
        {"StatsDayWord 0", [] { return A::StatsDayWord(0); }, u"jour", u"days"},
        {"StatsDayWord 1", [] { return A::StatsDayWord(1); }, u"jour", u"day"},
        {"StatsDayWord 2", [] { return A::StatsDayWord(2); }, u"jours", u"days"},
        {"StatsDaysOfUse", [] { return A::StatsDaysOfUse(12, 1, 0); },
         u"12 jours d’utilisation — série actuelle\u00A0: 1 jour, record\u00A0: 0 jour.",
         u"12 days of use — current streak: 1 day, record: 0 days."},
        {"SpecialCharactersWord 0", [] { return A::StatsShareSpecialCharactersWord(0); },
         u"caractère spécial tapé", u"special character typed"},
        {"SpecialCharactersWord 1", [] { return A::StatsShareSpecialCharactersWord(1); },
         u"caractère spécial tapé", u"special character typed"},
        {"SpecialCharactersWord 2", [] { return A::StatsShareSpecialCharactersWord(2); },
         u"caractères spéciaux tapés", u"special characters typed"},
        {"ReviewPromptTitle 1", [] { return A::ReviewPromptTitle(1); },
         u"Varlune vous plaît\u202F?", u"Enjoying Varlune?"},
        {"ReviewPromptTitle 2", [] { return A::ReviewPromptTitle(2); },
         u"Votre avis sur Varlune\u202F?", u"Your feedback on Varlune?"},
        {"WelcomeNote 2", [] { return A::SettingsWelcomeAtLaunchNote(2); },
         u"L’accueil s’ouvre au lancement tant que ses trois premiers exercices ne sont pas faits.",
         u"The welcome screen opens at launch until its first three exercises are done."},
    });
}

// Only the field-full count is grouped: 12000 becomes 12 000 with a narrow no-break space in
// French and 12,000 in English, and 999 has no separator. The negative line count and the 9 000
// 000 000 symbol count stay plain digits.
TEST_F(AppTextExactTest, ComputedParts) {
    // The English day title uses the short month (Mar) while the share title spells it out. The
    // impossible February 30 falls back to the numeric year-month-day form in both languages.
    const auto date = 2025y / March / 5d;
    // Three items join with commas and a final et/and, and two with et/and alone. The session plan
    // has one wording for seen and new signs together, one for each alone, and is empty when there
    // is neither.
    const std::vector<std::u16string> three{u"a", u"b", u"c"};
    // Out-of-range notation style 9 gives the Words name rather than failing. Channel 1 has the
    // same name in both languages.
    const std::vector<std::u16string> two{u"é", u"ç"};
    // Titles that are equal after trimming spaces and ignoring case, Latin-1 letters included (ÉTÉ
    // and été), appear once, as the second one. Different titles both appear. The bonus counter
    // may exceed its total. NumberedSteps gives "1" for 1 and an empty string for 0. Pause lengths
    // of 60 and 120 minutes become whole hours, while 90 stays in minutes.
    Check({
        {"ChallengeDayTitle", [=] { return A::ChallengeDayTitle(date); }, u"Défi du 5 mars 2025",
         u"Challenge for Mar 5, 2025"},
        {"ChallengeShareTitle", [=] { return A::ChallengeShareTitle(date); },
         u"Varlune — Défi du 5 mars 2025", u"Varlune — Challenge for March 5, 2025"},
        {"FormatShortDate August", [] { return A::FormatShortDate(2024y / August / 31d); },
         u"31 août 2024", u"Aug 31, 2024"},
        {"FormatLongDate invalid", [] { return A::FormatLongDate(2025y / February / 30d); },
         u"2025-02-30", u"2025-02-30"},
        {"FieldFull groups", [] { return A::LessonsFieldFull(12000); },
         u"Champ plein\u00A0: 12\u202F000 caractères au plus.",
         u"Field full: 12,000 characters at most."},
        {"FieldFull small", [] { return A::LessonsFieldFull(999); },
         u"Champ plein\u00A0: 999 caractères au plus.", u"Field full: 999 characters at most."},
        {"Numbers stay plain", [] { return A::LessonsOnlyFirstLines(-1234); },
         u"Seules les -1234 premières lignes seront tapées.",
         u"Only the first -1234 lines will be typed."},
        {"64-bit count", [] { return A::StatsShareSymbols(9'000'000'000LL); },
         u"9000000000 symboles", u"9000000000 symbols"},
        {"NumberedSteps 3", [] { return A::NumberedSteps(3); }, u"1, puis 2, puis 3",
         u"1, then 2, then 3"},
        {"NumberedSteps 1", [] { return A::NumberedSteps(1); }, u"1", u"1"},
        {"NumberedSteps 0", [] { return A::NumberedSteps(0); }, u"", u""},
        {"PauseDuration 90", [] { return A::PauseDurationLabel(90); }, u"90 min", u"90 min"},
        {"PauseDuration 60", [] { return A::PauseDurationLabel(60); }, u"1 h", u"1 hr"},
        {"PauseDuration 120", [] { return A::PauseDurationLabel(120); }, u"2 h", u"2 hr"},
        {"ResumeLabel same titles",
         [] { return A::LessonsResumeLabel(u" Bases ", u"bases", 2, 7); },
         u"Reprendre\u00A0: bases, exercice 2 sur 7", u"Resume: bases, exercise 2 of 7"},
        {"StartLabel two titles", [] { return A::LessonsStartLabel(u"Accents", u"É", 1, 3); },
         u"Commencer\u00A0: Accents, É, exercice 1 sur 3", u"Start: Accents, É, exercise 1 of 3"},
        {"ExerciseSummary Latin-1 case",
         [] { return A::LessonsExerciseSummary(u"ÉTÉ", u"été", 1, 2); }, u"été, exercice 1 sur 2.",
         u"été, exercise 1 of 2."},
        {"TypeThisText no skip", [] { return A::LessonsTypeThisTextSummary(12, 0); },
         u"Taper ce texte\u00A0: 12 caractère(s) à geste",
         u"Type this text: 12 gesture character(s)"},
        {"TypeThisText skipped", [] { return A::LessonsTypeThisTextSummary(12, 2); },
         u"Taper ce texte\u00A0: 12 caractère(s) à geste, 2 sauté(s)",
         u"Type this text: 12 gesture character(s), 2 skipped"},
        {"TutorialCounter bonus", [] { return A::LessonsTutorialExerciseCounter(9, 8, true); },
         u"Exercice 9 sur 8 (bonus)", u"Exercise 9 of 8 (bonus)"},
        {"SessionPlan both", [=] { return A::LessonsKeySessionPlan(three, u"d"); },
         u"a, b et c d’abord, puis un signe nouveau\u00A0: d.",
         u"a, b and c first, then a new sign: d."},
        {"SessionPlan seen", [=] { return A::LessonsKeySessionPlan(two, std::nullopt); },
         u"Les signes déjà vus\u00A0: é et ç.", u"Signs already seen: é and ç."},
        {"SessionPlan new", [] { return A::LessonsKeySessionPlan({}, u"ß"); },
         u"Un signe nouveau\u00A0: ß.", u"A new sign: ß."},
        {"SessionPlan none", [] { return A::LessonsKeySessionPlan({}, std::nullopt); }, u"", u""},
        {"StatsShareIncluding one",
         [] {
             // A single item is passed through as given, so the English text keeps "3 symboles".
             const std::vector<std::u16string> one{u"3 symboles"};
             return A::StatsShareIncluding(one);
         },
         u" (dont 3 symboles)", u" (including 3 symboles)"},
        {"StatsShareIncluding three", [=] { return A::StatsShareIncluding(three); },
         u" (dont a, b et c)", u" (including a, b and c)"},
        {"ActiveTypingTime per day", [] { return A::StatsActiveTypingTime(u"2 h", u"5 min"); },
         u"Temps de frappe actif\u00A0: 2 h — en moyenne 5 min par jour actif.",
         u"Active typing time: 2 h — averaging 5 min per active day."},
        {"LayerName 3", [] { return A::LessonsLayerName(3); }, u"Maj + Alt\u00A0Gr",
         u"Shift + Alt\u00A0Gr"},
        {"LayerName 7", [] { return A::LessonsLayerName(7); }, u"Touche seule", u"Key alone"},
        {"Quote", [] { return A::Quote(u"é"); }, u"«\u202Fé\u202F»", u"“é”"},
        {"LabelValue", [] { return A::LabelValue(u"Version", u"2"); }, u"Version\u00A0: 2",
         u"Version: 2"},
        {"Channel 1", [] { return A::DistributionChannelName(1); }, u"Association Varlune",
         u"Association Varlune"},
        {"Channel 2", [] { return A::DistributionChannelName(2); }, u"hors paquet", u"unpackaged"},
        {"Notation out of range",
         [] { return A::NotationStyleName(static_cast<LessonNotation>(9)); }, u"Mots", u"Words"},
        {"StartupFailed", [] { return A::StartupFailedMessage(); },
         u"Varlune n’a pas pu démarrer correctement.\n\nLe détail technique a été enregistré dans "
         u"error.log. Si le problème persiste, écrivez à support@varlune.example.",
         u"Varlune couldn’t start properly.\n\nTechnical details were recorded in error.log. If "
         u"the problem persists, email support@varlune.example."},
    });
}

// Masks 7, 6 and 5 name their modifiers. The mask 1, the mask 0 and the mask 14, which has a bit
// above 7, all give Ctrl+Shift. FormatShortcut surrounds its plus signs with no-break spaces, the
// compact form has none, and the tray menu item puts the compact form after a tab.
TEST_F(AppTextExactTest, ShortcutsAndGestures) {
    // The s warning names a known use in other applications and the q warning a general one.
    // Gestures come out ordered Caps Lock, Alt Gr, Shift whatever the input order. The layer
    // "caps" in lower case is dropped, leaving only the key. "Entrée" and "Maj" are translated
    // while "espace" comes back unchanged in English.
    Check({
        {"Names 7", [] { return A::FormatShortcutCompact(7, u"K"); }, u"Ctrl+Alt+Maj+K",
         u"Ctrl+Alt+Shift+K"},
        {"Names 6", [] { return A::FormatShortcutCompact(6, u"K"); }, u"Alt+Maj+K", u"Alt+Shift+K"},
        {"Names 5", [] { return A::FormatShortcutCompact(5, u"K"); }, u"Ctrl+Alt+K", u"Ctrl+Alt+K"},
        {"Invalid 1", [] { return A::FormatShortcutCompact(1, u"K"); }, u"Ctrl+Maj+K",
         u"Ctrl+Shift+K"},
        {"Invalid 0", [] { return A::FormatShortcutCompact(0, u"K"); }, u"Ctrl+Maj+K",
         u"Ctrl+Shift+K"},
        {"Invalid 8", [] { return A::FormatShortcutCompact(8 | 4 | 2, u"K"); }, u"Ctrl+Maj+K",
         u"Ctrl+Shift+K"},
        {"FormatShortcut", [] { return A::FormatShortcut(3, u"W"); },
         u"Ctrl\u00A0+\u00A0Maj\u00A0+\u00A0W", u"Ctrl\u00A0+\u00A0Shift\u00A0+\u00A0W"},
        {"Menu find", [] { return A::TrayMenuFindCharacter(3, u"W"); },
         u"Rechercher un caractère\tCtrl+Maj+W", u"Find a character\tCtrl+Shift+W"},
        {"KeyInUse s", [] { return A::ShortcutKeyInUseWarning(u"s"); },
         u"Ctrl\u00A0+\u00A0Maj\u00A0+\u00A0s lance «\u00A0Enregistrer sous\u00A0» dans Word, "
         u"Excel ou Photoshop. Choisissez une autre touche.",
         u"Ctrl\u00A0+\u00A0Shift\u00A0+\u00A0s runs “Save As” in Word, Excel or Photoshop. "
         u"Choose another key."},
        {"KeyInUse q", [] { return A::ShortcutKeyInUseWarning(u"q"); },
         u"Ctrl\u00A0+\u00A0Maj\u00A0+\u00A0q sert déjà dans d’autres applications. Choisissez "
         u"une autre touche.",
         u"Ctrl\u00A0+\u00A0Shift\u00A0+\u00A0q is already used by other apps. Choose another "
         u"key."},
        {"KeyInUse long s",
         [] {
             // Only checks that the warning for the long s mentions Word, as the s warning does.
             // The result maps to one word shared by both languages.
             return A::ShortcutKeyInUseWarning(u"ſ").find(u"Word") != std::u16string::npos
                        ? std::u16string(u"known")
                        : std::u16string(u"unknown");
         },
         u"known", u"known"},
        {"KeyInUse é", [] { return A::KnownCtrlShiftUse(u"é").value_or(u"none"); }, u"none",
         u"none"},
        {"KeyAloneHint", [] { return A::ShortcutKeyAloneHint(); },
         u"Appuyez sur la touche seule, sans Ctrl\u00A0: le raccourci sera toujours "
         u"Ctrl\u00A0+\u00A0Maj\u00A0+\u00A0touche.",
         u"Press the key on its own, without Ctrl: the shortcut will always be "
         u"Ctrl\u00A0+\u00A0Shift\u00A0+\u00A0key."},
        {"Gesture Shift+AltGr", [] { return A::LayerGesture(u"Shift+AltGr", u"E"); },
         u"Alt\u00A0Gr + Maj + E", u"Alt\u00A0Gr + Shift + E"},
        {"Gesture Caps", [] { return A::LayerGesture(u"Caps", u"É"); }, u"Verr. Maj. + É",
         u"Caps Lock + É"},
        {"Gesture caps lower", [] { return A::LayerGesture(u"caps", u"a"); }, u"a", u"a"},
        {"Gesture three", [] { return A::LayerGesture(u"Caps+Shift+AltGr", u"a"); },
         u"Verr. Maj. + Alt\u00A0Gr + Maj + a", u"Caps Lock + Alt\u00A0Gr + Shift + a"},
        {"Gesture AltGr", [] { return A::ThenLayerGesture(u"AltGr", u"a"); },
         u"puis Alt\u00A0Gr + a", u"then Alt\u00A0Gr + a"},
        {"Caption AltGr", [] { return A::LocalizeKeyCaption(u"AltGr"); }, u"Alt\u00A0Gr",
         u"Alt\u00A0Gr"},
        {"Caption Entrée", [] { return A::LocalizeKeyCaption(u"Entrée"); }, u"Entrée", u"Enter"},
        {"Caption Maj", [] { return A::LocalizeKeyCaption(u"Maj ⇧"); }, u"Maj ⇧", u"Shift ⇧"},
        {"Caption case", [] { return A::LocalizeKeyCaption(u"espace"); }, u"espace", u"espace"},
    });
}

// The table holds 30 names and lookup is case-sensitive: dk_hook is found, while DK_HOOK and
// unknown keys give no value.
TEST_F(AppTextExactTest, DeadKeyEnglishNamesAreExact) {
    EXPECT_EQ(A::DeadKeyEnglishNames().size(), 30u);
    EXPECT_EQ(A::DeadKeyEnglishName(u"dk_hook"), u"Hook above");
    EXPECT_EQ(A::DeadKeyEnglishName(u"DK_HOOK"), std::nullopt);
    EXPECT_EQ(A::DeadKeyEnglishName(u"dk_unknown"), std::nullopt);
}

}  // namespace
}  // namespace varlune::ui
