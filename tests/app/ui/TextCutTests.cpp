#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/CombiningDisplay.h"
#include "app/ui/DigitEditFilter.h"
#include "app/ui/TextCut.h"

namespace varlune::ui {
namespace {

TEST(TextCutTest, CutsNeverSplitASurrogatePair) {
    const std::u16string emoji = u"ab\U0001F600c";  // a, b, high, low, c
    struct Case {
        std::size_t max;
        std::u16string expected;
    };
    const Case cases[] = {
        {10, emoji},          {5, emoji},
        {4, u"ab\U0001F600"}, {3, u"ab"},  // the high half alone would be left
        {2, u"ab"},           {0, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::u16string(TextCut::ToLength(emoji, c.max)), c.expected) << c.max;
    }
    // A lone high surrogate at the cut is the text's own: it is kept.
    const std::u16string lone =
        u"ab\xD83D"
        u"cd";
    EXPECT_EQ(std::u16string(TextCut::ToLength(lone, 3)), u"ab\xD83D");
    // 127 units of a tray tip: a pair at 126 and 127 leaves 126.
    std::u16string tip(126, u'x');
    tip += u"\U0001F600";
    tip.append(72, u'y');
    EXPECT_EQ(TextCut::ToLength(tip, 127).size(), 126u);
    EXPECT_EQ(TextCut::ToLength(std::u16string(200, u'x'), 127).size(), 127u);
}

TEST(TextCutTest, BlockTextStopsAtTheZeroOrTheBlockEnd) {
    struct Case {
        std::vector<char16_t> units;
        std::size_t bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {{u'a', u'b', 0, u'c'}, 8, u"ab"},
        {{u'a', u'b', u'c'}, 6, u"abc"},  // no terminator: bounded by the block
        {{u'a', u'b', u'c'}, 5, u"ab"},   // an odd last byte is no unit
        {{u'a', u'b', u'c'}, 0, u""},
        {{0xD83D, 0xDE00, 0}, 6, u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCut::FromBlock(c.units.data(), c.bytes), c.expected) << c.bytes;
    }
    EXPECT_EQ(TextCut::FromBlock(nullptr, 10), u"");
}

TEST(TextCutTest, DigitFilterKeepsAsciiDigitsOnly) {
    struct Case {
        std::u16string text, digits;
    };
    const Case cases[] = {
        {u"1a2 3", u"123"},
        {u"\uFF11\uFF12"
         u"4",
         u"4"},  // full-width digits go
        {u"\u0663\u0664"
         u"56",
         u"56"},  // Arabic-Indic digits go
        {u"250", u"250"},
        {u"", u""},
        {u"-12", u"12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DigitEditFilter::KeepDigits(c.text), c.digits);
    }
}

TEST(CombiningDisplayTest, LoneMarksSitOnADottedCircle) {
    struct Case {
        std::u16string text, shown;
    };
    const Case cases[] = {
        {u"\u0301", u"\u25CC\u0301"},
        {u"\u00E9", u"\u00E9"},
        {u"e\u0301", u"e\u0301"},
        {u"\u0903", u"\u25CC\u0903"},  // Mc
        {u"\u20DD", u"\u25CC\u20DD"},  // Me
        {u"", u""},
        {u"\U0001F600", u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombiningDisplay::ForDisplay(c.text), c.shown);
    }
}

}  // namespace
}  // namespace varlune::ui
