/*
 * Checks the explanations AppText::Explain gives for single characters, and the
 * CharacterExplanation value that carries them. kCases lists, for each group of characters sharing
 * texts, the expected French and English Why and Remember. The first test walks that table in both
 * languages and counts the characters. Further tests cover characters with no explanation, the em
 * dash without Remember, shared rows, following a language switch, equality, hashing, ToString and
 * the lessons card heading. Explain answers in the language SetLanguage last set, so each test
 * sets what it needs and the fixture puts French back afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "app/ui/AppText.h"
#include "app/ui/CharacterExplanation.h"
#include "engine/core/Utf.h"

namespace varlune::ui {
namespace {

// One row of expected texts; a row lists several characters when all of them must get the
// identical Why and Remember, as the two no-break spaces do.
struct ExplanationCase {
    std::u16string characters;  // each gets the same texts
    std::u16string frenchWhy;
    // std::nullopt means Explain must return no Remember in French for these characters;
    // englishRemember below works the same way.
    std::optional<std::u16string> frenchRemember;
    std::u16string englishWhy;
    std::optional<std::u16string> englishRemember;
};

// Nineteen rows covering 29 characters, the total the first test checks. French texts keep French
// spacing, with U+202F before ; ! ? and U+00A0 before : and inside « », while English texts use
// plain spacing. The code-symbol rows repeat one Why with a different Remember each, which the
// shared-row test relies on for [ and }. Only the em dash row lacks a Remember, in both languages.
const ExplanationCase kCases[] = {
    {u".;",
     u"Le point est plus de dix fois plus fréquent que le point-virgule, donc les deux "
     u"échangent leur niveau sur la même touche (l’AZERTY français et l’AZERTY belge sont les "
     u"seuls au monde où le point demande Maj).",
     u"Le point en accès direct, le point-virgule avec Maj.",
     u"The period is more than ten times more frequent than the semicolon, so they swap "
     u"levels on the same key (French and Belgian AZERTY are the only keyboards in the world "
     u"where the period needs Shift).",
     u"The period on its own, the semicolon with Shift."},
    {u"@",
     u"L’arobase des adresses e-mail passe en accès direct sur l’ancienne touche ², comme sur "
     u"l’AZERTY de macOS.",
     u"La touche en haut à gauche, comme sur Mac.",
     u"The @ of email addresses moves to direct access on the former ² key, as on the macOS "
     u"AZERTY.",
     u"The top-left key, as on a Mac."},
    {u"[",
     u"Les symboles du code se tapent sans quitter la rangée de repos, en paires côte à côte "
     u"(l’ouvrant à gauche, le fermant à droite)\u202F; la barre oblique inversée et la barre "
     u"verticale, voisines dans le terminal (chemins, pipes), sont voisines au milieu de la "
     u"rangée.",
     u"Sous l’index droit, avec ] juste à droite.",
     u"Code symbols are typed without leaving the home row, in side-by-side pairs (opening on "
     u"the left, closing on the right); the backslash and the vertical bar, neighbors in the "
     u"terminal (paths, pipes), are neighbors in the middle of the row.",
     u"Under the right index finger, with ] just to its right."},
    {u"\\",
     u"Les symboles du code se tapent sans quitter la rangée de repos, en paires côte à côte "
     u"(l’ouvrant à gauche, le fermant à droite)\u202F; la barre oblique inversée et la barre "
     u"verticale, voisines dans le terminal (chemins, pipes), sont voisines au milieu de la "
     u"rangée.",
     u"À droite de l’index gauche, voisine de | comme dans le terminal.",
     u"Code symbols are typed without leaving the home row, in side-by-side pairs (opening on "
     u"the left, closing on the right); the backslash and the vertical bar, neighbors in the "
     u"terminal (paths, pipes), are neighbors in the middle of the row.",
     u"Right of the left index finger, next to | as in the terminal."},
    {u"]",
     u"Les symboles du code se tapent sans quitter la rangée de repos, en paires côte à côte "
     u"(l’ouvrant à gauche, le fermant à droite)\u202F; la barre oblique inversée et la barre "
     u"verticale, voisines dans le terminal (chemins, pipes), sont voisines au milieu de la "
     u"rangée.",
     u"Sous le majeur droit, juste à droite de [.",
     u"Code symbols are typed without leaving the home row, in side-by-side pairs (opening on "
     u"the left, closing on the right); the backslash and the vertical bar, neighbors in the "
     u"terminal (paths, pipes), are neighbors in the middle of the row.",
     u"Under the right middle finger, just right of [."},
    {u"{",
     u"Les symboles du code se tapent sans quitter la rangée de repos, en paires côte à côte "
     u"(l’ouvrant à gauche, le fermant à droite)\u202F; la barre oblique inversée et la barre "
     u"verticale, voisines dans le terminal (chemins, pipes), sont voisines au milieu de la "
     u"rangée.",
     u"Sous le majeur gauche, avec } juste à droite.",
     u"Code symbols are typed without leaving the home row, in side-by-side pairs (opening on "
     u"the left, closing on the right); the backslash and the vertical bar, neighbors in the "
     u"terminal (paths, pipes), are neighbors in the middle of the row.",
     u"Under the left middle finger, with } just to its right."},
    {u"|",
     u"Les symboles du code se tapent sans quitter la rangée de repos, en paires côte à côte "
     u"(l’ouvrant à gauche, le fermant à droite)\u202F; la barre oblique inversée et la barre "
     u"verticale, voisines dans le terminal (chemins, pipes), sont voisines au milieu de la "
     u"rangée.",
     u"À gauche de l’index droit, voisine de \\.",
     u"Code symbols are typed without leaving the home row, in side-by-side pairs (opening on "
     u"the left, closing on the right); the backslash and the vertical bar, neighbors in the "
     u"terminal (paths, pipes), are neighbors in the middle of the row.",
     u"Left of the right index finger, next to \\."},
    {u"}",
     u"Les symboles du code se tapent sans quitter la rangée de repos, en paires côte à côte "
     u"(l’ouvrant à gauche, le fermant à droite)\u202F; la barre oblique inversée et la barre "
     u"verticale, voisines dans le terminal (chemins, pipes), sont voisines au milieu de la "
     u"rangée.",
     u"Sous l’index gauche, juste à droite de {.",
     u"Code symbols are typed without leaving the home row, in side-by-side pairs (opening on "
     u"the left, closing on the right); the backslash and the vertical bar, neighbors in the "
     u"terminal (paths, pipes), are neighbors in the middle of the row.",
     u"Under the left index finger, just right of {."},
    {u"\u00A0\u202F",
     u"En typographie française stricte l’espace fine insécable (avant\u202F;\u202F!\u202F?) "
     u"est la plus fréquente, donc elle a le geste le plus simple\u202F; l’espace insécable "
     u"normale (dans «\u00A0», avant les deux-points), moins fréquente, demande Maj en plus.",
     u"Sur la barre d’espace, avec Alt\u00A0Gr et Alt\u00A0Gr + Maj.",
     u"In strict French typography the narrow non-breaking space (before ; ! ?) is the most "
     u"frequent, so it gets the simplest gesture; the regular non-breaking space (inside « », "
     u"before colons) is less frequent and needs Shift as well.",
     u"On the space bar, with Alt\u00A0Gr and Alt\u00A0Gr + Shift."},
    {u"«»",
     u"Les guillemets français sont des doubles chevrons, donc ils se placent à côté de la "
     u"touche < >, sur W et X, à la même place que sous Linux.",
     u"Des doubles chevrons, à côté de la touche < >.",
     u"French quotation marks are double angle brackets, so they sit next to the < > key, on "
     u"W and X, matching their place on Linux.",
     u"Double angle brackets, next to the < > key."},
    {u"ÀÇÈÉ",
     u"Verr. Maj. n’affecte plus que les lettres, donc é è ç à donnent É È Ç À pour les mots "
     u"en capitales, alors que sur l’AZERTY classique Verr. Maj. puis é donne le chiffre 2.",
     u"Une lettre accentuée passe en majuscule avec Verr. Maj. comme toutes les autres "
     u"lettres.",
     u"Caps Lock now affects letters only, so é è ç à give É È Ç À for all-caps words, "
     u"whereas on classic AZERTY Caps Lock then é gives the digit 2.",
     u"An accented letter goes uppercase with Caps Lock like any other letter."},
    {u"ã", u"C’est un raccourci du portugais, qui évite de passer par la touche morte tilde.",
     u"P comme Portugal.",
     u"It is a Portuguese shortcut that avoids going through the tilde dead key.",
     u"P for Portugal."},
    {u"íò",
     u"La touche à droite du M porte maintenant les accents des autres langues\u202F; l’aigu "
     u"y est en accès direct parce qu’il est le plus fréquent dans les langues européennes, "
     u"et le grave le rejoint avec Maj\u202F; le ù lui-même est passé en Alt\u00A0Gr + U.",
     u"C’est la touche des accents\u00A0: l’aigu seul, le grave avec Maj, le tilde avec "
     u"Alt\u00A0Gr.",
     u"The key right of M now carries the accents of other languages; the acute is direct "
     u"there because it is the most frequent in European languages, and the grave joins it "
     u"with Shift; ù itself moved to Alt\u00A0Gr + U.",
     u"It is the accent key: acute alone, grave with Shift, tilde with Alt\u00A0Gr."},
    {u"ŋɔɛɲ",
     u"Les lettres latines spéciales demandent ainsi 2 appuis au lieu de 3, sur une place "
     u"libre\u202F; chacune va sur sa lettre de base (ɛ est un e ouvert, ɔ un o ouvert, très "
     u"courants dans les langues d’Afrique\u202F; ŋ est un n), et ɲ va sur J, voisine de N.",
     u"La touche - est celle du 6, et le schwa ə, emblème de ces lettres, est un 6 en miroir. "
     u"Puis, selon la lettre\u00A0: ɛ est un e ouvert\u202F; ɔ, un o ouvert\u202F; ŋ, un n à "
     u"queue\u202F; ɲ va à côté du N.",
     u"Special Latin letters need 2 key presses instead of 3, in a free position; each sits "
     u"on its base letter (ɛ is an open e, ɔ an open o, both very common in African "
     u"languages; ŋ is an n), and ɲ goes on J, next to N.",
     u"The - key is the 6 key, and the schwa ə, which stands for these letters, is a mirrored "
     u"6. Then, per letter: ɛ is an open e; ɔ, an open o; ŋ, a tailed n; ɲ sits next to N."},
    {u"œ", u"La ligature française œ (cœur, œuvre) commence par o.", u"Un o et un e liés.",
     u"The French ligature œ (cœur, œuvre) starts with an o.", u"An o and an e joined."},
    {u"ɓ",
     u"Ɓ est fréquent dans les langues d’Afrique, donc 2 appuis au lieu de 3, sur la touche "
     u"morte la plus directe.",
     u"Un b avec un crochet. Alt\u00A0Gr + la touche du 1 marche aussi\u00A0: le 1 a le même "
     u"petit crochet en haut.",
     u"Ɓ is frequent in African languages, so 2 key presses instead of 3, on the most direct "
     u"dead key.",
     u"A b with a hook. Alt\u00A0Gr + the 1 key works too: the 1 has the same small hook on "
     u"top."},
    {u"ɗ",
     u"Le crochet sert à beaucoup de langues d’Afrique et a gagné un accès direct en "
     u"Alt\u00A0Gr, sur une place libre\u202F; ɗ est la lettre D avec son crochet.",
     u"La touche & est celle du 1, et le 1 a un petit crochet en haut, comme ɗ.",
     u"The hook is used by many African languages, so it now has direct Alt\u00A0Gr access, "
     u"in a free position; ɗ is the letter D with its hook.",
     u"The & key is the 1 key, and the 1 has a small hook on top, like ɗ."},
    {u"—",
     u"Les tirets vont sur T, l’initiale de «\u00A0tiret\u00A0»\u202F; le cadratin, plus "
     u"long, s’obtient avec Maj.",
     std::nullopt,
     u"The dashes sit on T, the initial of “tiret” (French for dash); the longer em dash "
     u"takes Shift.",
     std::nullopt},
    {u"’",
     u"L’apostrophe typographique est la forme soignée de l’apostrophe droite, donc elle "
     u"partage sa touche.",
     u"La même touche que l’apostrophe droite, avec Alt\u00A0Gr.",
     u"The typographic apostrophe is the polished form of the straight one, so it shares its "
     u"key.",
     u"The same key as the straight apostrophe, with Alt\u00A0Gr."},
};

// Test fixture whose only work is resetting the language after each test.
class CharacterExplanationTest : public ::testing::Test {
  protected:
    // gtest calls TearDown even after a fatal ASSERT has ended the test body, so the reset to
    // French also happens for failing tests and the next test never inherits English.
    void TearDown() override { AppText::SetLanguage(u"fr"); }
};

// Renders a missing text as "(none)" and a present one as its UTF-8. An expected std::nullopt and
// an actual empty text therefore compare unequal, and both read clearly in a failure message.
std::string Show(const std::optional<std::u16string>& text) {
    return text ? Utf16ToUtf8(*text) : std::string("(none)");
}

// For every character and both languages, sets the language, asks Explain and compares Why and
// Remember with the row. A character with no explanation ends the test at once through
// ASSERT_TRUE.
TEST_F(CharacterExplanationTest, TheTwentyNineCharactersInBothLanguages) {
    std::size_t count = 0;
    for (const auto& c : kCases) {
        // Iterates UTF-16 units; every character in the table is a single unit, so each unit is
        // one explained character.
        for (const char16_t character : c.characters) {
            ++count;
            // The character's UTF-8 form labels the failure messages.
            const auto name = Utf16ToUtf8(std::u16string(1, character));
            for (const bool english : {false, true}) {
                // The language must be set before the call, since Explain answers in the current
                // language.
                AppText::SetLanguage(english ? u"en" : u"fr");
                const auto explanation = AppText::Explain(character);
                ASSERT_TRUE(explanation.has_value()) << name;
                // Comparing UTF-8 copies makes gtest print readable text on a mismatch.
                EXPECT_EQ(Utf16ToUtf8(explanation->Why),
                          Utf16ToUtf8(english ? c.englishWhy : c.frenchWhy))
                    << name << (english ? " (en)" : " (fr)");
                EXPECT_EQ(Show(explanation->Remember),
                          Show(english ? c.englishRemember : c.frenchRemember))
                    << name << (english ? " (en)" : " (fr)");
                // The French Remember serves as the expectation in both languages. This holds
                // because every row has a Remember in both languages or in neither.
                EXPECT_EQ(explanation->HasRemember(), c.frenchRemember.has_value()) << name;
            }
        }
    }
    // Guards against losing a character from the table: the per-row character counts of the 19
    // rows add up to 29.
    EXPECT_EQ(count, 29u);
}

// Each of these units, including NUL and a lone high surrogate, must get no explanation. The unit
// is printed as an int, so a failure names it by number.
TEST_F(CharacterExplanationTest, OtherCharactersHaveNone) {
    // Lower-case é and the en dash are not explained; neither is a lone surrogate.
    for (const char16_t c : {u'a', u'\u00E9', u'\u2013', u'\u0000', u'\u00B2', u'\u0027', u'\u0259',
                             u'\u00D9', char16_t{0xD83D}}) {
        EXPECT_FALSE(AppText::Explain(c).has_value()) << static_cast<int>(c);
    }
}

// The em dash is explained, but its Remember is missing and HasRemember agrees.
TEST_F(CharacterExplanationTest, EmDashHasNothingToRemember) {
    const auto dash = AppText::Explain(u'\u2014');
    ASSERT_TRUE(dash.has_value());
    EXPECT_FALSE(dash->Remember.has_value());
    EXPECT_FALSE(dash->HasRemember());
    // A Remember holding an empty text still reports no Remember, so HasRemember checks more than
    // presence. The extra parentheses stop the comma inside the braces from splitting the macro
    // arguments.
    EXPECT_FALSE((CharacterExplanation{u"x", u""}.HasRemember()));
}

TEST_F(CharacterExplanationTest, SharedRowsGiveEqualValuesAndALanguageSwitchIsFollowed) {
    // The two no-break spaces share a row, so Explain returns equal values for them and their
    // hashes match.
    EXPECT_EQ(AppText::Explain(u'\u00A0'), AppText::Explain(u'\u202F'));
    EXPECT_EQ(CharacterExplanationHash{}(*AppText::Explain(u'\u00A0')),
              CharacterExplanationHash{}(*AppText::Explain(u'\u202F')));
    // The code symbols share their Why, each has its own Remember.
    EXPECT_EQ(AppText::Explain(u'[')->Why, AppText::Explain(u'}')->Why);
    EXPECT_NE(AppText::Explain(u'['), AppText::Explain(u'}'));

    // œ is explained once per language; the two results must differ, and the English Remember must
    // match the table.
    AppText::SetLanguage(u"fr");
    const auto french = AppText::Explain(u'\u0153');
    AppText::SetLanguage(u"en");
    const auto english = AppText::Explain(u'\u0153');
    EXPECT_NE(french, english);
    EXPECT_EQ(english->Remember, u"An o and an e joined.");
    AppText::SetLanguage(u"EN");  // not exactly "en": French
    // The value fetched under "fr" is the expectation, so Why and Remember are both checked in one
    // comparison.
    EXPECT_EQ(AppText::Explain(u'\u0153'), french);
}

TEST_F(CharacterExplanationTest, EqualityTextFormAndHash) {
    // Baseline that every case below is compared against, with a present, nonempty Remember.
    const CharacterExplanation a{u"why", u"remember"};
    struct Case {
        CharacterExplanation other;
        bool equal;
    };
    // Each case changes one thing from the baseline: the letter case of Why, a trailing space in
    // Remember, a missing Remember or an empty Remember.
    const Case cases[] = {
        {{u"why", u"remember"}, true},   {{u"Why", u"remember"}, false},  // ordinal
        {{u"why", u"remember "}, false}, {{u"why", std::nullopt}, false},
        {{u"why", u""}, false},  // empty is not missing
    };
    for (const auto& c : cases) {
        // ToString of the other value labels the failure.
        EXPECT_EQ(a == c.other, c.equal) << Utf16ToUtf8(ToString(c.other));
    }
    // Two values with a missing Remember compare equal.
    EXPECT_EQ((CharacterExplanation{u"w", std::nullopt}),
              (CharacterExplanation{u"w", std::nullopt}));
    // Equal values must hash equally, which unordered containers keyed by CharacterExplanationHash
    // depend on.
    EXPECT_EQ(CharacterExplanationHash{}(a), CharacterExplanationHash{}({u"why", u"remember"}));
    // An empty Remember and a nonempty one make two distinct keys, so the set keeps both.
    std::unordered_set<CharacterExplanation, CharacterExplanationHash> set{a, {u"why", u""}};
    EXPECT_EQ(set.size(), 2u);

    // The text form lists Why, Remember and HasRemember, with the last written as True or False.
    EXPECT_EQ(ToString(a),
              u"CharacterExplanation { Why = why, Remember = remember, HasRemember = True }");
    // A missing Remember prints as nothing after "Remember = ", and HasRemember prints as False.
    EXPECT_EQ(ToString({u"w", std::nullopt}),
              u"CharacterExplanation { Why = w, Remember = , HasRemember = False }");
}

// The heading places its argument unchanged after "Explication de " in French or "Explanation for
// " in English. The French case passes « » with a no-break space inside and expects it back
// untouched.
TEST_F(CharacterExplanationTest, CardHeading) {
    AppText::SetLanguage(u"fr");
    EXPECT_EQ(AppText::LessonsExplanationFor(u"«\u00A0»"), u"Explication de «\u00A0»");
    AppText::SetLanguage(u"en");
    EXPECT_EQ(AppText::LessonsExplanationFor(u"[]"), u"Explanation for []");
}

}  // namespace
}  // namespace varlune::ui
