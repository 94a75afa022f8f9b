#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/TextEditBuffer.h"
#include "engine/core/Utf.h"

namespace varlune::ui {
namespace {

// Text elements of several units.
const std::u16string kAcute = u"e\u0301";                                      // 2 units
const std::u16string kGrin = u"\U0001F600";                                    // 2 units
const std::u16string kFamily = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 8 units
const std::u16string kFlag = u"\U0001F1EB\U0001F1F7";                          // 4 units

std::string U8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// A buffer holding text with the caret at caret (and the anchor at anchor); its history is
// the one step of that text's insertion.
TextEditBuffer Holding(std::u16string_view text, std::size_t caret,
                       std::optional<std::size_t> anchor = std::nullopt,
                       std::size_t maxLength = 1000) {
    TextEditBuffer buffer(maxLength);
    buffer.Insert(text, false);
    buffer.PlaceCaret(anchor.value_or(caret), false);
    buffer.PlaceCaret(caret, true);
    return buffer;
}

void Type(TextEditBuffer& buffer, std::u16string_view characters) {
    for (const char16_t c : characters) {
        buffer.Insert(std::u16string(1, c), true);
    }
}

class FakeClipboard final : public ITextClipboard {
  public:
    std::optional<std::u16string> text;
    bool refuse = false;
    int sets = 0;

    void* OwnerWindow() const override { return nullptr; }
    std::optional<std::u16string> ReadText() override { return text; }
    bool SetText(std::u16string_view value) override {
        ++sets;
        if (refuse) {
            return false;
        }
        text = std::u16string(value);
        return true;
    }
};

TEST(TextEditBufferTest, NewBufferIsEmpty) {
    TextEditBuffer buffer(10);
    EXPECT_EQ(buffer.Text(), u"");
    EXPECT_EQ(buffer.Caret(), 0u);
    EXPECT_EQ(buffer.Anchor(), 0u);
    EXPECT_EQ(buffer.MaxLength(), 10u);
    EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::None);
    EXPECT_FALSE(buffer.HasSelection());
    EXPECT_FALSE(buffer.Undo());
    EXPECT_FALSE(buffer.Redo());
    EXPECT_FALSE(buffer.Delete(true, false));
    EXPECT_FALSE(buffer.Delete(false, true));
}

TEST(TextEditBufferTest, InputNormaliser) {
    struct Case {
        std::u16string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"a\r\nb\tc", u"a\nb c"},
        {u"a\rb", u"a\nb"},
        {u"\r\r\n\n", u"\n\n\n"},
        {u"\r", u"\n"},
        {std::u16string(u"a\0b", 3), u"ab"},
        {u"\x1B[0m\x7F\u0085\u009F\u001F", u"[0m"},
        {u"\u00A0\u202F\u00A0", u"\u00A0\u202F\u00A0"},  // spaces, not controls
        {u"\u200D\uFEFF", u"\u200D\uFEFF"},              // format characters stay
        {kFamily + u"\u00A0", kFamily + u"\u00A0"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U8(TextEditBuffer::NormalizeInput(c.input)), U8(c.expected)) << U8(c.input);
    }
}

TEST(TextEditBufferTest, InsertNormalisesReplacesTheSelectionAndPlacesTheCaret) {
    auto buffer = Holding(u"xy", 1);
    EXPECT_EQ(buffer.Insert(u"a\r\nb\tc", false), (TextEditBuffer::InsertResult{5, false}));
    EXPECT_EQ(buffer.Text(), u"xa\nb cy");
    EXPECT_EQ(buffer.Caret(), 6u);
    EXPECT_EQ(buffer.Anchor(), 6u);
    EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::None);

    buffer.PlaceCaret(1, false);
    buffer.PlaceCaret(6, true);
    EXPECT_EQ(buffer.GetSelectedText(), u"a\nb c");
    EXPECT_EQ(buffer.Insert(u"Z", true), (TextEditBuffer::InsertResult{1, false}));
    EXPECT_EQ(buffer.Text(), u"xZy");
    EXPECT_EQ(buffer.Caret(), 2u);
    EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::Typing);

    // Only controls with nothing selected: nothing happens, no undo step.
    const auto steps = buffer.UndoList().size();
    EXPECT_EQ(buffer.Insert(u"\x01\x02", true), (TextEditBuffer::InsertResult{0, false}));
    EXPECT_EQ(buffer.Text(), u"xZy");
    EXPECT_EQ(buffer.UndoList().size(), steps);
}

TEST(TextEditBufferTest, LengthLimitCutsAtATextElementBoundary) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t selectionStart, selectionEnd;
        std::size_t maxLength;
        std::u16string input;
        TextEditBuffer::InsertResult result;
        std::u16string expected;
    };
    const Case cases[] = {
        {"acute does not fit", u"abcd", 4, 4, 5, kAcute, {0, true}, u"abcd"},
        {"two letters, one fits", u"abcd", 4, 4, 5, u"ef", {1, true}, u"abcde"},
        {"pair does not fit", u"ab", 2, 2, 3, kGrin, {0, true}, u"ab"},
        {"family kept whole", u"", 0, 0, 9, u"a" + kFamily + u"b", {9, true}, u"a" + kFamily},
        {"family cut away", u"", 0, 0, 8, u"a" + kFamily, {1, true}, u"a"},
        {"flag", u"x", 1, 1, 4, kFlag, {0, true}, u"x"},
        {"after normalising it fits", u"", 0, 0, 3, u"a\r\nb", {3, false}, u"a\nb"},
        {"selection makes room", u"abcd", 0, 4, 4, u"wxyz1", {4, true}, u"wxyz"},
        // The selection is replaced even by nothing, as typing over it would.
        {"nothing fits over a selection", u"abcd", 1, 2, 4, kAcute, {0, true}, u"acd"},
        {"full text, caret inside", u"abcd", 2, 2, 4, u"x", {0, true}, u"abcd"},
    };
    for (const auto& c : cases) {
        auto buffer = Holding(c.text, c.selectionEnd, c.selectionStart, c.maxLength);
        const auto steps = buffer.UndoList().size();
        EXPECT_EQ(buffer.Insert(c.input, false), c.result) << c.name;
        EXPECT_EQ(U8(buffer.Text()), U8(c.expected)) << c.name;
        EXPECT_LE(buffer.Text().size(), c.maxLength) << c.name;
        EXPECT_EQ(buffer.UndoList().size(), steps + (buffer.Text() != c.text ? 1 : 0)) << c.name;
    }
}

TEST(TextEditBufferTest, TypingRunsMergeAndWhiteSpaceStartsANewStep) {
    TextEditBuffer buffer(100);
    Type(buffer, u"ab cd");
    EXPECT_EQ(buffer.UndoList().size(), 2u);
    EXPECT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Text(), u"ab");
    EXPECT_EQ(buffer.Caret(), 2u);
    EXPECT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Text(), u"");
    EXPECT_FALSE(buffer.Undo());
    EXPECT_TRUE(buffer.Redo());
    EXPECT_EQ(buffer.Text(), u"ab");
    EXPECT_TRUE(buffer.Redo());
    EXPECT_EQ(buffer.Text(), u"ab cd");
    EXPECT_FALSE(buffer.Redo());

    // A caret move, a paste or Enter each end the run.
    buffer.MoveCaret(-1, false, false);
    Type(buffer, u"x");
    buffer.Insert(u"p", false);
    Type(buffer, u"y");
    buffer.Insert(u"\n", true);
    Type(buffer, u"z");
    EXPECT_EQ(buffer.Text(), u"ab cxpy\nzd");
    std::vector<std::u16string> undone;
    while (buffer.Undo()) {
        undone.push_back(buffer.Text());
    }
    // The newline starts a step that z continues.
    const std::vector<std::u16string> expected{u"ab cxpyd", u"ab cxpd", u"ab cxd", u"ab cd", u"ab",
                                               u""};
    EXPECT_EQ(undone, expected);
}

TEST(TextEditBufferTest, ElementDeletionsMergeAndWordDeletionsDoNot) {
    auto buffer = Holding(u"abcdef ghi", 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(buffer.Delete(true, false));
    }
    EXPECT_EQ(buffer.Text(), u"abcdef ");
    EXPECT_EQ(buffer.UndoList().size(), 2u);
    EXPECT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Text(), u"abcdef ghi");

    buffer.PlaceCaret(10, false);
    buffer.Delete(true, false);
    buffer.Delete(true, true);  // Ctrl+Backspace
    buffer.Delete(true, false);
    buffer.Delete(true, false);
    EXPECT_EQ(buffer.Text(), u"abcde");
    std::vector<std::u16string> undone;
    while (buffer.Undo()) {
        undone.push_back(buffer.Text());
    }
    EXPECT_EQ(undone, (std::vector<std::u16string>{u"abcdef ", u"abcdef gh", u"abcdef ghi", u""}));

    // Deleting a selection is a step of its own, and the run continues from it.
    auto selected = Holding(u"abcdef", 4, 2);
    selected.Delete(false, false);
    EXPECT_EQ(selected.LastEdit(), TextEditBuffer::EditKind::ElementDeletion);
    selected.Delete(true, false);
    EXPECT_EQ(selected.Text(), u"aef");
    EXPECT_EQ(selected.UndoList().size(), 2u);
    EXPECT_TRUE(selected.Undo());
    EXPECT_EQ(selected.Text(), u"abcdef");
    EXPECT_EQ(selected.GetSelectionStart(), 2u);
    EXPECT_EQ(selected.GetSelectionEnd(), 4u);
}

TEST(TextEditBufferTest, UndoKeepsAtMostTwoHundredSteps) {
    TextEditBuffer buffer(100000);
    for (int i = 0; i < 250; ++i) {
        Type(buffer, u" w");
    }
    EXPECT_EQ(buffer.UndoList().size(), 200u);
    int undone = 0;
    while (buffer.Undo()) {
        ++undone;
        EXPECT_LE(buffer.UndoList().size() + buffer.RedoList().size(), 200u);
    }
    EXPECT_EQ(undone, 200);
    // The 50 oldest words cannot be undone any more.
    std::u16string oldest;
    for (int i = 0; i < 50; ++i) {
        oldest += u" w";
    }
    EXPECT_EQ(buffer.Text(), oldest);
    EXPECT_EQ(buffer.RedoList().size(), 200u);
}

TEST(TextEditBufferTest, AnyEditEmptiesTheRedoList) {
    struct Case {
        const char* name;
        void (*edit)(TextEditBuffer&);
    };
    const Case cases[] = {
        {"typing", [](TextEditBuffer& b) { b.Insert(u"x", true); }},
        {"paste", [](TextEditBuffer& b) { b.Insert(u"x", false); }},
        {"backspace", [](TextEditBuffer& b) { b.Delete(true, false); }},
        {"word delete", [](TextEditBuffer& b) { b.Delete(true, true); }},
    };
    for (const auto& c : cases) {
        TextEditBuffer buffer(100);
        Type(buffer, u"ab cd");
        ASSERT_TRUE(buffer.Undo());
        ASSERT_EQ(buffer.RedoList().size(), 1u);
        c.edit(buffer);
        EXPECT_TRUE(buffer.RedoList().empty()) << c.name;
        EXPECT_FALSE(buffer.Redo()) << c.name;
    }
    // Moving the caret keeps it.
    TextEditBuffer buffer(100);
    Type(buffer, u"ab cd");
    buffer.Undo();
    buffer.MoveCaret(-1, false, false);
    buffer.SelectAll();
    EXPECT_TRUE(buffer.Redo());
    EXPECT_EQ(buffer.Text(), u"ab cd");
}

TEST(TextEditBufferTest, DeletionByElementAndByWord) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t caret;
        bool backward, byWord;
        std::u16string expected;
        std::size_t caretAfter;
    };
    const Case cases[] = {
        {"acute backward", kAcute + u"x", 2, true, false, u"x", 0},
        {"acute forward", kAcute + u"x", 0, false, false, u"x", 0},
        {"pair backward", u"a" + kGrin + u"b", 3, true, false, u"ab", 1},
        {"pair forward", u"a" + kGrin + u"b", 1, false, false, u"ab", 1},
        {"family backward", u"a" + kFamily, 9, true, false, u"a", 1},
        {"family forward", kFamily + u"a", 0, false, false, u"a", 0},
        {"flag backward", kFlag + kFlag, 8, true, false, kFlag, 4},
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
        EXPECT_TRUE(buffer.Delete(c.backward, c.byWord)) << c.name;
        EXPECT_EQ(U8(buffer.Text()), U8(c.expected)) << c.name;
        EXPECT_EQ(buffer.Caret(), c.caretAfter) << c.name;
        EXPECT_EQ(buffer.Anchor(), c.caretAfter) << c.name;
    }
    auto atStart = Holding(u"ab", 0);
    EXPECT_FALSE(atStart.Delete(true, true));
    auto atEnd = Holding(u"ab", 2);
    EXPECT_FALSE(atEnd.Delete(false, false));
    EXPECT_EQ(atEnd.UndoList().size(), 1u);
}

TEST(TextEditBufferTest, TypedCombiningMarkJoinsItsLetter) {
    // The element cache follows the text: e then U+0301 make one element.
    TextEditBuffer buffer(10);
    Type(buffer, kAcute);
    EXPECT_EQ(buffer.NextBoundary(0), 2u);
    EXPECT_TRUE(buffer.Delete(true, false));
    EXPECT_EQ(buffer.Text(), u"");
}

TEST(TextEditBufferTest, CaretMoves) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t anchor, caret;
        int direction;
        bool byWord, extend;
        std::size_t anchorAfter, caretAfter;
    };
    const std::u16string words = u"abc   def";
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
        EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::None) << c.name;
    }
}

TEST(TextEditBufferTest, BoundariesSnapAndPlaceTheCaret) {
    auto buffer = Holding(kAcute + u"x" + kGrin, 0);  // elements at 0, 2, 3; length 5
    struct Case {
        std::size_t index, snapped, next;
    };
    const Case cases[] = {{0, 0, 2}, {1, 0, 2}, {2, 2, 3}, {3, 3, 5},
                          {4, 3, 5}, {5, 5, 5}, {99, 5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(buffer.SnapToBoundary(c.index), c.snapped) << c.index;
        EXPECT_EQ(buffer.NextBoundary(c.index), c.next) << c.index;
    }
    buffer.PlaceCaret(4, false);
    EXPECT_EQ(buffer.Caret(), 3u);
    EXPECT_EQ(buffer.Anchor(), 3u);
    // Ctrl+Shift+Home, then Ctrl+End.
    buffer.PlaceCaret(buffer.SnapToBoundary(0), true);
    EXPECT_EQ(buffer.GetSelectedText(), kAcute + u"x");
    buffer.PlaceCaret(buffer.SnapToBoundary(buffer.Text().size()), false);
    EXPECT_EQ(buffer.Caret(), 5u);
    EXPECT_FALSE(buffer.HasSelection());

    buffer.SelectAll();
    EXPECT_EQ(buffer.Anchor(), 0u);
    EXPECT_EQ(buffer.Caret(), 5u);
    EXPECT_EQ(buffer.GetSelectedText(), buffer.Text());
}

TEST(TextEditBufferTest, SelectWordAt) {
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t index;
        std::size_t start, end;
    };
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
    TextEditBuffer empty(10);
    empty.SelectWordAt(5);
    EXPECT_EQ(empty.Caret(), 0u);
    EXPECT_EQ(empty.Anchor(), 0u);
}

TEST(TextEditBufferTest, CutCopyAndPasteThroughTheClipboard) {
    FakeClipboard clipboard;
    auto buffer = Holding(u"hello world", 11, 5);
    EXPECT_TRUE(buffer.Cut(clipboard));
    EXPECT_EQ(clipboard.text, u" world");
    EXPECT_EQ(buffer.Text(), u"hello");
    EXPECT_EQ(buffer.Caret(), 5u);
    EXPECT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Text(), u"hello world");

    // A refusing clipboard leaves the text and the selection.
    clipboard.refuse = true;
    buffer.PlaceCaret(0, false);
    buffer.PlaceCaret(5, true);
    const auto steps = buffer.UndoList().size();
    EXPECT_FALSE(buffer.Cut(clipboard));
    EXPECT_EQ(buffer.Text(), u"hello world");
    EXPECT_EQ(buffer.GetSelectedText(), u"hello");
    EXPECT_EQ(buffer.UndoList().size(), steps);
    EXPECT_EQ(clipboard.text, u" world");

    // Nothing selected: the clipboard is not touched.
    clipboard.refuse = false;
    const int sets = clipboard.sets;
    buffer.PlaceCaret(3, false);
    EXPECT_FALSE(buffer.Cut(clipboard));
    EXPECT_EQ(clipboard.sets, sets);

    // Paste normalises, replaces the selection and is its own undo step.
    clipboard.text = u"a\r\nb\tc";
    buffer.PlaceCaret(0, false);
    buffer.PlaceCaret(5, true);
    EXPECT_EQ(buffer.Paste(clipboard), (TextEditBuffer::InsertResult{5, false}));
    EXPECT_EQ(buffer.Text(), u"a\nb c world");
    EXPECT_EQ(buffer.Caret(), 5u);
    EXPECT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Text(), u"hello world");

    for (const auto& held : {std::optional<std::u16string>{}, std::optional<std::u16string>{u""}}) {
        clipboard.text = held;
        EXPECT_EQ(buffer.Paste(clipboard), (TextEditBuffer::InsertResult{0, false}));
        EXPECT_EQ(buffer.Text(), u"hello world");
    }

    auto small = Holding(u"abc", 3, std::nullopt, 4);
    clipboard.text = u"d" + kAcute;
    EXPECT_EQ(small.Paste(clipboard), (TextEditBuffer::InsertResult{1, true}));
    EXPECT_EQ(small.Text(), u"abcd");
}

TEST(TextEditBufferTest, TextFilterAppliesToTheWholeText) {
    // A filter that drops digits: the caret stays before what followed it.
    TextEditBuffer buffer(100, [](std::u16string_view text) {
        std::u16string kept;
        for (const char16_t c : text) {
            if (c < u'0' || c > u'9') {
                kept += c;
            }
        }
        return kept;
    });
    buffer.Insert(u"xy", false);
    buffer.PlaceCaret(1, false);
    EXPECT_EQ(buffer.Insert(u"1a2", false), (TextEditBuffer::InsertResult{3, false}));
    EXPECT_EQ(buffer.Text(), u"xay");
    EXPECT_EQ(buffer.Caret(), 2u);
}

TEST(TextEditBufferTest, ClearEmptiesEverything) {
    TextEditBuffer buffer(100);
    Type(buffer, u"ab cd");
    buffer.Undo();
    buffer.Clear();
    EXPECT_EQ(buffer.Text(), u"");
    EXPECT_EQ(buffer.Caret(), 0u);
    EXPECT_TRUE(buffer.UndoList().empty());
    EXPECT_TRUE(buffer.RedoList().empty());
    EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::None);
}

TEST(TextEditBufferTest, SnapshotValueAndTextForm) {
    const TextEditBuffer::Snapshot a{u"abc", 1, 2};
    EXPECT_EQ(a, (TextEditBuffer::Snapshot{u"abc", 1, 2}));
    EXPECT_NE(a, (TextEditBuffer::Snapshot{u"abc", 2, 1}));
    EXPECT_NE(a, (TextEditBuffer::Snapshot{u"abd", 1, 2}));
    EXPECT_EQ(ToString(a), u"Snapshot { Text = abc, Caret = 1, Anchor = 2 }");
    TextEditBuffer buffer(10);
    Type(buffer, u"ab");
    ASSERT_EQ(buffer.UndoList().size(), 1u);
    EXPECT_EQ(buffer.UndoList().front(), (TextEditBuffer::Snapshot{u"", 0, 0}));
}

}  // namespace
}  // namespace varlune::ui
