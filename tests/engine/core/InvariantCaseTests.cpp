#include "engine/core/InvariantCase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/UnicodeDataFiles.h"

namespace varlune::unicode {
namespace {

// Replays the generated tables against the file they were made from.
TEST(InvariantCase, EveryCodePointMapsAsUnicodeDataSays) {
    std::ifstream file = ::varlune::testing::OpenUnicodeDataFile("UnicodeData.txt");
    if (!file) {
        GTEST_SKIP() << "UnicodeData.txt is not installed";
    }
    std::map<char32_t, char32_t> lower;
    std::map<char32_t, char32_t> upper;
    std::string line;
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string field; std::getline(parts, field, ';');) {
            fields.push_back(field);
        }
        // Fields 12 and 13 are the simple uppercase and lowercase mappings. A code point whose
        // field is empty maps to itself, and so does one whose field is missing because getline
        // yields no trailing empty field.
        const auto code = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
        if (fields.size() > 12 && !fields[12].empty()) {
            upper[code] = static_cast<char32_t>(std::stoul(fields[12], nullptr, 16));
        }
        if (fields.size() > 13 && !fields[13].empty()) {
            lower[code] = static_cast<char32_t>(std::stoul(fields[13], nullptr, 16));
        }
    }
    ASSERT_GT(lower.size(), 1000u);
    int mismatches = 0;
    // Every code point up to 0x10FFFF is checked, including those with no line in the file. After
    // ten mismatches the loop stops, keeping the failure output short.
    for (char32_t c = 0; c <= 0x10FFFF && mismatches < 10; ++c) {
        const auto l = lower.find(c);
        const auto u = upper.find(c);
        const char32_t expectedLower = l == lower.end() ? c : l->second;
        const char32_t expectedUpper = u == upper.end() ? c : u->second;
        if (ToLowerInvariant(c) != expectedLower || ToUpperInvariant(c) != expectedUpper) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c);
            ++mismatches;
        }
    }
}

TEST(InvariantCase, TextMapsWholeCodePointsAndKeepsLoneSurrogates) {
    struct Case {
        std::u16string text;
        std::u16string lower;
        std::u16string upper;
    };
    // Σ lowers to σ even before ς, since no context is used. ς uppers to Σ.
    const Case cases[] = {
        {u"Notepad.EXE", u"notepad.exe", u"NOTEPAD.EXE"},
        {u"\u00C9DITEUR \u0130", u"\u00E9diteur i", u"\u00C9DITEUR \u0130"},
        {u"\u03A3\u03C2\u00DF", u"\u03C3\u03C2\u00DF", u"\u03A3\u03A3\u00DF"},
        {u"\U00010400\U00010428", u"\U00010428\U00010428", u"\U00010400\U00010400"},
        {u"A\xD800"
         u"B\xDC00",
         u"a\xD800"
         u"b\xDC00",
         u"A\xD800"
         u"B\xDC00"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToLowerInvariant(c.text), c.lower);
        EXPECT_EQ(ToUpperInvariant(c.text), c.upper);
    }
}

}  // namespace
}  // namespace varlune::unicode
