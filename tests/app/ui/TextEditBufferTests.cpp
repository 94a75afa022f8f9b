/*
 * Tests the editing model's text buffer: input normalisation, insertion under a length limit, how
 * edits group into undo steps and the cap on them, cut and paste through a clipboard, the optional
 * whole-text filter, clearing, and snapshots. Most tests build a buffer with Holding, which
 * inserts the text as one paste step and then places the anchor and the caret, or with Type, which
 * inserts one unit at a time as typing. They then drive Insert, Delete, Undo and Redo and check
 * Text, Caret, Anchor and the undo and redo lists. FakeClipboard keeps the clipboard in memory so
 * a test can preset what a paste reads and see what a cut stores.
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

// An in-memory ITextClipboard: tests preset text before a paste, read it after a cut, and can make
// SetText fail.
class FakeClipboard final : public ITextClipboard {
  public:
    // What ReadText returns; nullopt models a clipboard with no text at all, which the paste test
    // checks alongside an empty string.
    std::optional<std::u16string> text;
    bool refuse = false;
    // Counts every SetText call, refused ones included, so a test can prove a call never reached
    // the clipboard.
    int sets = 0;

    void* OwnerWindow() const override { return nullptr; }
    std::optional<std::u16string> ReadText() override { return text; }
    // The count goes up before the refuse check, so a refused cut still shows up in sets while
    // text keeps its old value.
    bool SetText(std::u16string_view value) override {
        ++sets;
        if (refuse) {
            return false;
        }
        text = std::u16string(value);
        return true;
    }
};

// With no text and no history, undo, redo and deletion in either direction have nothing to act on,
// and each returns false.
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

// Carriage returns become newlines, tabs become spaces, and other C0 and C1 controls and DEL are
// dropped. U+0085 is dropped too, not turned into a newline. No-break spaces and format characters
// such as U+200D and U+FEFF pass through.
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
        // Comparing in UTF-8 makes a failing case print readable text.
        EXPECT_EQ(U8(TextEditBuffer::NormalizeInput(c.input)), U8(c.expected)) << U8(c.input);
    }
}

TEST(TextEditBufferTest, InsertNormalisesReplacesTheSelectionAndPlacesTheCaret) {
    auto buffer = Holding(u"xy", 1);
    // The paste "a\r\nb\tc" is 6 units and normalises to 5, so the result is {5, false}, where
    // false means nothing was cut. The text goes in at caret 1, which leaves the caret at 1 + 5 =
    // 6. A paste leaves LastEdit at None.
    EXPECT_EQ(buffer.Insert(u"a\r\nb\tc", false), (TextEditBuffer::InsertResult{5, false}));
    EXPECT_EQ(buffer.Text(), u"xa\nb cy");
    EXPECT_EQ(buffer.Caret(), 6u);
    EXPECT_EQ(buffer.Anchor(), 6u);
    EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::None);

    buffer.PlaceCaret(1, false);
    // Placing the anchor at 1 and then extending to 6 selects the five pasted units.
    buffer.PlaceCaret(6, true);
    EXPECT_EQ(buffer.GetSelectedText(), u"a\nb c");
    // Typed text replaces the selection, so the five units give way to one "Z" and the caret lands
    // after it at 2.
    EXPECT_EQ(buffer.Insert(u"Z", true), (TextEditBuffer::InsertResult{1, false}));
    EXPECT_EQ(buffer.Text(), u"xZy");
    EXPECT_EQ(buffer.Caret(), 2u);
    EXPECT_EQ(buffer.LastEdit(), TextEditBuffer::EditKind::Typing);

    // Only controls with nothing selected: nothing happens, no undo step.
    const auto steps = buffer.UndoList().size();
    // Control characters normalise to nothing. With no selection to remove, the text stays as it
    // was and no undo step is recorded.
    EXPECT_EQ(buffer.Insert(u"\x01\x02", true), (TextEditBuffer::InsertResult{0, false}));
    EXPECT_EQ(buffer.Text(), u"xZy");
    EXPECT_EQ(buffer.UndoList().size(), steps);
}

// The room left is maxLength minus the length outside the selection. Input that does not fit is
// cut back to the last whole text element that does, and the flag is set. "family kept whole": "a"
// and the 8-unit family fill 9 units and "b" is cut. "family cut away": after "a" only 7 units
// remain, too few for the family. "nothing fits over a selection": room is 4 - 3 = 1, the 2-unit
// acute does not fit, yet the selected "b" is still removed.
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
        // Holding takes the caret first, so the caret goes to selectionEnd and the anchor to
        // selectionStart.
        auto buffer = Holding(c.text, c.selectionEnd, c.selectionStart, c.maxLength);
        const auto steps = buffer.UndoList().size();
        EXPECT_EQ(buffer.Insert(c.input, false), c.result) << c.name;
        EXPECT_EQ(U8(buffer.Text()), U8(c.expected)) << c.name;
        EXPECT_LE(buffer.Text().size(), c.maxLength) << c.name;
        // An undo step is expected only when the text actually changed. The "full text, caret
        // inside" case adds none.
        EXPECT_EQ(buffer.UndoList().size(), steps + (buffer.Text() != c.text ? 1 : 0)) << c.name;
    }
}

// Typing "ab cd" one unit at a time makes two steps, "ab" and " cd", because the space opens a new
// step and the letters after it join that step.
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
    // Traced: x is typed, then p is pasted, then y is typed, then a newline and z are typed, each
    // at the caret. The undone list below peels these off newest first.
    EXPECT_EQ(buffer.Text(), u"ab cxpy\nzd");
    std::vector<std::u16string> undone;
    while (buffer.Undo()) {
        undone.push_back(buffer.Text());
    }
    // The newline starts a step that z continues.
    const std::vector<std::u16string> expected{u"ab cxpyd", u"ab cxpd", u"ab cxd",
                                               u"ab cd",    u"ab",      u""};
    EXPECT_EQ(undone, expected);
}

// Three backspaces remove "ghi" as a single merged step, so the list holds Holding's insertion
// plus this one, and one undo restores all three units.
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
    // The word deletion removes "gh" as a step of its own. The single backspace before it and the
    // two after it fall into separate steps, as the undone list shows.
    buffer.Delete(true, true);  // Ctrl+Backspace
    buffer.Delete(true, false);
    buffer.Delete(true, false);
    EXPECT_EQ(buffer.Text(), u"abcde");
    std::vector<std::u16string> undone;
    while (buffer.Undo()) {
        undone.push_back(buffer.Text());
    }
    // The last entry, the empty text, is the state before Holding's insertion.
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

// Each " w" starts a new step at its space, so 250 steps are made but only the newest 200 are
// kept. Undoing them all therefore leaves the text of the first 50.
TEST(TextEditBufferTest, UndoKeepsAtMostTwoHundredSteps) {
    TextEditBuffer buffer(100000);
    for (int i = 0; i < 250; ++i) {
        Type(buffer, u" w");
    }
    EXPECT_EQ(buffer.UndoList().size(), 200u);
    int undone = 0;
    while (buffer.Undo()) {
        ++undone;
        // Each undo moves a step from the undo list to the redo list, so the two together never
        // hold more than the cap.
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

// Each case starts from "ab cd" with one step undone, so "ab" remains and one redo is pending. It
// then checks that the edit drops that redo.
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

TEST(TextEditBufferTest, CutCopyAndPasteThroughTheClipboard) {
    FakeClipboard clipboard;
    auto buffer = Holding(u"hello world", 11, 5);
    // The anchor at 5 and caret at 11 select " world". The cut stores it, removes it, leaves the
    // caret at 5, and can be undone as one step.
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
    // When SetText fails, Cut returns false and the text, the selection and the undo list all stay
    // as they were.
    EXPECT_FALSE(buffer.Cut(clipboard));
    EXPECT_EQ(buffer.Text(), u"hello world");
    EXPECT_EQ(buffer.GetSelectedText(), u"hello");
    EXPECT_EQ(buffer.UndoList().size(), steps);
    EXPECT_EQ(clipboard.text, u" world");

    // Nothing selected: the clipboard is not touched.
    clipboard.refuse = false;
    const int sets = clipboard.sets;
    buffer.PlaceCaret(3, false);
    // With nothing selected, Cut returns false and SetText is never called, as the unchanged sets
    // count shows.
    EXPECT_FALSE(buffer.Cut(clipboard));
    EXPECT_EQ(clipboard.sets, sets);

    // Paste normalises, replaces the selection and is its own undo step.
    clipboard.text = u"a\r\nb\tc";
    buffer.PlaceCaret(0, false);
    buffer.PlaceCaret(5, true);
    // The 6 clipboard units normalise to 5 and replace the 5 selected units of "hello", leaving
    // the caret at 0 + 5 = 5.
    EXPECT_EQ(buffer.Paste(clipboard), (TextEditBuffer::InsertResult{5, false}));
    EXPECT_EQ(buffer.Text(), u"a\nb c world");
    EXPECT_EQ(buffer.Caret(), 5u);
    EXPECT_TRUE(buffer.Undo());
    EXPECT_EQ(buffer.Text(), u"hello world");

    // Both a clipboard with no text and one holding an empty string paste nothing and leave the
    // text unchanged.
    for (const auto& held : {std::optional<std::u16string>{}, std::optional<std::u16string>{u""}}) {
        clipboard.text = held;
        EXPECT_EQ(buffer.Paste(clipboard), (TextEditBuffer::InsertResult{0, false}));
        EXPECT_EQ(buffer.Text(), u"hello world");
    }

    auto small = Holding(u"abc", 3, std::nullopt, 4);
    clipboard.text = u"d" + kAcute;
    // "abc" in a limit of 4 leaves room for 1 unit. Of "d" plus the 2-unit acute, only "d" fits,
    // so the result is {1, true}.
    EXPECT_EQ(small.Paste(clipboard), (TextEditBuffer::InsertResult{1, true}));
    EXPECT_EQ(small.Text(), u"abcd");
}

// The filter rewrites the whole text after each insertion. The caret is placed so that it stays in
// front of the text that followed it before the insertion.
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
    // "1a2" goes in at 1 to make "x1a2y" and is counted as 3 units. Filtering then leaves "xay",
    // and the caret ends at 2, just before "y".
    EXPECT_EQ(buffer.Insert(u"1a2", false), (TextEditBuffer::InsertResult{3, false}));
    EXPECT_EQ(buffer.Text(), u"xay");
    EXPECT_EQ(buffer.Caret(), 2u);
}

// Clear resets even a buffer with a pending redo: the text, the caret, both lists and LastEdit all
// go back to their initial state.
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
    // Snapshot equality also compares caret and anchor, so swapping the two makes the snapshots
    // differ.
    EXPECT_NE(a, (TextEditBuffer::Snapshot{u"abc", 2, 1}));
    EXPECT_NE(a, (TextEditBuffer::Snapshot{u"abd", 1, 2}));
    EXPECT_EQ(ToString(a), u"Snapshot { Text = abc, Caret = 1, Anchor = 2 }");
    TextEditBuffer buffer(10);
    Type(buffer, u"ab");
    ASSERT_EQ(buffer.UndoList().size(), 1u);
    // An undo entry records the state before its step, so the first typed step stores the empty
    // text with caret and anchor at 0.
    EXPECT_EQ(buffer.UndoList().front(), (TextEditBuffer::Snapshot{u"", 0, 0}));
}

}  // namespace
}  // namespace varlune::ui
