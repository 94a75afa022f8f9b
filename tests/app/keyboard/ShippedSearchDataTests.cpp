// The loaders and the ranking on the data the program ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/keyboard/CharacterIndex.h"
#include "app/keyboard/CharacterSearch.h"
#include "app/keyboard/LanguageSearchTable.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {
namespace {

using Ranking = std::vector<std::pair<std::u16string, int>>;

// Reports whether this build embeds the named resource. The language-table tests skip when it is
// absent, so their counts only run on builds that carry the table.
bool Shipped(std::string_view name) {
    return FindEmbeddedResource(name).has_value();
}

TEST(ShippedCharacterIndex, CountsAndDeadKeys) {
    const auto& index = CharacterIndex::Instance();
    // Instance hands back the same object on every call, which the address comparison checks.
    EXPECT_EQ(&index, &CharacterIndex::Instance());
    // This is an ASSERT rather than an EXPECT because the totals below are sums over these entries
    // and would say nothing useful if the entry set itself differed.
    ASSERT_EQ(index.Entries().size(), 1100u);
    EXPECT_EQ(index.ByCharacter().Size(), 1100u);
    EXPECT_EQ(index.DeadKeyActivations().Size(), 30u);
    // Tallies over every entry: all methods, the direct ones among them, and the kind of each
    // entry's recommended method.
    std::size_t methods = 0, direct = 0, recommendedDirect = 0, recommendedDeadKey = 0;
    for (const auto& entry : index.Entries()) {
        // No entry's character carries the dk: prefix, so dead keys never appear as searchable
        // characters themselves.
        EXPECT_FALSE(entry.Character.starts_with(u"dk:"));
        methods += entry.Methods.size();
        direct += std::count_if(entry.Methods.begin(), entry.Methods.end(),
                                [](const MethodData& m) { return m.Type == u"direct"; });
        // Every entry must have a recommended method. Anything not direct is counted as dead key,
        // so 131 + 969 adds up to all 1100 entries.
        ASSERT_TRUE(entry.Recommended) << Utf16ToUtf8(entry.Character);
        (entry.Recommended->Type == u"direct" ? recommendedDirect : recommendedDeadKey)++;
    }
    EXPECT_EQ(methods, 2606u);
    EXPECT_EQ(direct, 264u);
    EXPECT_EQ(recommendedDirect, 131u);
    EXPECT_EQ(recommendedDeadKey, 969u);

    // The expected key and layer for a sample of dead keys. Quote alone activates three of them,
    // on the Base, Shift and AltGr layers.
    const std::pair<std::u16string, CharacterIndex::DeadKeyActivation> rows[] = {
        {u"dk_acute", {u"Quote", u"Base"}},
        {u"dk_grave", {u"Quote", u"Shift"}},
        {u"dk_circumflex", {u"BracketLeft", u"Base"}},
        {u"dk_currencies", {u"BracketRight", u"Shift+AltGr"}},
        {u"dk_horizontal_stroke", {u"Digit7", u"Shift+AltGr"}},
        {u"dk_scientific", {u"Equal", u"AltGr"}},
        {u"dk_tilde", {u"Quote", u"AltGr"}},
    };
    for (const auto& [deadKey, activation] : rows) {
        // Find returns a pointer, which is null for a dead key that is not in the map.
        const auto* found = index.DeadKeyActivations().Find(deadKey);
        ASSERT_NE(found, nullptr) << Utf16ToUtf8(deadKey);
        EXPECT_EQ(*found, activation);
    }
}

TEST(ShippedCharacterIndex, MethodForCapitalEAcute) {
    const auto& index = CharacterIndex::Instance();
    const auto* capital = index.FindByCharacter(u"\u00C9");
    ASSERT_NE(capital, nullptr);
    // The dead-key method fills in its dead key and the key and layer that activate it. The direct
    // method leaves those three fields empty.
    const MethodData circumflex{u"deadkey",       u"Digit2",      u"Base",
                                u"dk_circumflex", u"BracketLeft", u"Base"};
    const MethodData direct{u"direct", u"Digit2", u"Caps", u"", u"", u""};
    // MethodFor chooses by context. 'm' with false gives the circumflex route, while true, an
    // uppercase 'M', a digit or no character at all each give the direct one.
    EXPECT_EQ(*capital->MethodFor(u'm', false), circumflex);
    EXPECT_EQ(*capital->MethodFor(u'm', true), direct);
    EXPECT_EQ(*capital->MethodFor(u'M', false), direct);
    EXPECT_EQ(*capital->MethodFor(u'1', false), direct);
    EXPECT_EQ(*capital->MethodFor(std::nullopt, false), direct);
    const auto* small = index.FindByCharacter(u"\u00E9");
    ASSERT_NE(small, nullptr);
    // For é, the same 'm' context falls back to the primary method.
    EXPECT_EQ(small->MethodFor(u'm', false), small->PrimaryMethod());
    // Space is reachable in 16 ways, the most of any sample here.
    EXPECT_EQ(index.FindByCharacter(u" ")->Methods.size(), 16u);
}

TEST(ShippedLanguageSearchTable, CountsAndSigns) {
    if (!Shipped(LanguageSearchTable::ResourceName)) {
        GTEST_SKIP() << "no language table embedded";
    }
    const auto& table = LanguageSearchTable::Instance();
    std::size_t withLanguages = 0, withSigns = 0;
    // Counts the characters with at least one language alias and, separately, those with at least
    // one sign alias.
    for (const auto& [character, aliases] : table.ByCharacter()) {
        withLanguages += !aliases.Languages.empty();
        withSigns += !aliases.Signs.empty();
    }
    EXPECT_EQ(withLanguages, 172u);
    EXPECT_EQ(withSigns, 9u);
    EXPECT_EQ(table.ByCharacter().Find(u"\u014B")->Languages.size(), 97u);
    EXPECT_EQ(table.ByCharacter().Find(u"\u014A")->Languages.size(), 97u);
    EXPECT_EQ(table.ByCharacter().Find(u"\u025B")->Languages.size(), 95u);
    // Vector equality also checks that the signs keep this order.
    EXPECT_EQ(table.ByCharacter().Find(u"\u0301")->Signs,
              (std::vector<std::u16string>{u"ton", u"tone", u"ton haut", u"high tone"}));
    const auto* grave = table.ByCharacter().Find(u"\u0300");
    ASSERT_NE(grave, nullptr);
    // Only membership is checked here, not position.
    EXPECT_NE(std::find(grave->Signs.begin(), grave->Signs.end(), u"combining grave accent"),
              grave->Signs.end());
}

class ShippedRanking : public ::testing::Test {
  protected:
    // Skipping in SetUp also skips the test body, so every ranking test needs the embedded table.
    void SetUp() override {
        if (!Shipped(LanguageSearchTable::ResourceName)) {
            GTEST_SKIP() << "no language table embedded";
        }
    }

    // The head of the ranking; entries of one score are sorted, since their order is free.
    static Ranking Head(std::u16string_view query, std::size_t count) {
        // A fresh CharacterSearch per call keeps one query's state from reaching the next.
        CharacterSearch search;
        const auto ranked = search.Rank(query);
        Ranking head;
        // Takes at most count entries, or fewer when the ranking is shorter.
        for (std::size_t i = 0; i < std::min(count, ranked.size()); ++i) {
            head.emplace_back(ranked[i].Entry->Character, ranked[i].Score);
        }
        // Ties are ordered by character, so an expected list can name equal-score entries in any
        // order, such as the four 85s and four 80s for bambara.
        std::stable_sort(head.begin(), head.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        return head;
    }
    static std::size_t Total(std::u16string_view query) {
        CharacterSearch search;
        search.Search(query);
        return search.Total();
    }
};

TEST_F(ShippedRanking, Examples) {
    struct Case {
        std::u16string query;
        Ranking head;
    };
    // Each case gives the expected head as character and score. For É, the exact character scores
    // 260 and its lower case 255. For e, plain e scores 280 and E 265, and both accented capitals
    // trail at 100.
    const Case cases[] = {
        {u"\u00C9",
         {{u"\u00C9", 260}, {u"\u00E9", 255}, {u"e", 110}, {u"E", 105}, {u"\u00C8", 100}}},
        {u"e", {{u"e", 280}, {u"E", 265}, {u"\u00C8", 100}, {u"\u00C9", 100}}},
        {u"u+00e9", {{u"\u00E9", 105}}},
        {u"bambara",
         {{u"\u0254", 85},
          {u"\u025B", 85},
          {u"\u0272", 85},
          {u"\u014B", 85},
          {u"\u0186", 80},
          {u"\u0190", 80},
          {u"\u019D", 80},
          {u"\u014A", 80}}},
        {u"wolof n", {{u"\u00F1", 95}, {u"\u00D1", 90}, {u"\u014B", 85}, {u"\u014A", 80}}},
        {u"euro", {{u"\u20AC", 90}, {u"\u20A0", 70}}},
        {u"ton haut", {{u"\u0301", 80}, {u"\u030B", 80}}},
        {u"e up", {{u"E", 125}, {u"\u00C8", 100}, {u"\u00C9", 100}}},
        {u"-", {{u"-", 275}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.query));
        auto head = Head(c.query, c.head.size());
        // The expected list is sorted with the same order as Head, so the two vectors compare
        // element by element.
        auto expected = c.head;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        EXPECT_EQ(head, expected);
    }
}

TEST_F(ShippedRanking, OnlyMatchesAndEmptyQueries) {
    // Total counts only real matches. The exact form u+00e9 finds one, while U+E9, bare 00e9, an
    // unmatched query such as "()" and a blank query find none.
    EXPECT_EQ(Total(u"u+00e9"), 1u);
    EXPECT_EQ(Total(u"-"), 1u);
    EXPECT_EQ(Total(u"()"), 0u);
    EXPECT_EQ(Total(u"    "), 0u);
    EXPECT_EQ(Total(u"U+E9"), 0u);
    EXPECT_EQ(Total(u"00e9"), 0u);
}

TEST_F(ShippedRanking, CircumflexAccentShowsTheDeadKeyThenSpace) {
    CharacterSearch search;
    search.Search(u"circumflex accent");
    ASSERT_FALSE(search.Results().empty());
    // The top result is the caret itself, and its shown method is the circumflex dead key followed
    // by Space.
    const CharEntry& first = *search.Results().front();
    EXPECT_EQ(first.Character, u"^");
    ASSERT_TRUE(first.Method);
    EXPECT_EQ(first.Method->DeadKey, u"dk_circumflex");
    EXPECT_EQ(first.Method->Key, u"Space");
    EXPECT_EQ(search.Rank(u"circumflex accent").front().Score, 155);
}

// The small letters whose English alias names the accent come next, and nothing else between.
TEST_F(ShippedRanking, CircumflexLettersFollowTheAccent) {
    // The caret at 155 is followed by ten small letters at 85. Head sorts these ties by character,
    // which matches the order written here.
    const Ranking expected = {
        {u"^", 155},     {u"\u00E2", 85}, {u"\u00EA", 85}, {u"\u00EE", 85},
        {u"\u00F4", 85}, {u"\u00FB", 85}, {u"\u0109", 85}, {u"\u011D", 85},
        {u"\u015D", 85}, {u"\u0175", 85}, {u"\u0177", 85},
    };
    EXPECT_EQ(Head(u"circumflex accent", expected.size()), expected);
    const auto ranked = CharacterSearch().Rank(u"circumflex accent");
    ASSERT_GT(ranked.size(), expected.size());
    // The entry right after the head scores below 85, so no other character ties with the listed
    // letters.
    EXPECT_LT(ranked[expected.size()].Score, 85);
}

}  // namespace
}  // namespace varlune::keyboard
