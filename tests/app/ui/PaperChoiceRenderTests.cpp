// The paper theme drawn off-screen under Wine at scales 1 and 1.5, in the paper palette and a
// high-contrast one: check boxes and radio buttons in every state, the palette swatches,
// rounded rectangles, focus rings and space marks. Each sheet is written as a PNG to look at;
// the checks read pixels away from shape edges (GDI+ under Wine does not anti-alias).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/HighContrast.h"
#include "app/ui/PaperChoice.h"
#include "app/ui/PaperGeometry.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/PaperShapes.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::ui {
namespace {

using testing::PaintCanvas;

// The "High Contrast Black" scheme's system colours.
PaperPalette HighContrastBlack() {
    // Any index not listed, such as COLOR_WINDOWTEXT, gets white.
    return PaperPalette::FromSystemColours([](int index) -> ColorRef {
        switch (index) {
            case COLOR_WINDOW:
                return ColourFromHex(0x000000);
            case COLOR_HOTLIGHT:
                return ColourFromHex(0xFFFF00);
            case COLOR_HIGHLIGHT:
                return ColourFromHex(0x1AEBFF);
            case COLOR_HIGHLIGHTTEXT:
                return ColourFromHex(0x000000);
            case COLOR_GRAYTEXT:
                return ColourFromHex(0x3FF23F);
            default:
                return ColourFromHex(0xFFFFFF);
        }
    });
}

// The edges are copied unchanged.
PixelRect Pixels(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

struct Choice {
    const char16_t* label;
    bool radio, checked, enabled, focused;
};

// Nine rows cover checked, disabled and focused states, for both boxes and radios.
const Choice kChoices[] = {
    {u"Unchecked box", false, false, true, false}, {u"Checked box", false, true, true, false},
    {u"Disabled box", false, false, false, false}, {u"Disabled checked", false, true, false, false},
    {u"Focused checked", false, true, true, true}, {u"Radio off", true, false, true, false},
    {u"Radio on", true, true, true, false},        {u"Disabled radio on", true, true, false, false},
    {u"Focused radio", true, false, true, true},
};

// The sheet lays its parts out in design units turned into pixels by Px: choices in a left column,
// and swatches, shapes and space marks to the right. The canvas starts filled with Paper, so
// untouched pixels read Paper.
class PaperSheet {
  public:
    PaperSheet(float scale, const PaperPalette& palette)
        : s_(scale),
          palette_(palette),
          canvas_(Px(520), Px(34) * (static_cast<int>(std::size(kChoices)) + 2), palette.Paper),
          font_{u"Tahoma", Px(14), 400, nullptr} {}

    // Px rounds half up: 34 at scale 1.5 gives 51, and 4 gives 6.
    int Px(int design) const { return static_cast<int>(design * s_ + 0.5f); }
    const PaintCanvas& Canvas() const { return canvas_; }

    // Row i spans x 8 to 240 units, from 4 units below its band's top down to the next band. At
    // scale 1.5, row 1 spans y 57 to 102.
    RECT ChoiceRow(int i) const { return {Px(8), Px(34) * i + Px(4), Px(240), Px(34) * (i + 1)}; }

    void DrawChoices() {
        for (int i = 0; i < static_cast<int>(std::size(kChoices)); ++i) {
            const Choice& c = kChoices[i];
            PaperChoice::Draw(canvas_.Dc(), ChoiceRow(i), c.label, font_, c.radio, c.checked,
                              c.enabled, s_, c.focused, palette_);
        }
    }

    // A row too narrow for its label.
    RECT NarrowRow() const {
        const int i = static_cast<int>(std::size(kChoices));
        // The right edge is 8 + 32 + 40 = 80 units. At scale 1 the text starts at 40, which leaves
        // 40 pixels for a label much longer than that.
        return {Px(8), Px(34) * i + Px(4), Px(8) + Px(32) + Px(40), Px(34) * (i + 1)};
    }
    void DrawNarrow() {
        PaperChoice::Draw(canvas_.Dc(), NarrowRow(), u"A label far too long to fit", font_, false,
                          true, true, s_, false, palette_);
    }

    // Fourteen swatches in two rows of seven, in slot order.
    RECT Swatch(int slot) const {
        // The slot's column is slot % 7 and its row slot / 7, on a 34-unit pitch. Slot 9 sits at
        // (260 + 68, 8 + 34) units.
        const int x = Px(260) + (slot % 7) * Px(34);
        const int y = Px(8) + (slot / 7) * Px(34);
        return {x, y, x + Px(28), y + Px(28)};
    }
    void DrawSwatches() {
        const auto colours = palette_.Colours();
        GdiCanvas canvas(canvas_.Dc());
        for (int slot = 0; slot < static_cast<int>(colours.size()); ++slot) {
            const RECT r = Swatch(slot);
            // The fill is drawn before the one-pixel Rule frame, so the centre shows the slot's
            // colour and the left edge shows Rule.
            GdiHelpers::FillSolidRect(canvas_.Dc(), r, colours[static_cast<std::size_t>(slot)]);
            canvas.FrameRect(Pixels(r), palette_.Rule, 1);
        }
    }

    RECT Rounded() const { return {Px(260), Px(90), Px(360), Px(130)}; }
    RECT Smooth() const { return {Px(380), Px(90), Px(480), Px(130)}; }
    RECT Ring() const { return {Px(268), Px(152), Px(352), Px(180)}; }
    void DrawShapes() {
        GdiCanvas canvas(canvas_.Dc());
        DrawRoundedRect(canvas, Pixels(Rounded()), palette_.Surface, palette_.Ink, Px(6), 1,
                        PenStyle::Solid);
        // Radius and pen here are floats scaled directly, not rounded through Px: 9 and 3 at scale
        // 1.5.
        DrawRoundedRectSmooth(canvas, Pixels(Smooth()), palette_.AccentTint, palette_.Accent,
                              6 * s_, 2 * s_);
        DrawFocusRing(canvas, Pixels(Ring()), palette_.Accent, Px(2), Px(2), Px(6));
    }

    // An ordinary and a narrow no-break space, 12 design units wide, on one baseline.
    int Baseline() const { return Px(220); }
    // The mark is 6 pixels high at scale 1 and 9 at 1.5.
    int MarkHeight() const { return Px(6); }
    void DrawSpaces() {
        GdiCanvas canvas(canvas_.Dc());
        DrawSpaceMarker(canvas, u' ', Px(270), Px(12), Baseline(), MarkHeight(), palette_.InkSoft,
                        s_);
        DrawSpaceMarker(canvas, u'\u202F', Px(300), Px(12), Baseline(), MarkHeight(),
                        palette_.InkSoft, s_);
    }

  private:
    float s_;
    PaperPalette palette_;
    PaintCanvas canvas_;
    FontSpec font_;
};

// name labels both the PNG and the test instance. palette is a function, so each test builds its
// own palette.
struct Variant {
    const char* name;
    float scale;
    std::function<PaperPalette()> palette;
};

// This lets gtest print a Variant by its name.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

class PaperSheetTest : public ::testing::TestWithParam<Variant> {
  protected:
    void SetUp() override { ASSERT_TRUE(GdiHelpers::EnsureGdiplus()); }
};

TEST_P(PaperSheetTest, ChoicesSwatchesAndShapes) {
    const Variant& v = GetParam();
    const PaperPalette p = v.palette();
    const float s = v.scale;
    PaperSheet sheet(s, p);
    sheet.DrawChoices();
    sheet.DrawNarrow();
    sheet.DrawSwatches();
    sheet.DrawShapes();
    sheet.DrawSpaces();
    const PaintCanvas& c = sheet.Canvas();
    // The sheet is written before any check, so it exists to look at even when checks fail.
    c.SavePng(std::string("paper-") + v.name + ".png");

    // Float coordinates are truncated to whole pixels.
    auto at = [&](float x, float y) { return c.Pixel(static_cast<int>(x), static_cast<int>(y)); };
    for (int i = 0; i < static_cast<int>(std::size(kChoices)); ++i) {
        const Choice& choice = kChoices[i];
        const RECT row = sheet.ChoiceRow(i);
        const ChoiceLayout l = LayoutChoice({row.left, row.top, row.right, row.bottom}, s);
        SCOPED_TRACE(::testing::Message() << "row " << i << " at scale " << s);
        // The box is 18 at scale 1 and 27 at 1.5.
        EXPECT_EQ(l.BoxSize, static_cast<int>(18 * s));
        const float L = static_cast<float>(l.BoxLeft), T = static_cast<float>(l.BoxTop);
        const float mid = T + static_cast<float>(l.BoxSize) / 2;
        // When a choice is disabled, both its mark and its outline are expected in Muted.
        const ColorRef mark = choice.enabled ? p.Accent : p.Muted;
        const ColorRef outline = choice.enabled ? p.Ink : p.Muted;
        if (!choice.radio && choice.checked) {
            // The first point lies inside the filled box, clear of the check stroke; the second
            // lies on the check mark's stroke.
            EXPECT_EQ(at(L + 13 * s, T + 14 * s), mark) << "box fill";
            EXPECT_EQ(at(L + 7.5f * s, T + 12.5f * s), p.OnHighlight) << "check mark";
        } else if (!choice.radio) {
            EXPECT_EQ(at(L + 9 * s, mid), p.Surface) << "box face";
            // Outline pixels are counted in the box's two leftmost columns, over its middle third
            // of height.
            EXPECT_GT(c.Count({l.BoxLeft, l.BoxTop + l.BoxSize / 3, l.BoxLeft + 2,
                               l.BoxTop + 2 * l.BoxSize / 3},
                              outline),
                      0)
                << "box outline";
        } else {
            // At 3·s in from the box's edge sits the radio face; at 9·s, the box's centre, sits
            // the dot when the radio is checked.
            EXPECT_EQ(at(L + 3 * s, mid), p.Surface) << "radio face";
            EXPECT_EQ(at(L + 9 * s, mid), choice.checked ? mark : p.Surface) << "radio dot";
            EXPECT_GT(c.Count({l.BoxLeft, l.BoxTop + l.BoxSize / 3, l.BoxLeft + 2,
                               l.BoxTop + 2 * l.BoxSize / 3},
                              choice.checked ? mark : outline),
                      0)
                << "radio outline";
        }
        if (choice.focused) {
            // This pixel, about 2·s left of the box at mid-height, lies on the focus ring's
            // stroke; without focus it stays Paper.
            EXPECT_EQ(at(L - 2 * s - 0.5f, mid), p.Accent) << "focus ring";
        } else {
            EXPECT_EQ(at(L - 2 * s - 0.5f, mid), p.Paper) << "no focus ring";
        }
        // The label: drawn in Ink when enabled and Muted when not, nothing left of its box.
        const PixelRect label{l.TextLeft, row.top, row.right, row.bottom};
        EXPECT_GT(c.CountOther(label, p.Paper), 0) << "label drawn";
        EXPECT_GT(c.Count(label, choice.enabled ? p.Ink : p.Muted), 0) << "label colour";
        // This check is skipped when Ink and Muted are the same colour, where it could not tell a
        // disabled label apart.
        if (!choice.enabled && p.Ink != p.Muted) {
            EXPECT_EQ(c.Count(label, p.Ink), 0) << "disabled label";
        }
        // The gap starts past the box plus 3·s and 2 pixels, beyond where any focus ring reaches,
        // and runs to the text start.
        const int gapLeft = l.BoxLeft + l.BoxSize + static_cast<int>(3 * s) + 2;  // past any ring
        EXPECT_EQ(c.CountOther({gapLeft, row.top, l.TextLeft, row.bottom}, p.Paper), 0)
            << "gap between box and label";
    }

    // A label too long for its rectangle is clipped at the rectangle's right, on one line.
    const RECT narrow = sheet.NarrowRow();
    const ChoiceLayout nl = LayoutChoice({narrow.left, narrow.top, narrow.right, narrow.bottom}, s);
    EXPECT_GT(c.CountOther({nl.TextLeft, narrow.top, narrow.right, narrow.bottom}, p.Paper), 0);
    // Between the narrow row's right edge and 250 units, short of the swatches at 260, nothing but
    // Paper may show.
    EXPECT_EQ(c.CountOther({narrow.right, narrow.top, sheet.Px(250), narrow.bottom}, p.Paper), 0);

    const auto colours = p.Colours();
    for (int slot = 0; slot < 14; ++slot) {
        const RECT r = sheet.Swatch(slot);
        EXPECT_EQ(c.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2),
                  colours[static_cast<std::size_t>(slot)])
            << "swatch " << slot;
        EXPECT_EQ(c.Pixel(r.left, (r.top + r.bottom) / 2), p.Rule) << "swatch outline " << slot;
    }

    const RECT rounded = sheet.Rounded();
    const int roundedMid = (rounded.top + rounded.bottom) / 2;
    EXPECT_EQ(c.Pixel((rounded.left + rounded.right) / 2, roundedMid), p.Surface);
    EXPECT_EQ(c.Pixel(rounded.left, roundedMid), p.Ink);
    // The outline's right edge is drawn at rect.right itself, matching the inclusive edges of
    // RoundedRectOutlines.
    EXPECT_EQ(c.Pixel(rounded.right, roundedMid), p.Ink) << "inclusive right edge";
    // With radius 6, the exact top-left corner lies outside the curve.
    EXPECT_EQ(c.Pixel(rounded.left, rounded.top), p.Paper) << "rounded corner";

    const RECT smooth = sheet.Smooth();
    const int smoothMid = (smooth.top + smooth.bottom) / 2;
    EXPECT_EQ(c.Pixel((smooth.left + smooth.right) / 2, smoothMid), p.AccentTint);
    // One scale unit in from the left edge lies inside the 2·s pen.
    EXPECT_EQ(c.Pixel(smooth.left + static_cast<int>(s), smoothMid), p.Accent);
    EXPECT_EQ(c.Pixel(smooth.left + 1, smooth.top + 1), p.Paper) << "smooth corner";

    const RECT ring = sheet.Ring();
    const int ringMid = (ring.top + ring.bottom) / 2;
    // Accent must appear in a 4-pixel-high strip from Px(5) left of the ring up to its left edge.
    EXPECT_GT(c.Count({ring.left - sheet.Px(5), ringMid - 2, ring.left, ringMid + 2}, p.Accent), 0);
    // Two pixels in from every edge, the ring's inside must be Paper throughout.
    EXPECT_EQ(c.CountOther({ring.left + 2, ring.top + 2, ring.right - 2, ring.bottom - 2}, p.Paper),
              0)
        << "a ring has no fill";

    // Space marks: 2-pixel strokes at scale 1 (3 at 1.5) for a space, 1 (2) for U+202F.
    const int bottom = sheet.Baseline() + std::max(1, sheet.MarkHeight() / 3);
    // A one-pixel column at each mark's middle (x plus 6 units) crosses only the bottom bar, so
    // its count is the bar's thickness: int(2s) for a space, int(1.5s) for U+202F, each at least
    // 1.
    const int spaceStroke = std::max(1, static_cast<int>(2 * s));
    const int narrowStroke = std::max(1, static_cast<int>(1.5f * s));
    const int spaceMiddle = sheet.Px(270) + sheet.Px(6);
    const int narrowMiddle = sheet.Px(300) + sheet.Px(6);
    EXPECT_EQ(c.Count({spaceMiddle, bottom - 8, spaceMiddle + 1, bottom + 2}, p.InkSoft),
              spaceStroke);
    EXPECT_EQ(c.Count({narrowMiddle, bottom - 8, narrowMiddle + 1, bottom + 2}, p.InkSoft),
              narrowStroke);
    // A column at the space mark's left edge crosses the left tick, which is exactly MarkHeight
    // pixels tall.
    EXPECT_EQ(
        c.Count({sheet.Px(270), bottom - sheet.MarkHeight() - 2, sheet.Px(270) + 1, bottom + 2},
                p.InkSoft),
        sheet.MarkHeight())
        << "left tick";
}

// There are four variants: two scales, each in the paper and the high-contrast palettes.
INSTANTIATE_TEST_SUITE_P(
    Variants, PaperSheetTest,
    ::testing::Values(Variant{"paper-96dpi", 1.0f, [] { return PaperPalette::PaperColours(); }},
                      Variant{"paper-144dpi", 1.5f, [] { return PaperPalette::PaperColours(); }},
                      Variant{"high-contrast-96dpi", 1.0f, HighContrastBlack},
                      Variant{"high-contrast-144dpi", 1.5f, HighContrastBlack}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so each '-' becomes '_'.
        for (char& ch : name) {
            if (ch == '-') {
                ch = '_';
            }
        }
        return name;
    });

TEST(PaperPaletteWin32Test, CurrentPaletteFollowsTheSystemSetting) {
    // Wine runs without high contrast: the paper colours.
    const bool on = HighContrast::IsOn();
    // GetCurrent must follow HighContrast::IsOn. With it on, Ink comes from COLOR_WINDOWTEXT.
    const PaperPalette current = PaperPalette::GetCurrent();
    EXPECT_EQ(current.HighContrast, on);
    if (!on) {
        EXPECT_TRUE(current.Equals(PaperPalette::PaperColours()));
    } else {
        EXPECT_EQ(current.Ink, static_cast<ColorRef>(::GetSysColor(COLOR_WINDOWTEXT)));
    }
}

TEST(PaperChoiceWin32Test, CustomDrawStagesAndEmptyItems) {
    const PaperPalette palette = PaperPalette::PaperColours();
    const FontSpec font{u"Tahoma", 14, 400, nullptr};
    NMCUSTOMDRAW record{};
    // Stages other than prepaint, and a null record, leave drawing to the control
    // (CDRF_DODEFAULT).
    record.dwDrawStage = CDDS_PREERASE;
    record.rc = {0, 0, 100, 20};
    EXPECT_EQ(PaperChoice::OnCustomDraw(&record, font, palette, 1.0f), CDRF_DODEFAULT);
    record.dwDrawStage = CDDS_ITEMPREPAINT;
    EXPECT_EQ(PaperChoice::OnCustomDraw(&record, font, palette, 1.0f), CDRF_DODEFAULT);
    EXPECT_EQ(PaperChoice::OnCustomDraw(nullptr, font, palette, 1.0f), CDRF_DODEFAULT);
    record.dwDrawStage = CDDS_PREPAINT;
    // The three rectangles have zero width, zero height and right left of left. At prepaint, each
    // gives CDRF_SKIPDEFAULT.
    for (const RECT empty : {RECT{0, 0, 0, 20}, RECT{0, 0, 100, 0}, RECT{10, 10, 5, 20}}) {
        record.rc = empty;
        EXPECT_EQ(PaperChoice::OnCustomDraw(&record, font, palette, 1.0f), CDRF_SKIPDEFAULT);
    }
}

}  // namespace
}  // namespace varlune::ui
