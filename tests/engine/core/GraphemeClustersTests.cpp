/*
 * Tests the grapheme-cluster functions on UTF-16 text, where boundaries are unit indices from 0 to
 * the text length. ExpectBoundaries takes one text with its full boundary list and checks every
 * entry point against that list: both forms of GraphemeBoundaries, and IsGraphemeBoundary,
 * NextGraphemeBoundary and PreviousGraphemeBoundary at each index. The cases come from the Unicode
 * conformance file when it is installed, from hand-written edge cases, and from long runs that
 * stress the stepping functions.
 */
#include "engine/core/GraphemeClusters.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/UnicodeDataFiles.h"

namespace varlune::unicode {
namespace {

// Encodes a code point as UTF-16: one unit below 0x10000, otherwise a surrogate pair. For example,
// 0x1F469 becomes 0xF469 after subtracting 0x10000, giving the high unit 0xD800 + 0x3D = 0xD83D
// and the low unit 0xDC00 + 0x69 = 0xDC69.
void AppendCodePoint(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

// Checks every entry point against the expected boundaries of one text.
void ExpectBoundaries(std::u16string_view text, const std::vector<std::size_t>& expected,
                      const std::string& label) {
    SCOPED_TRACE(label);
    ASSERT_EQ(GraphemeBoundaries(text), expected);
    // The span form must fill a buffer of exactly the boundary count and return that count. It
    // must return nullopt when the buffer is one entry short.
    std::vector<std::size_t> out(expected.size());
    ASSERT_EQ(GraphemeBoundaries(text, out), expected.size());
    ASSERT_EQ(out, expected);
    if (expected.size() > 1) {
        std::vector<std::size_t> small(expected.size() - 1);
        ASSERT_EQ(GraphemeBoundaries(text, small), std::nullopt);
    }
    // next and previous only move forward as i grows, so the walk stays linear. Example with
    // expected {0, 2, 3} at i = 2: next points at 3 and previous at 2, so 2 is a boundary, the
    // next boundary is 3 and the previous one is 0. next stops at the last entry, and the list
    // ends at text.size(), which keeps both indices in range.
    std::size_t next = 0;      // index into expected of the first boundary > i
    std::size_t previous = 0;  // index into expected of the first boundary >= i
    for (std::size_t i = 0; i <= text.size(); ++i) {
        while (expected[next] <= i && next + 1 < expected.size()) {
            ++next;
        }
        while (expected[previous] < i) {
            ++previous;
        }
        const bool boundary = expected[previous] == i;
        ASSERT_EQ(IsGraphemeBoundary(text, i), boundary) << "at " << i;
        // At the end of the text NextGraphemeBoundary returns i itself, and at 0
        // PreviousGraphemeBoundary returns 0.
        ASSERT_EQ(NextGraphemeBoundary(text, i), i == text.size() ? i : expected[next])
            << "after " << i;
        ASSERT_EQ(PreviousGraphemeBoundary(text, i), i == 0 ? 0 : expected[previous - 1])
            << "before " << i;
    }
}

// Every line of the conformance file: "÷ 0020 × 0308 ÷ ..." with ÷ a boundary, × none.
TEST(GraphemeClusters, ReplaysGraphemeBreakTest) {
    std::ifstream in = ::varlune::testing::OpenUnicodeDataFile("auxiliary/GraphemeBreakTest.txt");
    if (!in) {
        GTEST_SKIP() << "GraphemeBreakTest.txt is not installed";
    }
    std::size_t cases = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Everything after # is a comment, and lines that are blank once it is dropped are
        // skipped.
        const std::string body = line.substr(0, line.find('#'));
        if (body.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::u16string text;
        std::vector<std::size_t> boundaries;
        std::istringstream tokens(body);
        for (std::string token; tokens >> token;) {
            if (token == "\xC3\xB7") {  // ÷
                // A boundary is recorded as the current UTF-16 length, so one placed after a
                // supplementary code point lands two units further on.
                boundaries.push_back(text.size());
            } else if (token != "\xC3\x97") {  // ×
                AppendCodePoint(text, static_cast<char32_t>(std::stoul(token, nullptr, 16)));
            }
        }
        ExpectBoundaries(text, boundaries, line);
        // ExpectBoundaries uses fatal assertions, so the first failing line ends the test instead
        // of flooding the log.
        if (HasFatalFailure()) {
            return;
        }
        ++cases;
    }
    // A minimum case count catches a file that opened but parsed to almost nothing.
    EXPECT_GT(cases, 600u);
}

TEST(GraphemeClusters, EdgeCases) {
    const struct {
        std::u16string text;
        std::vector<std::size_t> boundaries;
        const char* what;
    } cases[] = {
        {u"", {0}, "empty text"},
        {u"e\u0301t\u00E9", {0, 2, 3, 4}, "French, decomposed then composed"},
        {u"\r\n\n", {0, 2, 3}, "CR LF is one, LF alone another"},
        {u"\U0001F469\u200D\U0001F4BB!", {0, 5, 6}, "emoji ZWJ sequence"},
        {u"\U0001F1EB\U0001F1F7\U0001F1E7", {0, 4, 6}, "flag then a lone regional indicator"},
        {u"a\xD800\u0301"
         u"b",
         {0, 1, 3, 4},
         "lone high surrogate takes the mark after it"},
        {u"\xDC00\xD800", {0, 1, 2}, "reversed halves are two lone surrogates"},
        {u"\U00010000\u0301", {0, 3}, "a mark after a pair"},
        {u"\u1100\u1161\u11A8\uAC00", {0, 3, 4}, "Hangul jamo then a syllable"},
    };
    for (const auto& c : cases) {
        ExpectBoundaries(c.text, c.boundaries, c.what);
    }
}

TEST(GraphemeClusters, IndicesOutsideTheText) {
    const std::u16string_view text = u"ab";
    // Indices past the end are never boundaries, and both stepping functions clamp them to the
    // text length.
    EXPECT_FALSE(IsGraphemeBoundary(text, 3));
    EXPECT_EQ(NextGraphemeBoundary(text, 7), 2u);
    EXPECT_EQ(PreviousGraphemeBoundary(text, 7), 2u);
    EXPECT_EQ(NextGraphemeBoundary(u"", 0), 0u);
    EXPECT_EQ(PreviousGraphemeBoundary(u"", 0), 0u);
    // Even empty text has one boundary, 0, so a zero-length buffer is too small for it.
    std::array<std::size_t, 0> none{};
    EXPECT_EQ(GraphemeBoundaries(u"", none), std::nullopt);
}

// Long runs answer without walking the whole run for every step.
TEST(GraphemeClusters, LongRunsOfMarksAndFlags) {
    // All 20000 combining marks join the a, so its cluster runs from 0 to 20001.
    std::u16string marks = u"a" + std::u16string(20000, u'\u0301') + u"b";
    EXPECT_EQ(GraphemeBoundaries(marks), (std::vector<std::size_t>{0, 20001, 20002}));
    EXPECT_EQ(PreviousGraphemeBoundary(marks, 20001), 0u);
    EXPECT_EQ(NextGraphemeBoundary(marks, 5), 20001u);
    // 5001 regional indicators of two units each pair up from the start. The 2500 flags give
    // boundaries every 4 units from 0 to 10000, which is 2501 of them. The lone last indicator
    // adds 10002, for 2502 in all.
    std::u16string flags;
    for (int i = 0; i < 5001; ++i) {
        flags += u"\U0001F1EB";
    }
    const std::vector<std::size_t> boundaries = GraphemeBoundaries(flags);
    ASSERT_EQ(boundaries.size(), 2502u);
    EXPECT_EQ(boundaries[2500], 10000u);
    EXPECT_EQ(boundaries[2501], 10002u);
    EXPECT_EQ(NextGraphemeBoundary(flags, 9998), 10000u);
    EXPECT_EQ(PreviousGraphemeBoundary(flags, 10002), 10000u);
}

}  // namespace
}  // namespace varlune::unicode
