// The shipped character index replayed on the shipped layout: every typing method it lists
// must type its character, and every character the keys and dead keys give must be listed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CompositionEngine.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/Json.h"
#include "engine/core/LayoutJsonReader.h"
#include "engine/core/Utf.h"

namespace varlune {
namespace {

// Loaded on the first call from the embedded layout resource, then shared by every test and helper
// in the program: Output, Replay and the tests all read this same Layout.
const Layout& ShippedLayout() {
    static const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    return layout;
}

// Reads the whole file at VARLUNE_CHARACTER_INDEX_PATH as bytes and parses it once; later calls
// return the same parsed value.
const json::Value& ShippedIndex() {
    static const json::Value index = [] {
        std::ifstream file(VARLUNE_CHARACTER_INDEX_PATH, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return json::Parse(bytes.str());
    }();
    return index;
}

// Members come in file order, which the ordering test indexes directly; the index must have a
// "characters" member.
const std::vector<json::Member>& Characters() {
    return ShippedIndex().Find("characters")->Members();
}

// Dead-key entries are named "dk:" plus a suffix, such as "dk:acute", while every other entry is
// named by its character.
bool IsDeadKeyEntry(const std::string& name) {
    return name.starts_with("dk:");
}

// Gives an empty string when the field is absent or not a string, so a direct method's missing
// "deadkey" reads as "", the value TellingRows expects.
std::string Text(const json::Value& object, std::string_view name) {
    const json::Value* value = object.Find(name);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

// One layer name as the index spells it, with the modifier states GetOutput takes for that layer.
struct LayerFlags {
    std::string_view name;
    bool shift;
    bool altGr;
    bool caps;
};

// All eight combinations of the three modifiers. Output finds a layer by comparing names, so a
// layer spelled differently in the index yields no output.
constexpr std::array<LayerFlags, 8> kLayers{{
    {"Base", false, false, false},
    {"Shift", true, false, false},
    {"AltGr", false, true, false},
    {"Shift+AltGr", true, true, false},
    {"Caps", false, false, true},
    {"Caps+Shift", true, false, true},
    {"Caps+AltGr", false, true, true},
    {"Caps+Shift+AltGr", true, true, true},
}};

// W3C key codes of the ISO keyboard by scan code, kept apart from the generator's table.
const std::map<std::string, std::uint32_t, std::less<>>& ScanCodes() {
    // The std::less<> comparator lets Output look a key up by string_view without building a
    // std::string.
    static const std::map<std::string, std::uint32_t, std::less<>> codes = [] {
        std::map<std::string, std::uint32_t, std::less<>> m{
            {"Backquote", 0x29},     {"Minus", 0x0C},     {"Equal", 0x0D},  {"BracketLeft", 0x1A},
            {"BracketRight", 0x1B},  {"Semicolon", 0x27}, {"Quote", 0x28},  {"Backslash", 0x2B},
            {"IntlBackslash", 0x56}, {"Comma", 0x33},     {"Period", 0x34}, {"Slash", 0x35},
            {"Space", 0x39},         {"Digit0", 0x0B}};
        for (char d = '1'; d <= '9'; ++d) {
            // Digit1 to Digit9 run from 0x02 to 0x0A, and Digit0 is listed above at 0x0B.
            m[std::string("Digit") + d] = 0x02 + static_cast<std::uint32_t>(d - '1');
        }
        const std::array<std::string_view, 3> rows{"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const std::array<std::uint32_t, 3> firsts{0x10, 0x1E, 0x2C};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t i = 0; i < rows[r].size(); ++i) {
                // Each letter row counts up from its first code: KeyQ is 0x10 and KeyP 0x19, KeyA
                // 0x1E and KeyL 0x26, KeyZ 0x2C and KeyM 0x32.
                m[std::string("Key") + rows[r][i]] = firsts[r] + static_cast<std::uint32_t>(i);
            }
        }
        return m;
    }();
    return codes;
}

// The key's output on the named layer, Caps fallback included; none for an unknown name.
std::optional<std::u16string> Output(std::string_view key, std::string_view layer) {
    const auto code = ScanCodes().find(key);
    if (code == ScanCodes().end()) {
        return std::nullopt;
    }
    // A scan code the layout has no key for gives a null definition, and then the loop falls
    // through to no output.
    const KeyDefinition* definition = ShippedLayout().FindKey(code->second);
    for (const LayerFlags& flags : kLayers) {
        if (definition != nullptr && flags.name == layer) {
            return definition->GetOutput(flags.shift, flags.altGr, flags.caps);
        }
    }
    return std::nullopt;
}

// "dk_acute" -> the key and layer of its entry's first activation.
std::map<std::string, std::pair<std::string, std::string>> Activations() {
    std::map<std::string, std::pair<std::string, std::string>> found;
    for (const json::Member& entry : Characters()) {
        if (IsDeadKeyEntry(entry.name)) {
            // Only the first activation is read; the second is its Caps Lock variant, as the
            // dead-key test checks.
            const json::Value& first = entry.value.Find("methods")->Items().at(0);
            // emplace keeps the first entry when two entries name the same dead key, so a
            // duplicate leaves fewer than 30 and fails the size check below.
            found.emplace(Text(first, "deadkey"),
                          std::pair{Text(first, "key"), Text(first, "layer")});
        }
    }
    return found;
}

// What the method types on the shipped layout through the composition engine.
std::u16string Replay(
    const json::Value& method,
    const std::map<std::string, std::pair<std::string, std::string>>& activations) {
    // A new engine per method, so a dead key armed by one replay cannot compose with the next
    // method's key.
    CompositionEngine engine(ShippedLayout());
    std::u16string typed;
    // A dead-key method first presses the key that arms its dead key, found through that dead
    // key's first activation, then the method's own key. A direct method presses only its key.
    if (Text(method, "type") == "deadkey") {
        const auto activation = activations.find(Text(method, "deadkey"));
        if (activation == activations.end()) {
            // Markers in angle brackets never match a character's name, so the caller's comparison
            // fails and prints which step went wrong.
            return u"<no activation>";
        }
        const auto arm = Output(activation->second.first, activation->second.second);
        // The activation key must output the dead key's identifier itself, for example "dk_acute";
        // otherwise the engine would not be armed.
        if (!arm || Utf16ToUtf8(*arm) != Text(method, "deadkey")) {
            return u"<activation does not arm the dead key>";
        }
        // Any text the arming press returns is kept, so the comparison also fails if arming types
        // something.
        typed += engine.ProcessOutput(*arm).Text;
    }
    const auto output = Output(Text(method, "key"), Text(method, "layer"));
    if (!output) {
        return u"<no output>";
    }
    // With the dead key armed, this press gives the composed character: dk_acute and then KeyE on
    // Base should give "é".
    typed += engine.ProcessOutput(*output).Text;
    return typed;
}

TEST(CharacterIndexData, CountsOfTheShippedFile) {
    int characters = 0, deadKeys = 0, direct = 0, deadKey = 0, recommendedDirect = 0,
        recommendedDeadKey = 0, withDirect = 0, french = 0, english = 0;
    for (const json::Member& entry : Characters()) {
        const auto& methods = entry.value.Find("methods")->Items();
        // Dead-key entries must have exactly two methods. They are skipped before the method loop,
        // so their activations count in none of the method totals.
        if (IsDeadKeyEntry(entry.name)) {
            ++deadKeys;
            EXPECT_EQ(methods.size(), 2u) << entry.name;
            continue;
        }
        ++characters;
        bool hasDirect = false;
        for (const json::Value& method : methods) {
            const std::string type = Text(method, "type");
            (type == "direct" ? direct : deadKey) += 1;
            hasDirect = hasDirect || type == "direct";
            if (method.Find("recommended") != nullptr) {
                (type == "direct" ? recommendedDirect : recommendedDeadKey) += 1;
            }
        }
        withDirect += hasDirect ? 1 : 0;
        french += entry.value.Find("frenchAliases") != nullptr ? 1 : 0;
        english += entry.value.Find("englishAliases") != nullptr ? 1 : 0;
    }
    // 1100 characters plus 30 dead keys make the 1130 of totalCharacters, and 131 plus 969
    // recommended methods is 1100, one per character.
    EXPECT_EQ(characters, 1100);
    EXPECT_EQ(deadKeys, 30);
    EXPECT_EQ(direct, 264);
    EXPECT_EQ(deadKey, 2342);
    EXPECT_EQ(withDirect, 131);
    EXPECT_EQ(recommendedDirect, 131);
    EXPECT_EQ(recommendedDeadKey, 969);
    EXPECT_EQ(french, 364);
    EXPECT_EQ(english, 348);
    const json::Value* total = ShippedIndex().Find("totalCharacters");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->AsInt64(), 1130);
    EXPECT_TRUE(ShippedIndex().Find("generated")->IsString());
}

TEST(CharacterIndexData, EveryEntryIsWellFormed) {
    for (const json::Member& entry : Characters()) {
        SCOPED_TRACE(entry.name);
        const json::Value& value = entry.value;
        EXPECT_FALSE(Text(value, "unicodeName").empty());
        EXPECT_FALSE(Text(value, "unicodeNameFr").empty());
        int recommended = 0;
        for (const json::Value& method : value.Find("methods")->Items()) {
            // The mark must be the literal true; the other tests read only whether it is present.
            if (const json::Value* mark = method.Find("recommended")) {
                EXPECT_EQ(mark->Kind(), json::JsonKind::True);
                ++recommended;
            }
        }
        // This is checked before the dead-key branch, so dead-key entries also need exactly one
        // recommended method.
        EXPECT_EQ(recommended, 1);
        for (std::string_view field : {"frenchAliases", "englishAliases"}) {
            if (const json::Value* aliases = value.Find(field)) {
                EXPECT_FALSE(aliases->Items().empty());
                for (const json::Value& alias : aliases->Items()) {
                    EXPECT_FALSE(alias.AsString().empty());
                }
            }
        }
        if (IsDeadKeyEntry(entry.name)) {
            // Dead-key entries carry no real code point, so the check ends here for them.
            EXPECT_EQ(Text(value, "codePoint"), "DEAD_KEY");
            continue;
        }
        const std::u16string character = Utf8ToUtf16(entry.name);
        // A name of more than one UTF-16 unit fails here, so every listed character is a single
        // unit and that unit is its code point.
        ASSERT_EQ(character.size(), 1u);
        char hex[8];
        // Upper-case hex padded to four digits turns é into "U+00E9". A unit is at most 0xFFFF, so
        // "U+FFFF" plus the terminator fits in the eight bytes.
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(character[0]));
        EXPECT_EQ(Text(value, "codePoint"), hex);
    }
}

TEST(CharacterIndexData, DigitsComeFirstThenCodePointOrderThenTheDeadKeys) {
    const auto& members = Characters();
    // The 1100 characters are followed by the 30 dead-key entries.
    ASSERT_EQ(members.size(), 1130u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(members[i].name, std::string(1, static_cast<char>('0' + i)));
    }
    // Space sorts before '0' by code point, so the digits are placed ahead of where code point
    // order would put them.
    EXPECT_EQ(members[10].name, " ");
    EXPECT_EQ(members[11].name, "!");
    // Starting at 11 compares space with "!" first, so every name from space to the last character
    // is strictly greater than the one before by UTF-16 units.
    for (std::size_t i = 11; i < 1100; ++i) {
        EXPECT_LT(Utf8ToUtf16(members[i - 1].name), Utf8ToUtf16(members[i].name)) << i;
    }
    for (std::size_t i = 1100; i < members.size(); ++i) {
        EXPECT_TRUE(IsDeadKeyEntry(members[i].name)) << members[i].name;
    }
}

TEST(CharacterIndexData, EveryMethodTypesItsCharacterOnTheShippedLayout) {
    const auto activations = Activations();
    // There is one activation per dead-key entry; two entries sharing a "deadkey" value would
    // leave fewer.
    ASSERT_EQ(activations.size(), 30u);
    for (const json::Member& entry : Characters()) {
        // Dead-key entries list activations, not ways to type a character, so Replay does not
        // apply to them.
        if (IsDeadKeyEntry(entry.name)) {
            continue;
        }
        for (const json::Value& method : entry.value.Find("methods")->Items()) {
            EXPECT_EQ(Utf16ToUtf8(Replay(method, activations)), entry.name)
                << entry.name << " by " << Text(method, "type") << " " << Text(method, "deadkey")
                << " " << Text(method, "key") << " " << Text(method, "layer");
        }
    }
}

TEST(CharacterIndexData, DeadKeyEntriesArmTheirDeadKeyOnBothLayers) {
    for (const json::Member& entry : Characters()) {
        if (!IsDeadKeyEntry(entry.name)) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        // "dk:acute" becomes the layout identifier "dk_acute", which each activation key must
        // output.
        const std::string identifier = "dk_" + entry.name.substr(3);
        const DeadKeyDefinition* deadKey = ShippedLayout().FindDeadKey(Utf8ToUtf16(identifier));
        ASSERT_NE(deadKey, nullptr);
        // The dead key's standalone character is what the index shows as displayChar, for example
        // "´" for dk:acute.
        ASSERT_NE(deadKey->StandaloneCharacter(), nullptr);
        EXPECT_EQ(Text(entry.value, "displayChar"), Utf16ToUtf8(*deadKey->StandaloneCharacter()));
        EXPECT_TRUE(Text(entry.value, "unicodeName").ends_with(" (dead key)"));
        EXPECT_TRUE(Text(entry.value, "unicodeNameFr").ends_with(" (TOUCHE MORTE)"));
        const auto& methods = entry.value.Find("methods")->Items();
        ASSERT_EQ(methods.size(), 2u);
        for (const json::Value& method : methods) {
            EXPECT_EQ(Text(method, "type"), "deadkey_activation");
            EXPECT_EQ(Text(method, "deadkey"), identifier);
            const auto output = Output(Text(method, "key"), Text(method, "layer"));
            ASSERT_TRUE(output.has_value());
            EXPECT_EQ(Utf16ToUtf8(*output), identifier);
        }
        // The Caps Lock variant of the first activation comes second.
        EXPECT_EQ(Text(methods[1], "key"), Text(methods[0], "key"));
        const std::string first = Text(methods[0], "layer");
        // Base pairs with "Caps"; any other layer gets a "Caps+" prefix, so "Shift" pairs with
        // "Caps+Shift" and "AltGr" with "Caps+AltGr".
        EXPECT_EQ(Text(methods[1], "layer"), first == "Base" ? "Caps" : "Caps+" + first);
    }
}

// Every character a key types, and every composition of a typed character, has an entry.
// Compositions reached only by pressing two dead keys in a row are not listed.
TEST(CharacterIndexData, EveryCharacterTheLayoutTypesHasAnEntry) {
    // The "dk:" names land here too, but only single-unit typed characters are looked up, so those
    // names never match.
    std::set<std::u16string> listed;
    for (const json::Member& entry : Characters()) {
        listed.insert(Utf8ToUtf16(entry.name));
    }
    std::set<std::u16string> typed;
    for (const auto& [scanCode, key] : ShippedLayout().Keys) {
        for (const LayerFlags& flags : kLayers) {
            const auto& output = key.GetOutput(flags.shift, flags.altGr, flags.caps);
            // Absent, empty and dead-key outputs are skipped, since pressing a dead key types
            // nothing by itself.
            if (!output || output->empty() || CompositionEngine::IsDeadKeyIdentifier(*output)) {
                continue;
            }
            typed.insert(*output);
            // Each output is offered to every dead key, so a composition counts as typed when any
            // dead key followed by this key produces it.
            for (const auto& [name, deadKey] : ShippedLayout().DeadKeys) {
                if (const std::u16string* composed = deadKey.TryCompose(*output)) {
                    typed.insert(*composed);
                }
            }
        }
    }
    std::set<std::u16string> chainedOnly;
    for (const auto& [first, firstKey] : ShippedLayout().DeadKeys) {
        for (const auto& [second, secondKey] : ShippedLayout().DeadKeys) {
            // A fresh engine for each ordered pair presses the first dead key's identifier and
            // then the second's, so both orders of a pair are tried separately.
            CompositionEngine engine(ShippedLayout());
            engine.ProcessOutput(first);
            const std::u16string text = engine.ProcessOutput(second).Text;
            // Only single-unit results that no single dead key gives are recorded; the final check
            // pins them to exactly three.
            if (text.size() == 1 && !typed.contains(text)) {
                chainedOnly.insert(text);
            }
        }
    }
    for (const std::u16string& character : typed) {
        // Multi-unit outputs are not looked up, since every entry name is a single UTF-16 unit.
        if (character.size() == 1) {
            EXPECT_TRUE(listed.contains(character)) << Utf16ToUtf8(character);
        }
    }
    // This total includes any multi-unit outputs as well as single characters.
    EXPECT_EQ(typed.size(), 1100u);
    EXPECT_EQ(chainedOnly, (std::set<std::u16string>{u"\u0385", u"\u1DC4", u"\u1DC7"}));
}

// One index method reduced to the five fields the tests compare; the views point into the caller's
// storage.
struct MethodRow {
    std::string_view type;
    std::string_view deadKey;
    std::string_view key;
    std::string_view layer;
    bool recommended;
};

// All strings are copied into storage before any row is built, so no push_back can move a string a
// view already points to. The caller's storage must outlive the rows, and calling again with the
// same storage clears it and invalidates the earlier rows.
std::vector<MethodRow> MethodsOf(const json::Value& entry, std::vector<std::string>& storage) {
    std::vector<MethodRow> rows;
    const auto& methods = entry.Find("methods")->Items();
    storage.clear();
    storage.reserve(methods.size() * 4);
    for (const json::Value& method : methods) {
        for (std::string_view field : {"type", "deadkey", "key", "layer"}) {
            storage.push_back(Text(method, field));
        }
    }
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // Row i reads storage slots 4i to 4i+3, so the second method's fields sit at 4 through 7.
        rows.push_back({storage[i * 4], storage[i * 4 + 1], storage[i * 4 + 2], storage[i * 4 + 3],
                        methods[i].Find("recommended") != nullptr});
    }
    return rows;
}

bool operator==(const MethodRow& a, const MethodRow& b) {
    return a.type == b.type && a.deadKey == b.deadKey && a.key == b.key && a.layer == b.layer &&
           a.recommended == b.recommended;
}

// Lets gtest print a row in a failure message as "deadkey dk_acute KeyE Base", with " *" after a
// recommended row.
void PrintTo(const MethodRow& row, std::ostream* out) {
    *out << row.type << " " << row.deadKey << " " << row.key << " " << row.layer
         << (row.recommended ? " *" : "");
}

// A linear search over the entries by name. A missing character throws, which gtest reports as a
// failure of the calling test.
const json::Value& Entry(std::string_view character) {
    for (const json::Member& entry : Characters()) {
        if (entry.name == character) {
            return entry.value;
        }
    }
    throw std::runtime_error("no entry");
}

// An absent field gives an empty list.
std::vector<std::string> Strings(const json::Value& entry, std::string_view field) {
    std::vector<std::string> out;
    if (const json::Value* list = entry.Find(field)) {
        for (const json::Value& item : list->Items()) {
            out.push_back(item.AsString());
        }
    }
    return out;
}

TEST(CharacterIndexData, TellingRows) {
    struct Case {
        std::string_view character;
        std::string_view codePoint;
        std::vector<MethodRow> methods;
    };
    // Each case fixes a character's full method list in file order, with its recommended flag.
    // Reordering the methods or moving the recommendation therefore fails the comparison.
    const std::vector<Case> cases{
        {"é",
         "U+00E9",
         {{"direct", "", "Digit2", "Base", true},
          {"deadkey", "dk_acute", "KeyE", "Base", false},
          {"deadkey", "dk_acute", "KeyE", "Caps+Shift", false}}},
        {"É",
         "U+00C9",
         {{"deadkey", "dk_circumflex", "Digit2", "Base", false},
          {"deadkey", "dk_acute", "KeyE", "Shift", false},
          {"direct", "", "Digit2", "Caps", true},
          {"deadkey", "dk_acute", "KeyE", "Caps", false}}},
        {"ñ",
         "U+00F1",
         {{"deadkey", "dk_circumflex", "KeyN", "Base", true},
          {"deadkey", "dk_tilde", "KeyN", "Base", false},
          {"deadkey", "dk_circumflex", "KeyN", "Caps+Shift", false},
          {"deadkey", "dk_tilde", "KeyN", "Caps+Shift", false}}},
        {"€",
         "U+20AC",
         {{"direct", "", "KeyE", "AltGr", true}, {"direct", "", "KeyE", "Caps+AltGr", false}}},
    };
    // Reused for every MethodsOf call; each result is compared before the next call clears it.
    std::vector<std::string> storage;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.character));
        const json::Value& entry = Entry(c.character);
        EXPECT_EQ(Text(entry, "codePoint"), c.codePoint);
        EXPECT_EQ(MethodsOf(entry, storage), c.methods);
    }
    EXPECT_EQ(Text(Entry("é"), "unicodeNameFr"), "LETTRE E MINUSCULE AVEC ACCENT AIGU");
    EXPECT_EQ(Text(Entry("₠"), "unicodeNameFr"), "SIGNE ÉCU EUROPÉEN");
    EXPECT_EQ(Strings(Entry("É"), "frenchAliases"), std::vector<std::string>{"é majuscule"});
    EXPECT_EQ(Strings(Entry("É"), "englishAliases"), std::vector<std::string>{"e acute capital"});
    EXPECT_EQ(Strings(Entry("ñ"), "frenchAliases"),
              (std::vector<std::string>{"ene", "n espagnol", "n wolof", "n peul", "n diola"}));
    EXPECT_EQ(Strings(Entry("€"), "frenchAliases"), std::vector<std::string>{"euro"});
    EXPECT_EQ(Strings(Entry("€"), "englishAliases"),
              (std::vector<std::string>{"euro", "euro sign"}));

    const json::Value& space = Entry(" ");
    EXPECT_EQ(Text(space, "unicodeName"), "SPACE");
    const auto spaceMethods = MethodsOf(space, storage);
    // For space only the count, the number of direct rows and the set of dead keys are pinned, not
    // the order of the sixteen methods.
    ASSERT_EQ(spaceMethods.size(), 16u);
    std::set<std::string_view> deadKeys;
    int direct = 0;
    for (const MethodRow& row : spaceMethods) {
        direct += row.type == "direct" ? 1 : 0;
        if (row.type == "deadkey") {
            deadKeys.insert(row.deadKey);
        }
    }
    EXPECT_EQ(direct, 4);
    EXPECT_EQ(deadKeys,
              (std::set<std::string_view>{"dk_extended_latin", "dk_cyrillic", "dk_cyrillic_ext"}));
    EXPECT_EQ(Text(Entry("\u00A0"), "unicodeName"), "NO-BREAK SPACE");
    EXPECT_EQ(Text(Entry("\u202F"), "unicodeName"), "NARROW NO-BREAK SPACE");

    // This dead-key entry's names carry the English and French suffixes that
    // DeadKeyEntriesArmTheirDeadKeyOnBothLayers requires.
    const json::Value& acute = Entry("dk:acute");
    EXPECT_EQ(Text(acute, "unicodeName"), "ACUTE ACCENT (dead key)");
    EXPECT_EQ(Text(acute, "unicodeNameFr"), "ACCENT AIGU (TOUCHE MORTE)");
    EXPECT_EQ(Text(acute, "displayChar"), "´");
}

}  // namespace
}  // namespace varlune
