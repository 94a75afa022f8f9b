// Insertion, deletion, undo and redo, and the clipboard of the editing model.
#include "app/ui/TextEditBuffer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GraphemeClusters.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::ui {

namespace {

// Typing a single space or other white-space unit starts a new undo step, so undo removes typed
// text one word at a time.
bool IsSingleWhiteSpace(std::u16string_view text) {
    return text.size() == 1 && unicode::IsWhiteSpace(text.front());
}

}  // namespace

// An empty filter is replaced, so textFilter_ is always callable in Insert.
TextEditBuffer::TextEditBuffer(std::size_t maxLength, TextFilter textFilter)
    : maxLength_(maxLength), textFilter_(std::move(textFilter)) {
    if (!textFilter_) {
        textFilter_ = &TextEditBuffer::NormalizeInput;
    }
}

std::size_t TextEditBuffer::GetSelectionStart() const {
    return std::min(caret_, anchor_);
}

std::size_t TextEditBuffer::GetSelectionEnd() const {
    return std::max(caret_, anchor_);
}

std::u16string TextEditBuffer::GetSelectedText() const {
    const auto start = GetSelectionStart();
    return text_.substr(start, GetSelectionEnd() - start);
}

// The history is dropped too, so Undo cannot bring back the cleared text.
void TextEditBuffer::Clear() {
    SetText({});
    caret_ = anchor_ = 0;
    undo_.clear();
    redo_.clear();
    lastEdit_ = EditKind::None;
}

// The input is normalised even when a custom filter is set. Empty input with a selection still
// runs, and it replaces the selection with nothing.
TextEditBuffer::InsertResult TextEditBuffer::Insert(std::u16string_view text, bool typing) {
    std::u16string input = NormalizeInput(text);
    if (input.empty() && !HasSelection()) {
        return {0, false};
    }
    const std::u16string_view whole = text_;
    const std::u16string_view before = whole.substr(0, GetSelectionStart());
    const std::u16string_view after = whole.substr(GetSelectionEnd());
    const std::size_t kept = before.size() + after.size();
    // Room is the space left beside the text that is kept. With maxLength 10 and 8 kept units,
    // room is 2; when the kept text already reaches the limit, room is 0.
    const std::size_t room = maxLength_ > kept ? maxLength_ - kept : 0;

    bool truncated = false;
    if (input.size() > room) {
        // Only whole text elements: an accent never arrives without its letter.
        const auto cuts = unicode::GraphemeBoundaries(input);
        // upper_bound finds the first boundary past room, and the one before it is the longest
        // whole-element prefix. With boundaries {0,2,3} and room 1, the input becomes empty.
        const auto fits = std::upper_bound(cuts.begin(), cuts.end(), room);
        input.resize(fits == cuts.begin() ? 0 : *(fits - 1));
        truncated = true;
        // A cut that leaves nothing, with no selection, returns before touching history or text.
        if (input.empty() && !HasSelection()) {
            return {0, true};
        }
    }

    // A typing run merges into the snapshot pushed at its start. Pasting, a selection, any other
    // last edit, or typed white space pushes a new snapshot.
    const bool continuesRun = typing && lastEdit_ == EditKind::Typing && !HasSelection();
    if (!continuesRun || (typing && IsSingleWhiteSpace(input))) {
        PushUndo();
    }
    // Any new edit discards the redo branch.
    redo_.clear();

    std::u16string joined;
    joined.reserve(before.size() + input.size() + after.size());
    joined.append(before).append(input).append(after);
    // The caret is counted back from the end by the length of the filtered tail, so it lands after
    // the inserted text even if the filter changed lengths. With 12 filtered units and a tail of
    // 4, the caret is 8.
    const std::size_t tail = textFilter_(after).size();
    std::u16string filtered = textFilter_(joined);
    const std::size_t caret = filtered.size() > tail ? filtered.size() - tail : 0;
    SetText(std::move(filtered));
    caret_ = anchor_ = std::min(caret, text_.size());
    lastEdit_ = typing ? EditKind::Typing : EditKind::None;
    // The reported length is the normalised, possibly cut input, before the filter ran.
    return {input.size(), truncated};
}

// Without a selection, the range runs from the caret to the neighbouring element boundary or word
// edge. With a selection, the selection itself is removed, whatever the direction.
bool TextEditBuffer::Delete(bool backward, bool byWord) {
    std::size_t start = GetSelectionStart();
    std::size_t end = GetSelectionEnd();
    const bool selection = HasSelection();
    if (!selection) {
        if (backward) {
            if (caret_ == 0) {
                return false;
            }
            start = byWord ? WordStartBefore(caret_) : PreviousBoundary(caret_);
            end = caret_;
        } else {
            if (caret_ >= text_.size()) {
                return false;
            }
            start = caret_;
            end = byWord ? WordEndAfter(caret_) : NextBoundary(caret_);
        }
    }
    if (start >= end) {
        return false;
    }
    // Successive single-element deletions share one undo step. A selection or word deletion always
    // starts a new one, and it leaves lastEdit_ at None so the next deletion does too.
    if (lastEdit_ != EditKind::ElementDeletion || selection || byWord) {
        PushUndo();
    }
    redo_.clear();
    std::u16string text = text_;
    text.erase(start, end - start);
    SetText(std::move(text));
    caret_ = anchor_ = start;
    lastEdit_ = byWord ? EditKind::None : EditKind::ElementDeletion;
    return true;
}

// The text is deleted only when the clipboard accepted it. Delete with a selection removes exactly
// the selection.
bool TextEditBuffer::Cut(ITextClipboard& clipboard) {
    if (!HasSelection() || !clipboard.SetText(GetSelectedText())) {
        return false;
    }
    return Delete(true, false);
}

// An empty or unreadable clipboard leaves any selection in place. Pasted text is a non-typing
// insert and gets its own undo step.
TextEditBuffer::InsertResult TextEditBuffer::Paste(ITextClipboard& clipboard) {
    const auto text = clipboard.ReadText();
    if (!text || text->empty()) {
        return {0, false};
    }
    return Insert(*text, false);
}

// The current state goes onto the redo list before the snapshot is restored, so Redo can return to
// it.
bool TextEditBuffer::Undo() {
    if (undo_.empty()) {
        return false;
    }
    redo_.push_back(Current());
    Restore(undo_.back());
    undo_.pop_back();
    return true;
}

bool TextEditBuffer::Redo() {
    if (redo_.empty()) {
        return false;
    }
    undo_.push_back(Current());
    Restore(redo_.back());
    redo_.pop_back();
    return true;
}

void TextEditBuffer::SetText(std::u16string text) {
    // Equal text keeps the cached element boundaries.
    if (text != text_) {
        text_ = std::move(text);
        boundaries_.reset();
    }
}

// Past 200 snapshots the oldest is dropped, at the cost of shifting the whole vector.
void TextEditBuffer::PushUndo() {
    undo_.push_back(Current());
    if (undo_.size() > kMaxUndoSteps) {
        undo_.erase(undo_.begin());
    }
}

TextEditBuffer::Snapshot TextEditBuffer::Current() const {
    return {text_, static_cast<std::int32_t>(caret_), static_cast<std::int32_t>(anchor_)};
}

// Indices are clamped in case a snapshot holds a negative or too-large value. The next edit always
// starts a new undo step.
void TextEditBuffer::Restore(const Snapshot& snapshot) {
    SetText(snapshot.Text);
    const auto clamp = [this](std::int32_t index) {
        return std::min(static_cast<std::size_t>(std::max(index, 0)), text_.size());
    };
    caret_ = clamp(snapshot.Caret);
    anchor_ = clamp(snapshot.Anchor);
    lastEdit_ = EditKind::None;
}

}  // namespace varlune::ui
