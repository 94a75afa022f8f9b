/*
 * Checks the text helpers CharacterSearch ranks with. SearchQuery::From trims a query and lowers
 * it, then Normalize decomposes it, drops combining marks and lowers each UTF-16 unit. SplitWords
 * cuts the result into words, and CaseHint maps each word to "capital", "small" or nothing. The
 * word matchers then compare those words and hints, by prefix, with the words of a name or an
 * alias.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/CharacterSearch.h"

namespace varlune::keyboard {
namespace {

// Only canonical decomposition is applied. Accents come off and are dropped, but compatibility
// forms such as the ﬁ ligature pass through unchanged. A code-point query such as "U+00C9" is
// lowered and otherwise kept as it is.
TEST(CharacterSearchText, NormalizeDecomposesDropsMarksAndLowersEachCodeUnit) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"", u""},
        {u"\u00C9l\u00E8ve", u"eleve"},
        {u"\u0152UVRE", u"\u0153uvre"},        // not recomposed, no expansion
        {u"\u212Bngstr\u00F6m", u"angstrom"},  // the Ångström sign decomposes to A + ring
        {u"\u0301", u""},                      // a lone combining mark vanishes
        {u"\uFB01", u"\uFB01"},                // compatibility forms stay
        {u"\u1E9E", u"\u00DF"},                // capital sharp s has a simple lower case
        {u"\U0001D400\U00010400", u"\U0001D400\U00010400"},  // surrogates pass unit by unit
        {u"U+00C9", u"u+00c9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterSearch::Normalize(c.text), c.expected);
    }
}

// The six separators are space, the right single quotation mark U+2019, hyphen, the ASCII
// apostrophe and both parentheses. Runs of them produce no empty words, and text made only of
// separators gives an empty list. A no-break space or a comma stays inside a word.
TEST(CharacterSearchText, SplitsAtTheSixSeparators) {
    EXPECT_EQ(CharacterSearch::SplitWords(u"  l\u2019a-b'c (d)e  f"),
              (WordList{u"l", u"a", u"b", u"c", u"d", u"e", u"f"}));
    EXPECT_TRUE(CharacterSearch::SplitWords(u"()- '").empty());
    EXPECT_EQ(CharacterSearch::SplitWords(u"a\u00A0b,c"), (WordList{u"a\u00A0b,c"}));
}

// A hint comes only from a word of two or more characters that is a prefix of "uppercase" or
// "lowercase". A single letter is too short, and words that run past or leave those two, such as
// "upx", "uppercases" or "cap", give the empty hint.
TEST(CharacterSearchText, CaseHintsFromPrefixesOfUppercaseAndLowercase) {
    struct Case {
        std::u16string word;
        std::u16string_view hint;
    };
    const Case cases[] = {
        {u"u", u""},   {u"up", u"capital"},  {u"uppercase", u"capital"},
        {u"l", u""},   {u"lo", u"small"},    {u"lowercase", u"small"},
        {u"upx", u""}, {u"uppercases", u""}, {u"cap", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterSearch::CaseHint(c.word), c.hint)
            << std::string(c.word.begin(), c.word.end());
    }
}

// RawWords split the lower-case form at white space only, so "up-été" stays whole. Words come from
// SplitWords on the normalised form and so also break at the hyphen. CaseHints holds one entry per
// item of Words, in the same order.
TEST(CharacterSearchText, QueryForms) {
    const auto query = SearchQuery::From(u"  \u00C9 Up-\u00E9t\u00E9\t");
    EXPECT_EQ(query.Trimmed, u"\u00C9 Up-\u00E9t\u00E9");
    EXPECT_EQ(query.LowerCase, u"\u00E9 up-\u00E9t\u00E9");
    EXPECT_EQ(query.Normalized, u"e up-ete");
    EXPECT_EQ(query.RawWords, (WordList{u"\u00E9", u"up-\u00E9t\u00E9"}));
    EXPECT_EQ(query.Words, (WordList{u"e", u"up", u"ete"}));
    EXPECT_EQ(query.CaseHints, (std::vector<std::u16string_view>{u"", u"capital", u""}));
}

TEST(CharacterSearchText, WordMatching) {
    const WordList name = {u"latin", u"capital", u"letter", u"a"};
    // Hints line up with query words by position. Three empty hints cover every word list below,
    // so no word gets help from a hint.
    const std::vector<std::u16string_view> noHints(3);
    // A query word must equal a name word or be a prefix of at least two characters of one. "a"
    // matches as a whole word, but a lone "l" does not. "up" fails on its own and matches once its
    // position carries the hint "capital". An empty query matches any name.
    EXPECT_TRUE(CharacterSearch::MatchesAllWords(WordList{u"la", u"a"}, noHints, name));
    EXPECT_FALSE(CharacterSearch::MatchesAllWords(WordList{u"l"}, noHints, name));
    EXPECT_FALSE(CharacterSearch::MatchesAllWords(WordList{u"up"}, noHints, name));
    EXPECT_TRUE(CharacterSearch::MatchesAllWords(
        WordList{u"up"}, std::vector<std::u16string_view>{u"capital"}, name));
    EXPECT_TRUE(CharacterSearch::MatchesAllWords({}, {}, name));

    // Inside an alias a query word must be whole or of three characters or more.
    const std::vector<WordList> aliases = {{u"ton", u"haut"}};
    EXPECT_TRUE(CharacterSearch::MatchesAlias(aliases, WordList{u"hau"}));
    EXPECT_FALSE(CharacterSearch::MatchesAlias(aliases, WordList{u"ha"}));
    // An empty query or an empty alias list never matches an alias.
    EXPECT_FALSE(CharacterSearch::MatchesAlias(aliases, {}));
    EXPECT_FALSE(CharacterSearch::MatchesAlias({}, WordList{u"ton"}));
    // Extra lists take two-character prefixes, but one word must hit the alias itself.
    EXPECT_TRUE(CharacterSearch::MatchesAlias(aliases, WordList{u"ton", u"le"}, name));
    EXPECT_FALSE(CharacterSearch::MatchesAlias(aliases, WordList{u"la", u"le"}, name));
    EXPECT_FALSE(CharacterSearch::MatchesAlias(aliases, WordList{u"ton", u"l"}, name));
    // With no name words to compare, MatchesAnyWord is false.
    EXPECT_FALSE(CharacterSearch::MatchesAnyWord(u"a", {}));
}

}  // namespace
}  // namespace varlune::keyboard
