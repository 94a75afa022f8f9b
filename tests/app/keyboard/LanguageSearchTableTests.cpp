/*
 * Loads a language-search table from JSON and checks how its groups merge by character. Each
 * character maps to two alias lists, language aliases first and sign aliases second. Each list
 * keeps first-seen order and drops repeats, empty aliases and null aliases. A character left with
 * no alias gets no entry. Malformed input must give an empty table, with exactly one
 * "LanguageSearchTable.Load: " log line when a value has the wrong kind and none when "groupes" is
 * missing or not an array.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/LanguageSearchTable.h"
#include "tests/app/keyboard/JsonFixture.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::keyboard {
namespace {

using shell::testing::ProcessLogCapture;
using testing::Bytes;
using Names = std::vector<std::u16string>;

// Each group probes one rule: "ton" repeated within and across groups, empty and null characters,
// null, empty and missing aliases, the type "Signe" with a capital, a null type and a missing
// type, an empty alias list, and "caracteres" either missing or an object. "peul" ends up nowhere,
// yet loading still succeeds.
constexpr std::string_view kTable = R"json({
  "meta": {"role": "test"},
  "groupes": [
    {"id": "ton-0301", "type": "signe", "caracteres": ["\u0301"],
     "alias": [{"alias": "ton", "source": "x"}, {"alias": "tone"}]},
    {"id": "ton-haut", "type": "signe", "caracteres": ["\u0301", "", null],
     "alias": [{"alias": "ton"}, {"alias": "ton haut"}, {"alias": "ton"}]},
    {"id": "bam", "type": "langue", "caracteres": ["\u025b", "\u0301"],
     "alias": [{"alias": "bambara"}, {"alias": null}, {"alias": ""}, {"source": "y"}]},
    {"id": "cased", "type": "Signe", "caracteres": ["\u025b"], "alias": [{"alias": "sign?"}]},
    {"id": "untyped", "type": null, "caracteres": ["\u0254"], "alias": [{"alias": "dioula"}]},
    {"id": "none", "caracteres": ["\u0254"], "alias": [{"alias": "wolof"}]},
    {"id": "empty", "type": "langue", "caracteres": ["q"], "alias": []},
    {"id": "blank", "type": "langue", "caracteres": ["q"], "alias": [{"alias": ""}]},
    {"id": "no-chars", "type": "langue", "alias": [{"alias": "peul"}]},
    {"id": "chars-object", "type": "langue", "caracteres": {"a": "b"},
     "alias": [{"alias": "peul"}]}
  ],
  "horsIndex": {}
})json";

TEST(LanguageSearchTableLoad, MergesGroupsPerCharacterWithoutRepeats) {
    const auto table = LanguageSearchTable::Load(Bytes(kTable));
    const auto& map = table.ByCharacter();
    std::vector<std::u16string> keys;
    for (const auto& [key, aliases] : map) {
        keys.push_back(key);
    }
    // Keys come back in first-appearance order, not code-point order, so U+0301 is listed before
    // U+025B and U+0254.
    EXPECT_EQ(keys, (Names{u"\u0301", u"\u025B", u"\u0254"}));

    // U+0301 is in the bambara language group and two signe groups. "ton" is kept once, and the
    // sign aliases keep the order they were first met.
    EXPECT_EQ(*map.Find(u"\u0301"), (Aliases{{u"bambara"}, {u"ton", u"tone", u"ton haut"}}));
    // Letter case matters for "signe"; a null or missing type makes a language group.
    EXPECT_EQ(*map.Find(u"\u025B"), (Aliases{{u"bambara", u"sign?"}, {}}));
    EXPECT_EQ(*map.Find(u"\u0254"), (Aliases{{u"dioula", u"wolof"}, {}}));
    // "q" is in two groups, but neither has a usable alias, so it has no entry at all.
    EXPECT_EQ(map.Find(u"q"), nullptr);
}

TEST(LanguageSearchTableLoad, WrongKindsGiveAnEmptyTableAndOneLogLine) {
    struct Case {
        const char* name;
        std::string_view json;
        bool logged;
    };
    const Case cases[] = {
        {"bare string alias",
         R"({"groupes": [{"caracteres": ["a"], "alias": [{"alias": "x"}]},
                         {"caracteres": ["b"], "alias": ["y"]}]})",
         true},
        {"group not an object", R"({"groupes": [[]]})", true},
        {"numeric type", R"({"groupes": [{"type": 1, "caracteres": ["a"], "alias": []}]})", true},
        {"numeric alias", R"({"groupes": [{"caracteres": ["a"], "alias": [{"alias": 2}]}]})", true},
        {"numeric character", R"({"groupes": [{"caracteres": [3], "alias": [{"alias": "x"}]}]})",
         true},
        {"syntax error", R"({"groupes": [)", true},
        {"root not an object", R"([])", true},
        {"groupes missing", R"({"meta": {}})", false},
        {"groupes not an array", R"({"groupes": {"a": 1}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case means the single-line count covers only this case's Load.
        ProcessLogCapture log;
        EXPECT_TRUE(LanguageSearchTable::Load(Bytes(c.json)).ByCharacter().Empty());
        const std::string text = log.Text();
        const auto first = text.find("LanguageSearchTable.Load: ");
        EXPECT_EQ(first != std::string::npos, c.logged) << text;
        if (first != std::string::npos) {
            // A second search starting past the first match must find nothing, so the message
            // appears exactly once.
            EXPECT_EQ(text.find("LanguageSearchTable.Load: ", first + 1), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace varlune::keyboard
