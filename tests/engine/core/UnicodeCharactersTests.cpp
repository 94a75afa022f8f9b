/*
 * Checks the Unicode character queries against hand-picked code points and against a full replay
 * of the Unicode character database. The spot tests cover the whitespace, format, letter and mark
 * predicates, TrimWhiteSpace, general categories (including surrogates, private use, unassigned
 * and out-of-range values) and how CodePointAt treats surrogate pairs. When UnicodeData.txt and
 * PropList.txt are installed, the replay parses them and compares every code point from 0 to
 * 0x10FFFF. CategoryName turns a GeneralCategory back into its two-letter name so it can be
 * compared with the file's category field.
 */
#include "engine/core/UnicodeCharacters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/UnicodeDataFiles.h"

namespace varlune::unicode {
namespace {

// CategoryName indexes this array by the enumerator's numeric value, so this order must match
// GeneralCategory's: Lu at index 0 through Cn at index 29.
constexpr std::array<std::string_view, 30> kCategoryNames{
    "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe",
    "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn"};

std::string CategoryName(GeneralCategory category) {
    // Using .at means an enumerator value of 30 or more throws std::out_of_range instead of
    // reading past the array.
    return std::string(kCategoryNames.at(static_cast<std::size_t>(category)));
}

TEST(UnicodeCharactersTest, KnownFormatAndSpaceCharacters) {
    // The lists mix code points below and above 0xFFFF, so both the BMP and the supplementary
    // planes are checked. std::hex makes a failure print the offending code point in hex.
    for (const char32_t c : {0x00AD, 0x200B, 0x200E, 0x2060, 0xFEFF, 0xE0001}) {
        EXPECT_TRUE(IsFormatCharacter(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    for (const char32_t c : {0x20, 0x09, 0x0D, 0x85, 0xA0, 0x2028, 0x202F, 0x3000}) {
        EXPECT_TRUE(IsWhiteSpace(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    for (const char32_t c : {0x30, 0x2D, 0x2212, 0x200D0, 0x0E, 0x180E}) {
        EXPECT_FALSE(IsWhiteSpace(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_FALSE(IsFormatCharacter(U'a'));
    for (const char32_t c : {0x61, 0xDF, 0xAA, 0x1C5, 0x2B0, 0x5D0, 0x20000}) {
        EXPECT_TRUE(IsLetter(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    // 0xD800 is a surrogate (category Cs in the next test), so it must not count as a letter even
    // though it is a valid char32_t.
    for (const char32_t c : {0x31, 0xB2, 0x301, 0xD800, 0xD7}) {
        EXPECT_FALSE(IsLetter(c)) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_TRUE(IsNonSpacingMark(0x301));
    EXPECT_FALSE(IsNonSpacingMark(0x903));  // a spacing mark (Mc)
    // Trimming removes non-ASCII spaces and tabs at both ends, not only ASCII blanks. Text made
    // only of whitespace trims to the empty string.
    EXPECT_EQ(TrimWhiteSpace(u"\u00A0 en\t\u3000"), u"en");
    EXPECT_EQ(TrimWhiteSpace(u" \r\n"), u"");
}

TEST(UnicodeCharactersTest, CategoriesOfKnownCodePoints) {
    const struct {
        char32_t code;
        GeneralCategory category;
    } cases[] = {
        {U'A', GeneralCategory::Lu},       {0x01C5, GeneralCategory::Lt},
        {U'\u00E9', GeneralCategory::Ll},  {0x0903, GeneralCategory::Mc},
        {0x20DD, GeneralCategory::Me},     {0x2163, GeneralCategory::Nl},
        {0x00AB, GeneralCategory::Pi},     {0x00BB, GeneralCategory::Pf},
        {0x20AC, GeneralCategory::Sc},     {0x2028, GeneralCategory::Zl},
        {0x2029, GeneralCategory::Zp},     {0xD800, GeneralCategory::Cs},
        {0xDFFF, GeneralCategory::Cs},     {0xE000, GeneralCategory::Co},
        {0x10FFFD, GeneralCategory::Co},   {0x0378, GeneralCategory::Cn},
        {0x10FFFF, GeneralCategory::Cn},   {0x110000, GeneralCategory::Cn},
        {0xFFFFFFFF, GeneralCategory::Cn}, {0x4E00, GeneralCategory::Lo},
        {0x1F600, GeneralCategory::So},
    };
    // The cases include 0x110000 and 0xFFFFFFFF, which lie past the last code point and are
    // expected to come back as Cn. GetGeneralCategory therefore has to accept any char32_t without
    // indexing out of its tables.
    for (const auto& c : cases) {
        EXPECT_EQ(GetGeneralCategory(c.code), c.category)
            << std::hex << static_cast<std::uint32_t>(c.code);
    }
}

TEST(UnicodeCharactersTest, CodePointAtJoinsOnlyWholePairs) {
    // Six units: a, a surrogate pair, a lone high surrogate, b and a lone low surrogate. The
    // literal is split after \xD800 because \x escapes are greedy and would otherwise swallow the
    // hex digit b.
    const std::u16string_view text =
        u"a\U0001F600\xD800"
        u"b\xDC00";
    // At index 1 the high half yields the whole pair. At index 2 the low half of that same pair
    // comes back alone as 0xDE00, which shows the function looks forward from i and never back.
    // Lone surrogates come back unchanged.
    const char32_t expected[] = {U'a', 0x1F600, 0xDE00, 0xD800, U'b', 0xDC00};
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(CodePointAt(text, i), expected[i]) << i;
    }
}

// The generated tables replayed against the files they came from.
TEST(UnicodeCharactersTest, TablesMatchUnicodeData) {
    // If either file is missing, the test is skipped rather than failed.
    std::ifstream in = ::varlune::testing::OpenUnicodeDataFile("UnicodeData.txt");
    std::ifstream props = ::varlune::testing::OpenUnicodeDataFile("PropList.txt");
    if (!in || !props) {
        GTEST_SKIP() << "unicode-data is not installed";
    }
    std::map<char32_t, std::string> categories;
    std::string line;
    char32_t rangeStart = 0;
    // Each line reads code;name;category;... and only the first three fields are used.
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string code, name, category;
        std::getline(fields, code, ';');
        std::getline(fields, name, ';');
        std::getline(fields, category, ';');
        const auto c = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        // Large blocks appear as two lines, a "<..., First>" line and a "<..., Last>" line. The
        // First line only records where the range begins.
        if (name.find(", First>") != std::string::npos) {
            rangeStart = c;
            continue;
        }
        // On a Last line the loop fills every code point from rangeStart to c. On any other line
        // it runs once, for c alone. For example, a First at 0x3400 followed by a Last at 0x3405
        // fills six entries.
        for (char32_t x = name.find(", Last>") != std::string::npos ? rangeStart : c; x <= c; ++x) {
            categories[x] = category;
        }
    }
    // This floor catches a truncated or wrong file, which would make the per-code-point comparison
    // meaningless.
    ASSERT_GT(categories.size(), 100000u);
    std::set<char32_t> whiteSpace;
    while (std::getline(props, line)) {
        // A White_Space line holds either a single code point or a first..last range before its
        // ';'. Lines for other properties are skipped.
        if (line.find("; White_Space") == std::string::npos) {
            continue;
        }
        const auto dots = line.find("..");
        const auto first = static_cast<char32_t>(std::stoul(line, nullptr, 16));
        // The ".." counts only when it comes before the ';'. If dots is npos the comparison is
        // false, so the line is taken as a single code point.
        const auto last =
            dots < line.find(';')
                ? static_cast<char32_t>(std::stoul(line.substr(dots + 2), nullptr, 16))
                : first;
        for (char32_t c = first; c <= last; ++c) {
            whiteSpace.insert(c);
        }
    }
    ASSERT_GT(whiteSpace.size(), 20u);
    // Code points that UnicodeData.txt does not list are expected to be unassigned, Cn.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const auto it = categories.find(c);
        const std::string category = it != categories.end() ? it->second : "Cn";
        // ASSERT rather than EXPECT stops at the first mismatch instead of printing one failure
        // for each of up to 0x110000 code points.
        ASSERT_EQ(CategoryName(GetGeneralCategory(c)), category)
            << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(IsFormatCharacter(c), category == "Cf")
            << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(IsWhiteSpace(c), whiteSpace.contains(c))
            << std::hex << static_cast<std::uint32_t>(c);
        // A letter is any of the five L categories: Lu, Ll, Lt, Lm or Lo.
        const bool letter = category.size() == 2 && category[0] == 'L' &&
                            std::string_view("ultmo").find(category[1]) != std::string_view::npos;
        ASSERT_EQ(IsLetter(c), letter) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(IsNonSpacingMark(c), category == "Mn")
            << std::hex << static_cast<std::uint32_t>(c);
        // A combining mark is any of the three M categories, while IsNonSpacingMark above covers
        // only Mn.
        ASSERT_EQ(IsCombiningMark(c), category == "Mn" || category == "Mc" || category == "Me")
            << std::hex << static_cast<std::uint32_t>(c);
    }
}

}  // namespace
}  // namespace varlune::unicode
