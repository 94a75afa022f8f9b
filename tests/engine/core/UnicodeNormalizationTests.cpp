/*
 * Tests NFC and NFD normalization of UTF-16 text, and the IsNfc check, against the
 * NormalizationTest.txt conformance file (when installed) and against hand-written cases.
 * AppendCodePoint and FromHex turn the file's space-separated hex fields into UTF-16.
 * ExpectBufferForms checks that the span-writing overloads give the same results as the string
 * ones and return std::nullopt when the buffer is one unit too small. LongRunOfMarks drives a run
 * of 400 combining marks through both forms.
 */
#include "engine/core/UnicodeNormalization.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/UnicodeDataFiles.h"

namespace varlune::unicode {
namespace {

void AppendCodePoint(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        // A supplementary code point becomes a surrogate pair: subtract 0x10000, add the top 10
        // bits to 0xD800 and the low 10 bits to 0xDC00. For 0x1F600: 0xF600 >> 10 = 0x3D gives
        // 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
        text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

std::u16string FromHex(const std::string& field) {
    std::u16string text;
    std::istringstream codes(field);
    // Reads whitespace-separated hex tokens, so an empty field produces empty text.
    for (std::string code; codes >> code;) {
        AppendCodePoint(text, static_cast<char32_t>(std::stoul(code, nullptr, 16)));
    }
    return text;
}

// The buffer variants agree with the string ones, and fail on a buffer one unit short.
void ExpectBufferForms(std::u16string_view text, std::u16string_view nfc, std::u16string_view nfd) {
    // One buffer sized for the longer form serves both calls. Each span passed in is exactly as
    // long as the expected result.
    std::vector<char16_t> out(std::max(nfc.size(), nfd.size()));
    ASSERT_EQ(ToNfc(text, std::span(out.data(), nfc.size())), nfc.size());
    ASSERT_EQ(std::u16string_view(out.data(), nfc.size()), nfc);
    ASSERT_EQ(ToNfd(text, std::span(out.data(), nfd.size())), nfd.size());
    ASSERT_EQ(std::u16string_view(out.data(), nfd.size()), nfd);
    if (!nfc.empty()) {
        // The size check matters because on empty text nfc.size() - 1 would wrap around to a huge
        // span length.
        ASSERT_EQ(ToNfc(text, std::span(out.data(), nfc.size() - 1)), std::nullopt);
    }
    if (!nfd.empty()) {
        ASSERT_EQ(ToNfd(text, std::span(out.data(), nfd.size() - 1)), std::nullopt);
    }
}

// Every line of the conformance file: c2 = NFC(c1) = NFC(c2) = NFC(c3), c4 = NFC(c4) =
// NFC(c5), c3 = NFD(c1) = NFD(c2) = NFD(c3), c5 = NFD(c4) = NFD(c5); and every code point
// the first part does not list is its own NFC and NFD.
TEST(UnicodeNormalization, ReplaysNormalizationTest) {
    std::ifstream in = ::varlune::testing::OpenUnicodeDataFile("NormalizationTest.txt");
    if (!in) {
        GTEST_SKIP() << "NormalizationTest.txt is not installed";
    }
    std::size_t cases = 0;
    // The file is split into @Part sections, and only lines under @Part1 record their code point.
    bool inPartOne = false;
    std::set<char32_t> partOne;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("@Part")) {
            inPartOne = line.starts_with("@Part1");
            continue;
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::array<std::u16string, 5> c;
        std::istringstream fields(line);
        std::string first;
        // Reads the first five ';'-separated columns and leaves the trailing comment unread.
        for (std::size_t i = 0; i < c.size(); ++i) {
            std::string field;
            std::getline(fields, field, ';');
            c[i] = FromHex(field);
            if (i == 0) {
                first = field;
            }
        }
        if (inPartOne) {
            // In Part 1, column 1 holds a single code point, so stoul over the whole field yields
            // it.
            partOne.insert(static_cast<char32_t>(std::stoul(first, nullptr, 16)));
        }
        // Every failure below prints the file line it came from.
        SCOPED_TRACE(line);
        for (int i : {0, 1, 2}) {
            ASSERT_EQ(ToNfc(c[i]), c[1]) << "NFC of column " << i + 1;
            ASSERT_EQ(ToNfd(c[i]), c[2]) << "NFD of column " << i + 1;
        }
        for (int i : {3, 4}) {
            ASSERT_EQ(ToNfc(c[i]), c[3]) << "NFC of column " << i + 1;
            ASSERT_EQ(ToNfd(c[i]), c[4]) << "NFD of column " << i + 1;
        }
        for (int i = 0; i < 5; ++i) {
            // IsNfc must be true exactly when a column already equals the NFC its group normalizes
            // to.
            ASSERT_EQ(IsNfc(c[i]), c[i] == (i < 3 ? c[1] : c[3])) << "IsNfc of column " << i + 1;
        }
        // Columns 1 to 3 share NFC c2 and NFD c3. Column 4 is its own NFC and has NFD c5.
        ExpectBufferForms(c[0], c[1], c[2]);
        ExpectBufferForms(c[3], c[3], c[4]);
        ++cases;
    }
    // These floors make an empty or truncated file fail rather than pass vacuously.
    ASSERT_GT(cases, 15000u);
    ASSERT_GT(partOne.size(), 1000u);
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogate code points are skipped. Every other code point that Part 1 does not list must
        // be unchanged by both forms and be reported as NFC.
        if ((c >= 0xD800 && c <= 0xDFFF) || partOne.contains(c)) {
            continue;
        }
        std::u16string text;
        AppendCodePoint(text, c);
        ASSERT_EQ(ToNfc(text), text) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(ToNfd(text), text) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_TRUE(IsNfc(text)) << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(UnicodeNormalization, Cases) {
    const struct {
        std::u16string text;
        std::u16string nfc;
        std::u16string nfd;
        const char* what;
    } cases[] = {
        {u"", u"", u"", "empty text"},
        {u"E\u0301le\u0300ve", u"\u00C9l\u00E8ve", u"E\u0301le\u0300ve", "French accents"},
        {u"\u0153uvre \u00E0 c\u0153ur", u"\u0153uvre \u00E0 c\u0153ur",
         u"\u0153uvre a\u0300 c\u0153ur", "oe ligature has no decomposition"},
        {u"\u212B", u"\u00C5", u"A\u030A", "singleton composes to its target"},
        {u"a\u0323\u0302", u"\u1EAD", u"a\u0323\u0302", "marks reordered then composed"},
        {u"a\u0302\u0323", u"\u1EAD", u"a\u0323\u0302", "marks out of order"},
        {u"\u0958", u"\u0915\u093C", u"\u0915\u093C", "composition exclusion"},
        {u"\uD55C\u1112\u1161\u11AB", u"\uD55C\uD55C", u"\u1112\u1161\u11AB\u1112\u1161\u11AB",
         "Hangul syllable and jamo"},
        {u"\xD800\u0301\xDC00"
         u"e\u0301",
         u"\xD800\u0301\xDC00\u00E9",
         u"\xD800\u0301\xDC00"
         u"e\u0301",
         "lone surrogates pass through"},
        {u"\U0001D15E", u"\U0001D157\U0001D165", u"\U0001D157\U0001D165",
         "excluded supplementary composite"},
        {u"\u0301e", u"\u0301e", u"\u0301e", "a mark with no starter before it"},
    };
    // Several case literals are split after a \x escape because a following hex-digit letter such
    // as e would otherwise become part of the escape.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToNfc(c.text), c.nfc);
        EXPECT_EQ(ToNfd(c.text), c.nfd);
        // IsNfc must agree with ToNfc: it is true only when the text already equals its NFC.
        EXPECT_EQ(IsNfc(c.text), c.text == c.nfc);
        ExpectBufferForms(c.text, c.nfc, c.nfd);
    }
}

// Past the segment buffer's own room: a long run of marks, shuffled, sorts and composes.
TEST(UnicodeNormalization, LongRunOfMarks) {
    std::u16string text = u"e";
    std::u16string nfd = u"e";
    // The text is e followed by 200 acute/dot-below pairs. The expected NFD shows canonical
    // ordering moving all 200 dots below ahead of all 200 acutes.
    for (int i = 0; i < 200; ++i) {
        text += u"\u0301\u0323";
    }
    nfd += std::u16string(200, u'\u0323') + std::u16string(200, u'\u0301');
    EXPECT_EQ(ToNfd(text), nfd);
    // The first dot below joins the e; nothing composes with the rest.
    EXPECT_EQ(ToNfc(text),
              u"\u1EB9" + std::u16string(199, u'\u0323') + std::u16string(200, u'\u0301'));
}

}  // namespace
}  // namespace varlune::unicode
