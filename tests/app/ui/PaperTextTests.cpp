// Text cut into clusters and fallback pieces, coverage answers and their cache, measuring,
// alignment, baselines and the metrics estimate, over a fake measurer and a recording canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/AppFonts.h"
#include "app/ui/PaperText.h"
#include "app/ui/RecordingCanvas.h"
#include "engine/core/Utf.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::ui {
namespace {

using testing::FakeTextMeasurer;

// Tests PaperText, which cuts UTF-16 text into clusters and takes, for each cluster, the first
// face in a fallback chain that covers it. Neighbouring clusters of one face are joined into
// pieces, which are then measured and drawn in turn. Coverage questions go to the canvas's device
// measurer, then to a screen measurer, and their answers are kept in a FontCoverageCache owned by
// the caller. The fake measurer gives each family a set of covered characters and a per-code-unit
// advance, so expected widths are code units times advance. Line metrics fall back from device to
// screen to an estimate from the font height.
constexpr ColorRef kInk = ColourFromHex(0x1B1813);

FontSpec FontOf(std::u16string_view family, std::int32_t height = 20, std::int32_t weight = 400) {
    return FontSpec{std::u16string(family), height, weight, nullptr};
}

const std::u16string kLatin =
    u" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;!?-\u00E9";

// The text family covers only kLatin and has no advance entry, so it measures 10 per code unit
// ("ab" is 20 in DrawAt). Segoe UI has an advance but no coverage set, since PaperText never asks
// about it.
void CoverTheProgramFaces(FakeTextMeasurer& m) {
    m.covers[std::u16string(kTextFamily)] = kLatin;
    m.covers[std::u16string(kKeyboardFamily)] = u"a\u0301\u025B\u03B1\u25CC";
    m.covers[std::u16string(kSymbolFamily)] = u"\u03A9\u2605\u2708\u20BF";
    m.covers[std::u16string(kSegoeUiEmoji)] = u"\u2605";
    m.covers[std::u16string(kSegoeUiSymbol)] = u"\u2318\u2605";
    m.advances[std::u16string(kKeyboardFamily)] = 11;
    m.advances[std::u16string(kSymbolFamily)] = 12;
    m.advances[std::u16string(kSegoeUiEmoji)] = 13;
    m.advances[std::u16string(kSegoeUiSymbol)] = 14;
    m.advances[std::u16string(kSegoeUi)] = 9;
}

class PaperTextTest : public ::testing::Test {
  protected:
    // The fixture's text reads coverage from the canvas's device and has noScreen as its screen,
    // so a device that cannot answer leaves no one else to ask.
    PaperTextTest() { CoverTheProgramFaces(device); }

    FakeTextMeasurer device;
    NoTextMeasurer noScreen;
    FontCoverageCache cache;
    RecordingCanvas canvas{device};
    PaperText text{canvas, noScreen, cache};
};

struct PieceCase {
    const char* name;
    std::u16string family;
    std::u16string text;
    // Expected pieces: text and the family it is drawn in.
    std::vector<std::pair<std::u16string, FontSpec>> pieces;
};

// Lets gtest print a failing case by its name rather than dumping its members.
void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.name;
}

// Expectations compare whole FontSpecs, so these constants fix the height each fallback face must
// carry: 14 for the emoji face and 20 for Segoe UI Symbol.
const FontSpec kDezir = FontOf(kTextFamily);
const FontSpec kClavier = FontOf(kKeyboardFamily);
const FontSpec kSymboles = FontOf(kSymbolFamily);
const FontSpec kEmoji = FontOf(kSegoeUiEmoji, 14);
const FontSpec kSymbol = FontOf(kSegoeUiSymbol, 20);
const FontSpec kSegoe = FontOf(kSegoeUi);

const PieceCase kPieceCases[] = {
    {"PlainLettersAreOnePiece", std::u16string(kTextFamily), u"Bonjour", {{u"Bonjour", kDezir}}},
    {"EmptyTextHasNoPiece", std::u16string(kTextFamily), u"", {}},
    {"AccentWithItsBaseInTheFirstFaceThatHasBoth",
     std::u16string(kTextFamily),
     u"\u00E9a\u0301",
     {{u"\u00E9", kDezir}, {u"a\u0301", kClavier}}},
    {"LoneMarkAtTheStartIsItsOwnCluster",
     std::u16string(kTextFamily),
     u"\u0301x",
     {{u"\u0301", kClavier}, {u"x", kDezir}}},
    {"NeighbouringClustersOfOneFaceJoin",
     std::u16string(kTextFamily),
     u"\u025B\u03B1ab",
     {{u"\u025B\u03B1", kClavier}, {u"ab", kDezir}}},
    {"StarSkipsTheEmbeddedSymbolFaceForTheEmojiFace",
     std::u16string(kTextFamily),
     u"ab\u2605c",
     {{u"ab", kDezir}, {u"\u2605", kEmoji}, {u"c", kDezir}}},
    {"SymbolOnlyTheSymbolFaceHas", std::u16string(kTextFamily), u"\u2318", {{u"\u2318", kSymbol}}},
    {"NonSymbolInTheEmbeddedSymbolFace",
     std::u16string(kTextFamily),
     u"\u03A9",
     {{u"\u03A9", kSymboles}}},
    {"SymbolNobodyHasEndsInSegoeUi", std::u16string(kTextFamily), u"\u2300", {{u"\u2300", kSegoe}}},
    {"EmojiPairNeverTriesTheEmojiFace",
     std::u16string(kTextFamily),
     u"a\U0001F600",
     {{u"a", kDezir}, {u"\U0001F600", kSegoe}}},
    {"SurrogatePairWithItsMarkStaysWhole",
     std::u16string(kTextFamily),
     u"\U0001D49C\u0301b",
     {{u"\U0001D49C\u0301", kSegoe}, {u"b", kDezir}}},
    {"SymbolFaceFallsBackToSegoeUiForSymbols",
     std::u16string(kSymbolFamily),
     u"\u03A9\u2605",
     {{u"\u03A9", kSymboles}, {u"\u2605", kSegoe}}},
    {"SegoeUiIsNeverTested", std::u16string(kSegoeUi), u"\u2605x", {{u"\u2605x", kSegoe}}},
};

class PiecesTest : public PaperTextTest, public ::testing::WithParamInterface<PieceCase> {};

// Expected widths are UTF-16 code units times the fake's advance for the piece's face, so the
// surrogate-pair case counts 3 units at 9 for 27. MeasureWidth must equal the sum of the piece
// widths.
TEST_P(PiecesTest, CutsIntoFallbackPieces) {
    const PieceCase& c = GetParam();
    std::vector<PaperText::Piece> expected;
    std::int32_t total = 0;
    for (const auto& [pieceText, font] : c.pieces) {
        const std::int32_t width =
            static_cast<std::int32_t>(pieceText.size()) * device.Advance(font);
        expected.push_back({pieceText, font, width});
        total += width;
    }
    EXPECT_EQ(text.Pieces(c.text, FontOf(c.family)), expected);
    EXPECT_EQ(text.MeasureWidth(c.text, FontOf(c.family)), total);
}

INSTANTIATE_TEST_SUITE_P(Chain, PiecesTest, ::testing::ValuesIn(kPieceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// U+025B is outside kLatin, so every answer is false. Each new key costs one device question, and
// the cache ends with two entries, for weights 400 and 600.
TEST_F(PaperTextTest, CoverageIsAskedOncePerFamilyClusterAndWeight) {
    EXPECT_FALSE(text.CanRender(FontOf(kTextFamily, 20), u"\u025B"));
    EXPECT_EQ(device.coverageQuestions, 1);
    // The height is not part of the key.
    EXPECT_FALSE(text.CanRender(FontOf(kTextFamily, 40), u"\u025B"));
    EXPECT_EQ(device.coverageQuestions, 1);
    EXPECT_FALSE(text.CanRender(FontOf(kTextFamily, 20, 600), u"\u025B"));
    EXPECT_EQ(device.coverageQuestions, 2);
    EXPECT_EQ(cache.Count(), 2u);
}

// Segoe UI always renders, the emoji face never takes 'a' and the embedded symbol face never takes
// the star, whatever the fake covers. These answers come without any device question and are not
// cached.
TEST_F(PaperTextTest, FixedAnswersNeedNoDevice) {
    EXPECT_TRUE(text.CanRender(FontOf(kSegoeUi), u"\U0001F600"));
    EXPECT_FALSE(text.CanRender(FontOf(kSegoeUiEmoji), u"a"));
    EXPECT_FALSE(text.CanRender(FontOf(kSymbolFamily), u"\u2605"));
    EXPECT_EQ(device.coverageQuestions, 0);
    EXPECT_EQ(cache.Count(), 0u);
}

// When the device declines, the screen measurer given to PaperText answers, and its answers are
// cached like device answers.
TEST_F(PaperTextTest, CoverageAsksTheScreenWhenTheDeviceCannotAnswer) {
    device.answersCoverage = false;
    FakeTextMeasurer screen;
    screen.covers[std::u16string(kTextFamily)] = u"x";
    PaperText onScreen(canvas, screen, cache);
    EXPECT_FALSE(onScreen.CanRender(FontOf(kTextFamily), u"\u025B"));
    EXPECT_TRUE(onScreen.CanRender(FontOf(kTextFamily), u"x"));
    EXPECT_EQ(screen.coverageQuestions, 2);
    EXPECT_EQ(cache.Count(), 2u);
}

// With neither the device nor noScreen answering, U+025B counts as covered, so it stays in the
// text family's piece: 2 units at 10 give 20. Each call asks the device again because nothing was
// stored.
TEST_F(PaperTextTest, NoAnswerAnywhereCountsAsCoveredAndIsNotRemembered) {
    device.answersCoverage = false;
    EXPECT_TRUE(text.CanRender(FontOf(kTextFamily), u"\u025B"));
    EXPECT_TRUE(text.CanRender(FontOf(kTextFamily), u"\u025B"));
    EXPECT_EQ(device.coverageQuestions, 2);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(text.Pieces(u"\u025Bx", kDezir),
              (std::vector<PaperText::Piece>{{u"\u025Bx", kDezir, 20}}));
}

// A screen advance of 7 gives 3 × 7 = 21 for "abc", while with noScreen the width is 0. Empty text
// returns 0 before any measure request, which the unchanged count confirms.
TEST_F(PaperTextTest, WidthFallsBackToTheScreenThenToZero) {
    device.answersMeasure = false;
    FakeTextMeasurer screen;
    screen.advances[std::u16string(kTextFamily)] = 7;
    EXPECT_EQ(PaperText(canvas, screen, cache).MeasureWidth(u"abc", kDezir), 21);
    EXPECT_EQ(text.MeasureWidth(u"abc", kDezir), 0);
    const int asked = device.measures;
    EXPECT_EQ(text.MeasureWidth(u"", kDezir), 0);
    EXPECT_EQ(device.measures, asked);
}

struct MetricsCase {
    const char* name;
    std::optional<FontMetrics> device;
    std::optional<FontMetrics> screen;
    std::int32_t height;
    PaperText::LineMetrics expected;
};

void PrintTo(const MetricsCase& c, std::ostream* os) {
    *os << c.name;
}

// A FontMetrics of all zeros counts as no answer. Without any answer, the estimate uses the size
// of the height, so -20 acts as 20. Height 20 splits into 16 and 4, 7 gives 6 and 1, and 1 or 0
// still give 1 and 1.
const MetricsCase kMetricsCases[] = {
    {"FromTheDevice", FontMetrics{18, 5, 23}, FontMetrics{1, 1, 2}, 20, {18, 5}},
    {"EmptyMetricsAskTheScreen", FontMetrics{0, 0, 0}, FontMetrics{17, 6, 23}, 20, {17, 6}},
    {"MissingMetricsAskTheScreen", std::nullopt, FontMetrics{17, 6, 23}, 20, {17, 6}},
    {"EstimateForHeight20", std::nullopt, std::nullopt, 20, {16, 4}},
    {"EstimateForHeight1", std::nullopt, FontMetrics{0, 0, 0}, 1, {1, 1}},
    {"EstimateForANegativeHeight", std::nullopt, std::nullopt, -20, {16, 4}},
    {"EstimateForHeight0", std::nullopt, std::nullopt, 0, {1, 1}},
    {"EstimateForHeight7", std::nullopt, std::nullopt, 7, {6, 1}},
};

class LineMetricsTest : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(LineMetricsTest, DeviceThenScreenThenEstimate) {
    const MetricsCase& c = GetParam();
    // Each case builds its own device, screen, canvas and cache instead of using the fixture, so
    // answersMetrics can follow whether the case supplies metrics.
    FakeTextMeasurer device, screen;
    device.metrics = c.device;
    device.answersMetrics = c.device.has_value();
    screen.metrics = c.screen;
    screen.answersMetrics = c.screen.has_value();
    RecordingCanvas canvas(device);
    FontCoverageCache cache;
    PaperText text(canvas, screen, cache);
    EXPECT_EQ(text.GetLineMetrics(FontOf(kTextFamily, c.height)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fallback, LineMetricsTest, ::testing::ValuesIn(kMetricsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    TextAlignment alignment;
    PixelRect rect;
    std::int32_t width;
    std::int32_t expectedX;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

// Spare space is halved with truncation toward zero: centring 41 in the 100 from 10 gives 10 + 59
// / 2 = 39, a deficit of 1 gives 0 and a deficit of 4 gives -2. Right alignment is the right edge
// minus the width, which is negative when the text is too wide. An out-of-range enum value acts as
// Left.
const AlignCase kAlignCases[] = {
    {"Left", TextAlignment::Left, {10, 0, 110, 30}, 40, 10},
    {"Centre", TextAlignment::Centre, {10, 0, 110, 30}, 41, 39},
    {"Right", TextAlignment::Right, {10, 0, 110, 30}, 40, 70},
    {"CentredWiderByOneTruncatesToTheLeftEdge", TextAlignment::Centre, {0, 0, 100, 30}, 101, 0},
    {"CentredMuchWiderStartsLeftOfTheRectangle", TextAlignment::Centre, {0, 0, 100, 30}, 104, -2},
    {"RightAlignedWiderStartsLeftOfTheRectangle", TextAlignment::Right, {0, 0, 100, 30}, 101, -1},
    {"AnyOtherValueIsLeft", static_cast<TextAlignment>(7), {10, 0, 110, 30}, 40, 10},
};

class AlignmentTest : public PaperTextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, StartsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    EXPECT_EQ(PaperText::AlignedX(c.rect, c.width, c.alignment), c.expectedX);
    // The same through a drawing: a text of that many units at 10 pixels each... when it
    // divides; the fake's advance is 10.
    if (c.width % 10 == 0) {
        // The line is width / 10 copies of 'a', so only the 40-wide cases reach this check; the
        // 41, 101 and 104 cases test AlignedX alone.
        const std::u16string line(static_cast<std::size_t>(c.width / 10), u'a');
        EXPECT_EQ(text.DrawAligned(line, kDezir, c.rect, kInk, c.alignment), c.width);
        ASSERT_EQ(canvas.Calls().size(), 1u);
        EXPECT_EQ(std::get<TextCall>(canvas.Calls()[0]).X, c.expectedX);
    }
}

INSTANTIATE_TEST_SUITE_P(Rect, AlignmentTest, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaperTextBaseline, CentresTheLineInTheBand) {
    // Odd spare space truncates toward zero; a line taller than the band starts above it.
    EXPECT_EQ(PaperText::CentredBaseline(100, 30, {15, 5}), 100 + 5 + 15);
    // Band 25 leaves 5 spare for the 20-high line, halved to 2; band 17 leaves -3, halved to -1
    // rather than -2.
    EXPECT_EQ(PaperText::CentredBaseline(0, 25, {15, 5}), 2 + 15);
    EXPECT_EQ(PaperText::CentredBaseline(0, 17, {15, 5}), -1 + 15);
}

// Each piece starts where the previous one ended: "ab" runs 2 × 10 from 5 to 25, the star adds the
// emoji face's advance of 13 to reach 38, and "c" ends at 48, the returned x.
TEST_F(PaperTextTest, DrawAtDrawsEachPieceOnTheBaselineInTurn) {
    EXPECT_EQ(text.DrawAt(u"ab\u2605c", kDezir, 5, 40, kInk), 5 + 20 + 13 + 10);
    const std::vector<DrawCall> expected{
        TextCall{kDezir, u"ab", 5, 40, kInk},
        TextCall{kEmoji, u"\u2605", 25, 40, kInk},
        TextCall{kDezir, u"c", 38, 40, kInk},
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

// For empty text, DrawAt returns its start x unchanged and DrawAligned returns width 0, and
// neither records a call.
TEST_F(PaperTextTest, EmptyTextDrawsNothing) {
    EXPECT_EQ(text.DrawAt(u"", kDezir, 17, 40, kInk), 17);
    EXPECT_EQ(text.DrawAligned(u"", kDezir, {0, 0, 100, 30}, kInk, TextAlignment::Centre), 0);
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(PaperTextTest, DrawAlignedCentresVerticallyOnTheFontsMetrics) {
    // Height 20 in the fake: ascent 15, descent 5; band 30 high from 10.
    EXPECT_EQ(text.DrawAligned(u"abc", kDezir, {0, 10, 100, 40}, kInk, TextAlignment::Centre), 30);
    // x is (100 - 30) / 2 = 35, and the baseline is the band top plus half the spare 10, plus the
    // ascent.
    const std::vector<DrawCall> expected{TextCall{kDezir, u"abc", 35, 10 + 5 + 15, kInk}};
    EXPECT_EQ(canvas.Calls(), expected);
}

// Booleans print as True and False. TextRun and PlacedWord format to UTF-16, which is converted
// here for comparison.
TEST(PaperTextRecords, PrintForFailureMessages) {
    const FontSpec font = FontOf(kTextFamily, 16);
    EXPECT_EQ(ToString(DrawCall{TextCall{font, u"Alt\u00A0Gr", 3, 12, ColourFromHex(0x1A3EF2)}}),
              "Text { DE Dezir 16/400, \"Alt\xC2\xA0Gr\", 3, 12, #1A3EF2 }");
    EXPECT_EQ(ToString(DrawCall{PopClipCall{}}), "PopClip");
    EXPECT_EQ(Utf16ToUtf8(ToString(TextRun{u"Maj", true})),
              "TextRun { Text = Maj, Strong = True }");
    EXPECT_EQ(Utf16ToUtf8(ToString(PaperText::PlacedWord{u"mot", false, 2, 40})),
              "PlacedWord { Text = mot, Strong = False, Line = 2, X = 40 }");
    // rfind from position 0 tests for a prefix, so only the start of the FontSpec text is fixed.
    EXPECT_EQ(Utf16ToUtf8(ToString(PaperText::Piece{u"ab", font, 20}))
                  .rfind("Piece { Text = ab, Font = FontSpec { Family = DE Dezir, Height = 16", 0),
              0u);
}

}  // namespace
}  // namespace varlune::ui
