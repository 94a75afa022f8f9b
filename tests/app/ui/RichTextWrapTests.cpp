// Rich text wrapping: words by breaking spaces across runs, hyphen breaks, over-long words,
// glued groups and the lines they land on, over a fake measurer (10 pixels a unit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/AppFonts.h"
#include "app/ui/PaperText.h"
#include "app/ui/RecordingCanvas.h"
#include "app/ui/RichTextWords.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::ui {
namespace {

using testing::FakeTextMeasurer;
using Placed = PaperText::PlacedWord;

// Tests both stages of rich text wrapping. Words cuts styled runs into tokens that carry their
// text, the run's strong flag, a space-before flag and an after-hyphen flag. PaperText then places
// those tokens on lines, giving each one a line index and an x offset. ChunksThatFit cuts
// over-long tokens, and DrawRuns either draws the placed words on the recording canvas or only
// returns their height.
const FontSpec kRegular{std::u16string(kSegoeUi), 20, 400, nullptr};
const FontSpec kStrong{std::u16string(kSegoeUi), 20, 600, nullptr};
constexpr ColorRef kInk = ColourFromHex(0x5B554A);
constexpr ColorRef kBold = ColourFromHex(0x1B1813);

struct WordsCase {
    const char* name;
    std::vector<TextRun> runs;
    std::vector<WordToken> tokens;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.name;
}

// Breaking spaces, the em and ideographic spaces among them, set the space flag wherever they fall
// in the runs. No-break, narrow no-break and figure spaces stay inside the token. A hyphen splits
// a word when letters or digits stand on both sides, as with three on each side. It does not split
// with one before, two after, punctuation before or nothing after. The part after a split gets the
// hyphen flag instead of the space flag.
const WordsCase kWordsCases[] = {
    {"SpacesSeparateWords",
     {{u"un  deux\ttrois", false}},
     {{u"un", false, false, false}, {u"deux", false, true, false}, {u"trois", false, true, false}}},
    {"LeadingSpacesMarkTheFirstWord", {{u"  un", false}}, {{u"un", false, true, false}}},
    {"FlagCarriesAcrossRuns",
     {{u"Press ", false}, {u"Maj", true}, {u".", false}},
     {{u"Press", false, false, false}, {u"Maj", true, true, false}, {u".", false, false, false}}},
    {"SpaceAtTheStartOfTheNextRun",
     {{u"a", false}, {u" b", true}},
     {{u"a", false, false, false}, {u"b", true, true, false}}},
    {"NoBreakSpacesGlue",
     {{u"mot\u00A0: a\u202F! 10\u2007000", false}},
     {{u"mot\u00A0:", false, false, false},
      {u"a\u202F!", false, true, false},
      {u"10\u2007000", false, true, false}}},
    {"OtherUnicodeSpacesBreak",
     {{u"a\u2003b\u3000c", false}},
     {{u"a", false, false, false}, {u"b", false, true, false}, {u"c", false, true, false}}},
    {"CompoundBreaksAfterItsHyphen",
     {{u"le porte-monnaie", false}},
     {{u"le", false, false, false},
      {u"porte-", false, true, false},
      {u"monnaie", false, false, true}}},
    {"OneLetterBeforeTheHyphenKeepsTheWord",
     {{u"e-mail", false}},
     {{u"e-mail", false, false, false}}},
    {"TwoLettersAfterTheHyphenKeepTheWord", {{u"abc-de", true}}, {{u"abc-de", true, false, false}}},
    {"EveryQualifyingHyphenBreaks",
     {{u" abc-def-ghi", false}},
     {{u"abc-", false, true, false}, {u"def-", false, false, true}, {u"ghi", false, false, true}}},
    {"DigitsAndAccentsCountAsLetters",
     {{u"123-456 \u00E9t\u00E9-\u00E7\u00E0s", false}},
     {{u"123-", false, false, false},
      {u"456", false, false, true},
      {u"\u00E9t\u00E9-", false, true, false},
      {u"\u00E7\u00E0s", false, false, true}}},
    {"PunctuationIsNoLetter", {{u"ab.-cde", false}}, {{u"ab.-cde", false, false, false}}},
    {"TrailingHyphenNeverBreaks", {{u"abc-", false}}, {{u"abc-", false, false, false}}},
    {"EmptyRunsGiveNothing", {{u"", false}, {u"", true}}, {}},
    {"OnlySpacesGiveNothing", {{u"  ", false}, {u" \t", true}}, {}},
};

class WordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsTest, CutsRunsIntoTokens) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(Words(c.runs), c.tokens);
}

INSTANTIATE_TEST_SUITE_P(Runs, WordsTest, ::testing::ValuesIn(kWordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Members are built in declaration order, so the fake measurer exists before the canvas that uses
// it, and the canvas exists before the PaperText that draws on it.
class WrapTest : public ::testing::Test {
  protected:
    FakeTextMeasurer device;
    NoTextMeasurer noScreen;
    FontCoverageCache cache;
    RecordingCanvas canvas{device};
    PaperText text{canvas, noScreen, cache};
};

struct LayoutCase {
    const char* name;
    std::vector<TextRun> runs;
    std::int32_t width;
    std::vector<Placed> placed;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// A space is 10 wide. In the first case world ends at 110, exactly the width, while again would
// start at 120 and so wraps. Tokens with no space between them move as one group: aaaaaa, a space
// and bbb reach 100, and the stop would reach 110, so bbb and the stop wrap together. With five
// a's the group ends at exactly 100 and stays. Hyphen parts join with no gap.
const LayoutCase kLayoutCases[] = {
    {"WordsShareALineWithASpace",
     {{u"hello world", false}},
     110,
     {{u"hello", false, 0, 0}, {u"world", false, 0, 60}}},
    {"AWordThatDoesNotFitStartsTheNextLine",
     {{u"hello world again", false}},
     110,
     {{u"hello", false, 0, 0}, {u"world", false, 0, 60}, {u"again", false, 1, 0}}},
    {"GluedFullStopMovesWithItsStrongWord",
     {{u"aaaaaa ", false}, {u"bbb", true}, {u".", false}},
     100,
     {{u"aaaaaa", false, 0, 0}, {u"bbb", true, 1, 0}, {u".", false, 1, 30}}},
    {"GluedGroupThatFitsStays",
     {{u"aaaaa ", false}, {u"bbb", true}, {u".", false}},
     100,
     {{u"aaaaa", false, 0, 0}, {u"bbb", true, 0, 60}, {u".", false, 0, 90}}},
    {"ColonAfterANoBreakSpaceNeverStartsALine",
     {{u"aaaaaa mot\u00A0:", false}},
     100,
     {{u"aaaaaa", false, 0, 0}, {u"mot\u00A0:", false, 1, 0}}},
    {"CompoundBreaksAfterPorte",
     {{u"xx porte-monnaie", false}},
     100,
     {{u"xx", false, 0, 0}, {u"porte-", false, 0, 30}, {u"monnaie", false, 1, 0}}},
    {"CompoundPartsJoinWithoutAGapWhenTheyFit",
     {{u"porte-monnaie", false}},
     200,
     {{u"porte-", false, 0, 0}, {u"monnaie", false, 0, 60}}},
    {"GluedGroupWiderThanTheLineIsLaidOutTokenByToken",
     {{u"aaaaaaaaa", true}, {u",bbbb", false}},
     100,
     {{u"aaaaaaaaa", true, 0, 0}, {u",bbbb", false, 1, 0}}},
    {"LongWordIsCutIntoChunksThatFit",
     {{u"abcdefghijklmnopqrstuvwxyz0123456789ABCD", false}},
     100,
     {{u"abcdefghij", false, 0, 0},
      {u"klmnopqrst", false, 1, 0},
      {u"uvwxyz0123", false, 2, 0},
      {u"456789ABCD", false, 3, 0}}},
    {"LastChunkKeepsWhatIsGluedToIt",
     {{u"go abcdefghijklmnopqrstu", true}, {u"!", false}},
     100,
     {{u"go", true, 0, 0},
      {u"abcdefghij", true, 1, 0},
      {u"klmnopqrst", true, 2, 0},
      {u"u", true, 3, 0},
      {u"!", false, 3, 10}}},
    {"ChunksNeverSplitAClusterEvenWhenOneIsWiderThanTheLine",
     {{u"a\u0301\u0302b\U0001F600", false}},
     15,
     {{u"a\u0301\u0302", false, 0, 0}, {u"b", false, 1, 0}, {u"\U0001F600", false, 2, 0}}},
};

class LayoutTest : public WrapTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesWordsOnLines) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(text.LayOutRuns(c.runs, kRegular, kStrong, c.width), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Lines, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The strong face advances 20 a unit, so abc is 60 wide and ends at 90, and the last ab would need
// to reach 120 and wraps. In the regular font abc would end at 60 and that ab would fit.
TEST_F(WrapTest, StrongWordsAreMeasuredInTheStrongFont) {
    device.advances[u"Strong"] = 20;
    const FontSpec strong{u"Strong", 20, 600, nullptr};
    device.covers[u"Strong"] = u"abc";
    const std::vector<TextRun> runs{{u"ab ", false}, {u"abc", true}, {u" ab", false}};
    EXPECT_EQ(
        text.LayOutRuns(runs, kRegular, strong, 100),
        (std::vector<Placed>{{u"ab", false, 0, 0}, {u"abc", true, 0, 30}, {u"ab", false, 1, 0}}));
}

// At 30 pixels three units fit, so abcdefgh gives abc, def and gh. Only the first chunk keeps the
// space flag; the later ones are marked as following a break.
TEST_F(WrapTest, ChunksKeepTheFirstFlagsAndBreakBeforeTheRest) {
    const WordToken token{u"abcdefgh", true, true, false};
    EXPECT_EQ(
        text.ChunksThatFit(token, kStrong, 30),
        (std::vector<WordToken>{
            {u"abc", true, true, false}, {u"def", true, false, true}, {u"gh", true, false, true}}));
}

// Each x is offset by the rectangle's left edge of 8, so world at 60 lands at 68. A baseline is
// the line top, plus half the 4 spare pixels of a 24-pixel line around 20 pixels of text, plus the
// ascent of 15.
TEST_F(WrapTest, DrawRunsDrawsEachWordOnItsLinesBaseline) {
    const std::vector<TextRun> runs{{u"hello ", false}, {u"world", true}, {u" again", false}};
    // Regular metrics of the fake at height 20: ascent 15, descent 5; lines 24 high.
    const std::int32_t height =
        text.DrawRuns(runs, kRegular, kStrong, {8, 50, 118, 60}, kInk, kBold, 24, true);
    EXPECT_EQ(height, 48);
    const std::vector<DrawCall> expected{
        TextCall{kRegular, u"hello", 8, 50 + 2 + 15, kInk},
        TextCall{kStrong, u"world", 68, 50 + 2 + 15, kBold},
        TextCall{kRegular, u"again", 8, 50 + 24 + 2 + 15, kInk},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

// one and two end at 70, three would end at 130 and wraps, and three and four then end at exactly
// 100. Two lines of 20 give 40, more than the rectangle's 10. The last argument decides only
// whether the four words are drawn.
TEST_F(WrapTest, MeasuringAloneDrawsNothingAndGivesTheSameHeight) {
    const std::vector<TextRun> runs{{u"one two three four", false}};
    const PixelRect rect{0, 0, 100, 10};
    EXPECT_EQ(text.DrawRuns(runs, kRegular, kStrong, rect, kInk, kBold, 20, false), 40);
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_EQ(text.DrawRuns(runs, kRegular, kStrong, rect, kInk, kBold, 20, true), 40);
    EXPECT_EQ(canvas.Calls().size(), 4u);
}

// Empty runs, and runs holding only breaking spaces, leave no tokens, so no line is counted and
// nothing is drawn.
TEST_F(WrapTest, NothingToPlaceGivesHeightZero) {
    const PixelRect rect{0, 0, 100, 10};
    for (const std::vector<TextRun>& runs :
         {std::vector<TextRun>{}, std::vector<TextRun>{{u"", false}},
          std::vector<TextRun>{{u"   ", false}, {u"\u2003", true}}}) {
        EXPECT_EQ(text.DrawRuns(runs, kRegular, kStrong, rect, kInk, kBold, 20, true), 0);
    }
    EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace varlune::ui
