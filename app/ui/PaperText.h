#pragma once
// Single lines of text for every self-painted surface, with font fallback per cluster: a text
// is cut into grapheme clusters, each cluster takes the first font of the fallback chain that
// has its glyphs, and neighbouring clusters of one font form a piece, measured and drawn in
// that font. Rich text wrapping (DrawRuns) is built on the same operations.
//
// A PaperText draws on one canvas and measures on that canvas's device; when the device
// cannot answer it asks the screen's, and when neither can, coverage counts as yes (not
// remembered), widths as 0 and metrics as an estimate from the height.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/Canvas.h"
#include "app/ui/FontCoverageCache.h"
#include "app/ui/FontRequest.h"
#include "app/ui/RichTextWords.h"
#include "app/ui/TextRun.h"

namespace varlune::ui {

enum class TextAlignment : int { Left = 0, Centre = 1, Right = 2 };

class PaperText {
  public:
    struct Piece {
        std::u16string Text;
        FontSpec Font;
        std::int32_t Width = 0;
        friend bool operator==(const Piece&, const Piece&) = default;
    };

    struct LineMetrics {
        std::int32_t Ascent = 0;
        std::int32_t Descent = 0;
        friend bool operator==(const LineMetrics&, const LineMetrics&) = default;
    };

    struct PlacedWord {
        std::u16string Text;
        bool Strong = false;
        std::int32_t Line = 0;
        std::int32_t X = 0;
        friend bool operator==(const PlacedWord&, const PlacedWord&) = default;
    };

    PaperText(ICanvas& canvas, ITextMeasurer& screen,
              FontCoverageCache& coverage = FontCoverageCache::Process());

    ICanvas& Canvas() const { return canvas_; }

    // The sum of the widths of the text's pieces; 0 for an empty text.
    std::int32_t MeasureWidth(std::u16string_view text, const FontSpec& font);
    // Draws the text piece by piece on the baseline; returns x after the text.
    std::int32_t DrawAt(std::u16string_view text, const FontSpec& font, std::int32_t x,
                        std::int32_t baselineY, ColorRef colour);
    // One line in the rectangle, vertically centred, not clipped; returns the text's width.
    // Any alignment value other than centre and right is left.
    std::int32_t DrawAligned(std::u16string_view text, const FontSpec& font, const PixelRect& rect,
                             ColorRef colour, TextAlignment alignment);
    // The font's own ascent and descent.
    LineMetrics GetLineMetrics(const FontSpec& font);
    // The text cut into fallback pieces.
    std::vector<Piece> Pieces(std::u16string_view text, const FontSpec& font);
    // Whether the font is to be used for the cluster.
    bool CanRender(const FontSpec& font, std::u16string_view cluster);

    // Lays the runs out in lines for the rectangle's width and, when draw is set, draws each
    // placed word; returns lineHeight × the number of lines, 0 when nothing was placed.
    std::int32_t DrawRuns(std::span<const TextRun> runs, const FontSpec& regular,
                          const FontSpec& strong, const PixelRect& rect, ColorRef regularColour,
                          ColorRef strongColour, std::int32_t lineHeight, bool draw);
    // The words of the runs with their line and x offset in a line of that width.
    std::vector<PlacedWord> LayOutRuns(std::span<const TextRun> runs, const FontSpec& regular,
                                       const FontSpec& strong, std::int32_t width);
    // A token wider than the width cut into chunks of whole clusters that each fit (a chunk
    // always takes its first cluster); the first keeps the token's flags, the others may
    // break before them.
    std::vector<WordToken> ChunksThatFit(const WordToken& token, const FontSpec& font,
                                         std::int32_t width);

    // The estimate used when no device gives metrics: h = max(1, |height|),
    // ascent = max(1, (4h + 2) / 5), descent = max(1, h - ascent).
    static LineMetrics EstimatedLineMetrics(std::int32_t height);
    // Where a line of that width starts in the rectangle (integer division toward zero).
    static std::int32_t AlignedX(const PixelRect& rect, std::int32_t width,
                                 TextAlignment alignment);
    // The baseline that centres a line of those metrics in a band from top of that height.
    static std::int32_t CentredBaseline(std::int32_t top, std::int32_t height,
                                        const LineMetrics& metrics);

  private:
    std::int32_t MeasurePiece(std::u16string_view text, const FontSpec& font);

    ICanvas& canvas_;
    ITextMeasurer& measurer_;
    ITextMeasurer& screen_;
    FontCoverageCache& coverage_;
};

// The end of the grapheme cluster that starts at index (always past it).
std::size_t ClusterEnd(std::u16string_view text, std::size_t index);

// "Piece { Text = abc, Font = FontSpec { ... }, Width = 12 }" (resolves the font's handle)
std::u16string ToString(const PaperText::Piece& piece);
// "PlacedWord { Text = abc, Strong = False, Line = 0, X = 12 }"
std::u16string ToString(const PaperText::PlacedWord& word);
std::ostream& operator<<(std::ostream& os, const PaperText::Piece& piece);
std::ostream& operator<<(std::ostream& os, const PaperText::PlacedWord& word);

}  // namespace varlune::ui
