/*
 * Finds extended grapheme cluster boundaries in UTF-16 text by applying the pair rules in
 * BreaksBetween to each code point and the one before it. Two rules need more of the text behind a
 * position: whether a ZWJ follows an Extended_Pictographic run, and whether an odd count of
 * regional indicators comes before it. Single-position queries answer these by scanning backwards
 * on demand. Forward walks carry the answers in a WalkState that StateBefore seeds from the text
 * before the starting point. NextGraphemeBoundary and both GraphemeBoundaries overloads share
 * WalkBoundaries, while PreviousGraphemeBoundary steps back code point by code point and tests
 * each one with IsGraphemeBoundary.
 */
#include "engine/core/GraphemeClusters.h"

#include "engine/core/UnicodeCharacters.h"
#include "engine/core/UnicodeProperties.h"

namespace varlune::unicode {

namespace {

using enum GraphemeBreak;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Inside a surrogate pair, between its two units.
bool SplitsPair(std::u16string_view text, std::size_t index) {
    // True only for a low surrogate directly after a high one, so a lone low surrogate counts as a
    // code point of its own.
    return index > 0 && index < text.size() && IsLowSurrogate(text[index]) &&
           IsHighSurrogate(text[index - 1]);
}

std::size_t LengthAt(std::u16string_view text, std::size_t index) {
    return CodePointAt(text, index) >= 0x10000 ? 2 : 1;
}

// Start of the code point that ends at index (> 0).
std::size_t StartBefore(std::u16string_view text, std::size_t index) {
    // With a pair at 1 and 2, StartBefore(3) sees that unit 2 ends a pair and gives 1;
    // StartBefore(2) also gives 1, because unit 1 is a high surrogate and not the end of a pair.
    return SplitsPair(text, index - 1) ? index - 2 : index - 1;
}

CharacterProperties PropertiesAt(std::u16string_view text, std::size_t index) {
    return GetCharacterProperties(CodePointAt(text, index));
}

// The pair rules; the two look-behind rules ask their callables only when they apply.
template <typename ZwjAfterPictographic, typename OddRegionalIndicators>
bool BreaksBetween(GraphemeBreak previous, const CharacterProperties& next,
                   ZwjAfterPictographic zwjAfterPictographic,
                   OddRegionalIndicators oddRegionalIndicators) {
    const GraphemeBreak current = next.Break;
    // The checks run in rule order and the first match decides: CR LF is kept together before the
    // control rule can split it, and controls break before Extend can join them.
    if (previous == CR && current == LF) {
        return false;
    }
    if (previous == Control || previous == CR || previous == LF || current == Control ||
        current == CR || current == LF) {
        return true;
    }
    if (previous == L && (current == L || current == V || current == LV || current == LVT)) {
        return false;
    }
    if ((previous == LV || previous == V) && (current == V || current == T)) {
        return false;
    }
    if ((previous == LVT || previous == T) && current == T) {
        return false;
    }
    if (current == Extend || current == ZWJ || current == SpacingMark || previous == Prepend) {
        return false;
    }
    if (previous == ZWJ && next.ExtendedPictographic && zwjAfterPictographic()) {
        return false;
    }
    if (previous == RegionalIndicator && current == RegionalIndicator) {
        // Adjacent indicators join only when an odd count of them lies before the position, so
        // they pair up from the left: with four in a row, boundaries fall after the second and the
        // fourth.
        return !oddRegionalIndicators();
    }
    return true;
}

// What a forward walk remembers of the text behind it.
struct WalkState {
    GraphemeBreak Previous = Control;   // start of text: a break before anything
    bool PictographicRun = false;       // behind ends with Extended_Pictographic Extend*
    bool ZwjAfterPictographic = false;  // ... followed by ZWJ
    // Whether the run of consecutive regional indicators ending just behind has an odd length.
    bool OddRegionalIndicators = false;

    void Advance(const CharacterProperties& next) {
        // Must read PictographicRun before the next line overwrites it with the run that now
        // includes next.
        ZwjAfterPictographic = next.Break == ZWJ && PictographicRun;
        PictographicRun = next.ExtendedPictographic || (next.Break == Extend && PictographicRun);
        // Flips on each consecutive indicator and falls back to false on anything else, which
        // tracks the run's length mod 2.
        OddRegionalIndicators = next.Break == RegionalIndicator && !OddRegionalIndicators;
        Previous = next.Break;
    }
};

// Whether the text before index (a code point start) ends with Extended_Pictographic Extend*.
bool EndsWithPictographicRun(std::u16string_view text, std::size_t index) {
    while (index > 0) {
        index = StartBefore(text, index);
        const CharacterProperties p = PropertiesAt(text, index);
        if (p.ExtendedPictographic) {
            return true;
        }
        if (p.Break != Extend) {
            return false;
        }
    }
    return false;
}

bool OddRegionalIndicatorsBefore(std::u16string_view text, std::size_t index) {
    bool odd = false;
    while (index > 0) {
        index = StartBefore(text, index);
        if (PropertiesAt(text, index).Break != RegionalIndicator) {
            break;
        }
        odd = !odd;
    }
    return odd;
}

WalkState StateBefore(std::u16string_view text, std::size_t index) {
    WalkState state;
    if (index == 0) {
        return state;
    }
    const std::size_t last = StartBefore(text, index);
    state.Previous = PropertiesAt(text, last).Break;
    state.PictographicRun = EndsWithPictographicRun(text, index);
    // The run has to end just before that ZWJ, so this look-back starts at last rather than at
    // index.
    state.ZwjAfterPictographic = state.Previous == ZWJ && EndsWithPictographicRun(text, last);
    state.OddRegionalIndicators = OddRegionalIndicatorsBefore(text, index);
    return state;
}

// Calls found(boundary) for each boundary after start (a code point start), in order, until it
// answers false; text.size() is the last.
template <typename Found>
void WalkBoundaries(std::u16string_view text, std::size_t start, Found found) {
    WalkState state = StateBefore(text, start);
    // No break is tested before the first code point, so start itself is never reported, only the
    // boundaries after it.
    bool first = true;
    for (std::size_t i = start; i < text.size(); i += LengthAt(text, i)) {
        const CharacterProperties next = PropertiesAt(text, i);
        if (!first && BreaksBetween(
                          state.Previous, next, [&] { return state.ZwjAfterPictographic; },
                          [&] { return state.OddRegionalIndicators; })) {
            if (!found(i)) {
                return;
            }
        }
        first = false;
        state.Advance(next);
    }
    // Reached only when every callback answered true, so the end of the text is reported exactly
    // once.
    found(text.size());
}

}  // namespace

bool IsGraphemeBoundary(std::u16string_view text, std::size_t index) {
    if (index == 0 || index == text.size()) {
        return true;
    }
    if (index > text.size() || SplitsPair(text, index)) {
        return false;
    }
    const std::size_t last = StartBefore(text, index);
    const GraphemeBreak previous = PropertiesAt(text, last).Break;
    return BreaksBetween(
        previous, PropertiesAt(text, index), [&] { return EndsWithPictographicRun(text, last); },
        [&] { return OddRegionalIndicatorsBefore(text, index); });
}

std::size_t NextGraphemeBoundary(std::u16string_view text, std::size_t index) {
    if (index >= text.size()) {
        return text.size();
    }
    std::size_t next = text.size();
    // An index inside a pair starts the walk at its high surrogate; the pair cannot be split, so
    // the result still lies after index.
    WalkBoundaries(text, SplitsPair(text, index) ? index - 1 : index, [&](std::size_t b) {
        next = b;
        return false;
    });
    return next;
}

std::size_t PreviousGraphemeBoundary(std::u16string_view text, std::size_t index) {
    if (index > text.size()) {
        return text.size();
    }
    while (index > 0) {
        index = StartBefore(text, index);
        // Steps by whole code points, so it never stops between the halves of a pair.
        if (IsGraphemeBoundary(text, index)) {
            return index;
        }
    }
    return 0;
}

std::vector<std::size_t> GraphemeBoundaries(std::u16string_view text) {
    // For e, then a combining acute accent (Extend), then x, the result is {0, 2, 3}.
    std::vector<std::size_t> boundaries{0};
    if (!text.empty()) {
        WalkBoundaries(text, 0, [&](std::size_t b) {
            boundaries.push_back(b);
            return true;
        });
    }
    return boundaries;
}

std::optional<std::size_t> GraphemeBoundaries(std::u16string_view text,
                                              std::span<std::size_t> out) {
    std::size_t count = 0;
    bool fits = true;
    const auto put = [&](std::size_t b) {
        if (count == out.size()) {
            fits = false;
            return false;
        }
        out[count++] = b;
        return true;
    };
    // An empty out already fails at 0, which gives std::nullopt with nothing written; once put
    // answers false the walk stops, so count never exceeds out.size().
    if (put(0) && !text.empty()) {
        WalkBoundaries(text, 0, put);
    }
    return fits ? std::optional{count} : std::nullopt;
}

}  // namespace varlune::unicode
