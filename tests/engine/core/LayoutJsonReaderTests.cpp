/*
 * Tests how the layout reader turns JSON text, streams and byte spans into a Layout, how it reads
 * scan codes, and how it reports faults. Structural faults raise LayoutFormatException, whose
 * message joins a dotted path to the faulty value with a detail. Text that is not JSON at all
 * raises json::JsonParseError instead, and a failing stream raises std::ios_base::failure. Unknown
 * members are ignored, and for a repeated scan code, dead key identifier or table input the later
 * one wins.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/LayoutJsonReader.h"

namespace varlune {
namespace {

// A document with one row holding the given keys, then the given dead keys.
std::string WithKeys(const std::string& keys) {
    return R"({"rows":[{"keys":[)" + keys + "]}]}";
}
std::string WithDeadKeys(const std::string& deadKeys) {
    return R"({"rows":[],"dead_keys":)" + deadKeys + "}";
}

// Each message is what() of the exception: the fixed prefix, the path, a colon and the detail.
// Paths name members with dots and array items with [index], and 'found' gives the JSON kind of
// the value met (Array, String, Object, Null, Number, True, False). The Rows case shows that
// member names match case-sensitively.
TEST(LayoutJsonReader, ReportsTheFirstFaultWithItsPathAndDetail) {
    struct Case {
        std::string json;
        std::string message;
    };
    // A minimal valid key; WithKeys(ok + ",[]") puts an array after it, so that fault sits at
    // keys[1].
    const std::string ok = R"({"scancode":"SC010","position":"D01"})";
    const std::vector<Case> cases = {
        {"[]", "Layout unreadable at rows: expected an object holding it, found Array"},
        {"\"rows\"", "Layout unreadable at rows: expected an object holding it, found String"},
        {"{}", "Layout unreadable at rows: property is missing"},
        {R"({"Rows":[]})", "Layout unreadable at rows: property is missing"},
        {R"({"rows":{}})", "Layout unreadable at rows: expected an array, found Object"},
        {R"({"rows":null})", "Layout unreadable at rows: expected an array, found Null"},
        {R"({"rows":[{"keys":[]},5]})",
         "Layout unreadable at rows[1].keys: expected an object holding it, found Number"},
        {R"({"rows":[{"row_id":1}]})", "Layout unreadable at rows[0].keys: property is missing"},
        {R"({"rows":[{"keys":"x"}]})",
         "Layout unreadable at rows[0].keys: expected an array, found String"},
        {WithKeys(ok + ",[]"),
         "Layout unreadable at rows[0].keys[1].scancode: expected an object holding it, found "
         "Array"},
        {WithKeys(R"({"position":"D01"})"),
         "Layout unreadable at rows[0].keys[0].scancode: property is missing"},
        {WithKeys(ok + "," + ok + "," + ok + R"(,{"scancode":16,"position":"D01"})"),
         "Layout unreadable at rows[0].keys[3].scancode: expected a string, found Number"},
        {WithKeys(R"({"scancode":false,"position":"D01"})"),
         "Layout unreadable at rows[0].keys[0].scancode: expected a string, found False"},
        {WithKeys(R"({"scancode":"SC0G1","position":"D01"})"),
         "Layout unreadable at rows[0].keys[0].scancode: 'SC0G1' is neither SC-prefixed hex, "
         "0x-prefixed hex, nor a decimal a 32-bit unsigned integer can hold"},
        // The scan code is checked before the position, whatever their order in the key.
        {WithKeys(R"({"position":5,"scancode":"x"})"),
         "Layout unreadable at rows[0].keys[0].scancode: 'x' is neither SC-prefixed hex, "
         "0x-prefixed hex, nor a decimal a 32-bit unsigned integer can hold"},
        {WithKeys(R"({"scancode":"SC010"})"),
         "Layout unreadable at rows[0].keys[0].position: property is missing"},
        {WithKeys(R"({"scancode":"SC010","position":true})"),
         "Layout unreadable at rows[0].keys[0].position: expected a string, found True"},
        // The first faulty row in document order wins.
        {R"({"rows":[{"keys":[{"scancode":"SC010"}]},{"keys":[{}]}]})",
         "Layout unreadable at rows[0].keys[0].position: property is missing"},
        {WithDeadKeys("[]"), "Layout unreadable at dead_keys: expected an object, found Array"},
        {WithDeadKeys("null"), "Layout unreadable at dead_keys: expected an object, found Null"},
        {WithDeadKeys(R"({"dk_a":{},"dk_b":"x"})"),
         "Layout unreadable at dead_keys.dk_b: expected an object, found String"},
        {WithDeadKeys(R"({"dk_a":{"table":[]}})"),
         "Layout unreadable at dead_keys.dk_a.table: expected an object, found Array"},
        {WithDeadKeys(R"({"dk_a":{"table":{" ":"^","e":null}}})"),
         "Layout unreadable at dead_keys.dk_a.table.e: expected a string, found Null"},
        {WithDeadKeys(R"({"dk_a":{"table":{"e":5}}})"),
         "Layout unreadable at dead_keys.dk_a.table.e: expected a string, found Number"},
        {WithDeadKeys(R"({"dk_a":{"table":{"e":true}}})"),
         "Layout unreadable at dead_keys.dk_a.table.e: expected a string, found True"},
        {WithDeadKeys(R"({"dk_a":{"table":{"e":{}}}})"),
         "Layout unreadable at dead_keys.dk_a.table.e: expected a string, found Object"},
        // Identifiers and inputs appear in the path as written.
        {WithDeadKeys(R"({"dk_\u00e9":{"table":{"\u00ea":[]}}})"),
         "Layout unreadable at dead_keys.dk_\xC3\xA9.table.\xC3\xAA: expected a string, found "
         "Array"},
        {WithDeadKeys(R"({"dk_a":{"table":{" ":"^","a.b":[]}}})"),
         "Layout unreadable at dead_keys.dk_a.table.a.b: expected a string, found Array"},
    };
    // Only the first fault is reported, so each case holds one fault or checks which of several
    // wins; an exception of another type is not caught here and fails the test.
    for (const auto& c : cases) {
        try {
            LayoutJsonReader::Load(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LayoutFormatException& e) {
            EXPECT_EQ(e.what(), c.message) << c.json;
        }
    }
}

TEST(LayoutJsonReader, ExceptionCarriesPathAndDetail) {
    // Path and detail are kept apart, and what() rebuilds the full message from them behind the
    // fixed prefix.
    const LayoutFormatException e("rows[2].keys[5].scancode", "property is missing");
    EXPECT_EQ(e.Path(), "rows[2].keys[5].scancode");
    EXPECT_EQ(e.Detail(), "property is missing");
    EXPECT_STREQ(e.what(), "Layout unreadable at rows[2].keys[5].scancode: property is missing");
}

TEST(LayoutJsonReader, TextThatIsNotJsonFailsWithTheJsonError) {
    const std::string cases[] = {"",
                                 "{",
                                 R"({"rows":[],})",
                                 "// x\n{\"rows\":[]}",
                                 R"({"rows":[]} x)",
                                 R"({"rows":[],"dead_keys":{"\ud800":{}}})"};
    for (const auto& text : cases) {
        EXPECT_THROW(LayoutJsonReader::Load(text), json::JsonParseError) << text;
    }
}

// The SC and 0x prefixes match in any case and are followed by hex, and anything else reads as
// decimal. Leading zeros, surrounding whitespace and whitespace after the prefix are accepted: 'SC
// 1d ' gives 0x1D = 29, and 'sC29' gives 0x29 = 41. The largest value, 4294967295, is accepted in
// all three forms.
TEST(LayoutJsonReader, ReadsScanCodeForms) {
    struct Case {
        std::string text;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"sc029", 41},
        {"SC029", 41},
        {"Sc029", 41},
        {"sC29", 41},
        {"0X29", 41},
        {"0x29", 41},
        {"41", 41},
        {"0x39", 57},
        {"SC0", 0},
        {"0", 0},
        {"00041", 41},
        {" 41\t", 41},
        {"SC 1d ", 29},
        {"0x 1D", 29},
        {"4294967295", 4294967295u},
        {"0xFFFFFFFF", 4294967295u},
        {"SCffffffff", 4294967295u},
    };
    for (const auto& c : cases) {
        // The second argument is the path an error would carry; no case here fails, so any value
        // serves.
        EXPECT_EQ(LayoutJsonReader::ParseScanCode(c.text, "p"), c.value) << c.text;
    }
}

// Rejected here are a bare prefix, a non-hex digit, values one past the 32-bit maximum, empty or
// blank text, signs, an inner space, an exponent, a doubled prefix, a trailing suffix and
// non-ASCII bytes. ' SC029' fails although ' 41\t' passes, so leading whitespace is allowed before
// a decimal but not before a prefix.
TEST(LayoutJsonReader, RejectsUnreadableScanCodesWithTheTextQuoted) {
    const std::string cases[] = {"SC",    "SC0G1",  "4294967296", "0x100000000", "",     "0x",
                                 "  ",    "-1",     "+41",        "4 1",         "SC-1", "1e3",
                                 "0x0x1", " SC029", "41h",        "SC\xC3\xA9"};
    for (const auto& text : cases) {
        try {
            LayoutJsonReader::ParseScanCode(text, "rows[1].keys[2].scancode");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const LayoutFormatException& e) {
            // The path is the one passed in, and the detail quotes the text exactly as given,
            // spaces included.
            EXPECT_EQ(e.Path(), "rows[1].keys[2].scancode");
            EXPECT_EQ(e.Detail(), "'" + text +
                                      "' is neither SC-prefixed hex, 0x-prefixed hex, nor a "
                                      "decimal a 32-bit unsigned integer can hold");
        }
    }
}

// rows is the only required member; a missing dead_keys and an unknown version member leave both
// maps empty.
TEST(LayoutJsonReader, EmptyRowsAndNoDeadKeysMakeAnEmptyLayout) {
    const Layout layout = LayoutJsonReader::Load(R"({"rows":[],"version":"2026.1"})");
    EXPECT_TRUE(layout.Keys.empty());
    EXPECT_TRUE(layout.DeadKeys.empty());
}

// Keys from every row go into one map by scan code, where SC010, 0x11 and 18 read as 16, 17 and
// 18. Members such as vk, finger, row_id and keyboard are skipped without error.
TEST(LayoutJsonReader, ReadsKeysAndIgnoresWhatItDoesNotKnow) {
    const Layout layout = LayoutJsonReader::Load(R"({
        "version": "2026.1", "keyboard": {"type": "ISO"},
        "rows": [{"row_id": 1, "row_name": "Top Letter Row", "keys": [
            {"scancode": "SC010", "position": "D01", "vk": "VK_A", "finger": 1,
             "base": "a", "shift": "A", "alt_gr": "\u00e6", "shift_alt_gr": "\u00c6",
             "caps": "A", "caps_shift": "a", "caps_alt_gr": "\u00c6", "caps_shift_alt_gr": "\u00e6"},
            {"scancode": "0x11", "position": "D02"},
            {"scancode": "18", "position": "", "base": null, "shift": 5, "alt_gr": true,
             "shift_alt_gr": {}, "caps": [], "caps_shift": "", "caps_alt_gr": false,
             "caps_shift_alt_gr": "dk_x"}
        ]}]})");
    ASSERT_EQ(layout.Keys.size(), 3u);

    // The expected key is built field by field and compared whole, so any output the reader fills
    // wrongly or leaves unset fails the check.
    KeyDefinition a;
    a.ScanCode = 0x10;
    a.Position = u"D01";
    a.Base = u"a";
    a.Shift = u"A";
    a.AltGr = u"æ";
    a.ShiftAltGr = u"Æ";
    a.Caps = u"A";
    a.CapsShift = u"a";
    a.CapsAltGr = u"Æ";
    a.CapsShiftAltGr = u"æ";
    EXPECT_EQ(layout.Keys.at(0x10), a);

    // Every output field stays unset here, which is what the reader must give for a key that names
    // none.
    KeyDefinition bare;
    bare.ScanCode = 0x11;
    bare.Position = u"D02";
    EXPECT_EQ(layout.Keys.at(0x11), bare)
        << "a key with only its two required members has no output";

    // Other kinds read as no output without an error; an empty string stays an empty output.
    KeyDefinition odd;
    // The JSON position is an empty string while the expected Position keeps its default, so the
    // two must compare equal. The reader also keeps dk_x as a plain output without requiring it to
    // name a dead key.
    odd.ScanCode = 18;
    odd.CapsShift = u"";
    odd.CapsShiftAltGr = u"dk_x";
    EXPECT_EQ(layout.Keys.at(18), odd);
}

TEST(LayoutJsonReader, ALaterKeyWithTheSameScanCodeWins) {
    // SC010 and 16 are the same scan code, so the second row's key replaces the first as a whole,
    // position included, leaving one entry.
    const Layout layout = LayoutJsonReader::Load(R"({"rows":[
        {"keys":[{"scancode":"SC010","position":"D01","base":"a"}]},
        {"keys":[{"scancode":"16","position":"X99","base":"q"}]}]})");
    ASSERT_EQ(layout.Keys.size(), 1u);
    EXPECT_EQ(layout.Keys.at(16).Position, u"X99");
    EXPECT_EQ(layout.Keys.at(16).Base, u"q");
    // FindKey returns a pointer into Keys, or nullptr for a scan code with no key.
    EXPECT_EQ(layout.FindKey(16), &layout.Keys.at(16));
    EXPECT_EQ(layout.FindKey(17), nullptr);
}

TEST(LayoutJsonReader, ReadsDeadKeys) {
    // The JSON repeats the input e and the identifier dk_twice, and the later member wins each
    // time. Dk_twice differs only in case and stays separate, so five dead keys remain:
    // dk_circumflex, dk_bare, dk_odd, dk_twice and Dk_twice.
    const Layout layout = LayoutJsonReader::Load(WithDeadKeys(R"({
        "dk_circumflex": {"description": "Circumflex accent", "example": "e -> \u00ea",
                          "table": {" ": "^", "e": "\u00ea", "e": "\u1ebd", "\u00e9": "\u00c9"}},
        "dk_bare": {},
        "dk_odd": {"description": 5, "table": {}},
        "dk_twice": {"description": "first"},
        "Dk_twice": {"description": "other case"},
        "dk_twice": {"description": "second"}
    })"));
    ASSERT_EQ(layout.DeadKeys.size(), 5u);

    const DeadKeyDefinition* circumflex = layout.FindDeadKey(u"dk_circumflex");
    ASSERT_NE(circumflex, nullptr);
    EXPECT_EQ(circumflex->Name, u"dk_circumflex");
    EXPECT_EQ(circumflex->Description, u"Circumflex accent");
    // Three inputs remain: the space, e with its later value, and é.
    EXPECT_EQ(circumflex->Table.size(), 3u);
    ASSERT_NE(circumflex->TryCompose(u"e"), nullptr);
    EXPECT_EQ(*circumflex->TryCompose(u"e"), u"ẽ") << "a later entry for the same input wins";
    EXPECT_EQ(*circumflex->TryCompose(u"é"), u"É");
    // StandaloneCharacter is the entry for the space input; with no such entry it is nullptr.
    EXPECT_EQ(*circumflex->StandaloneCharacter(), u"^");
    EXPECT_EQ(circumflex->TryCompose(u"b"), nullptr);
    EXPECT_EQ(circumflex->TryCompose(u"E"), nullptr) << "inputs compare ordinally";

    const DeadKeyDefinition& bare = layout.DeadKeys.at(u"dk_bare");
    // A missing description, or one that is not a string as in dk_odd, falls back to the
    // identifier.
    EXPECT_EQ(bare.Description, u"dk_bare") << "without a description, the identifier";
    EXPECT_TRUE(bare.Table.empty());
    EXPECT_EQ(bare.StandaloneCharacter(), nullptr);
    EXPECT_EQ(layout.DeadKeys.at(u"dk_odd").Description, u"dk_odd");

    EXPECT_EQ(layout.DeadKeys.at(u"dk_twice").Description, u"second");
    EXPECT_EQ(layout.DeadKeys.at(u"Dk_twice").Description, u"other case");
    // Lookups by identifier are case-sensitive, so neither stored spelling matches DK_TWICE.
    EXPECT_EQ(layout.FindDeadKey(u"DK_TWICE"), nullptr);
}

TEST(LayoutJsonReader, LoadsFromBytesAndStreamsWithAByteOrderMark) {
    // The text starts with the UTF-8 byte order mark; both the stream and the byte-span overloads
    // must skip it and still read key 0x39.
    const std::string text = "\xEF\xBB\xBF" + WithKeys(R"({"scancode":"SC039","position":"A03"})");
    std::istringstream stream(text);
    EXPECT_EQ(LayoutJsonReader::Load(stream).Keys.count(0x39), 1u);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(LayoutJsonReader::Load(std::span<const std::uint8_t>(bytes)).Keys.count(0x39), 1u);
}

// Gives a few bytes, then fails as a disk or a network share might.
class FailingBuffer : public std::streambuf {
  public:
    // The whole head becomes the get area at once, so reads succeed until it is consumed and only
    // then reach underflow.
    explicit FailingBuffer(std::string head) : head_(std::move(head)) {
        setg(head_.data(), head_.data(), head_.data() + head_.size());
    }

  protected:
    // Called once the head is used up, so any read past the given bytes fails here rather than
    // reporting end of file.
    int_type underflow() override { throw std::runtime_error("read failed"); }

  private:
    std::string head_;
};

TEST(LayoutJsonReader, AStreamThatFailsIsAnErrorNotATruncatedLayout) {
    // The head alone is a complete, valid layout, so a reader that stopped at the closing brace
    // would succeed. The test requires the failed read that follows to end Load with
    // std::ios_base::failure instead of a layout.
    FailingBuffer buffer(R"({"rows":[]})");
    std::istream stream(&buffer);
    EXPECT_THROW(LayoutJsonReader::Load(stream), std::ios_base::failure);
}

}  // namespace
}  // namespace varlune
