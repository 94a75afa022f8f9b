/*
 * Checks the Unicode character-class predicates and TrimWhiteSpace in two ways. The first test
 * uses hand-picked code points. The second compares every code point from 0 to 0x10FFFF against
 * the general categories read from an installed UnicodeData.txt. That file is parsed into a map,
 * with "First>"/"Last>" line pairs expanded into ranges, and any code point the file does not list
 * counts as Cn. When the file is absent, the whole comparison is skipped instead of failing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "app/shell/UnicodeCharacters.h"

namespace varlune::shell {
namespace {

TEST(UnicodeCharactersTest, KnownFormatAndSpaceCharacters) {
    for (const char32_t c : {0x00AD, 0x200B, 0x200E, 0x2060, 0xFEFF, 0xE0001}) {
        EXPECT_TRUE(IsFormatCharacter(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    for (const char32_t c : {0x20, 0x09, 0x0D, 0x85, 0xA0, 0x2028, 0x202F, 0x3000}) {
        EXPECT_TRUE(IsWhiteSpace(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    // 0x0E is the control just past 9 through 13, which is the control range that the replay below
    // counts as white space.
    for (const char32_t c : {0x30, 0x2D, 0x2212, 0x200D0, 0x0E, 0x180E}) {
        EXPECT_FALSE(IsWhiteSpace(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_FALSE(IsFormatCharacter(U'a'));
    for (const char32_t c : {0x61, 0xDF, 0xAA, 0x1C5, 0x2B0, 0x5D0, 0x20000}) {
        EXPECT_TRUE(IsLetter(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    // These are non-letters: a digit, a superscript digit, a combining acute accent, a lone
    // surrogate and the multiplication sign.
    for (const char32_t c : {0x31, 0xB2, 0x301, 0xD800, 0xD7}) {
        EXPECT_FALSE(IsLetter(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_TRUE(IsNonSpacingMark(0x301));
    EXPECT_FALSE(IsNonSpacingMark(0x903));  // a spacing mark (Mc)
    // Both ends are stripped of any mix of no-break space, space, tab and ideographic space, and a
    // string of only white space trims to empty.
    EXPECT_EQ(TrimWhiteSpace(u"\u00A0 en\t\u3000"), u"en");
    EXPECT_EQ(TrimWhiteSpace(u" \r\n"), u"");
}

// The generated tables replayed against the file they came from.
TEST(UnicodeCharactersTest, TablesMatchUnicodeData) {
#ifdef _WIN32
    std::ifstream in("Z:/usr/share/unicode/UnicodeData.txt");
#else
    std::ifstream in("/usr/share/unicode/UnicodeData.txt");
#endif
    if (!in) {
        GTEST_SKIP() << "UnicodeData.txt is not installed";
    }
    // This maps each code point listed in the file to its two-letter category. Code points missing
    // from the map are treated as unassigned (Cn) below.
    std::map<char32_t, std::string> categories;
    std::string line;
    char32_t rangeStart = 0;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string code, name, category;
        std::getline(fields, code, ';');
        std::getline(fields, name, ';');
        std::getline(fields, category, ';');
        const auto c = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        // A "First>" line only remembers where a range starts. The matching "Last>" line fills the
        // whole range, so a range from 0x100 to 0x1FF gets 256 entries, all with the Last line's
        // category.
        if (name.find(", First>") != std::string::npos) {
            rangeStart = c;
            continue;
        }
        // For an ordinary line the loop runs once, from c to c. The start is rangeStart only on a
        // Last line.
        for (char32_t x = name.find(", Last>") != std::string::npos ? rangeStart : c; x <= c; ++x) {
            categories[x] = category;
        }
    }
    // ASSERT stops at the first mismatch and prints its code point in hex, instead of reporting
    // thousands of failures.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const auto it = categories.find(c);
        const std::string category = it != categories.end() ? it->second : "Cn";
        ASSERT_EQ(IsFormatCharacter(c), category == "Cf")
            << std::hex << static_cast<std::uint32_t>(c);
        // White space is the Zs, Zl and Zp categories plus the controls 9 through 13 and 0x85,
        // even though those controls are category Cc.
        const bool space = category == "Zs" || category == "Zl" || category == "Zp" ||
                           (c >= 9 && c <= 13) || c == 0x85;
        ASSERT_EQ(IsWhiteSpace(c), space) << std::hex << static_cast<std::uint32_t>(c);
        // A letter is exactly Lu, Ll, Lt, Lm or Lo. Any category that is not two characters long,
        // or that starts with anything other than L, fails.
        const bool letter = category.size() == 2 && category[0] == 'L' &&
                            std::string_view("ultmo").find(category[1]) != std::string_view::npos;
        ASSERT_EQ(IsLetter(c), letter) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(IsNonSpacingMark(c), category == "Mn")
            << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(IsCombiningMark(c), category == "Mn" || category == "Mc" || category == "Me")
            << std::hex << static_cast<std::uint32_t>(c);
    }
}

}  // namespace
}  // namespace varlune::shell
