/*
 * Recounts the embedded layout's ways of typing each character, then checks the totals and a few
 * rows against the character index. A direct way is a key in one of eight modifier layers whose
 * output is text rather than a dead key identifier. A dead key way pairs a dead key's table entry
 * with a direct way of typing that entry's input. Both tests share one count, built once from the
 * embedded layout.json.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/CompositionEngine.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"
#include "engine/core/Utf.h"

// The character index is generated from the layout: its totals and its telling rows must
// follow from the embedded tables, counted the way the index counts them.
namespace varlune {
namespace {

// Fields compare in declaration order, which sets the sort order used before rows are compared.
struct Method {
    std::string type;  // "direct" or "deadkey"
    std::string key;   // key code name of the index ("Digit2")
    std::string layer;
    std::string deadKey;
    auto operator<=>(const Method&) const = default;
};

// Lets GoogleTest print a Method in failure output, adding the dead key only when there is one.
void PrintTo(const Method& m, std::ostream* os) {
    *os << m.type << ' ' << m.key << ' ' << m.layer << (m.deadKey.empty() ? "" : " ") << m.deadKey;
}

// The index names keys by their place on a US keyboard.
std::string KeyCodeName(const std::u16string& position) {
    static const std::map<std::u16string, std::string> names = {
        {u"E00", "Backquote"},    {u"E01", "Digit1"},        {u"E02", "Digit2"},
        {u"E03", "Digit3"},       {u"E04", "Digit4"},        {u"E05", "Digit5"},
        {u"E06", "Digit6"},       {u"E07", "Digit7"},        {u"E08", "Digit8"},
        {u"E09", "Digit9"},       {u"E10", "Digit0"},        {u"E11", "Minus"},
        {u"E12", "Equal"},        {u"D01", "KeyQ"},          {u"D02", "KeyW"},
        {u"D03", "KeyE"},         {u"D04", "KeyR"},          {u"D05", "KeyT"},
        {u"D06", "KeyY"},         {u"D07", "KeyU"},          {u"D08", "KeyI"},
        {u"D09", "KeyO"},         {u"D10", "KeyP"},          {u"D11", "BracketLeft"},
        {u"D12", "BracketRight"}, {u"C01", "KeyA"},          {u"C02", "KeyS"},
        {u"C03", "KeyD"},         {u"C04", "KeyF"},          {u"C05", "KeyG"},
        {u"C06", "KeyH"},         {u"C07", "KeyJ"},          {u"C08", "KeyK"},
        {u"C09", "KeyL"},         {u"C10", "Semicolon"},     {u"C11", "Quote"},
        {u"C12", "Backslash"},    {u"B00", "IntlBackslash"}, {u"B01", "KeyZ"},
        {u"B02", "KeyX"},         {u"B03", "KeyC"},          {u"B04", "KeyV"},
        {u"B05", "KeyB"},         {u"B06", "KeyN"},          {u"B07", "KeyM"},
        {u"B08", "Comma"},        {u"B09", "Period"},        {u"B10", "Slash"},
        {u"A03", "Space"},
    };
    const auto it = names.find(position);
    // A position missing from the table comes back as itself plus '?', so it shows in failures
    // instead of throwing.
    return it == names.end() ? Utf16ToUtf8(position) + "?" : it->second;
}

struct Layer {
    bool shift, altGr, caps;
    const char* name;
};

// All eight combinations of shift, AltGr and caps, each with the layer name the index uses.
constexpr Layer kLayers[] = {
    {false, false, false, "Base"},     {true, false, false, "Shift"},
    {false, true, false, "AltGr"},     {true, true, false, "Shift+AltGr"},
    {false, false, true, "Caps"},      {true, false, true, "Caps+Shift"},
    {false, true, true, "Caps+AltGr"}, {true, true, true, "Caps+Shift+AltGr"},
};

// direct maps each character to its direct ways only, while all maps it to both kinds; the counts
// total ways, not characters.
struct Methods {
    std::map<std::u16string, std::vector<Method>> direct;
    std::map<std::u16string, std::vector<Method>> all;
    std::size_t directCount = 0;
    std::size_t deadKeyCount = 0;
};

Methods CountMethods(const Layout& layout) {
    Methods methods;
    for (const auto& [scanCode, key] : layout.Keys) {
        for (const Layer& layer : kLayers) {
            const auto& output = key.GetOutput(layer.shift, layer.altGr, layer.caps);
            // Absent and empty outputs type nothing, and a dead key identifier starts a
            // composition rather than typing a character, so none of these is counted.
            if (!output || output->empty() || CompositionEngine::IsDeadKeyIdentifier(*output)) {
                continue;
            }
            const Method method{"direct", KeyCodeName(key.Position), layer.name, ""};
            methods.direct[*output].push_back(method);
            methods.all[*output].push_back(method);
            ++methods.directCount;
        }
    }
    for (const auto& [name, deadKey] : layout.DeadKeys) {
        // An input reachable only through another dead key has no entry in direct and adds
        // nothing, and how the dead key itself is typed is not recorded. For example, if KeyE Base
        // types e and dk_acute maps e to é, then é gains the way deadkey KeyE Base dk_acute.
        for (const auto& [input, output] : deadKey.Table) {
            const auto typed = methods.direct.find(input);
            if (typed == methods.direct.end()) {
                continue;
            }
            for (const Method& way : typed->second) {
                methods.all[output].push_back({"deadkey", way.key, way.layer, Utf16ToUtf8(name)});
                ++methods.deadKeyCount;
            }
        }
    }
    return methods;
}

const Methods& EmbeddedMethods() {
    // A function-local static, so the layout is read and counted once for both tests.
    static const Methods methods =
        CountMethods(LayoutJsonReader::Load(OpenEmbeddedResource("layout.json")));
    return methods;
}

TEST(LayoutTotals, MatchTheCharacterIndex) {
    const Methods& methods = EmbeddedMethods();
    EXPECT_EQ(methods.directCount, 264u);
    // 264 direct ways reach 131 distinct characters.
    EXPECT_EQ(methods.direct.size(), 131u);
    EXPECT_EQ(methods.deadKeyCount, 2342u);
    EXPECT_EQ(methods.all.size(), 1100u);
    // Every key of direct is also in all, so this difference is the number of characters reachable
    // only through a dead key.
    EXPECT_EQ(methods.all.size() - methods.direct.size(), 969u);
    for (const auto& [character, ways] : methods.all) {
        // Every indexed character is one UTF-16 unit, so none needs a surrogate pair or several
        // units.
        EXPECT_EQ(character.size(), 1u) << Utf16ToUtf8(character);
    }
}

TEST(LayoutTotals, GiveTheTellingRowsOfTheCharacterIndex) {
    struct Row {
        std::u16string character;
        std::vector<Method> methods;
    };
    // Space is typed directly in the four layers without AltGr, and each of those also feeds three
    // dead keys, giving 4 × 4 = 16 ways.
    std::vector<Method> space;
    for (const char* layer : {"Base", "Shift", "Caps", "Caps+Shift"}) {
        space.push_back({"direct", "Space", layer, ""});
        for (const char* deadKey : {"dk_extended_latin", "dk_cyrillic", "dk_cyrillic_ext"}) {
            space.push_back({"deadkey", "Space", layer, deadKey});
        }
    }
    const Row rows[] = {
        {u"\u00E9",
         {{"direct", "Digit2", "Base", ""},
          {"deadkey", "KeyE", "Base", "dk_acute"},
          {"deadkey", "KeyE", "Caps+Shift", "dk_acute"}}},
        {u"\u00C9",
         {{"deadkey", "Digit2", "Base", "dk_circumflex"},
          {"deadkey", "KeyE", "Shift", "dk_acute"},
          {"direct", "Digit2", "Caps", ""},
          {"deadkey", "KeyE", "Caps", "dk_acute"}}},
        {u"\u00F1",
         {{"deadkey", "KeyN", "Base", "dk_circumflex"},
          {"deadkey", "KeyN", "Base", "dk_tilde"},
          {"deadkey", "KeyN", "Caps+Shift", "dk_circumflex"},
          {"deadkey", "KeyN", "Caps+Shift", "dk_tilde"}}},
        {u"\u20AC", {{"direct", "KeyE", "AltGr", ""}, {"direct", "KeyE", "Caps+AltGr", ""}}},
        {u" ", space},
    };
    const Methods& methods = EmbeddedMethods();
    for (const Row& row : rows) {
        const auto found = methods.all.find(row.character);
        ASSERT_NE(found, methods.all.end()) << Utf16ToUtf8(row.character);
        std::vector<Method> actual = found->second;
        std::vector<Method> expected = row.methods;
        // Both sides are sorted because ways are gathered in the map order of scan codes and dead
        // key names, not in the order written here.
        std::sort(actual.begin(), actual.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(actual, expected) << Utf16ToUtf8(row.character);
    }
}

}  // namespace
}  // namespace varlune
