/*
 * Pins the scores that CharacterSearch::Rank gives each entry of a small JSON index for many
 * queries, with a language table alongside. The fixture loads both tables once per test and builds
 * the search from them. ScoreOf runs a full ranking and returns one character's score, so a
 * character the query does not reach reads as 0. The other tests check that Rank sorts best first
 * and that a special query puts a changed copy of a method first without touching the indexed
 * entry. They also check that Search resets its counts on blank input, and that Results stops at
 * MaxResults while Total counts every match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/CharacterSearch.h"
#include "engine/core/Utf.h"
#include "tests/app/keyboard/JsonFixture.h"

namespace varlune::keyboard {
namespace {

using testing::Bytes;

// Each entry switches the bonuses on or off: "A" is printable ASCII and direct, "é" a direct
// lower-case letter, "ɛ" a lower-case letter, "Ω" and the combining acute none of them.
constexpr std::string_view kIndex = R"json({"characters": {
  "dk:circumflex": {"methods": [
    {"type": "deadkey_activation", "key": "BracketLeft", "layer": "Base", "deadkey": "dk_circumflex"}]},
  "A": {"codePoint": "U+0041", "unicodeName": "LATIN CAPITAL LETTER A",
    "unicodeNameFr": "LETTRE A MAJUSCULE",
    "methods": [{"type": "direct", "key": "KeyQ", "layer": "Shift", "recommended": true}]},
  "\u00e9": {"codePoint": "U+00E9", "unicodeName": "LATIN SMALL LETTER E WITH ACUTE",
    "unicodeNameFr": "LETTRE E MINUSCULE AVEC ACCENT AIGU",
    "methods": [{"type": "direct", "key": "Digit2", "layer": "Base", "recommended": true}]},
  "\u03a9": {"codePoint": "U+03A9", "unicodeName": "GREEK CAPITAL LETTER OMEGA",
    "unicodeNameFr": "LETTRE GRECQUE OM\u00c9GA MAJUSCULE",
    "frenchAliases": ["om\u00e9ga majuscule"], "englishAliases": ["omega capital"],
    "methods": [{"type": "deadkey", "key": "KeyW", "layer": "Shift", "deadkey": "dk_greek",
                 "recommended": true}]},
  "\u025b": {"codePoint": "U+025B", "unicodeName": "LATIN SMALL LETTER OPEN E",
    "unicodeNameFr": "LETTRE E OUVERT",
    "methods": [{"type": "deadkey", "key": "KeyE", "layer": "Base", "deadkey": "dk_phonetic",
                 "recommended": true}]},
  "\u0301": {"codePoint": "U+0301", "unicodeName": "COMBINING ACUTE ACCENT",
    "unicodeNameFr": "DIACRITIQUE ACCENT AIGU",
    "methods": [{"type": "deadkey", "key": "Quote", "layer": "Base", "deadkey": "dk_acute",
                 "recommended": true}]},
  "^": {"codePoint": "U+005E", "unicodeName": "CIRCUMFLEX ACCENT",
    "unicodeNameFr": "ACCENT CIRCONFLEXE",
    "methods": [{"type": "deadkey", "key": "Space", "layer": "Base", "deadkey": "dk_circumflex"},
                {"type": "direct", "key": "KeyI", "layer": "AltGr", "recommended": true}]},
  "`": {"codePoint": "U+0060", "unicodeName": "GRAVE ACCENT", "unicodeNameFr": "ACCENT GRAVE",
    "englishAliases": ["backtick"],
    "methods": [{"type": "direct", "key": "KeyL", "layer": "AltGr", "recommended": true}]}
}})json";

// There are two groups: a language group whose aliases lead to ɛ, and a sign group whose aliases
// lead to the combining acute. The cases below show that sign aliases match only on their own
// words, never through the character's name lists.
constexpr std::string_view kLanguages = R"json({"groupes": [
  {"type": "langue", "caracteres": ["\u025b"], "alias": [{"alias": "bambara"}, {"alias": "\u00e9w\u00e9"}]},
  {"type": "signe", "caracteres": ["\u0301"], "alias": [{"alias": "ton haut"}, {"alias": "high tone"}]}
]})json";

// search_ is built from the two fields above it. C++ initialises members in declaration order, so
// those fields are ready first, and these three declarations must keep this order.
class CharacterSearchScore : public ::testing::Test {
  protected:
    CharacterIndex index_ = CharacterIndex::Load(Bytes(kIndex));
    LanguageSearchTable languages_ = LanguageSearchTable::Load(Bytes(kLanguages));
    CharacterSearch search_{index_, languages_};

    // Ranks the whole index and returns the score of the first entry whose Character equals the
    // given character. A character the query does not reach gives 0, so an expected 0 means "not
    // ranked" rather than a real score of zero.
    int ScoreOf(std::u16string_view query, std::u16string_view character) {
        for (const auto& ranked : search_.Rank(query)) {
            if (ranked.Entry->Character == character) {
                return ranked.Score;
            }
        }
        return 0;
    }
};

TEST_F(CharacterSearchScore, TiersAndBonuses) {
    struct Case {
        std::u16string query;
        std::u16string character;
        int score;
    };
    // Bonuses depend on the entry alone. Ω gets none, so its rows show the bare tiers, while é
    // adds 10 for direct and 5 for a lower-case letter: "u+00e9" scores 90 + 10 + 5 = 105.
    // Likewise ɛ adds only 5, so "bambara" gives 45 + 5 = 50 and "e ouvert" gives 70 + 5 = 75.
    const Case cases[] = {
        // Character itself: 100, +50 raw word, +100 lone character.
        {u"\u03A9", u"\u03A9", 250},
        {u"\u03C9", u"\u03A9", 240},  // ignoring case: 90
        {u"A", u"A", 275},            // +15 printable ASCII, +10 direct
        {u"a", u"A", 265},
        {u"\u00E9", u"\u00E9", 265},  // +5 lower-case letter
        {u" \u00E9 ", u"\u00E9", 265},
        // Aliases: 80.
        {u"omega capital", u"\u03A9", 80},
        {u"om\u00E9ga maj", u"\u03A9", 80},
        {u"omega up", u"\u03A9", 80},  // "up" hints "capital"
        {u"omega lo", u"\u03A9", 0},
        {u"ton haut", u"\u0301", 80},  // sign names
        {u"high", u"\u0301", 80},
        {u"ton aigu", u"\u0301", 0},  // sign names take no extra lists
        // French name: 70, +15 when it begins with the query.
        {u"grecque", u"\u03A9", 70},
        {u"lettre grecque", u"\u03A9", 85},
        {u"e ouvert", u"\u025B", 75},
        {u"e", u"\u00E9", 95},  // +10: the query word is the normalised character
        // English name: 50.
        {u"greek", u"\u03A9", 50},
        {u"greek up", u"\u03A9", 50},
        {u"greek lo", u"\u03A9", 0},
        // Languages: 45, and 40 with the names helping a second word.
        {u"bambara", u"\u025B", 50},
        {u"bam", u"\u025B", 50},
        {u"ba", u"\u025B", 0},
        {u"ewe", u"\u025B", 50},
        {u"bambara ouvert", u"\u025B", 45},
        {u"bambara open", u"\u025B", 45},
        {u"bambara o", u"\u025B", 0},
        // Code point: 90.
        {u"u+03a9", u"\u03A9", 90},
        {u"U+03A9", u"\u03A9", 90},
        {u"u+00e9", u"\u00E9", 105},
        {u"U+3A9", u"\u03A9", 0},
        {u"03a9", u"\u03A9", 0},
        // Raw word equal to the character: +50 without the lone-character +100.
        {u"lettre a", u"A", 160},  // 70 +50 +15 +10 +15
        // Special queries: +50 and the named method, when the entry has it.
        {u"circumflex accent", u"^", 125},   // 50 +15 +10 +50
        {u"accent circonflexe", u"^", 160},  // 70 +15 +10 +15 +50
        {u"circonflexe", u"^", 145},
        {u"accent grave", u"`", 110},  // no dead-key method here: not special
        {u"backtick", u"`", 155},      // 80 +15 +10 +50
        {u"accent", u"^", 110},
    };
    // SCOPED_TRACE tags each failure with its query in UTF-8. Without it, a failing row would show
    // only the two numbers.
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.query));
        EXPECT_EQ(ScoreOf(c.query, c.character), c.score);
    }
}

// The query has surrounding spaces and capitals yet still counts as special. The top entry ^ then
// carries its dead-key method, with activation key BracketLeft taken from the dk:circumflex entry,
// and IsDirect is false.
TEST_F(CharacterSearchScore, SpecialQueryShowsItsMethodOnACopy) {
    auto ranked = search_.Rank(u" Circumflex Accent ");
    ASSERT_FALSE(ranked.empty());
    const CharEntry& first = *ranked.front().Entry;
    EXPECT_EQ(first.Character, u"^");
    ASSERT_TRUE(first.Method);
    EXPECT_EQ(first.Method->DeadKey, u"dk_circumflex");
    EXPECT_EQ(first.Method->ActivationKey, u"BracketLeft");
    EXPECT_FALSE(first.IsDirect);

    // "accent" is not a special query, so ^ shows its own recommended direct method on AltGr. This
    // proves the earlier ranking changed a copy: had it altered the indexed entry, the key here
    // would read Space.
    const auto again = search_.Rank(u"accent");
    EXPECT_EQ(again.front().Entry->Character, u"^");
    EXPECT_EQ(again.front().Entry->Method->Key, u"KeyI");
    EXPECT_TRUE(again.front().Entry->IsDirect);
}

// Every score comes from the French names, with no further bonuses for é and the combining mark. ^
// and ` each score 70 + 15 (name starts with the query) + 10 + 15 = 110, and the tie keeps the
// order they have in kIndex. é scores 70 + 10 + 5 = 85, and the combining acute scores a bare 70.
TEST_F(CharacterSearchScore, RankSortsBestFirst) {
    std::vector<std::pair<std::u16string, int>> ranked;
    for (const auto& r : search_.Rank(u"accent")) {
        ranked.emplace_back(r.Entry->Character, r.Score);
    }
    EXPECT_EQ(ranked, (std::vector<std::pair<std::u16string, int>>{
                          {u"^", 110}, {u"`", 110}, {u"\u00E9", 85}, {u"\u0301", 70}}));
}

// Total counts every match and Results holds the shown ones. Empty text, ASCII spaces, a tab with
// an ideographic space, nullopt and separator-only text all leave both at zero. Afterwards the
// selection and the first visible row are back at 0, and NothingToInsert stays false even with
// nothing found.
TEST_F(CharacterSearchScore, SearchResetsStateAndBlankQueriesFindNothing) {
    search_.Search(u"accent");
    EXPECT_EQ(search_.Total(), 4u);
    EXPECT_EQ(search_.Results().size(), 4u);
    for (const auto* blank : {u"", u"   ", u"\t\u3000"}) {
        search_.Search(blank);
        EXPECT_TRUE(search_.Results().empty());
        EXPECT_EQ(search_.Total(), 0u);
    }
    search_.Search(std::nullopt);
    EXPECT_EQ(search_.Total(), 0u);
    search_.Search(u"()");
    EXPECT_EQ(search_.Total(), 0u);
    EXPECT_EQ(search_.SelectedIndex(), 0u);
    EXPECT_EQ(search_.FirstVisibleRow(), 0u);
    EXPECT_FALSE(search_.NothingToInsert());
}

// Builds 25 entries, "a" to "y", that share one French name, so each scores the same for "test".
// Total keeps all 25, while Results holds MaxResults of them. The checks on the first and last
// elements show that these are the first 20 in index order ('a' + 19 = 't').
TEST(CharacterSearchResults, KeepsTheFirstTwentyAndCountsAll) {
    std::string json = R"({"characters": {)";
    for (int i = 0; i < 25; ++i) {
        // Puts a comma before every key except the first, so the object stays valid JSON.
        json.append(i ? ",\"" : "\"");
        json.push_back(static_cast<char>('a' + i));
        json.append(R"(": {"unicodeNameFr": "LETTRE TEST", "codePoint": "U+0100"})");
    }
    json += "}}";
    const auto index = CharacterIndex::Load(Bytes(json));
    const LanguageSearchTable noLanguages;
    CharacterSearch search(index, noLanguages);
    search.Search(u"test");
    EXPECT_EQ(search.Total(), 25u);
    ASSERT_EQ(search.Results().size(), CharacterSearch::MaxResults);
    // Equal scores keep the index order.
    EXPECT_EQ(search.Results().front()->Character, u"a");
    EXPECT_EQ(search.Results().back()->Character, u"t");
}

// A default-constructed CharacterIndex has no entries, so even a one-letter query ranks nothing
// and Search leaves both counts empty.
TEST(CharacterSearchResults, EmptyIndexFindsNothing) {
    const CharacterIndex index;
    const LanguageSearchTable languages;
    CharacterSearch search(index, languages);
    search.Search(u"e");
    EXPECT_EQ(search.Total(), 0u);
    EXPECT_TRUE(search.Results().empty());
}

}  // namespace
}  // namespace varlune::keyboard
