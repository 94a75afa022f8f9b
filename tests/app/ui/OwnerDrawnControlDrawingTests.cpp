// The frames of the chip, the light button and a focused link's ring as drawing calls, state
// by state: which fills, outlines, texts and colours. (In high contrast Windows draws the
// buttons itself; the Wine tests of the controls check that. The link's ring takes the
// high-contrast accent.)
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/OwnerDrawnButtonGeometry.h"
#include "app/ui/OwnerDrawnControlDrawing.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/RecordingCanvas.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::ui {
namespace {

using testing::FakeTextMeasurer;

// Lets expectations be written as 0xRRGGBB literals through ColourFromHex; being constexpr, it
// also works inside the constant case tables.
constexpr ColorRef Hex(std::uint32_t rrggbb) {
    return ColourFromHex(rrggbb);
}
// The value only has to be carried through: each expected CentredTextCall must hold this same
// handle.
const FontHandle kFont = reinterpret_cast<FontHandle>(0x5EED);
// A 100 × 32 client shared by the chip and light-button cases; the 96 DPI chip rectangles in the
// comments below come from it.
constexpr PixelRect kClient{0, 0, 100, 32};

// Builds an expected rounded-rectangle call with a solid pen; ellipse is twice the corner radius,
// as in the chip cases, and a nullopt fill means an outline only.
PixelRoundedRectCall Outline(const PixelRect& rect, int ellipse, std::optional<ColorRef> fill,
                             ColorRef pen, int width) {
    return {rect, ellipse, fill, PixelPen{pen, width, PenStyle::Solid}};
}

// The canvas records draw calls instead of pixels and measures text through the fake measurer; it
// is shared across a test's cases, so each case clears it first.
class OwnerDrawnControlDrawingTest : public ::testing::Test {
  protected:
    FakeTextMeasurer device;
    RecordingCanvas canvas{device};
};

// Each row gives the chip's flags and the face fill, border and text colour it must be drawn with
// at 96 DPI; the call sequence is the same for every row except the checked inner outline and the
// focus ring.
TEST_F(OwnerDrawnControlDrawingTest, ChipStates) {
    struct Case {
        const char* name;
        bool checked, enabled, hotOrPushed, focused;
        ColorRef fill, border, text;
    };
    // The rows show that hovering and pressing share one flag and one face colour, that focus
    // changes no colour, and that a disabled chip keeps the disabled colours even when checked,
    // hovered or focused.
    const Case cases[] = {
        {"normal", false, true, false, false, Hex(0xFFFFFF), Hex(0x1B1813), Hex(0x1B1813)},
        {"hovered or pressed", false, true, true, false, Hex(0xF1EDE2), Hex(0x1B1813),
         Hex(0x1B1813)},
        {"checked, hovered: 2-pixel accent border", true, true, true, false, Hex(0xEFF1FE),
         Hex(0x1A3EF2), Hex(0x1B1813)},
        {"focused", false, true, false, true, Hex(0xFFFFFF), Hex(0x1B1813), Hex(0x1B1813)},
        {"disabled", false, false, true, false, Hex(0xFAF8F1), Hex(0xD9D2C3), Hex(0x8C8474)},
        {"disabled, checked, focused", true, false, false, true, Hex(0xFAF8F1), Hex(0xD9D2C3),
         Hex(0x8C8474)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the calls recorded for earlier rows would stay in front of this row's, and
        // the whole-list comparison would fail.
        canvas.Clear();
        DrawChip(canvas,
                 {kClient, 96, c.checked, c.enabled, c.hotOrPushed, c.focused, u"15 min", kFont});
        // At 96 DPI the chip is {3, 3, 96, 28} with inclusive edges: radius 12.
        std::vector<DrawCall> expected{
            FillRectCall{kClient, Hex(0xFAF8F1)},
            Outline({3, 3, 97, 29}, 24, c.fill, c.border, c.checked ? 2 : 1),
        };
        // A checked border is two pixels wide and drawn as two nested outlines, the second one
        // pixel further in with no fill, so the border grows inward from {3, 3, 97, 29}; an
        // unchecked chip gets a single 1-pixel outline.
        if (c.checked) {
            expected.push_back(Outline({4, 4, 96, 28}, 24, std::nullopt, c.border, 2));
        }
        // The label is centred on the chip rectangle, not the whole client, and comes after the
        // border so it is drawn over the face.
        expected.push_back(CentredTextCall{kFont, u"15 min", {3, 3, 96, 28}, c.text});
        // The ring does not depend on the checked or enabled flags: the disabled, checked, focused
        // row still expects it, 2 pixels wide at 96 DPI.
        if (c.focused) {
            // 2 pixels outside the chip, corner 4 + 2 x 12.
            expected.push_back(Outline({1, 1, 98, 30}, 28, std::nullopt, Hex(0x1B1813), 2));
        }
        // Comparing the whole vector pins the order and the number of calls as well as their
        // arguments.
        EXPECT_EQ(canvas.Calls(), expected);
    }
}

// At 144 DPI a checked, focused chip gets a 3-pixel border, drawn as three outlines stepping one
// pixel inward from {4, 4, 96, 28}, then the label and a 3-pixel ring.
TEST_F(OwnerDrawnControlDrawingTest, ChipAtHigherDpiScalesItsInsetBorderAndRing) {
    DrawChip(canvas, {kClient, 144, true, true, false, true, u"1 h", kFont});
    // The radius, chip rectangle and ring corner are read from LayoutChip at the same DPI rather
    // than written out, so the literals below pin only the border width, the outline rectangles
    // and the call order.
    const ChipLayout l = LayoutChip(kClient, 144, true);
    // The three expected outlines assume this width; stopping here gives a clearer failure than a
    // mismatched call list.
    ASSERT_EQ(l.BorderWidth, 3);
    const std::vector<DrawCall> expected{
        FillRectCall{kClient, Hex(0xFAF8F1)},
        Outline({4, 4, 96, 28}, 2 * l.Radius, Hex(0xEFF1FE), Hex(0x1A3EF2), 3),
        Outline({5, 5, 95, 27}, 2 * l.Radius, std::nullopt, Hex(0x1A3EF2), 3),
        Outline({6, 6, 94, 26}, 2 * l.Radius, std::nullopt, Hex(0x1A3EF2), 3),
        CentredTextCall{kFont, u"1 h", l.Chip, Hex(0x1B1813)},
        Outline({1, 1, 98, 30}, l.RingCorner, std::nullopt, Hex(0x1B1813), 3),
    };
    EXPECT_EQ(canvas.Calls(), expected);
}

// Each row gives the flags, the fill, border and text colours and, when a ring is expected, its
// colour; paper chooses between the two colour sets.
TEST_F(OwnerDrawnControlDrawingTest, LightButtonStates) {
    struct Case {
        const char* name;
        bool primary, hovered, pressed, enabled, focused, paper;
        ColorRef fill, border, text;
        std::optional<ColorRef> ring;
    };
    // The hovered paper primary's fill and border are computed with BlendColours, so the
    // expectation follows that function's rounding instead of a literal.
    const ColorRef paperActive = BlendColours(Hex(0x1B1813), Hex(0x1A3EF2), 0.25f);
    // The rows show pressed winning over hovered, a disabled paper primary losing its primary
    // colours yet still ringed when focused, and the ring colour following the set: ink on paper,
    // white on a paper primary, the text colour in the standard set.
    const Case cases[] = {
        {"paper normal", false, false, false, true, false, true, Hex(0xFFFFFF), Hex(0x1B1813),
         Hex(0x1B1813), std::nullopt},
        {"paper hovered", false, true, false, true, false, true, Hex(0xF1EDE2), Hex(0x1B1813),
         Hex(0x1B1813), std::nullopt},
        {"paper pressed, focused: ink ring", false, false, true, true, true, true, Hex(0xF1EDE2),
         Hex(0x1B1813), Hex(0x1B1813), Hex(0x1B1813)},
        {"paper primary, focused: white ring", true, false, false, true, true, true, Hex(0x1A3EF2),
         Hex(0x1A3EF2), Hex(0xFFFFFF), Hex(0xFFFFFF)},
        {"paper primary hovered", true, true, false, true, false, true, paperActive, paperActive,
         Hex(0xFFFFFF), std::nullopt},
        {"paper disabled primary, focused: ink ring", true, false, false, false, true, true,
         Hex(0xFAF8F1), Hex(0xD9D2C3), Hex(0x8C8474), Hex(0x1B1813)},
        {"standard normal, focused", false, false, false, true, true, false, Hex(0xFFFFFF),
         Hex(0x8A8A8A), Hex(0x1A1D21), Hex(0x1A1D21)},
        {"standard hovered", false, true, false, true, false, false, Hex(0xF3F5F8), Hex(0x8A8A8A),
         Hex(0x1A1D21), std::nullopt},
        {"standard pressed wins over hovered", false, true, true, true, false, false, Hex(0xE9ECF0),
         Hex(0x8A8A8A), Hex(0x1A1D21), std::nullopt},
        {"standard primary pressed", true, false, true, true, false, false, Hex(0x003E92),
         Hex(0x003E92), Hex(0xFFFFFF), std::nullopt},
        {"standard disabled", false, false, false, false, false, false, Hex(0xF2F4F7),
         Hex(0xDDE1E6), Hex(0x5A616B), std::nullopt},
    };
    // An arbitrary parent colour; the first call fills the whole client with it, so it shows
    // outside the rounded corners.
    const ColorRef background = Hex(0xABCDEF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        DrawLightButton(canvas, {kClient, 96, c.primary, c.hovered, c.pressed, c.enabled, c.focused,
                                 c.paper, background, u"Valider", kFont});
        // In every row the outline covers the whole client with ellipse 8 and a 1-pixel pen, and
        // the label is centred on the whole client; only the colours differ.
        std::vector<DrawCall> expected{
            FillRectCall{kClient, background},
            Outline(kClient, 8, c.fill, c.border, 1),
            CentredTextCall{kFont, u"Valider", kClient, c.text},
        };
        // Only the focused rows set a ring, and it is drawn after the label.
        if (c.ring) {
            // 3 pixels inside, corner 4, 1 pixel.
            expected.push_back(Outline({3, 3, 97, 29}, 4, std::nullopt, *c.ring, 1));
        }
        EXPECT_EQ(canvas.Calls(), expected);
    }
}

TEST_F(OwnerDrawnControlDrawingTest, LinkRingsHugTheTextWithinTheClient) {
    // System colour index 26 yields 0xFFFF00 and every other index 0x000000, so the last row shows
    // the high-contrast Accent is the colour read at that index.
    const PaperPalette highContrast = PaperPalette::FromSystemColours(
        [](int index) { return index == 26 ? Hex(0xFFFF00) : Hex(0x000000); });
    struct Case {
        const char* name;
        PixelRect text;
        int dpi;
        ColorRef accent;
        // The single FrameRect call expected: rectangle, colour and thickness.
        FrameRectCall expected;
    };
    const ColorRef accent = PaperPalette::PaperColours().Accent;
    // The text rectangle grows 2 pixels right and 1 down, {0, 0, 60, 16} becoming {0, 0, 62, 17};
    // an empty one falls back to the whole client; {0, 0, 139, 20} would grow to {0, 0, 141, 21}
    // and is clipped to {0, 0, 140, 20}. The thicknesses, 1 at 96 and 144 DPI and 2 at 192, match
    // a whole division of the DPI by 96.
    const Case cases[] = {
        {"around the text, 2 right and 1 down",
         {0, 0, 60, 16},
         96,
         accent,
         {{0, 0, 62, 17}, accent, 1}},
        {"no text: the whole client", {0, 0, 0, 0}, 96, accent, {{0, 0, 140, 20}, accent, 1}},
        {"text wider than the client: kept inside",
         {0, 0, 139, 20},
         96,
         accent,
         {{0, 0, 140, 20}, accent, 1}},
        {"192 DPI: 2 pixels", {0, 0, 60, 16}, 192, accent, {{0, 0, 62, 17}, accent, 2}},
        {"144 DPI: still 1 pixel", {0, 0, 60, 16}, 144, accent, {{0, 0, 62, 17}, accent, 1}},
        {"high contrast: the hot-light colour",
         {0, 0, 60, 16},
         96,
         highContrast.Accent,
         {{0, 0, 62, 17}, Hex(0xFFFF00), 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        // The client is the same 140 × 20 in every row.
        DrawLinkFocusRing(canvas, {0, 0, 140, 20}, c.text, c.dpi, c.accent);
        // Exactly one call is expected: the ring is a single frame, with no fill and no text.
        EXPECT_EQ(canvas.Calls(), std::vector<DrawCall>{c.expected});
    }
}

}  // namespace
}  // namespace varlune::ui
