#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"

namespace varlune::json {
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
    EXPECT_EQ(doc.Find("b")->AsInt64(), 3) << "the last of repeated members counts";
    EXPECT_EQ(doc.Find("big")->NumberText(), "123456789012345678901234567890");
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
    const Value doc = Parse("\xEF\xBB\xBF{\"k\":\"\\u00e9\\ud834\\udd1e\\u202f\"}");
    EXPECT_EQ(doc.Find("k")->AsString16(), u"é𝄞\u202F");
}

TEST(Json, RejectsWhatStrictJsonRejects) {
    struct Case {
        const char* text;
        JsonParseError::Reason reason;
    };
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

TEST(Json, BoundsTheNestingDepth) {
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
    EXPECT_THROW(Value().Find("x"), JsonTypeError);
}

TEST(Json, WritesWhatItReadsWithOrderKept) {
    const std::string text =
        "{\n  \"z\": [\n    1.50,\n    \"a\\\"\\\\\\n\\u0001é\"\n  ],\n  \"a\": {},\n  \"m\": []\n}";
    EXPECT_EQ(Write(Parse(text)), text);
    EXPECT_EQ(Write(Parse(text), {.indent = -1}), "{\"z\":[1.50,\"a\\\"\\\\\\n\\u0001é\"],\"a\":{},\"m\":[]}");
}

TEST(Json, SetReplacesTheLastMemberOrAppends) {
    Value doc = Parse(R"({"a":1,"b":2,"a":3})");
    doc.Set("a", Value::String("x"));
    doc.Set("c", Value::Bool(true));
    EXPECT_EQ(Write(doc, {.indent = -1}), R"({"a":1,"b":2,"a":"x","c":true})");
    EXPECT_TRUE(doc.Remove("a"));
    EXPECT_EQ(Write(doc, {.indent = -1}), R"({"b":2,"c":true})");
    EXPECT_FALSE(doc.Remove("a"));
}

}  // namespace
}  // namespace varlune::json
