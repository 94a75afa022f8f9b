// Texts of the lessons, their home pages and the key map.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

namespace {

// Matches a fixed list of single UTF-16 code units: the tab-to-carriage-return controls, space,
// next line, no-break space, Ogham space mark, en quad through hair space, the line and paragraph
// separators, narrow no-break space, medium mathematical space and ideographic space. Zero-width
// space (U+200B) is not in the list, so it is kept.
bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Returns a view into the caller's storage without copying, so the view is only valid while that
// text lives. Text made only of whitespace comes back as an empty view.
std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Simple upper-case mapping of ASCII, Latin-1 and Latin Extended-A, enough for titles.
char16_t FoldCase(char16_t c) {
    // ASCII lower case sits exactly 0x20 above upper case.
    if (c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c - 0x20);
    }
    // In Latin-1, U+00E0 to U+00FE are lower case 0x20 above their capitals, except the division
    // sign U+00F7. For example, é (U+00E9) becomes É (U+00C9). ß (U+00DF) lies below this range
    // and is left alone.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<char16_t>(c - 0x20);
    }
    // ÿ is the one Latin-1 letter whose capital, Ÿ (U+0178), lies outside Latin-1.
    if (c == 0xFF) {
        return 0x178;
    }
    // The excluded code points are dotted and dotless I, kra, U+0149 and long s. None of these has
    // an adjacent case partner in this block.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        // Latin Extended-A alternates capital and small letter. In U+0139 to U+0148 and U+0179 to
        // U+017E the small letter is even, and elsewhere it is odd. For example, ā (U+0101)
        // becomes U+0100, ł (U+0142) becomes U+0141 and ž (U+017E) becomes U+017D. Capitals fall
        // through unchanged.
        const bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1)) {
            return static_cast<char16_t>(c - 1);
        }
    }
    return c;
}

// Two catalogue names are the same after trimming, ignoring case.
bool SameId(std::u16string_view a, std::u16string_view b) {
    // Both names are trimmed, then compared by length and code unit after folding. There is no
    // Unicode normalization, so a precomposed é and e plus a combining accent count as different.
    // For example, " Base " and "BASE" match.
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

// When module and lesson names match, only the lesson is shown, untrimmed and in its own case.
// Otherwise the result is "module, lesson".
std::u16string Titles(std::u16string_view module, std::u16string_view lesson) {
    return SameId(module, lesson) ? std::u16string(lesson) : Cat({module, u", ", lesson});
}

}  // namespace

// Only 2 and 3 are spelled out in full. Every other count, including 1, 0 and negatives, uses the
// range form: 5 gives "1 to 5, in order" and 1 gives "1 to 1, in order".
std::u16string AppText::LessonsPressOrder(int n) {
    const bool en = En();
    if (n == 2) {
        return en ? u"1, then 2" : u"1, puis 2";
    }
    if (n == 3) {
        return en ? u"1, 2, then 3" : u"1, 2, puis 3";
    }
    return en ? Cat({u"1 to ", Num(n), u", in order"}) : Cat({u"1 à ", Num(n), u", dans l’ordre"});
}

// The count is printed as given, in the same wording for every value of n.
std::u16string AppText::LessonsTutorialExerciseCount(int n) {
    return En() ? Cat({u"Getting started: ", Num(n), u" exercises"})
                : Cat({u"Prise en main\u00A0: ", Num(n), u" exercices"});
}

// The suffix is identical in both languages.
std::u16string AppText::LessonsBonusTag(std::u16string_view title) {
    return Cat({title, u" · bonus"});
}

std::u16string AppText::LessonsTutorialExerciseCounter(int i, int n, bool bonus) {
    // The bonus tail is appended unchanged in both languages, after the counter.
    const std::u16string_view tail = bonus ? u" (bonus)" : u"";
    return En() ? Cat({u"Exercise ", Num(i), u" of ", Num(n), tail})
                : Cat({u"Exercice ", Num(i), u" sur ", Num(n), tail});
}

std::u16string AppText::LessonsMistakeInsteadOf(std::u16string_view typed,
                                                std::u16string_view expected) {
    // typed and expected are inserted verbatim. Any quoting they need must already be part of the
    // text.
    return En() ? Cat({u"Mistake: ", typed, u" instead of ", expected, u"."})
                : Cat({u"Faute\u00A0: ", typed, u" au lieu de ", expected, u"."});
}

std::u16string AppText::LessonsMistakeExtra(std::u16string_view typed) {
    return En() ? Cat({u"Mistake: extra ", typed, u"."})
                : Cat({u"Faute\u00A0: ", typed, u" en trop."});
}

std::u16string AppText::LessonsCharactersToReview(int n) {
    // Only exactly 1 takes the singular form. Zero and negatives take the plural: 0 gives "0
    // characters to review".
    if (n == 1) {
        return En() ? u"1 character to review" : u"1 caractère à revoir";
    }
    return En() ? Cat({Num(n), u" characters to review"}) : Cat({Num(n), u" caractères à revoir"});
}

std::u16string AppText::LessonsReviewInLessonWords(std::u16string_view chars) {
    return En() ? Cat({u"In lesson words: ", chars, u"."})
                : Cat({u"Dans des mots des leçons\u00A0: ", chars, u"."});
}

std::u16string AppText::LessonsReviewComesLater(std::u16string_view chars) {
    return En() ? Cat({chars, u" will come with the new lesson words."})
                : Cat({chars, u" viendront avec les nouveaux mots des leçons."});
}

std::u16string AppText::LessonsReviewButtonName(int n) {
    // The same singular-only-for-1 rule as LessonsCharactersToReview, prefixed with the review
    // action.
    if (n == 1) {
        return En() ? u"Review, 1 character to review" : u"Réviser, 1 caractère à revoir";
    }
    return En() ? Cat({u"Review, ", Num(n), u" characters to review"})
                : Cat({u"Réviser, ", Num(n), u" caractères à revoir"});
}

std::u16string AppText::LessonsPlusCount(int n) {
    // n is printed as given after a plus sign, so 4 gives "+4".
    return Cat({u"+", Num(n)});
}

std::u16string AppText::LessonsResumeLabel(std::u16string_view module, std::u16string_view lesson,
                                           int i, int n) {
    // Titles collapses identical names. For example, module "Home row" with lesson "home row",
    // exercise 2 of 6, gives "Resume: home row, exercise 2 of 6".
    const auto titles = Titles(module, lesson);
    return En() ? Cat({u"Resume: ", titles, u", exercise ", Num(i), u" of ", Num(n)})
                : Cat({u"Reprendre\u00A0: ", titles, u", exercice ", Num(i), u" sur ", Num(n)});
}

std::u16string AppText::LessonsStartLabel(std::u16string_view module, std::u16string_view lesson,
                                          int i, int n) {
    const auto titles = Titles(module, lesson);
    return En() ? Cat({u"Start: ", titles, u", exercise ", Num(i), u" of ", Num(n)})
                : Cat({u"Commencer\u00A0: ", titles, u", exercice ", Num(i), u" sur ", Num(n)});
}

std::u16string AppText::LessonsExerciseSummary(std::u16string_view module,
                                               std::u16string_view lesson, int i, int n) {
    const auto titles = Titles(module, lesson);
    return En() ? Cat({titles, u", exercise ", Num(i), u" of ", Num(n), u"."})
                : Cat({titles, u", exercice ", Num(i), u" sur ", Num(n), u"."});
}

std::u16string AppText::LessonsExerciseCounter(int i, int n) {
    return En() ? Cat({u"Exercise ", Num(i), u" of ", Num(n)})
                : Cat({u"Exercice ", Num(i), u" sur ", Num(n)});
}

std::u16string AppText::LessonsExercisesDone(int done, int total) {
    // done and total are printed as given, with no check that done ≤ total.
    return En() ? Cat({Num(done), u"/", Num(total), u" exercises"})
                : Cat({Num(done), u"/", Num(total), u" exercices"});
}

std::u16string AppText::LessonsLineCounter(int i, int n) {
    return En() ? Cat({u"Line ", Num(i), u"/", Num(n)}) : Cat({u"Ligne ", Num(i), u"/", Num(n)});
}

std::u16string AppText::LessonsSignCount(int n) {
    if (n == 1) {
        return En() ? u"1 sign" : u"1 signe";
    }
    return En() ? Cat({Num(n), u" signs"}) : Cat({Num(n), u" signes"});
}

std::u16string AppText::LessonsTimesCount(int n) {
    if (n == 1) {
        // English uses the word "once" for 1, while French keeps the digit, "1 fois".
        return En() ? u"once" : u"1 fois";
    }
    return En() ? Cat({Num(n), u" times"}) : Cat({Num(n), u" fois"});
}

std::u16string AppText::LessonsAnalysisRowText(std::u16string_view a, std::u16string_view b,
                                               bool toReview, std::u16string_view c) {
    // When toReview is false the tail is empty in both languages. The language is only read when a
    // tail is needed.
    const std::u16string_view tail = !toReview ? u"" : En() ? u", to review" : u", à revoir";
    // a, b and c are joined in the order a, b, c, with the review tail last.
    return Cat({a, u", ", b, u", ", c, tail});
}

std::u16string AppText::LessonsTypeThisTextSummary(int gestureCount, int skipped) {
    if (En()) {
        // The skipped part appears only when skipped is non-zero. Its temporary string lives until
        // the end of the full expression, so the view Cat receives stays valid.
        return Cat({u"Type this text: ", Num(gestureCount), u" gesture character(s)",
                    skipped != 0 ? Cat({u", ", Num(skipped), u" skipped"}) : u""});
    }
    return Cat({u"Taper ce texte\u00A0: ", Num(gestureCount), u" caractère(s) à geste",
                skipped != 0 ? Cat({u", ", Num(skipped), u" sauté(s)"}) : u""});
}

std::u16string AppText::LessonsOnlyFirstLines(int n) {
    return En() ? Cat({u"Only the first ", Num(n), u" lines will be typed."})
                : Cat({u"Seules les ", Num(n), u" premières lignes seront tapées."});
}

std::u16string AppText::LessonsFieldFull(int max) {
    // Unlike Num, this goes through FormatGroupedNumber, so a large limit is shown with digit
    // grouping.
    const auto grouped = FormatGroupedNumber(max);
    return En() ? Cat({u"Field full: ", grouped, u" characters at most."})
                : Cat({u"Champ plein\u00A0: ", grouped, u" caractères au plus."});
}

std::u16string AppText::LessonsKeyTitle(std::u16string_view name) {
    return En() ? Cat({u"Key ", name}) : Cat({u"Touche ", name});
}

std::u16string AppText::LessonsPracticeKey(std::u16string_view name) {
    return En() ? Cat({u"Practice the ", name, u" key"}) : Cat({u"Séance sur la touche ", name});
}

// The sentence is built in stages. First comes the followed count, singular only for 1. Zero typed
// ends the sentence at once and ignores reviewCount. Otherwise the typed count follows (French
// adds a plural "s" above 1), then the review count only when it is at least 1, then the period.
// For example, English (3, 2, 1) gives "3 signs followed: 2 typed, 1 to review."
std::u16string AppText::LessonsKeyFollowSummary(int followed, int typed, int reviewCount) {
    const bool en = En();
    std::u16string out;
    if (followed == 1) {
        out = en ? u"1 sign followed" : u"1 signe suivi";
    } else {
        out = Cat({Num(followed), en ? u" signs followed" : u" signes suivis"});
    }
    if (typed == 0) {
        out.append(en ? u", none typed." : u", aucun tapé.");
        return out;
    }
    if (en) {
        out.append(Cat({u": ", Num(typed), u" typed"}));
    } else {
        out.append(Cat({u"\u00A0: ", Num(typed), u" tapé", typed > 1 ? u"s" : u""}));
    }
    if (reviewCount >= 1) {
        out.append(Cat({u", ", Num(reviewCount), en ? u" to review" : u" à revoir"}));
    }
    out.append(u".");
    return out;
}

std::u16string AppText::LessonsKeySessionPlan(Texts seen,
                                              std::optional<std::u16string_view> newSign) {
    const bool en = En();
    // JoinWithAnd runs even when seen is empty; its result is only used in the branches where seen
    // has entries.
    const auto list = JoinWithAnd(seen);
    // There are four cases: seen signs plus a new one, only seen signs, only a new sign, or
    // neither. The last case returns an empty string.
    if (!seen.empty() && newSign) {
        return en ? Cat({list, u" first, then a new sign: ", *newSign, u"."})
                  : Cat({list, u" d’abord, puis un signe nouveau\u00A0: ", *newSign, u"."});
    }
    if (!seen.empty()) {
        return en ? Cat({u"Signs already seen: ", list, u"."})
                  : Cat({u"Les signes déjà vus\u00A0: ", list, u"."});
    }
    if (newSign) {
        return en ? Cat({u"A new sign: ", *newSign, u"."})
                  : Cat({u"Un signe nouveau\u00A0: ", *newSign, u"."});
    }
    return {};
}

std::u16string AppText::LessonsLayerName(int layer) {
    const bool en = En();
    // Layers 1 to 3 are Shift, Alt Gr and both together. 0 and any other number are named as the
    // key alone. Alt Gr is spelled the same in both languages.
    switch (layer) {
        case 1:
            return en ? u"Shift" : u"Maj";
        case 2:
            return u"Alt\u00A0Gr";
        case 3:
            return Cat({en ? u"Shift" : u"Maj", u" + Alt\u00A0Gr"});
        default:
            return en ? u"Key alone" : u"Touche seule";
    }
}

std::u16string AppText::LessonsThen(std::u16string_view x) {
    return En() ? Cat({u"then ", x}) : Cat({u"puis ", x});
}

std::u16string AppText::LessonsAndMoreSigns(int n) {
    // Only exactly 1 takes the singular form; every other count is plural.
    if (n == 1) {
        return En() ? u"And 1 more sign." : u"Et 1 autre signe.";
    }
    return En() ? Cat({u"And ", Num(n), u" more signs."})
                : Cat({u"Et ", Num(n), u" autres signes."});
}

std::u16string AppText::LessonsMapSummary(int worked, int total, int reviewCount) {
    // English always uses the plural wording, while French hedges with "(s)" forms. For example,
    // (12, 48, 3) gives "Your map: 12 of 48 keys worked on, 3 with characters to review."
    return En() ? Cat({u"Your map: ", Num(worked), u" of ", Num(total), u" keys worked on, ",
                       Num(reviewCount), u" with characters to review."})
                : Cat({u"Votre carte\u00A0: ", Num(worked), u" touche(s) travaillée(s) sur ",
                       Num(total), u", ", Num(reviewCount), u" avec des caractères à revoir."});
}

std::u16string AppText::LessonsKeyTypedOf(std::u16string_view name, int typed, int total) {
    return En() ? Cat({u"Key ", name, u": ", Num(typed), u" typed of ", Num(total)})
                : Cat({u"Touche ", name, u"\u00A0: ", Num(typed), u" tapé(s) sur ", Num(total)});
}

std::u16string AppText::LessonsKeyTooltipRow(std::u16string_view character,
                                             std::u16string_view status, bool toReview) {
    // The tail is added only when toReview is true. The character and status are separated by two
    // spaces.
    const std::u16string_view tail = !toReview ? u"" : En() ? u" · to review" : u" · à revoir";
    return Cat({character, u"  ", status, tail});
}

std::u16string AppText::LessonsAndMoreTyped(int n) {
    return En() ? Cat({u"… and ", Num(n), u" more typed"})
                : Cat({u"… et ", Num(n), u" autre(s) tapé(s)"});
}

std::u16string AppText::LessonsReviewBox(int n) {
    // The box total of 5 is fixed in the text, and n is not checked against it.
    return En() ? Cat({u"box ", Num(n), u" of 5"}) : Cat({u"boîte ", Num(n), u" sur 5"});
}

std::u16string AppText::LessonsWpm(int n) {
    // French joins number and unit with a no-break space, while English uses an ordinary space.
    return En() ? Cat({Num(n), u" WPM"}) : Cat({Num(n), u"\u00A0mots/min"});
}

std::u16string AppText::LessonsResultTimeClean(int s) {
    // The time and note are separated by four spaces. English puts "s" directly after the number,
    // and French puts a no-break space before it.
    return En() ? Cat({u"Time: ", Num(s), u"s    No difficult character on this attempt."})
                : Cat({u"Temps\u00A0: ", Num(s),
                       u"\u00A0s    Aucun caractère difficile sur cette tentative."});
}

std::u16string AppText::LessonsResultTimeToPractice(int s, std::u16string_view chars) {
    return En() ? Cat({u"Time: ", Num(s), u"s    To practice: ", chars})
                : Cat({u"Temps\u00A0: ", Num(s), u"\u00A0s    À retravailler\u00A0: ", chars});
}

std::u16string AppText::LessonsFreeTypingStats(std::u16string_view wpm, int cpm, int s,
                                               int corrections) {
    // wpm arrives as preformatted text, while the other values are integers printed by Num. Each
    // field is separated from the next by four spaces.
    return En() ? Cat({u"WPM: ", wpm, u"    Characters/min: ", Num(cpm), u"    Duration: ", Num(s),
                       u"s    Corrections: ", Num(corrections)})
                : Cat({u"Mots/min\u00A0: ", wpm, u"    Caractères/min\u00A0: ", Num(cpm),
                       u"    Durée\u00A0: ", Num(s), u"\u00A0s    Corrections\u00A0: ",
                       Num(corrections)});
}

std::u16string AppText::LessonsResetProgressQuestion() {
    // "\n\n" starts a second paragraph. The quoted part repeats the opening words of
    // LessonsMapSummary in each language. French puts a narrow no-break space before the question
    // mark.
    return En() ? Cat({u"Reset all lesson progress?\n\nCompleted exercises, best scores and the "
                       u"character tracking in “",
                       u"Your map",
                       u"” will be erased. Preferences, such as automatic hints, will be kept."})
                : Cat({u"Réinitialiser toute la progression des leçons\u202F?\n\nLes exercices "
                       u"réussis, les records et le suivi des caractères de «\u00A0",
                       u"Votre carte",
                       u"\u00A0» seront effacés. Les préférences, comme les indices "
                       u"automatiques, seront conservées."});
}

}  // namespace varlune::ui
