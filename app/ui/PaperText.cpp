/*
 * Cuts a line of text into font fallback pieces, then measures and draws them. Pieces walks the
 * grapheme clusters, asks CanRender of each font in the fallback chain, and closes a piece
 * whenever the chosen font changes; MeasureWidth and DrawAt sum piece widths in 64 bits and
 * saturate to 32. Coverage is answered by the fixed table, then the shared cache, then the
 * canvas's measurer, then the screen's; metrics come from the canvas, then the screen, then an
 * estimate. DrawAligned combines width, metrics, AlignedX and CentredBaseline.
 */
#include "app/ui/PaperText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/ui/AppFonts.h"
#include "app/ui/FontCoverage.h"
#include "engine/core/GraphemeClusters.h"
#include "engine/core/Utf.h"

namespace varlune::ui {

namespace {

// Clamps a 64-bit sum or coordinate into the int32 range so large widths or offsets stick at the
// limit rather than wrap.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::optional<PaperText::LineMetrics> Usable(const std::optional<FontMetrics>& metrics) {
    // Metrics whose ascent plus descent is under 1 count as missing, so the caller moves on to the
    // next source; the sum is taken in 64 bits so large values cannot overflow it.
    if (!metrics ||
        static_cast<std::int64_t>(metrics->Ascent) + static_cast<std::int64_t>(metrics->Descent) <
            1) {
        return std::nullopt;
    }
    return PaperText::LineMetrics{metrics->Ascent, metrics->Descent};
}

std::u16string Number(std::int64_t value) {
    // to_string yields only ASCII digits and a minus sign, so widening each char gives the same
    // text in UTF-16.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::size_t ClusterEnd(std::u16string_view text, std::size_t index) {
    const std::size_t end = unicode::NextGraphemeBoundary(text, index);
    // The clamp forces progress: a boundary at or before index becomes index + 1, so the loop in
    // Pieces always advances by at least one code unit.
    return std::clamp(end, index + 1, std::max(text.size(), index + 1));
}

PaperText::PaperText(ICanvas& canvas, ITextMeasurer& screen, FontCoverageCache& coverage)
    : canvas_(canvas), measurer_(canvas.Measurer()), screen_(screen), coverage_(coverage) {}

std::int32_t PaperText::MeasurePiece(std::u16string_view text, const FontSpec& font) {
    std::optional<TextExtent> extent = measurer_.MeasureText(font, text);
    // The screen is asked only when the canvas's device gives no extent and the text is not empty;
    // otherwise the width is 0.
    if (!extent && !text.empty()) {
        extent = screen_.MeasureText(font, text);
    }
    return extent ? extent->Width : 0;
}

bool PaperText::CanRender(const FontSpec& font, std::u16string_view cluster) {
    if (const std::optional<bool> fixed = FixedCoverageAnswer(font.Family, cluster)) {
        return *fixed;
    }
    if (const std::optional<bool> known = coverage_.Find(font.Family, cluster, font.Weight)) {
        return *known;
    }
    std::optional<bool> covered = measurer_.CoversCluster(font, cluster);
    if (!covered) {
        covered = screen_.CoversCluster(font, cluster);
    }
    // No device could answer: draw in this font and ask again next time.
    if (!covered) {
        return true;
    }
    coverage_.Store(font.Family, cluster, font.Weight, *covered);
    return *covered;
}

std::vector<PaperText::Piece> PaperText::Pieces(std::u16string_view text, const FontSpec& font) {
    std::vector<Piece> pieces;
    if (text.empty()) {
        return pieces;
    }
    // chain.back() is used without a check, so the chain must hold at least one font.
    const std::vector<FontSpec> chain = AppFonts::FallbackChain(font);
    std::size_t start = 0;
    const FontSpec* current = nullptr;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = ClusterEnd(text, i);
        const std::u16string_view cluster = text.substr(i, end - i);
        // When no font in the chain covers the cluster, the last font is used.
        const FontSpec* chosen = &chain.back();
        for (const FontSpec& candidate : chain) {
            if (CanRender(candidate, cluster)) {
                chosen = &candidate;
                break;
            }
        }
        // A piece is closed only when the font changes; the first cluster merely sets current.
        // Example: "ab中" where A covers a and b and only B covers 中 gives the pieces "ab" in A and
        // "中" in B.
        if (current != nullptr && !(*chosen == *current)) {
            const std::u16string_view pieceText = text.substr(start, i - start);
            pieces.push_back(
                {std::u16string(pieceText), *current, MeasurePiece(pieceText, *current)});
            start = i;
        }
        current = chosen;
        i = end;
    }
    // The text is not empty here, so the loop ran at least once and current is set; the rest of
    // the text forms the final piece.
    const std::u16string_view last = text.substr(start);
    pieces.push_back({std::u16string(last), *current, MeasurePiece(last, *current)});
    return pieces;
}

std::int32_t PaperText::MeasureWidth(std::u16string_view text, const FontSpec& font) {
    std::int64_t width = 0;
    for (const Piece& piece : Pieces(text, font)) {
        width += piece.Width;
    }
    return Saturate(width);
}

std::int32_t PaperText::DrawAt(std::u16string_view text, const FontSpec& font, std::int32_t x,
                               std::int32_t baselineY, ColorRef colour) {
    // The pen position is kept in 64 bits and saturated per piece, and the position after the last
    // piece is returned.
    std::int64_t at = x;
    for (const Piece& piece : Pieces(text, font)) {
        canvas_.DrawTextAt(piece.Font, piece.Text, Saturate(at), baselineY, colour);
        at += piece.Width;
    }
    return Saturate(at);
}

std::int32_t PaperText::AlignedX(const PixelRect& rect, std::int32_t width,
                                 TextAlignment alignment) {
    switch (alignment) {
        // Example: Left 10, Right 110, width 40 gives 10 + (100 − 40) / 2 = 40 centred and 110 −
        // 40 = 70 right.
        case TextAlignment::Centre:
            return Saturate(rect.Left +
                            (static_cast<std::int64_t>(rect.Right) - rect.Left - width) / 2);
        case TextAlignment::Right:
            return Saturate(static_cast<std::int64_t>(rect.Right) - width);
        default:
            return rect.Left;
    }
}

std::int32_t PaperText::CentredBaseline(std::int32_t top, std::int32_t height,
                                        const LineMetrics& metrics) {
    // Example: top 0, height 30, ascent 16, descent 4 gives a line of 20, a gap of 5 and a
    // baseline at 21.
    const std::int64_t line = static_cast<std::int64_t>(metrics.Ascent) + metrics.Descent;
    return Saturate(top + (height - line) / 2 + metrics.Ascent);
}

std::int32_t PaperText::DrawAligned(std::u16string_view text, const FontSpec& font,
                                    const PixelRect& rect, ColorRef colour,
                                    TextAlignment alignment) {
    const std::int32_t width = MeasureWidth(text, font);
    const LineMetrics metrics = GetLineMetrics(font);
    const std::int32_t x = AlignedX(rect, width, alignment);
    // The height is computed in 64 bits and saturated, so a rectangle spanning the whole int32
    // range cannot overflow.
    const std::int64_t height = static_cast<std::int64_t>(rect.Bottom) - rect.Top;
    DrawAt(text, font, x, CentredBaseline(rect.Top, Saturate(height), metrics), colour);
    return width;
}

PaperText::LineMetrics PaperText::EstimatedLineMetrics(std::int32_t height) {
    // Example: height −20 gives h 20, ascent 82 / 5 = 16, descent 4; height 1 gives ascent 1 and
    // descent max(1, 0) = 1.
    const std::int64_t h = std::max<std::int64_t>(1, std::llabs(height));
    const std::int64_t ascent = std::max<std::int64_t>(1, (4 * h + 2) / 5);
    const std::int64_t descent = std::max<std::int64_t>(1, h - ascent);
    return {Saturate(ascent), Saturate(descent)};
}

PaperText::LineMetrics PaperText::GetLineMetrics(const FontSpec& font) {
    if (const auto metrics = Usable(measurer_.GetFontMetrics(font))) {
        return *metrics;
    }
    if (const auto metrics = Usable(screen_.GetFontMetrics(font))) {
        return *metrics;
    }
    return EstimatedLineMetrics(font.Height);
}

std::u16string ToString(const PaperText::Piece& piece) {
    return u"Piece { Text = " + piece.Text + u", Font = " + ToString(piece.Font) + u", Width = " +
           Number(piece.Width) + u" }";
}

std::u16string ToString(const PaperText::PlacedWord& word) {
    return u"PlacedWord { Text = " + word.Text + u", Strong = " +
           (word.Strong ? u"True" : u"False") + u", Line = " + Number(word.Line) + u", X = " +
           Number(word.X) + u" }";
}

// The UTF-16 text is converted to UTF-8 before it goes to the byte stream.
std::ostream& operator<<(std::ostream& os, const PaperText::Piece& piece) {
    return os << Utf16ToUtf8(ToString(piece));
}

std::ostream& operator<<(std::ostream& os, const PaperText::PlacedWord& word) {
    return os << Utf16ToUtf8(ToString(word));
}

}  // namespace varlune::ui
