// Text elements, word classes and the caret moves of the editing model.
#include <algorithm>
#include <string_view>

#include "app/ui/TextEditBuffer.h"
#include "engine/core/GraphemeClusters.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::ui {

namespace {

using unicode::GeneralCategory;

// The code point starting at index; a lone surrogate stands for itself.
char32_t CodePointAt(std::u16string_view text, std::size_t index) {
    // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate at
    // the end, or one not followed by a low surrogate, is returned as is.
    const char16_t unit = text[index];
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size()) {
        const char16_t low = text[index + 1];
        if (low >= 0xDC00 && low <= 0xDFFF) {
            return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return unit;
}

// Letters, marks, numbers and connector punctuation, and both apostrophes, so that an
// elision such as l’eau stays one word.
bool IsWordCharacter(char32_t c) {
    // Both the ASCII apostrophe and U+2019 count as word characters, whatever their general
    // category.
    if (c == U'\u0027' || c == U'\u2019') {
        return true;
    }
    switch (unicode::GetGeneralCategory(c)) {
        case GeneralCategory::Lu:
        case GeneralCategory::Ll:
        case GeneralCategory::Lt:
        case GeneralCategory::Lm:
        case GeneralCategory::Lo:
        case GeneralCategory::Mn:
        case GeneralCategory::Mc:
        case GeneralCategory::Me:
        case GeneralCategory::Nd:
        case GeneralCategory::Nl:
        case GeneralCategory::No:
        case GeneralCategory::Pc:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The boundaries are built on first use and reset by SetText whenever the text changes. That is
// why const methods can fill the mutable cache.
const std::vector<std::size_t>& TextEditBuffer::Boundaries() const {
    if (!boundaries_) {
        boundaries_ = unicode::GraphemeBoundaries(text_);
    }
    return *boundaries_;
}

std::size_t TextEditBuffer::SnapToBoundary(std::size_t index) const {
    const auto& cuts = Boundaries();
    // This gives the largest boundary at or below the index. With boundaries {0,1,3,4}, index 2
    // snaps to 1, and an index past the end is first clamped to the length.
    const auto after = std::upper_bound(cuts.begin(), cuts.end(), std::min(index, text_.size()));
    return after == cuts.begin() ? 0 : *(after - 1);
}

std::size_t TextEditBuffer::NextBoundary(std::size_t index) const {
    const auto& cuts = Boundaries();
    // With {0,1,3,4}, index 1 gives 3. Index 4 has no boundary after it and gives the length.
    const auto after = std::upper_bound(cuts.begin(), cuts.end(), index);
    return after == cuts.end() ? text_.size() : *after;
}

std::size_t TextEditBuffer::PreviousBoundary(std::size_t index) const {
    const auto& cuts = Boundaries();
    // lower_bound gives the largest boundary strictly below the index. With {0,1,3,4}, index 3
    // gives 1, and index 0 gives 0.
    const auto at = std::lower_bound(cuts.begin(), cuts.end(), index);
    return at == cuts.begin() ? 0 : *(at - 1);
}

// The class comes from the code point at the index, which is the first code point of a text
// element when the index is a boundary.
TextEditBuffer::CharacterClass TextEditBuffer::ClassAt(std::size_t index) const {
    const char32_t c = CodePointAt(text_, index);
    if (c == U'\n') {
        return CharacterClass::NewLine;
    }
    if (unicode::IsWhiteSpace(c)) {
        return CharacterClass::WhiteSpace;
    }
    return IsWordCharacter(c) ? CharacterClass::Word : CharacterClass::Other;
}

// A newline is skipped alone. Otherwise one run of the starting class is skipped, then any white
// space after it. In "ab  cd", index 0 gives 4; from a space, only the white space is skipped.
std::size_t TextEditBuffer::WordEndAfter(std::size_t index) const {
    std::size_t i = SnapToBoundary(index);
    const std::size_t length = text_.size();
    if (i >= length) {
        return length;
    }
    const CharacterClass run = ClassAt(i);
    if (run == CharacterClass::NewLine) {
        return NextBoundary(i);
    }
    if (run != CharacterClass::WhiteSpace) {
        while (i < length && ClassAt(i) == run) {
            i = NextBoundary(i);
        }
    }
    // A newline is a class of its own, so it ends the white space.
    while (i < length && ClassAt(i) == CharacterClass::WhiteSpace) {
        i = NextBoundary(i);
    }
    return i;
}

// White space before the index is skipped first, then one run of the class found there. In "ab
// cd", index 6 gives 4 and index 4 gives 0. A newline before the caret is taken alone.
std::size_t TextEditBuffer::WordStartBefore(std::size_t index) const {
    std::size_t i = SnapToBoundary(index);
    while (i > 0 && ClassAt(PreviousBoundary(i)) == CharacterClass::WhiteSpace) {
        i = PreviousBoundary(i);
    }
    if (i == 0) {
        return 0;
    }
    const std::size_t previous = PreviousBoundary(i);
    const CharacterClass run = ClassAt(previous);
    if (run == CharacterClass::NewLine) {
        return previous;
    }
    while (i > 0 && ClassAt(PreviousBoundary(i)) == run) {
        i = PreviousBoundary(i);
    }
    return i;
}

// Any caret placement ends a typing or deletion run, so the next edit starts a new undo step.
void TextEditBuffer::PlaceCaret(std::size_t index, bool extend) {
    caret_ = SnapToBoundary(index);
    if (!extend) {
        anchor_ = caret_;
    }
    lastEdit_ = EditKind::None;
}

void TextEditBuffer::MoveCaret(int direction, bool byWord, bool extend) {
    const bool left = direction < 0;
    // Plain Left or Right on a selection collapses it to its near edge without moving further.
    // Word moves and extending moves start from the caret instead.
    if (HasSelection() && !extend && !byWord) {
        caret_ = anchor_ = left ? GetSelectionStart() : GetSelectionEnd();
    } else {
        std::size_t target;
        if (left) {
            target = byWord ? WordStartBefore(caret_) : PreviousBoundary(caret_);
        } else {
            target = byWord ? WordEndAfter(caret_) : NextBoundary(caret_);
        }
        caret_ = SnapToBoundary(target);
        if (!extend) {
            anchor_ = caret_;
        }
    }
    lastEdit_ = EditKind::None;
}

// The caret goes to the end, so Shift with arrows then extends from there.
void TextEditBuffer::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
    lastEdit_ = EditKind::None;
}

void TextEditBuffer::SelectWordAt(std::size_t index) {
    lastEdit_ = EditKind::None;
    if (text_.empty()) {
        caret_ = anchor_ = 0;
        return;
    }
    // An index at or past the end is taken as the last unit, so a click past the text selects its
    // last run. A newline is selected alone.
    const std::size_t at = SnapToBoundary(std::min(index, text_.size() - 1));
    const CharacterClass run = ClassAt(at);
    std::size_t start = at;
    std::size_t end = NextBoundary(at);
    if (run != CharacterClass::NewLine) {
        while (start > 0 && ClassAt(PreviousBoundary(start)) == run) {
            start = PreviousBoundary(start);
        }
        while (end < text_.size() && ClassAt(end) == run) {
            end = NextBoundary(end);
        }
    }
    anchor_ = start;
    caret_ = end;
}

}  // namespace varlune::ui
