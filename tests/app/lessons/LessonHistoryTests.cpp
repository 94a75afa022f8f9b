/*
 * Checks the two lesson history tables parsed from JSON: content histories map a lesson id to key
 * and content forms, and instruction histories map an id to plain strings. Malformed entries
 * inside one id's array are dropped one at a time. A document whose overall shape is wrong gives
 * an empty table and a log entry under each class's tag. The embedded tables are then looked up
 * through FormsFor and InstructionsFor using exact, case-sensitive ids.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/lessons/LessonContentHistory.h"
#include "app/lessons/LessonInstructionHistory.h"
#include "tests/app/keyboard/JsonFixture.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::lessons {
namespace {

using keyboard::testing::Bytes;
using shell::testing::ProcessLogCapture;
using Form = LessonContentHistory::Form;

TEST(LessonContentHistoryTest, ReadsFormsSkippingMalformedOnes) {
    // Of the five m/l/1 entries only two survive: the entry without content, the bare number and
    // the entry whose key is a number are skipped, an extra field is ignored, CRLF in content
    // becomes LF, and a repeated id keeps its last value.
    const auto table = LessonContentHistory::Parse(Bytes(R"({
      "m/l/1": [{"key": "m/l/1", "content": "a\r\nb"}, {"key": "m/l/2"}, 3,
                {"key": 4, "content": "x"}, {"key": "m/l/2", "content": "c", "more": 1}],
      "m/l/3": [],
      "m/l/4": [{"key": "old", "content": "first"}],
      "m/l/4": [{"key": "new", "content": "second"}]
    })"));
    // Three ids, not four: the repeated m/l/4 counts once, and an empty array still makes an
    // entry.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(u"m/l/1"), (std::vector<Form>{{u"m/l/1", u"a\nb"}, {u"m/l/2", u"c"}}));
    EXPECT_TRUE(table.at(u"m/l/3").empty());
    EXPECT_EQ(table.at(u"m/l/4"), (std::vector<Form>{{u"new", u"second"}}));
    EXPECT_EQ(ToText(Form{u"k", u"c"}), u"Form { Key = k, Content = c }");
}

TEST(LessonInstructionHistoryTest, ReadsStringsUnchanged) {
    const auto table = LessonInstructionHistory::Parse(
        Bytes("\xEF\xBB\xBF{\"m/l/0\": [\"Tapez\\r\\n{ALTGR}\", null, 2, \"Type\"]}"));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(u"m/l/0"), (std::vector<std::u16string>{u"Tapez\r\n{ALTGR}", u"Type"}));
}

TEST(LessonHistoryTest, AWronglyShapedDocumentGivesAnEmptyTable) {
    // Each document is wrong for both parsers: a non-array value for one id, a top-level array, a
    // trailing comma, or no text at all; one bad id discards the whole table, including the valid
    // m/l/0.
    const char* const documents[] = {
        R"({"m/l/0": [{"key": "k", "content": "c"}], "m/l/1": {"key": "k"}})",
        R"({"m/l/0": [{"key": "k", "content": "c"}], "m/l/1": "text"})",
        R"([{"key": "k", "content": "c"}])",
        R"({"m/l/0": [{"key": "k", "content": "c"}],})",
        "",
    };
    for (const char* document : documents) {
        // A fresh capture for each document, so each log check sees only that document's parse.
        ProcessLogCapture log;
        EXPECT_TRUE(LessonContentHistory::Parse(Bytes(document)).empty()) << document;
        EXPECT_TRUE(LessonInstructionHistory::Parse(Bytes(document)).empty()) << document;
        EXPECT_TRUE(log.Has(LessonContentHistory::LogTag)) << document;
        EXPECT_TRUE(log.Has(LessonInstructionHistory::LogTag)) << document;
    }
}

TEST(LessonHistoryTest, EmbeddedTablesAreLookedUpExactly) {
    EXPECT_TRUE(LessonInstructionHistory::InstructionsFor(u"absent/id/0").empty());
    EXPECT_TRUE(LessonContentHistory::FormsFor(u"absent/id/0").empty());
    // These counts depend on the embedded data holding two instructions for this id and two forms
    // for the id below.
    EXPECT_EQ(LessonInstructionHistory::InstructionsFor(u"email-web/point/0").size(), 2u);
    // Ids that differ only in case do not match.
    EXPECT_TRUE(LessonInstructionHistory::InstructionsFor(u"Email-web/point/0").empty());
    EXPECT_EQ(LessonContentHistory::FormsFor(u"majuscules-accentuees/caps-a-grave/1").size(), 2u);
}

}  // namespace
}  // namespace varlune::lessons
