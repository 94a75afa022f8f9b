/*
 * Tests how TextEditBuffer finds text element and word boundaries when deleting, moving the caret,
 * snapping indices and selecting a word. Each table case builds a buffer with Holding and checks
 * the text and both ends of the selection afterwards. In these cases a word takes in letters,
 * digits, underscores, combining marks and the apostrophes U+2019 and U+0027. Runs of white space,
 * of punctuation and of emoji each count as one unit, and a newline stands alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/TextEditBuffer.h"
#include "tests/app/ui/TextEditTesting.h"

namespace varlune::ui {
namespace {

using namespace testing;

TEST(TextEditWordsTest, DeletionByElementAndByWord) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t caret;
        bool backward, byWord;
        std::u16string expected;
        std::size_t caretAfter;
    };
    // In the "lone surrogate backward" case, an unpaired high surrogate is deleted as one element.
    // "word back over spaces": from 6 in "abc   def", the spaces and "abc" go together.
    // "punctuation run": from 2 in "a, b", only "," goes. "word back stops at a newline": from 5
    // in "ab\n  cd", the two spaces and the newline go and "ab" stays. "word forward, spaces
    // only": from 2 in "ab  \ncd", the spaces go but the newline stays.
    const Case cases[] = {
        {"acute backward", kAcute + u"x", 2, true, false, u"x", 0},
        {"acute forward", kAcute + u"x", 0, false, false, u"x", 0},
        {"pair backward", u"a" + kGrin + u"b", 3, true, false, u"ab", 1},
        {"pair forward", u"a" + kGrin + u"b", 1, false, false, u"ab", 1},
        {"family backward", u"a" + kFamily, 9, true, false, u"a", 1},
        {"family forward", kFamily + u"a", 0, false, false, u"a", 0},
        {"flag backward", kFlag + kFlag, 8, true, false, kFlag, 4},
        {"lone surrogate backward", std::u16string{u'a', char16_t{0xD83D}, u'b'}, 2, true, false,
         u"ab", 1},
        {"newline backward", u"ab\ncd", 3, true, false, u"abcd", 2},
        {"word back", u"abc def", 7, true, true, u"abc ", 4},
        {"word back over spaces", u"abc   def", 6, true, true, u"def", 0},
        {"word back, U+2019 elision", u"l\u2019eau est", 5, true, true, u" est", 0},
        {"word back, U+0027", u"it's ok", 4, true, true, u" ok", 0},
        {"word back, marks in the word", u"nai\u0308ve!", 6, true, true, u"!", 0},
        {"word back, punctuation run", u"a, b", 2, true, true, u"a b", 1},
        {"word back stops at a newline", u"ab\n  cd", 5, true, true, u"abcd", 2},
        {"word back over a newline", u"ab\ncd", 3, true, true, u"abcd", 2},
        {"word back, emoji run", u"a" + kGrin + kGrin, 5, true, true, u"a", 1},
        {"word forward with its spaces", u"abc   def", 0, false, true, u"def", 0},
        {"word forward, spaces only", u"ab  \ncd", 2, false, true, u"ab\ncd", 2},
        {"word forward, newline alone", u"ab\n\ncd", 2, false, true, u"ab\ncd", 2},
        {"word forward, elision", u"l\u2019eau est", 0, false, true, u"est", 0},
        {"word forward, digits and underscore", u"a_1b2 c", 0, false, true, u"c", 0},
        {"word forward, family", kFamily + u" x", 0, false, true, u"x", 0},
    };
    for (const auto& c : cases) {
        auto buffer = Holding(c.text, c.caret);
        // Every case has something to delete, so Delete returns true, and the caret and anchor
        // meet at the deletion point.
        EXPECT_TRUE(buffer.Delete(c.backward, c.byWord)) << c.name;
        EXPECT_EQ(U8(buffer.Text()), U8(c.expected)) << c.name;
        EXPECT_EQ(buffer.Caret(), c.caretAfter) << c.name;
        EXPECT_EQ(buffer.Anchor(), c.caretAfter) << c.name;
    }
    // Backward at 0 and forward at the end find nothing to delete, return false, and add no undo
    // step to Holding's one.
    auto atStart = Holding(u"ab", 0);
    EXPECT_FALSE(atStart.Delete(true, true));
    auto atEnd = Holding(u"ab", 2);
    EXPECT_FALSE(atEnd.Delete(false, false));
    EXPECT_EQ(atEnd.UndoList().size(), 1u);
}

// The mark is typed as its own unit after "e". The element boundaries are recomputed, so the two
// units form one element ending at 2 and a single backspace removes both.
TEST(TextEditWordsTest, TypedCombiningMarkJoinsItsLetter) {
    // The element cache follows the text: e then U+0301 make one element.
    TextEditBuffer buffer(10);
    Type(buffer, kAcute);
    EXPECT_EQ(buffer.NextBoundary(0), 2u);
    EXPECT_TRUE(buffer.Delete(true, false));
    EXPECT_EQ(buffer.Text(), u"");
}

TEST(TextEditWordsTest, CaretMoves) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t anchor, caret;
        int direction;
        bool byWord, extend;
        std::size_t anchorAfter, caretAfter;
    };
    const std::u16string words = u"abc   def";
    // From "abc" in "abc   def", word right goes past the word and its trailing spaces to 6, while
    // word left goes back to the start of the previous word. Word moves stop before and after each
    // newline: in "ab\n\ncd", 0 goes to 2 and 2 goes to 3. Element moves without Shift over a
    // selection collapse it to its start or end instead of moving. Word moves start from the
    // caret, so caret 7 goes left to 6.
    const Case cases[] = {
        {"word right from 0", words, 0, 0, 1, true, false, 6, 6},
        {"word right from 6", words, 6, 6, 1, true, false, 9, 9},
        {"word left from 9", words, 9, 9, -1, true, false, 6, 6},
        {"word left from 6", words, 6, 6, -1, true, false, 0, 0},
        {"word left at 0", words, 0, 0, -1, true, false, 0, 0},
        {"word right at the end", words, 9, 9, 1, true, false, 9, 9},
        {"word right extends", words, 0, 0, 1, true, true, 0, 6},
        {"word right stops before a newline", u"ab\n\ncd", 0, 0, 1, true, false, 2, 2},
        {"word right past one newline", u"ab\n\ncd", 2, 2, 1, true, false, 3, 3},
        {"word left before a newline", u"ab\n\ncd", 4, 4, -1, true, false, 3, 3},
        {"word right over an elision", u"l\u2019eau est", 0, 0, 1, true, false, 6, 6},
        {"right over an acute", kAcute + kGrin, 0, 0, 1, false, false, 2, 2},
        {"right over a pair", kAcute + kGrin, 2, 2, 1, false, false, 4, 4},
        {"left over a pair", kAcute + kGrin, 4, 4, -1, false, false, 2, 2},
        {"right over a family", kFamily, 0, 0, 1, false, false, 8, 8},
        {"left at 0", u"ab", 0, 0, -1, false, false, 0, 0},
        {"right at the end", u"ab", 2, 2, 1, false, false, 2, 2},
        {"shift left extends", u"abcd", 3, 3, -1, false, true, 3, 2},
        {"left collapses to the start", u"abcd", 1, 3, -1, false, false, 1, 1},
        {"left collapses, caret first", u"abcd", 3, 1, -1, false, false, 1, 1},
        {"right collapses to the end", u"abcd", 3, 1, 1, false, false, 3, 3},
        {"shift right grows the selection", u"abcd", 1, 3, 1, false, true, 1, 4},
        {"word left from a selection's caret", words, 9, 7, -1, true, false, 6, 6},
    };
    for (const auto& c : cases) {
        auto buffer = Holding(c.text, c.caret, c.anchor);
        buffer.MoveCaret(c.direction, c.byWord, c.extend);
        EXPECT_EQ(buffer.Anchor(), c.anchorAfter) << c.name;
        EXPECT_EQ(buffer.Caret(), c.caretAfter) << c.name;
        // Caret moves are not edits, so LastEdit stays None.
        EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::None) << c.name;
    }
}

TEST(TextEditWordsTest, BoundariesSnapAndPlaceTheCaret) {
    // The acute covers 0..2, "x" is at 2, and the grin covers 3..5.
    auto buffer = Holding(kAcute + u"x" + kGrin, 0);  // elements at 0, 2, 3; length 5
    struct Case {
        std::size_t index, snapped, next;
    };
    // SnapToBoundary rounds an index down to the start of its element, and NextBoundary gives the
    // start of the following element. Both clamp to the text length, so 99 gives 5.
    const Case cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 2, 3}, {3, 3, 5},
                          {4, 3, 5}, {5, 5, 5}, {99, 5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(buffer.SnapToBoundary(c.index), c.snapped) << c.index;
        EXPECT_EQ(buffer.NextBoundary(c.index), c.next) << c.index;
    }
    // PlaceCaret snaps too: index 4 falls inside the grin and lands at 3.
    buffer.PlaceCaret(4, false);
    EXPECT_EQ(buffer.Caret(), 3u);
    EXPECT_EQ(buffer.Anchor(), 3u);
    // Ctrl+Shift+Home, then Ctrl+End.
    buffer.PlaceCaret(buffer.SnapToBoundary(0), true);
    EXPECT_EQ(buffer.GetSelectedText(), kAcute + u"x");
    buffer.PlaceCaret(buffer.SnapToBoundary(buffer.Text().size()), false);
    EXPECT_EQ(buffer.Caret(), 5u);
    EXPECT_FALSE(buffer.HasSelection());

    // SelectAll puts the anchor at 0 and the caret at the text length.
    buffer.SelectAll();
    EXPECT_EQ(buffer.Anchor(), 0u);
    EXPECT_EQ(buffer.Caret(), 5u);
    EXPECT_EQ(buffer.GetSelectedText(), buffer.Text());
}

TEST(TextEditWordsTest, SelectWordAt) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t index;
        std::size_t start, end;
    };
    // The selection covers the whole unit that holds the index, with the anchor at its start and
    // the caret at its end. An index past the end uses the last element. An index inside an
    // element, such as 2 inside the acute at 1..3, uses that element. The emoji run spans 1..11
    // because the grin is 2 units and the family 8.
    const Case cases[] = {
        {"inside an elision with U+2019", u"dis l\u2019arbre", 7, 4, 11},
        {"on U+2019 itself", u"l\u2019eau", 1, 0, 5},
        {"with U+0027", u"c'est ici", 0, 0, 5},
        {"white space run", u"ab   cd", 3, 2, 5},
        {"past the end: the last element", u"ab cd", 9, 3, 5},
        {"newline alone", u"ab\n\ncd", 2, 2, 3},
        {"combining mark in the word", u"nai\u0308ve.", 1, 0, 6},
        {"inside an element", u"x" + kAcute + u"y z", 2, 0, 4},
        {"emoji run is other", u"a" + kGrin + kFamily + u"b", 3, 1, 11},
        {"punctuation run", u"a?!b", 2, 1, 3},
        {"digits and underscore", u"x_12 y", 2, 0, 4},
    };
    for (const auto& c : cases) {
        auto buffer = Holding(c.text, 0);
        buffer.SelectWordAt(c.index);
        EXPECT_EQ(buffer.Anchor(), c.start) << c.name;
        EXPECT_EQ(buffer.Caret(), c.end) << c.name;
    }
    // In an empty buffer there is no word to select, so both ends stay at 0.
    TextEditBuffer empty(10);
    empty.SelectWordAt(5);
    EXPECT_EQ(empty.Caret(), 0u);
    EXPECT_EQ(empty.Anchor(), 0u);
}

}  // namespace
}  // namespace varlune::ui
