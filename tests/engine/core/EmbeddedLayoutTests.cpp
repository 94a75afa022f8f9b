/*
 * Checks the layout embedded as layout.json against tables written out by hand. kKeys gives each
 * key's scan code, position and eight layer outputs, and kDeadKeys each dead key's description,
 * table size and standalone character. The tests look every row up in the parsed Layout and
 * compare it field by field. Other tests check how KeyDefinition::GetOutput falls back when a caps
 * layer is absent, sample single DeadKeyDefinition::TryCompose entries, and check that dead-key
 * names on keys and dead-key tables agree. All tests share one Layout loaded on first use, and the
 * last test reads the raw JSON for its row list.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/CompositionEngine.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/Json.h"
#include "engine/core/LayoutJsonReader.h"
#include "engine/core/Utf.h"

namespace varlune {
namespace {

// Loads the layout once per test binary: the function-local static is built on the first call and
// every later test gets the same object by reference. If LayoutJsonReader::Load throws, the
// exception reaches the calling test, and by the rules for static locals the next call tries the
// load again.
const Layout& EmbeddedLayout() {
    static const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    return layout;
}

// Renders an optional output for EXPECT_EQ so that a mismatch prints readable text: an absent
// value becomes none, and a present one its UTF-8 form in double quotes. The quotes keep an empty
// string, shown as two quote marks, apart from no output at all.
std::string Show(const std::optional<std::u16string>& output) {
    if (!output) {
        return "none";
    }
    std::string shown(1, '"');
    shown += Utf16ToUtf8(*output);
    shown += '"';
    return shown;
}

// One code point: a single unit, or a surrogate pair.
bool IsOneCharacter(std::u16string_view text) {
    // A single unit counts only outside the surrogate range, so a lone half is refused. Two units
    // count only as a high half followed by a low half, so 0xD834 0xDD1E passes, while 0xDD1E
    // 0xD834 and any three-unit text fail.
    if (text.size() == 1) {
        return text[0] < 0xD800 || text[0] > 0xDFFF;
    }
    return text.size() == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 &&
           text[1] <= 0xDFFF;
}

// One expected key: its scan code, its position label and its eight layer outputs in the order of
// the comment below, which the tests map onto KeyDefinition members by index. Dead-key outputs
// appear by their dk_ name, because the tests compare them with the key's stored strings.
struct KeyRow {
    std::uint32_t scanCode;
    const char16_t* position;
    // base, shift, alt_gr, shift_alt_gr, caps, caps_shift, caps_alt_gr, caps_shift_alt_gr
    std::array<const char16_t*, 8> outputs;
};

// The keys in file order, each layer as the file gives it (nullptr: no output).
const KeyRow kKeys[] = {
    {0x029,
     u"E00",
     {u"\x0040", u"\x0023", u"dk_misc_symbols", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {0x002, u"E01", {u"&", u"1", u"dk_hook", u"dk_horn", nullptr, nullptr, nullptr, nullptr}},
    {0x003,
     u"E02",
     {u"é", u"2", u"dk_double_acute", u"dk_double_grave", u"É", nullptr, nullptr, nullptr}},
    {0x004,
     u"E03",
     {u"\x0022", u"3", u"dk_dot_below", u"dk_dot_above", nullptr, nullptr, nullptr, nullptr}},
    {0x005, u"E04", {u"\x0027", u"4", u"’", u"‘", nullptr, nullptr, nullptr, nullptr}},
    {0x006,
     u"E05",
     {u"(", u"5", u"dk_breve", u"dk_inverted_breve", nullptr, nullptr, nullptr, nullptr}},
    {0x007,
     u"E06",
     {u"\x002D", u"6", u"dk_extended_latin", u"\u2011", nullptr, nullptr, nullptr, nullptr}},
    {0x008,
     u"E07",
     {u"è", u"7", u"dk_stroke", u"dk_horizontal_stroke", u"È", nullptr, nullptr, nullptr}},
    {0x009, u"E08", {u"\x005F", u"8", u"dk_macron", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {0x00A, u"E09", {u"ç", u"9", u"dk_cedilla", u"dk_comma", u"Ç", nullptr, nullptr, nullptr}},
    {0x00B, u"E10", {u"à", u"0", u"\x0040", u"dk_phonetic", u"À", nullptr, nullptr, nullptr}},
    {0x00C, u"E11", {u")", u"%", u"°", u"dk_ring_above", nullptr, nullptr, nullptr, nullptr}},
    {0x00D, u"E12", {u"=", u"+", u"dk_scientific", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {0x010, u"D01", {u"a", u"A", u"æ", u"Æ", u"A", u"a", u"Æ", u"æ"}},
    {0x011, u"D02", {u"z", u"Z", nullptr, nullptr, u"Z", u"z", nullptr, nullptr}},
    {0x012, u"D03", {u"e", u"E", u"€", nullptr, u"E", u"e", nullptr, nullptr}},
    {0x013, u"D04", {u"r", u"R", nullptr, nullptr, u"R", u"r", nullptr, nullptr}},
    {0x014, u"D05", {u"t", u"T", u"\u2013", u"\u2014", u"T", u"t", nullptr, nullptr}},
    {0x015, u"D06", {u"y", u"Y", nullptr, nullptr, u"Y", u"y", nullptr, nullptr}},
    {0x016, u"D07", {u"u", u"U", u"ù", u"Ù", u"U", u"u", u"Ù", u"ù"}},
    {0x017, u"D08", {u"i", u"I", u"^", nullptr, u"I", u"i", nullptr, nullptr}},
    {0x018, u"D09", {u"o", u"O", u"œ", u"Œ", u"O", u"o", u"Œ", u"œ"}},
    {0x019, u"D10", {u"p", u"P", nullptr, nullptr, u"P", u"p", nullptr, nullptr}},
    {0x01A,
     u"D11",
     {u"dk_circumflex", u"dk_diaeresis", u"dk_caron", u"dk_ogonek", nullptr, nullptr, nullptr,
      nullptr}},
    {0x01B, u"D12", {u"$", u"£", u"¥", u"dk_currencies", nullptr, nullptr, nullptr, nullptr}},
    {0x01E, u"C01", {u"q", u"Q", nullptr, nullptr, u"Q", u"q", nullptr, nullptr}},
    {0x01F, u"C02", {u"s", u"S", nullptr, nullptr, u"S", u"s", nullptr, nullptr}},
    {0x020, u"C03", {u"d", u"D", u"{", nullptr, u"D", u"d", nullptr, nullptr}},
    {0x021, u"C04", {u"f", u"F", u"}", nullptr, u"F", u"f", nullptr, nullptr}},
    {0x022, u"C05", {u"g", u"G", u"\x005C", nullptr, u"G", u"g", nullptr, nullptr}},
    {0x023, u"C06", {u"h", u"H", u"\x007C", nullptr, u"H", u"h", nullptr, nullptr}},
    {0x024, u"C07", {u"j", u"J", u"\x005B", nullptr, u"J", u"j", nullptr, nullptr}},
    {0x025, u"C08", {u"k", u"K", u"\x005D", nullptr, u"K", u"k", nullptr, nullptr}},
    {0x026, u"C09", {u"l", u"L", u"\x0060", nullptr, u"L", u"l", nullptr, nullptr}},
    {0x027, u"C10", {u"m", u"M", nullptr, nullptr, u"M", u"m", nullptr, nullptr}},
    {0x028,
     u"C11",
     {u"dk_acute", u"dk_grave", u"dk_tilde", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {0x02B,
     u"C12",
     {u"\x002A", u"dk_greek", u"dk_cyrillic", u"dk_cyrillic_ext", nullptr, nullptr, nullptr,
      nullptr}},
    {0x056, u"B00", {u"\x003C", u"\x003E", u"≤", u"≥", nullptr, nullptr, nullptr, nullptr}},
    {0x02C, u"B01", {u"w", u"W", u"«", u"“", u"W", u"w", nullptr, nullptr}},
    {0x02D, u"B02", {u"x", u"X", u"»", u"”", u"X", u"x", nullptr, nullptr}},
    {0x02E, u"B03", {u"c", u"C", nullptr, nullptr, u"C", u"c", nullptr, nullptr}},
    {0x02F, u"B04", {u"v", u"V", nullptr, nullptr, u"V", u"v", nullptr, nullptr}},
    {0x030, u"B05", {u"b", u"B", u"ß", u"ẞ", u"B", u"b", u"ẞ", u"ß"}},
    {0x031, u"B06", {u"n", u"N", u"\x007E", nullptr, u"N", u"n", nullptr, nullptr}},
    {0x032, u"B07", {u",", u"?", u"\x003C", u"¿", nullptr, nullptr, nullptr, nullptr}},
    {0x033, u"B08", {u".", u";", u"\x003E", u"\u00B7", nullptr, nullptr, nullptr, nullptr}},
    {0x034, u"B09", {u":", u"/", u"\x0023", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {0x035, u"B10", {u"!", u"dk_punctuation", u"¡", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {0x039,
     u"A03",
     {u"\x0020", u"\x0020", u"\u202F", u"\u00A0", nullptr, nullptr, nullptr, nullptr}},
};

// kKeys holds 49 distinct scan codes and every one must be found, so requiring exactly 49 keys
// means the layout has those keys and no others. ASSERT_NE ends the test at the first missing key,
// because the lines after it dereference the pointer.
TEST(EmbeddedLayout, HoldsTheFortyNineKeysWithTheirEightLayers) {
    const Layout& layout = EmbeddedLayout();
    EXPECT_EQ(layout.Keys.size(), 49u);
    for (const KeyRow& row : kKeys) {
        const KeyDefinition* key = layout.FindKey(row.scanCode);
        ASSERT_NE(key, nullptr) << std::hex << row.scanCode;
        EXPECT_EQ(key->ScanCode, row.scanCode);
        // Kept as UTF-8 so that it prints in the messages of the layer checks below.
        const std::string where = Utf16ToUtf8(row.position);
        EXPECT_EQ(Utf16ToUtf8(key->Position), where);
        // Orders the eight optional layers as KeyRow::outputs does, so layer 0 is Base and layer 7
        // is CapsShiftAltGr.
        const std::optional<std::u16string>* members[] = {
            &key->Base, &key->Shift,     &key->AltGr,     &key->ShiftAltGr,
            &key->Caps, &key->CapsShift, &key->CapsAltGr, &key->CapsShiftAltGr};
        for (std::size_t layer = 0; layer < 8; ++layer) {
            // A nullptr in the table means the layer must be absent, which Show prints as none and
            // not as an empty string.
            const auto expected = row.outputs[layer] != nullptr
                                      ? std::optional<std::u16string>(row.outputs[layer])
                                      : std::nullopt;
            EXPECT_EQ(Show(*members[layer]), Show(expected)) << where << ", layer " << layer;
        }
    }
}

// GetOutput takes the caps layer for the given shift and AltGr state. When that layer is absent,
// it falls back to the same layer without caps and goes no further. Traced on kKeys: 0x03 with
// shift and caps has no CapsShift, so it yields its Shift output 2. 0x12 with shift, AltGr and
// caps has neither CapsShiftAltGr nor ShiftAltGr, so it yields none although its AltGr layer holds
// €. 0x11 with AltGr and caps yields none and does not reach Base.
TEST(EmbeddedLayout, SelectsLayersWithCapsLockFallingBack) {
    struct Case {
        std::uint32_t scanCode;
        bool shift, altGr, caps;
        const char16_t* output;
    };
    const Case cases[] = {
        {0x10, false, false, false, u"a"},
        {0x10, true, false, false, u"A"},
        {0x10, false, false, true, u"A"},
        {0x10, true, false, true, u"a"},
        {0x10, false, true, true, u"Æ"},
        {0x10, true, true, true, u"æ"},
        {0x03, false, false, true, u"É"},
        {0x03, true, false, true, u"2"},
        {0x03, false, true, true, u"dk_double_acute"},
        {0x0D, false, false, true, u"="},
        {0x0D, true, false, true, u"+"},
        {0x0D, false, true, true, u"dk_scientific"},
        {0x12, false, true, false, u"€"},
        {0x12, false, true, true, u"€"},
        {0x12, true, true, true, nullptr},
        {0x11, false, true, true, nullptr},
        {0x1A, false, false, true, u"dk_circumflex"},
        {0x1A, true, true, true, u"dk_ogonek"},
        {0x30, true, true, false, u"ẞ"},
        {0x30, true, true, true, u"ß"},
        {0x16, false, true, true, u"Ù"},
        {0x18, true, true, true, u"œ"},
        {0x39, false, false, true, u"\x0020"},
        {0x39, false, true, true, u"\u202F"},
        {0x39, true, true, true, u"\u00A0"},
        {0x29, true, true, true, nullptr},
        {0x07, true, true, false, u"\u2011"},
        {0x33, true, true, true, u"\u00B7"},
    };
    const Layout& layout = EmbeddedLayout();
    for (const Case& c : cases) {
        // Keys is indexed by scan code. Every code in the case table is one that the first test
        // already requires to exist.
        const KeyDefinition& key = layout.Keys.at(c.scanCode);
        const auto expected =
            c.output != nullptr ? std::optional<std::u16string>(c.output) : std::nullopt;
        EXPECT_EQ(Show(key.GetOutput(c.shift, c.altGr, c.caps)), Show(expected))
            << Utf16ToUtf8(key.Position) << " shift=" << c.shift << " altGr=" << c.altGr
            << " caps=" << c.caps;
    }
}

// One expected dead key: its identifier, its description, the number of entries in its table, and
// the text StandaloneCharacter must return.
struct DeadKeyRow {
    const char16_t* name;
    const char16_t* description;
    std::size_t entries;
    const char16_t* standalone;
};

// The thirty entry counts add up to 1119, the total that the dead-key test checks. Changing one
// count here means changing that total too.
const DeadKeyRow kDeadKeys[] = {
    {u"dk_circumflex", u"Circumflex accent", 69, u"\x005E"},
    {u"dk_diaeresis", u"Diaeresis/Umlaut", 21, u"\u00A8"},
    {u"dk_acute", u"Acute accent", 70, u"\u00B4"},
    {u"dk_grave", u"Grave accent", 18, u"\x0060"},
    {u"dk_tilde", u"Tilde", 21, u"\x007E"},
    {u"dk_dot_above", u"Dot above", 42, u"\u02D9"},
    {u"dk_dot_below", u"Dot below", 40, u"\u0323"},
    {u"dk_double_acute", u"Double acute", 6, u"\u02DD"},
    {u"dk_double_grave", u"Double grave", 14, u"\u030F"},
    {u"dk_horn", u"Horn", 6, u"\u031B"},
    {u"dk_hook", u"Hook above / African hooktop letters", 32, u"\u0309"},
    {u"dk_caron", u"Caron/Háček", 35, u"\u02C7"},
    {u"dk_ogonek", u"Ogonek", 12, u"\u02DB"},
    {u"dk_breve", u"Breve", 14, u"\u02D8"},
    {u"dk_inverted_breve", u"Inverted breve", 14, u"\u0311"},
    {u"dk_stroke", u"Stroke/Slash (diagonal)", 15, u"\x002F"},
    {u"dk_horizontal_stroke", u"Horizontal stroke", 24, u"\x002D"},
    {u"dk_macron", u"Macron", 39, u"\u00AF"},
    {u"dk_extended_latin", u"Special Latin letters", 52, u"\x0020"},
    {u"dk_cedilla", u"Cedilla", 24, u"\u00B8"},
    {u"dk_comma", u"Comma below", 6, u"\u0326"},
    {u"dk_phonetic", u"Phonetic symbols (IPA)", 45, u"\u0281"},
    {u"dk_ring_above", u"Ring above", 8, u"\u02DA"},
    {u"dk_greek", u"Greek letters", 73, u"\u00B5"},
    {u"dk_cyrillic", u"Cyrillic letters", 100, u"\x0020"},
    {u"dk_cyrillic_ext", u"Extended Cyrillic letters (Kazakh, Mongolian, Tatar, Bashkir, Tajik…)",
     81, u"\x0020"},
    {u"dk_misc_symbols", u"Miscellaneous symbols", 73, u"\u2192"},
    {u"dk_scientific", u"Scientific & Mathematical symbols", 67, u"\u00B1"},
    {u"dk_currencies", u"Currency symbols", 41, u"\u00A4"},
    {u"dk_punctuation", u"Punctuation variants", 57, u"\u00A7"},
};

// Checks each dead key's fields and that every table entry maps one code point to one code point.
// The running sum of the table sizes must come to 1119, the sum of the counts in kDeadKeys.
TEST(EmbeddedLayout, HoldsTheThirtyDeadKeysWithTheirTables) {
    const Layout& layout = EmbeddedLayout();
    EXPECT_EQ(layout.DeadKeys.size(), 30u);
    std::size_t entries = 0;
    for (const DeadKeyRow& row : kDeadKeys) {
        const std::string name = Utf16ToUtf8(row.name);
        const DeadKeyDefinition* deadKey = layout.FindDeadKey(row.name);
        ASSERT_NE(deadKey, nullptr) << name;
        EXPECT_EQ(Utf16ToUtf8(deadKey->Name), name);
        EXPECT_EQ(Utf16ToUtf8(deadKey->Description), Utf16ToUtf8(row.description)) << name;
        EXPECT_EQ(deadKey->Table.size(), row.entries) << name;
        // StandaloneCharacter returns a pointer, and the ASSERT stops the test before a null one
        // is dereferenced on the next line.
        ASSERT_NE(deadKey->StandaloneCharacter(), nullptr) << name;
        EXPECT_EQ(Utf16ToUtf8(*deadKey->StandaloneCharacter()), Utf16ToUtf8(row.standalone))
            << name;
        // A multi-character input or output, or an unpaired surrogate, fails IsOneCharacter, so
        // every entry must compose exactly one code point into exactly one.
        for (const auto& [input, output] : deadKey->Table) {
            EXPECT_TRUE(IsOneCharacter(input)) << name << ": " << Utf16ToUtf8(input);
            EXPECT_TRUE(IsOneCharacter(output)) << name << ": " << Utf16ToUtf8(output);
        }
        entries += deadKey->Table.size();
    }
    EXPECT_EQ(entries, 1119u);
}

// Spot-checks entries whose result is not simply the accented base letter. These include an input
// equal to dk_circumflex's own standalone character, a precomposed letter used as input, and
// letters mapped into other scripts.
TEST(EmbeddedLayout, KeepsTheTellingEntries) {
    struct Case {
        const char16_t* deadKey;
        const char16_t* input;
        const char16_t* output;  // nullptr: no entry
    };
    const Case cases[] = {
        {u"dk_circumflex", u"e", u"ê"},      {u"dk_circumflex", u"\x005E", u"\u0302"},
        {u"dk_circumflex", u"é", u"É"},      {u"dk_circumflex", u"n", u"ñ"},
        {u"dk_circumflex", u"b", nullptr},   {u"dk_tilde", u"n", u"ñ"},
        {u"dk_greek", u"a", u"α"},           {u"dk_greek", u"µ", u"µ"},
        {u"dk_cyrillic", u"a", u"\u0430"},   {u"dk_cyrillic", u"\x005E", u"\u045F"},
        {u"dk_cyrillic", u"µ", u"\u0402"},   {u"dk_scientific", u"/", u"÷"},
        {u"dk_scientific", u"-", u"\u2212"}, {u"dk_macron", u"´", u"\u1DC7"},
        {u"dk_acute", u"e", u"é"},           {u"dk_acute", u"E", u"É"},
    };
    const Layout& layout = EmbeddedLayout();
    for (const Case& c : cases) {
        // TryCompose returns a pointer to the composed text, or nullptr when the table has no
        // entry for the input, as for dk_circumflex followed by b. DeadKeys is indexed by dead-key
        // name.
        const std::u16string* output = layout.DeadKeys.at(c.deadKey).TryCompose(c.input);
        const std::string where = Utf16ToUtf8(c.deadKey) + " + " + Utf16ToUtf8(c.input);
        if (c.output == nullptr) {
            EXPECT_EQ(output, nullptr) << where;
        } else {
            ASSERT_NE(output, nullptr) << where;
            EXPECT_EQ(Utf16ToUtf8(*output), Utf16ToUtf8(c.output)) << where;
        }
    }
}

// Requires that CompositionEngine::IsDeadKeyIdentifier accepts no table input or output, so table
// entries never take the form of a dead-key name.
TEST(EmbeddedLayout, NoTableNamesADeadKey) {
    for (const auto& [name, deadKey] : EmbeddedLayout().DeadKeys) {
        for (const auto& [input, output] : deadKey.Table) {
            EXPECT_FALSE(CompositionEngine::IsDeadKeyIdentifier(input)) << Utf16ToUtf8(name);
            EXPECT_FALSE(CompositionEngine::IsDeadKeyIdentifier(output)) << Utf16ToUtf8(name);
        }
    }
}

// Walks all eight layers of every key, counts the outputs that
// CompositionEngine::IsDeadKeyIdentifier recognises, and requires each of them to name a defined
// dead key. kKeys holds 30 such outputs, all with different names. Together with the thirty dead
// keys, this ties each dead key to one layer of one key.
TEST(EmbeddedLayout, EveryDeadKeyOutputOfAKeyIsDefined) {
    const Layout& layout = EmbeddedLayout();
    std::size_t armed = 0;
    for (const auto& [scanCode, key] : layout.Keys) {
        for (const auto* output : {&key.Base, &key.Shift, &key.AltGr, &key.ShiftAltGr, &key.Caps,
                                   &key.CapsShift, &key.CapsAltGr, &key.CapsShiftAltGr}) {
            if (*output && CompositionEngine::IsDeadKeyIdentifier(**output)) {
                EXPECT_NE(layout.FindDeadKey(**output), nullptr) << Utf16ToUtf8(**output);
                ++armed;
            }
        }
    }
    EXPECT_EQ(armed, 30u) << "each dead key sits on exactly one layer of one key";
}

// Reads the raw JSON instead of the Layout. The document's rows array must list five rows,
// numbered and named as given here.
TEST(EmbeddedLayout, HasFiveNamedRows) {
    const auto bytes = OpenEmbeddedResource("layout.json");
    const json::Value root =
        json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const char* names[] = {"Number Row", "Top Letter Row", "Home Row", "Bottom Row", "Space Row"};
    const auto& rows = root.Find("rows")->Items();
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // row_id counts up from 1 in array order.
        EXPECT_EQ(rows[i].Find("row_id")->AsInt64(), static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(rows[i].Find("row_name")->AsString(), names[i]);
    }
}

}  // namespace
}  // namespace varlune
