#pragma once
// The editing model behind a text box the lessons window draws itself: the text, the caret and
// the selection, insertion with normalisation and a length limit, deletion and caret moves by
// text element or by word, undo and redo, and the clipboard. It knows nothing of windows or
// drawing; the window maps keys with MapKey, runs the command and draws the result.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/EditCommand.h"
#include "app/ui/ITextClipboard.h"

namespace varlune::ui {

class TextEditBuffer {
  public:
    using TextFilter = std::function<std::u16string(std::u16string_view)>;

    struct Snapshot {
        std::u16string Text;
        std::int32_t Caret = 0;
        std::int32_t Anchor = 0;

        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    struct InsertResult {
        std::size_t InsertedLength = 0;
        bool Truncated = false;

        friend bool operator==(const InsertResult&, const InsertResult&) = default;
    };

    // What the last edit was; an edit of the same kind continues the current undo step.
    enum class EditKind : std::int32_t { None = 0, Typing = 1, ElementDeletion = 2 };

    static constexpr std::size_t kMaxUndoSteps = 200;

    // Without a filter, the text is kept normalised by NormalizeInput.
    explicit TextEditBuffer(std::size_t maxLength, TextFilter textFilter = {});

    static EditKeyMapping MapKey(std::uint32_t virtualKey, EditModifiers modifiers);
    // CR LF and a lone CR become LF, TAB a space; other controls (Cc) are dropped.
    static std::u16string NormalizeInput(std::u16string_view text);

    const std::u16string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t MaxLength() const { return maxLength_; }
    EditKind LastEdit() const { return lastEdit_; }
    const std::vector<Snapshot>& UndoList() const { return undo_; }
    const std::vector<Snapshot>& RedoList() const { return redo_; }

    bool HasSelection() const { return caret_ != anchor_; }
    std::size_t GetSelectionStart() const;
    std::size_t GetSelectionEnd() const;
    std::u16string GetSelectedText() const;

    void Clear();
    // Clamped to the text and moved back to the text-element boundary at or before it.
    std::size_t SnapToBoundary(std::size_t index) const;
    // The first text-element boundary after index; the length when there is none.
    std::size_t NextBoundary(std::size_t index) const;
    // The caret at the snapped index, the anchor with it unless extending; ends a typing or
    // deletion run. For the mouse, the line moves and the text start and end.
    void PlaceCaret(std::size_t index, bool extend);
    // direction < 0 moves left, else right.
    void MoveCaret(int direction, bool byWord, bool extend);
    void SelectAll();
    // The run of same-class text elements around index (a double click).
    void SelectWordAt(std::size_t index);

    // typing: characters typed one by one (their runs merge into one undo step); false for
    // pasted or programmatic text.
    InsertResult Insert(std::u16string_view text, bool typing);
    bool Delete(bool backward, bool byWord);
    bool Cut(ITextClipboard& clipboard);
    InsertResult Paste(ITextClipboard& clipboard);
    bool Undo();
    bool Redo();

  private:
    enum class CharacterClass { NewLine, WhiteSpace, Word, Other };

    const std::vector<std::size_t>& Boundaries() const;
    std::size_t PreviousBoundary(std::size_t index) const;
    CharacterClass ClassAt(std::size_t index) const;
    std::size_t WordEndAfter(std::size_t index) const;
    std::size_t WordStartBefore(std::size_t index) const;

    void SetText(std::u16string text);
    void PushUndo();
    Snapshot Current() const;
    void Restore(const Snapshot& snapshot);

    std::u16string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t maxLength_;
    TextFilter textFilter_;
    EditKind lastEdit_ = EditKind::None;
    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
    // Start of every text element, then the length; made on first need.
    mutable std::optional<std::vector<std::size_t>> boundaries_;
};

// "Snapshot { Text = abc, Caret = 1, Anchor = 2 }"
std::u16string ToString(const TextEditBuffer::Snapshot& snapshot);

}  // namespace varlune::ui
