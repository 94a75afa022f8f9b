#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard/CharacterIndex.h"
#include "tests/app/keyboard/JsonFixture.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::keyboard {
namespace {

using shell::testing::ProcessLogCapture;
using testing::Bytes;

// Two dead keys, one character per rule the loader has.
constexpr std::string_view kIndex = R"json({
  "generated": "2026-09-25T09:49:58.598Z",
  "characters": {
    "dk:acute": {"codePoint": "DEAD_KEY", "unicodeName": "ACUTE ACCENT (dead key)",
      "displayChar": "\u00b4", "methods": [
        {"type": "direct", "key": "Digit0", "layer": "Base"},
        {"type": "deadkey_activation", "key": "Quote", "layer": "Base", "deadkey": "dk_acute",
         "recommended": true},
        {"type": "deadkey_activation", "key": "Quote", "layer": "Caps", "deadkey": "dk_acute"}]},
    "dk:circ": {"codePoint": "DEAD_KEY", "methods": [
        {"type": "deadkey_activation", "key": "BracketLeft", "layer": "Base",
         "deadkey": "dk_circumflex"}]},
    "\u00c9": {"codePoint": "U+00C9", "unicodeName": "LATIN CAPITAL LETTER E WITH ACUTE",
      "unicodeNameFr": "LETTRE E MAJUSCULE AVEC ACCENT AIGU",
      "frenchAliases": ["\u00e9 majuscule"], "englishAliases": ["e acute capital"],
      "methods": [
        {"type": "deadkey", "key": "Digit2", "layer": "Base", "deadkey": "dk_circumflex"},
        {"type": "deadkey", "key": "KeyE", "layer": "Shift", "deadkey": "dk_acute"},
        {"type": "direct", "key": "Digit2", "layer": "Caps", "recommended": true}]},
    "a": {"codePoint": "U+0061", "unicodeName": "LATIN SMALL LETTER A",
      "frenchAliases": ["a", 3, "b", null, ["c"]],
      "methods": [
        {"type": "direct", "key": "KeyQ", "layer": "Shift", "recommended": false},
        {"type": "direct", "key": "KeyQ", "layer": "Base", "recommended": "true"},
        {"type": "DeadKey", "key": "KeyQ", "layer": "AltGr", "deadkey": "dk_acute"},
        {"type": "deadkey", "key": "KeyQ", "layer": "Caps", "deadkey": "dk_unknown"},
        {"type": "deadkey", "key": "KeyQ", "layer": "Caps", "deadkey": ""}]},
    "x": {"codePoint": "U+0078", "unicodeName": "FIRST", "methods": []},
    "dk": {"codePoint": 7, "unicodeName": null, "frenchAliases": "a", "methods": {}},
    "x": {"codePoint": "U+0078", "unicodeName": "SECOND",
      "methods": [{"type": "direct", "key": "KeyX", "layer": "Base"}]}
  },
  "totalCharacters": 6
})json";

MethodData Method(std::u16string type, std::u16string key, std::u16string layer,
                  std::u16string deadKey = u"", std::u16string activationKey = u"",
                  std::u16string activationLayer = u"") {
    return {type, key, layer, deadKey, activationKey, activationLayer};
}

std::vector<std::u16string> Characters(const CharacterIndex& index) {
    std::vector<std::u16string> characters;
    for (const auto& entry : index.Entries()) {
        characters.push_back(entry.Character);
    }
    return characters;
}

TEST(CharacterIndexLoad, ReadsEntriesInFileOrderWithoutDeadKeyEntries) {
    const auto index = CharacterIndex::Load(Bytes(kIndex));
    EXPECT_EQ(Characters(index), (std::vector<std::u16string>{u"\u00C9", u"a", u"x", u"dk", u"x"}));

    const auto* e = index.FindByCharacter(u"\u00C9");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CodePoint, u"U+00C9");
    EXPECT_EQ(e->UnicodeName, u"LATIN CAPITAL LETTER E WITH ACUTE");
    EXPECT_EQ(e->UnicodeNameFr, u"LETTRE E MAJUSCULE AVEC ACCENT AIGU");
    EXPECT_EQ(e->FrenchAliases, std::vector<std::u16string>{u"\u00E9 majuscule"});
    EXPECT_EQ(e->EnglishAliases, std::vector<std::u16string>{u"e acute capital"});
    EXPECT_EQ(e->Methods,
              (std::vector<MethodData>{
                  Method(u"deadkey", u"Digit2", u"Base", u"dk_circumflex", u"BracketLeft", u"Base"),
                  Method(u"deadkey", u"KeyE", u"Shift", u"dk_acute", u"Quote", u"Base"),
                  Method(u"direct", u"Digit2", u"Caps"),
              }));
    EXPECT_EQ(e->Recommended, Method(u"direct", u"Digit2", u"Caps"));
    EXPECT_EQ(index.NamesByCharacter().Find(u"\u00C9")->French,
              u"LETTRE E MAJUSCULE AVEC ACCENT AIGU");
}

TEST(CharacterIndexLoad, FirstActivationOfEachDeadKeyEntryCounts) {
    const auto index = CharacterIndex::Load(Bytes(kIndex));
    std::vector<std::pair<std::u16string, CharacterIndex::DeadKeyActivation>> rows(
        index.DeadKeyActivations().begin(), index.DeadKeyActivations().end());
    EXPECT_EQ(rows, (std::vector<std::pair<std::u16string, CharacterIndex::DeadKeyActivation>>{
                        {u"dk_acute", {u"Quote", u"Base"}},
                        {u"dk_circumflex", {u"BracketLeft", u"Base"}},
                    }));
}

TEST(CharacterIndexLoad, RecommendedOnlyForJsonTrueAndDeadKeyDataOnlyForExactType) {
    const auto index = CharacterIndex::Load(Bytes(kIndex));
    const auto* a = index.FindByCharacter(u"a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Recommended, std::nullopt);  // false and "true" are not JSON true
    EXPECT_EQ(*a->PrimaryMethod(), Method(u"direct", u"KeyQ", u"Shift"));
    // Only an exact "deadkey" carries a dead key; an unknown one has no activation.
    EXPECT_EQ(a->Methods[2], Method(u"DeadKey", u"KeyQ", u"AltGr"));
    EXPECT_EQ(a->Methods[3], Method(u"deadkey", u"KeyQ", u"Caps", u"dk_unknown"));
    EXPECT_EQ(a->Methods[4], Method(u"deadkey", u"KeyQ", u"Caps"));
    // The empty dead key stays out of the dead-key method list.
    EXPECT_EQ(*index.DeadKeyMethodsByCharacter().Find(u"a"),
              std::vector<MethodData>{Method(u"deadkey", u"KeyQ", u"Caps", u"dk_unknown")});
    EXPECT_EQ(index.DeadKeyMethodsByCharacter().Find(u"x"), nullptr);
}

TEST(CharacterIndexLoad, NonStringAliasElementsAndWrongFieldKindsReadAsEmpty) {
    const auto index = CharacterIndex::Load(Bytes(kIndex));
    EXPECT_EQ(index.FindByCharacter(u"a")->FrenchAliases,
              (std::vector<std::u16string>{u"a", u"b"}));
    const auto* dk = index.FindByCharacter(u"dk");
    ASSERT_NE(dk, nullptr);
    EXPECT_EQ(dk->CodePoint, u"");
    EXPECT_EQ(dk->UnicodeName, u"");
    EXPECT_TRUE(dk->FrenchAliases.empty());
    EXPECT_TRUE(dk->Methods.empty());
    EXPECT_EQ(dk->PrimaryMethod(), nullptr);
    EXPECT_EQ(index.NamesByCharacter().Find(u"dk"), nullptr);
}

TEST(CharacterIndexLoad, TwoPropertiesForOneCharacterKeepBothEntriesAndTheLaterWins) {
    const auto index = CharacterIndex::Load(Bytes(kIndex));
    EXPECT_EQ(index.Entries()[2].UnicodeName, u"FIRST");
    EXPECT_EQ(index.FindByCharacter(u"x")->UnicodeName, u"SECOND");
    EXPECT_EQ(index.NamesByCharacter().Find(u"x")->English, u"SECOND");
    // The later value replaces the earlier one in its first place.
    std::vector<std::u16string> keys;
    for (const auto& [key, position] : index.ByCharacter()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"\u00C9", u"a", u"x", u"dk"}));
}

TEST(CharacterIndexLoad, AcceptsAByteOrderMark) {
    const std::string withBom = "\xEF\xBB\xBF" + std::string(kIndex);
    EXPECT_EQ(CharacterIndex::Load(Bytes(withBom)).Entries().size(), 5u);
}

TEST(CharacterIndexLoad, UnreadableDocumentsGiveAnEmptyIndexAndOneLogLine) {
    struct Case {
        const char* name;
        std::string_view json;
        bool logged;
    };
    const Case cases[] = {
        {"syntax error", R"({"characters": {"a": {"methods": []},}})", true},
        {"comment", "{\"characters\": {} // no\n}", true},
        {"entry not an object", R"({"characters": {"a": {"codePoint": "U+0061"}, "b": 3}})", true},
        {"method not an object", R"({"characters": {"a": {"methods": ["direct"]}}})", true},
        {"dead-key method not an object", R"({"characters": {"dk:x": {"methods": [1]}}})", true},
        {"root not an object", R"([{"characters": {}}])", true},
        {"characters missing", R"({"generated": "now"})", false},
        {"characters not an object", R"({"characters": [{"a": {}}]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessLogCapture log;
        const auto index = CharacterIndex::Load(Bytes(c.json));
        EXPECT_TRUE(index.Entries().empty());
        EXPECT_TRUE(index.ByCharacter().Empty());
        EXPECT_TRUE(index.DeadKeyActivations().Empty());
        EXPECT_TRUE(index.NamesByCharacter().Empty());
        const std::string text = log.Text();
        std::size_t lines = 0;
        for (std::size_t at = text.find("CharacterIndex.Load: "); at != std::string::npos;
             at = text.find("CharacterIndex.Load: ", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, c.logged ? 1u : 0u) << text;
    }
}

TEST(CharacterIndexMethods, MethodForTeachesCircumflexCapitalsBeforeLowerCase) {
    const auto index = CharacterIndex::Load(Bytes(kIndex));
    const auto& e = *index.FindByCharacter(u"\u00C9");
    const MethodData circumflex =
        Method(u"deadkey", u"Digit2", u"Base", u"dk_circumflex", u"BracketLeft", u"Base");
    const MethodData direct = Method(u"direct", u"Digit2", u"Caps");
    struct Case {
        std::optional<char16_t> next;
        bool capsLock;
        MethodData expected;
    };
    const Case cases[] = {
        {u'm', false, circumflex},  {u'\u00E9', false, circumflex}, {u'm', true, direct},
        {u'M', false, direct},      {u'1', false, direct},          {std::nullopt, false, direct},
        {u'\u02B0', false, direct},  // a modifier letter has no case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next ? static_cast<int>(*c.next) : -1);
        EXPECT_EQ(*e.MethodFor(c.next, c.capsLock), c.expected);
    }
    // Other characters keep their primary method.
    const auto& a = *index.FindByCharacter(u"a");
    EXPECT_EQ(a.MethodFor(u'm', false), a.PrimaryMethod());
    EXPECT_EQ(index.FindByCharacter(u"dk")->MethodFor(u'm', false), nullptr);
}

TEST(CharacterIndexMethods, DeadKeyTypeAndLayoutIdentifier) {
    struct Case {
        std::u16string type;
        std::u16string deadKey;
        bool isDeadKey;
        std::optional<std::u16string> layoutId;
    };
    const Case cases[] = {
        {u"deadkey", u"dk_acute", true, u"dk:acute"},
        {u"DeadKey", u"dk_", true, u"dk:"},
        {u"deadkeys", u"dk", false, std::nullopt},
        {u"direct", u"acute", false, std::nullopt},
        {u"deadkey_activation", u"DK_acute", false, std::nullopt},
    };
    for (const auto& c : cases) {
        MethodData method;
        method.Type = c.type;
        method.DeadKey = c.deadKey;
        EXPECT_EQ(method.IsDeadKey(), c.isDeadKey);
        EXPECT_EQ(method.LayoutDeadKeyId(), c.layoutId);
    }
}

TEST(CharacterIndexReaders, ReadStringRequiresAnObject) {
    const auto array = json::Parse("[1]");
    EXPECT_THROW(CharacterIndex::ReadString(array, "a"), json::JsonTypeError);
    const auto object = json::Parse(R"({"a": 1, "b": ["x", 2], "c": "t"})");
    EXPECT_EQ(CharacterIndex::ReadString(object, "a"), u"");
    EXPECT_EQ(CharacterIndex::ReadString(object, "c"), u"t");
    EXPECT_EQ(CharacterIndex::ReadArray(object, "b").size(), 2u);
    EXPECT_TRUE(CharacterIndex::ReadArray(object, "c").empty());
    EXPECT_EQ(CharacterIndex::ReadStringArray(object, "b"), std::vector<std::u16string>{u"x"});
}

}  // namespace
}  // namespace varlune::keyboard
