// Why the layout puts some characters where they are, and how to remember their places.
#include <optional>

#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

namespace {

// One message in both languages. The views point at the string literals below, which have static
// storage, so views taken from them never dangle.
struct Texts {
    std::u16string_view french;
    std::u16string_view english;
};

// One row of the explanation table. Several rows point at the same Texts object, so editing one
// reason or memory aid changes it for every character that shares it.
struct Entry {
    char16_t character;
    const Texts* why;
    const Texts* remember;  // null: nothing to remember
};

// Chooses through text_fragments' En() rather than AppText::IsEnglish. The view it returns points
// into a static literal, and Explain copies it into owned strings.
std::u16string_view Pick(const Texts& texts) {
    return En() ? texts.english : texts.french;
}

// Shared by the '.' and ';' rows, which both point at this reason and at kPeriodRemember.
constexpr Texts kPeriodWhy{
    u"Le point est plus de dix fois plus fréquent que le point-virgule, donc les deux "
    u"échangent leur niveau sur la même touche (l’AZERTY français et l’AZERTY belge sont les "
    u"seuls au monde où le point demande Maj).",
    u"The period is more than ten times more frequent than the semicolon, so they swap levels "
    u"on the same key (French and Belgian AZERTY are the only keyboards in the world where "
    u"the period needs Shift)."};

constexpr Texts kPeriodRemember{u"Le point en accès direct, le point-virgule avec Maj.",
                                u"The period on its own, the semicolon with Shift."};

constexpr Texts kAtSignWhy{
    u"L’arobase des adresses e-mail passe en accès direct sur l’ancienne touche ², comme sur "
    u"l’AZERTY de macOS.",
    u"The @ of email addresses moves to direct access on the former ² key, as on the macOS "
    u"AZERTY."};

constexpr Texts kAtSignRemember{u"La touche en haut à gauche, comme sur Mac.",
                                u"The top-left key, as on a Mac."};

constexpr Texts kCodeSymbolsWhy{
    u"Les symboles du code se tapent sans quitter la rangée de repos, en paires côte à côte "
    u"(l’ouvrant à gauche, le fermant à droite)\u202F; la barre oblique inversée et la barre "
    u"verticale, voisines dans le terminal (chemins, pipes), sont voisines au milieu de la "
    u"rangée.",
    u"Code symbols are typed without leaving the home row, in side-by-side pairs (opening on "
    u"the left, closing on the right); the backslash and the vertical bar, neighbors in the "
    u"terminal (paths, pipes), are neighbors in the middle of the row."};

constexpr Texts kOpeningBracketRemember{u"Sous l’index droit, avec ] juste à droite.",
                                        u"Under the right index finger, with ] just to its right."};

constexpr Texts kBackslashRemember{
    u"À droite de l’index gauche, voisine de | comme dans le terminal.",
    u"Right of the left index finger, next to | as in the terminal."};

constexpr Texts kClosingBracketRemember{u"Sous le majeur droit, juste à droite de [.",
                                        u"Under the right middle finger, just right of [."};

constexpr Texts kOpeningBraceRemember{u"Sous le majeur gauche, avec } juste à droite.",
                                      u"Under the left middle finger, with } just to its right."};

constexpr Texts kVerticalBarRemember{u"À gauche de l’index droit, voisine de \\.",
                                     u"Left of the right index finger, next to \\."};

constexpr Texts kClosingBraceRemember{u"Sous l’index gauche, juste à droite de {.",
                                      u"Under the left index finger, just right of {."};

// Shared by the U+00A0 and U+202F rows, which also share kNoBreakSpacesRemember.
constexpr Texts kNoBreakSpacesWhy{
    u"En typographie française stricte l’espace fine insécable (avant\u202F;\u202F!\u202F?) "
    u"est la plus fréquente, donc elle a le geste le plus simple\u202F; l’espace insécable "
    u"normale (dans «\u00A0», avant les deux-points), moins fréquente, demande Maj en plus.",
    u"In strict French typography the narrow non-breaking space (before ; ! ?) is the most "
    u"frequent, so it gets the simplest gesture; the regular non-breaking space (inside « », "
    u"before colons) is less frequent and needs Shift as well."};

constexpr Texts kNoBreakSpacesRemember{
    u"Sur la barre d’espace, avec Alt\u00A0Gr et Alt\u00A0Gr + Maj.",
    u"On the space bar, with Alt\u00A0Gr and Alt\u00A0Gr + Shift."};

// Used by both the « and » rows.
constexpr Texts kGuillemetsWhy{
    u"Les guillemets français sont des doubles chevrons, donc ils se placent à côté de la "
    u"touche < >, sur W et X, à la même place que sous Linux.",
    u"French quotation marks are double angle brackets, so they sit next to the < > key, on W "
    u"and X, matching their place on Linux."};

constexpr Texts kGuillemetsRemember{u"Des doubles chevrons, à côté de la touche < >.",
                                    u"Double angle brackets, next to the < > key."};

// Only À, Ç, È and É have rows pointing here; any other accented capital gets no explanation.
constexpr Texts kAccentedCapitalsWhy{
    u"Verr. Maj. n’affecte plus que les lettres, donc é è ç à donnent É È Ç À pour les mots "
    u"en capitales, alors que sur l’AZERTY classique Verr. Maj. puis é donne le chiffre 2.",
    u"Caps Lock now affects letters only, so é è ç à give É È Ç À for all-caps words, whereas "
    u"on classic AZERTY Caps Lock then é gives the digit 2."};

constexpr Texts kAccentedCapitalsRemember{
    u"Une lettre accentuée passe en majuscule avec Verr. Maj. comme toutes les autres lettres.",
    u"An accented letter goes uppercase with Caps Lock like any other letter."};

constexpr Texts kATildeWhy{
    u"C’est un raccourci du portugais, qui évite de passer par la touche morte tilde.",
    u"It is a Portuguese shortcut that avoids going through the tilde dead key."};

constexpr Texts kATildeRemember{u"P comme Portugal.", u"P for Portugal."};

// Serves the í and ò rows. The ù it mentions has no row of its own.
constexpr Texts kAccentKeyWhy{
    u"La touche à droite du M porte maintenant les accents des autres langues\u202F; l’aigu y "
    u"est en accès direct parce qu’il est le plus fréquent dans les langues européennes, et "
    u"le grave le rejoint avec Maj\u202F; le ù lui-même est passé en Alt\u00A0Gr + U.",
    u"The key right of M now carries the accents of other languages; the acute is direct "
    u"there because it is the most frequent in European languages, and the grave joins it "
    u"with Shift; ù itself moved to Alt\u00A0Gr + U."};

constexpr Texts kAccentKeyRemember{
    u"C’est la touche des accents\u00A0: l’aigu seul, le grave avec Maj, le tilde avec "
    u"Alt\u00A0Gr.",
    u"It is the accent key: acute alone, grave with Shift, tilde with Alt\u00A0Gr."};

// Shared by the four rows ŋ, ɔ, ɛ and ɲ, which all use kSpecialLatinRemember as their memory aid.
constexpr Texts kSpecialLatinWhy{
    u"Les lettres latines spéciales demandent ainsi 2 appuis au lieu de 3, sur une place "
    u"libre\u202F; chacune va sur sa lettre de base (ɛ est un e ouvert, ɔ un o ouvert, très "
    u"courants dans les langues d’Afrique\u202F; ŋ est un n), et ɲ va sur J, voisine de N.",
    u"Special Latin letters need 2 key presses instead of 3, in a free position; each sits on "
    u"its base letter (ɛ is an open e, ɔ an open o, both very common in African languages; ŋ "
    u"is an n), and ɲ goes on J, next to N."};

constexpr Texts kSpecialLatinRemember{
    u"La touche - est celle du 6, et le schwa ə, emblème de ces lettres, est un 6 en miroir. "
    u"Puis, selon la lettre\u00A0: ɛ est un e ouvert\u202F; ɔ, un o ouvert\u202F; ŋ, un n à "
    u"queue\u202F; ɲ va à côté du N.",
    u"The - key is the 6 key, and the schwa ə, which stands for these letters, is a mirrored "
    u"6. Then, per letter: ɛ is an open e; ɔ, an open o; ŋ, a tailed n; ɲ sits next to N."};

constexpr Texts kOeLigatureWhy{u"La ligature française œ (cœur, œuvre) commence par o.",
                               u"The French ligature œ (cœur, œuvre) starts with an o."};

constexpr Texts kOeLigatureRemember{u"Un o et un e liés.", u"An o and an e joined."};

constexpr Texts kBHookWhy{
    u"Ɓ est fréquent dans les langues d’Afrique, donc 2 appuis au lieu de 3, sur la touche "
    u"morte la plus directe.",
    u"Ɓ is frequent in African languages, so 2 key presses instead of 3, on the most direct "
    u"dead key."};

constexpr Texts kBHookRemember{
    u"Un b avec un crochet. Alt\u00A0Gr + la touche du 1 marche aussi\u00A0: le 1 a le même "
    u"petit crochet en haut.",
    u"A b with a hook. Alt\u00A0Gr + the 1 key works too: the 1 has the same small hook on "
    u"top."};

constexpr Texts kDHookWhy{
    u"Le crochet sert à beaucoup de langues d’Afrique et a gagné un accès direct en "
    u"Alt\u00A0Gr, sur une place libre\u202F; ɗ est la lettre D avec son crochet.",
    u"The hook is used by many African languages, so it now has direct Alt\u00A0Gr access, in "
    u"a free position; ɗ is the letter D with its hook."};

constexpr Texts kDHookRemember{
    u"La touche & est celle du 1, et le 1 a un petit crochet en haut, comme ɗ.",
    u"The & key is the 1 key, and the 1 has a small hook on top, like ɗ."};

// The em dash row pairs this reason with a null memory aid, so its explanation's Remember stays
// empty.
constexpr Texts kEmDashWhy{
    u"Les tirets vont sur T, l’initiale de «\u00A0tiret\u00A0»\u202F; le cadratin, plus long, "
    u"s’obtient avec Maj.",
    u"The dashes sit on T, the initial of “tiret” (French for dash); the longer em dash takes "
    u"Shift."};

constexpr Texts kApostropheWhy{
    u"L’apostrophe typographique est la forme soignée de l’apostrophe droite, donc elle "
    u"partage sa touche.",
    u"The typographic apostrophe is the polished form of the straight one, so it shares its "
    u"key."};

constexpr Texts kApostropheRemember{u"La même touche que l’apostrophe droite, avec Alt\u00A0Gr.",
                                    u"The same key as the straight apostrophe, with Alt\u00A0Gr."};

// 29 rows with no repeated character, so each covered character matches exactly one row and the
// order of rows does not change any result. The lowercase ã, í and ò are the ones listed, not
// their capitals.
constexpr Entry kEntries[] = {
    {u'.', &kPeriodWhy, &kPeriodRemember},
    {u';', &kPeriodWhy, &kPeriodRemember},
    {u'@', &kAtSignWhy, &kAtSignRemember},
    {u'[', &kCodeSymbolsWhy, &kOpeningBracketRemember},
    {u'\\', &kCodeSymbolsWhy, &kBackslashRemember},
    {u']', &kCodeSymbolsWhy, &kClosingBracketRemember},
    {u'{', &kCodeSymbolsWhy, &kOpeningBraceRemember},
    {u'|', &kCodeSymbolsWhy, &kVerticalBarRemember},
    {u'}', &kCodeSymbolsWhy, &kClosingBraceRemember},
    {u'\u00A0', &kNoBreakSpacesWhy, &kNoBreakSpacesRemember},
    {u'\u202F', &kNoBreakSpacesWhy, &kNoBreakSpacesRemember},
    {u'«', &kGuillemetsWhy, &kGuillemetsRemember},
    {u'»', &kGuillemetsWhy, &kGuillemetsRemember},
    {u'À', &kAccentedCapitalsWhy, &kAccentedCapitalsRemember},
    {u'Ç', &kAccentedCapitalsWhy, &kAccentedCapitalsRemember},
    {u'È', &kAccentedCapitalsWhy, &kAccentedCapitalsRemember},
    {u'É', &kAccentedCapitalsWhy, &kAccentedCapitalsRemember},
    {u'ã', &kATildeWhy, &kATildeRemember},
    {u'í', &kAccentKeyWhy, &kAccentKeyRemember},
    {u'ò', &kAccentKeyWhy, &kAccentKeyRemember},
    {u'ŋ', &kSpecialLatinWhy, &kSpecialLatinRemember},
    {u'ɔ', &kSpecialLatinWhy, &kSpecialLatinRemember},
    {u'ɛ', &kSpecialLatinWhy, &kSpecialLatinRemember},
    {u'ɲ', &kSpecialLatinWhy, &kSpecialLatinRemember},
    {u'œ', &kOeLigatureWhy, &kOeLigatureRemember},
    {u'ɓ', &kBHookWhy, &kBHookRemember},
    {u'ɗ', &kDHookWhy, &kDHookRemember},
    {u'—', &kEmDashWhy, nullptr},
    {u'’', &kApostropheWhy, &kApostropheRemember},
};

}  // namespace

std::optional<CharacterExplanation> AppText::Explain(char16_t c) {
    // Linear scan comparing one exact UTF-16 unit at a time, so case matters: 'É' has a row but
    // 'é' does not, and Explain(u'é') returns nullopt.
    for (const auto& entry : kEntries) {
        if (entry.character == c) {
            // Remember starts empty and is filled only when the row has a memory aid. The text is
            // chosen at call time, so the same character gives French or English depending on En()
            // at that moment.
            CharacterExplanation explanation{std::u16string(Pick(*entry.why)), std::nullopt};
            if (entry.remember != nullptr) {
                explanation.Remember = std::u16string(Pick(*entry.remember));
            }
            return explanation;
        }
    }
    return std::nullopt;
}

std::u16string AppText::LessonsExplanationFor(std::u16string_view x) {
    // Only the prefix is translated; x is appended unchanged, so x = "@" gives "Explanation for @"
    // in English and "Explication de @" in French.
    return Cat({En() ? u"Explanation for " : u"Explication de ", x});
}

}  // namespace varlune::ui
