/*
 * Tests the JSON reader and writer. Parse builds Value trees that keep member order, repeated
 * names and each number's original text, and Write reproduces that text, with indent -1 giving
 * compact output. The error tests check the Reason reported for each refused input. The round-trip
 * tests parse, write and parse again, including over systematically damaged documents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace varlune::json {

// gtest finds this overload by argument-dependent lookup and uses it to print a Value in failure
// messages, in compact form.
void PrintTo(const Value& value, std::ostream* os) {
    *os << Write(value, {.indent = -1});
}

namespace {

TEST(Json, KeepsMemberOrderRepeatedNamesAndNumberText) {
    const Value doc = Parse(R"({"b":1,"a":2.50,"b":3,"big":123456789012345678901234567890})");
    ASSERT_TRUE(doc.IsObject());
    const auto& m = doc.Members();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].name, "b");
    EXPECT_EQ(m[1].name, "a");
    EXPECT_EQ(m[1].value.NumberText(), "2.50");
    EXPECT_DOUBLE_EQ(m[1].value.AsDouble(), 2.5);
    // Members keeps both b entries in order, while Find returns the last member with that name.
    EXPECT_EQ(doc.Find("b")->AsInt64(), 3) << "the last of repeated members counts";
    EXPECT_EQ(doc.Find("big")->NumberText(), "123456789012345678901234567890");
    // AsInt64 is empty when the number does not fit an int64, while NumberText still holds every
    // digit.
    EXPECT_FALSE(doc.Find("big")->AsInt64().has_value());
    EXPECT_EQ(doc.Find("missing"), nullptr);
}

TEST(Json, NamesKindsAsTheProgramWritesThem) {
    const Value doc = Parse(R"([{}, [], "s", 1, true, false, null])");
    const char* expected[] = {"Object", "Array", "String", "Number", "True", "False", "Null"};
    ASSERT_EQ(doc.Items().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(KindName(doc.Items()[i].Kind()), expected[i]);
    }
}

TEST(Json, ReadsStringsAsUtf8AndUtf16) {
    // The leading byte-order mark is skipped. The escaped surrogate pair becomes one pair in the
    // UTF-16 result.
    const Value doc = Parse("\xEF\xBB\xBF{\"k\":\"\\u00e9\\ud834\\udd1e\\u202f\"}");
    EXPECT_EQ(doc.Find("k")->AsString16(), u"é𝄞\u202F");
}

TEST(Json, RejectsWhatStrictJsonRejects) {
    struct Case {
        const char* text;
        JsonParseError::Reason reason;
    };
    // Only one byte-order mark is allowed, and only as the very first bytes: a doubled, partial or
    // space-preceded one is a syntax error. An unpaired surrogate escape reports LoneSurrogate,
    // whether it sits in a value or in a member name.
    const Case cases[] = {
        {"", JsonParseError::Reason::Syntax},
        {"{\"a\":1,}", JsonParseError::Reason::Syntax},
        {"[1,]", JsonParseError::Reason::Syntax},
        {"// c\n{}", JsonParseError::Reason::Syntax},
        {"{} {}", JsonParseError::Reason::Syntax},
        {"{'a':1}", JsonParseError::Reason::Syntax},
        {"\"\xFF\"", JsonParseError::Reason::Syntax},
        {"\"\\ud800\"", JsonParseError::Reason::LoneSurrogate},
        {"{\"\\udc00\":1}", JsonParseError::Reason::LoneSurrogate},
        {"\"\\ud800x\"", JsonParseError::Reason::LoneSurrogate},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", JsonParseError::Reason::Syntax},
        {"\xEF\xBB{}", JsonParseError::Reason::Syntax},
        {" \xEF\xBB\xBF{}", JsonParseError::Reason::Syntax},
        {"-", JsonParseError::Reason::Syntax},
        {"-01", JsonParseError::Reason::Syntax},
        {"[1-2]", JsonParseError::Reason::Syntax},
        {"1.", JsonParseError::Reason::Syntax},
        {"+1", JsonParseError::Reason::Syntax},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonParseError& e) {
            EXPECT_EQ(e.GetReason(), c.reason) << c.text << " -> " << e.what();
            EXPECT_EQ(std::string(e.what()).find("[json.exception"), std::string::npos);
        }
    }
}

TEST(Json, SkipsOneByteOrderMark) {
    EXPECT_EQ(Parse("\xEF\xBB\xBF[-0]"), Parse("[-0]"));
}

TEST(Json, KeepsNumbersAsWrittenAndReadsTheirValue) {
    struct Case {
        std::string text;
        double value;
        std::optional<std::int64_t> integer;
        bool parses = true;  // the parser refuses numbers beyond the range of a double
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"0", 0.0, 0},
        {"-0", -0.0, 0},
        {"-0.0", -0.0, std::nullopt},
        {"-0e5", -0.0, std::nullopt},
        {"9223372036854775807", 9223372036854775807.0, INT64_MAX},
        {"-9223372036854775808", -9223372036854775808.0, INT64_MIN},
        {"9223372036854775808", 9223372036854775808.0, std::nullopt},
        {"18446744073709551616", 18446744073709551616.0, std::nullopt},
        {"1E2", 100.0, std::nullopt},
        {"1e-400", 0.0, std::nullopt},
        {"-1e-400", -0.0, std::nullopt},
        {"2e-324", 0.0, std::nullopt},
        {"0.0000000000000000000000000000001e-300", 0.0, std::nullopt},
        {"1e-99999999999999999999999", 0.0, std::nullopt},
        {"1" + std::string(400, '0') + "e-800", 0.0, std::nullopt},
        {"4.9e-324", 4.9e-324, std::nullopt},
        {"0.0001e-305", 1e-309, std::nullopt},
        {"0.001e311", 1e308, std::nullopt},
        {"1e400", inf, std::nullopt, false},
        {"-1e400", -inf, std::nullopt, false},
        {"1e99999999999999999999999", inf, std::nullopt, false},
        {"1" + std::string(400, '0') + "e-50", inf, std::nullopt, false},
        {"0." + std::string(400, '0') + "1e800", inf, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const std::string& text = c.text;
        // Value::Number builds a number straight from its text, so the double and integer views
        // are checked apart from the parser. Values below the smallest double round to a zero that
        // keeps its sign, as -1e-400 gives -0.0. Any fraction or exponent leaves AsInt64 empty
        // even when the value is whole, as for 1E2. 9223372036854775808 is one past INT64_MAX and
        // has no integer view.
        const Value number = Value::Number(text);
        EXPECT_EQ(number.AsDouble(), c.value) << text;
        EXPECT_EQ(std::signbit(number.AsDouble()), std::signbit(c.value)) << text;
        EXPECT_EQ(number.AsInt64(), c.integer) << text;
        // Numbers that overflow a double become infinity through Value::Number but make Parse
        // throw.
        if (!c.parses) {
            EXPECT_THROW(Parse(text), JsonParseError) << text;
            continue;
        }
        // Top level, in an array after a string and as a member whose name holds a quote and
        // digits, so that the text is found wherever it is.
        const Value read[] = {Parse(text), Parse("[\"-1\", " + text + "]").Items()[1],
                              *Parse("{\"\\\"-1\":" + text + "}").Find("\"-1")};
        for (const Value& v : read) {
            EXPECT_EQ(v, number) << text;
        }
        // Writing a parsed number gives back its exact text, so -0, 1E2 and the 400-digit forms
        // survive unchanged.
        EXPECT_EQ(Write(Parse(text)), text);
    }
}

TEST(Json, BoundsTheNestingDepth) {
    // 64 nested arrays are accepted, and 65 are refused with TooDeep. The 100000-level input must
    // throw instead of exhausting the stack.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(Parse(nested(64)));
    try {
        Parse(nested(65));
        ADD_FAILURE() << "65 levels accepted";
    } catch (const JsonParseError& e) {
        EXPECT_EQ(e.GetReason(), JsonParseError::Reason::TooDeep);
    }
    EXPECT_THROW(Parse(nested(100000)), JsonParseError) << "deep input must not overflow the stack";
}

TEST(Json, AccessorsRefuseOtherKinds) {
    const Value doc = Parse(R"({"s":"x"})");
    EXPECT_THROW(doc.Find("s")->AsDouble(), JsonTypeError);
    EXPECT_THROW(doc.Items(), JsonTypeError);
    // A default Value is not an object, so Find on it throws JsonTypeError instead of returning
    // nullptr.
    EXPECT_THROW(Value().Find("x"), JsonTypeError);
}

TEST(Json, WritesWhatItReadsWithOrderKept) {
    const std::string text =
        "{\n  \"z\": [\n    1.50,\n    \"a\\\"\\\\\\n\\u0001é\"\n  ],\n  \"a\": {},\n  \"m\": "
        "[]\n}";
    EXPECT_EQ(Write(Parse(text)), text);
    EXPECT_EQ(Write(Parse(text), {.indent = -1}),
              "{\"z\":[1.50,\"a\\\"\\\\\\n\\u0001é\"],\"a\":{},\"m\":[]}");
}

// Documents that stress what the reader keeps: number texts, escapes, surrogate pairs,
// repeated and empty names, nesting, a byte-order mark.
const char* const kTrickyDocuments[] = {
    R"({"a":-0,"b":[-0.0,1E+2,1e-400,0.5e-0],"c":"\u0000\"\\\/\b\f\n\r\t"})",
    R"(["\ud834\udd1e","é\u00e9","",  "\u007f\u0080\u2028"])",
    R"({"":{"":[]},"x":{},"x":null,"\"-1":-1})",
    R"([[[[]]],{},[true,false,null]])",
    R"("-1")",
    "123456789012345678901234567890",
    "\xEF\xBB\xBF [ 0 , -0 ]\r\n",
};

TEST(Json, WritingWhatWasReadGivesTheSameDocument) {
    for (const char* text : kTrickyDocuments) {
        const Value read = Parse(text);
        // For each indent, parsing the written text must give back an equal Value, and writing
        // that again must give identical text, so output is stable after one round.
        for (int indent : {-1, 0, 2}) {
            const std::string written = Write(read, {.indent = indent});
            EXPECT_EQ(Parse(written), read) << written;
            EXPECT_EQ(Write(Parse(written), {.indent = indent}), written);
        }
    }
}

// Cut or altered documents are either refused with a parse error or read as a document that
// survives its own round trip; nothing else may happen.
TEST(Json, DamagedDocumentsAreRefusedOrReadSoundly) {
    const char replacements[] = {'"', '\\', '-', '0', 'e', '.', '}', ']', ',', ' ', '\xEF', '\x80'};
    int refused = 0;
    int read = 0;
    const auto check = [&](const std::string& text) {
        try {
            const Value v = Parse(text);
            ++read;
            EXPECT_EQ(Parse(Write(v)), v) << text;
        } catch (const JsonParseError&) {
            ++refused;
        }
    };
    // At every position this tries the prefix before it. It also tries, for each of the twelve
    // replacement bytes, the document with the byte at that position replaced and with the byte
    // inserted there. The two non-ASCII bytes break UTF-8 sequences and byte-order marks.
    for (const std::string text : kTrickyDocuments) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            check(text.substr(0, i));
            for (char c : replacements) {
                std::string changed = text;
                changed[i] = c;
                check(changed);
                check(text.substr(0, i) + c + text.substr(i));
            }
        }
    }
    // Both counters must be non-zero, so the mutations reach both the refusing path and the
    // accepting path.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST(Json, SetReplacesTheLastMemberOrAppends) {
    Value doc = Parse(R"({"a":1,"b":2,"a":3})");
    // Set replaces the last member named a, the third one, and leaves the first in place. It
    // appends c as a new member. Remove then drops both a members, and it returns false once none
    // is left.
    doc.Set("a", Value::String("x"));
    doc.Set("c", Value::Bool(true));
    EXPECT_EQ(Write(doc, {.indent = -1}), R"({"a":1,"b":2,"a":"x","c":true})");
    EXPECT_TRUE(doc.Remove("a"));
    EXPECT_EQ(Write(doc, {.indent = -1}), R"({"b":2,"c":true})");
    EXPECT_FALSE(doc.Remove("a"));
}

}  // namespace
}  // namespace varlune::json
