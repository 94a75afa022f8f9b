// Rich text wrapping: runs of plain and strong text laid out in lines of whole words, glued
// groups kept together, compound words broken after a hyphen and over-long words cut.
#include <algorithm>
#include <limits>

#include "app/ui/PaperText.h"

namespace varlune::ui {

namespace {

// A token paired with its width in the font of its own weight, measured once so that grouping and
// placement never measure it again.
struct MeasuredToken {
    WordToken Token;
    std::int32_t Width = 0;
};

// Clamps a 64-bit value into the int32 range, e.g. 3,000,000,000 becomes 2,147,483,647, so line
// numbers and positions stay representable.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Cuts a token too wide for the line into chunks of whole clusters (as ClusterEnd reports them),
// each as long as still fits the width.
std::vector<WordToken> PaperText::ChunksThatFit(const WordToken& token, const FontSpec& font,
                                                std::int32_t width) {
    std::vector<WordToken> chunks;
    const std::u16string_view text = token.Text;
    std::size_t start = 0;
    std::size_t end = 0;
    auto produce = [&] {
        // The first chunk inherits the token's space and break flags; every later chunk has
        // BreakBefore set and no SpaceBefore, so layout may wrap between chunks but never puts a
        // gap inside the word.
        const bool first = chunks.empty();
        chunks.push_back({std::u16string(text.substr(start, end - start)), token.Strong,
                          first && token.SpaceBefore, first ? token.BreakBefore : true});
        start = end;
    };
    while (end < text.size()) {
        const std::size_t next = ClusterEnd(text, end);
        // When even the first cluster of a chunk is too wide, end equals start and nothing is
        // produced, so that cluster is taken anyway and no chunk is ever empty.
        if (end > start && MeasureWidth(text.substr(start, next - start), font) > width) {
            produce();
        }
        end = next;
    }
    if (end > start) {
        produce();
    }
    return chunks;
}

std::vector<PaperText::PlacedWord> PaperText::LayOutRuns(std::span<const TextRun> runs,
                                                         const FontSpec& regular,
                                                         const FontSpec& strong,
                                                         std::int32_t width) {
    std::vector<MeasuredToken> tokens;
    for (const WordToken& word : Words(runs)) {
        const FontSpec& font = word.Strong ? strong : regular;
        const std::int32_t wordWidth = MeasureWidth(word.Text, font);
        // Words that fit a whole line stay whole; only wider ones are cut.
        if (wordWidth <= width) {
            tokens.push_back({word, wordWidth});
            continue;
        }
        for (WordToken& chunk : ChunksThatFit(word, font, width)) {
            const std::int32_t chunkWidth = MeasureWidth(chunk.Text, font);
            tokens.push_back({std::move(chunk), chunkWidth});
        }
    }

    std::vector<PlacedWord> placed;
    if (tokens.empty()) {
        return placed;
    }
    // The gap between spaced tokens is one space of the regular font, even next to strong words.
    const std::int64_t space = MeasureWidth(u" ", regular);
    std::int32_t line = 0;
    std::int64_t x = 0;
    for (std::size_t i = 0; i < tokens.size();) {
        std::size_t end = i + 1;
        std::int64_t groupWidth = tokens[i].Width;
        // Collects the glued group: the following tokens with neither a space nor an allowed break
        // before them, such as a strong run followed directly by a plain comma.
        while (end < tokens.size() && !tokens[end].Token.SpaceBefore &&
               !tokens[end].Token.BreakBefore) {
            groupWidth += tokens[end].Width;
            ++end;
        }
        // A glued group wider than the line is not kept together.
        if (groupWidth > width) {
            // Only the first token is placed in this pass; the next pass starts a new group at the
            // following token, which has no space before it and may still sit on the same line.
            end = i + 1;
            groupWidth = tokens[i].Width;
        }
        std::int64_t gap = tokens[i].Token.SpaceBefore && i != 0 ? space : 0;
        if (i != 0 && x + gap + groupWidth > width) {
            line = Saturate(static_cast<std::int64_t>(line) + 1);
            x = 0;
            gap = 0;
        }
        x += gap;
        for (; i < end; ++i) {
            // Saturate bounds only the stored x; the running x stays 64-bit.
            placed.push_back({tokens[i].Token.Text, tokens[i].Token.Strong, line, Saturate(x)});
            x += tokens[i].Width;
        }
    }
    return placed;
}

std::int32_t PaperText::DrawRuns(std::span<const TextRun> runs, const FontSpec& regular,
                                 const FontSpec& strong, const PixelRect& rect,
                                 ColorRef regularColour, ColorRef strongColour,
                                 std::int32_t lineHeight, bool draw) {
    // Computed in 64 bits, since Right minus Left can exceed the int32 range.
    const std::int64_t width = static_cast<std::int64_t>(rect.Right) - rect.Left;
    const std::vector<PlacedWord> words = LayOutRuns(runs, regular, strong, Saturate(width));
    if (words.empty()) {
        return 0;
    }
    // With draw false only the layout runs, so callers can learn the height without painting.
    if (draw) {
        const LineMetrics metrics = GetLineMetrics(regular);
        for (const PlacedWord& word : words) {
            // Every baseline is centred in its line with the regular font's metrics, strong words
            // included, so both weights share one baseline.
            const std::int64_t top = rect.Top + static_cast<std::int64_t>(word.Line) * lineHeight;
            DrawAt(word.Text, word.Strong ? strong : regular,
                   Saturate(rect.Left + std::int64_t{word.X}),
                   CentredBaseline(Saturate(top), lineHeight, metrics),
                   word.Strong ? strongColour : regularColour);
        }
    }
    // Lines only grow along the placed words, so the last word holds the highest line; three lines
    // of 20 pixels give 60.
    return Saturate(static_cast<std::int64_t>(lineHeight) * (words.back().Line + std::int64_t{1}));
}

}  // namespace varlune::ui
