// The texts on the paper keyboard's keys: captions, the current layer's legend, the step
// drawing, the four corners, the map face and the step badge.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/keyboard/DeadKeyNames.h"
#include "app/keyboard/KeyboardRenderer.h"
#include "app/keyboard/PaperKeyboardPainting.h"
#include "app/ui/AppFonts.h"
#include "app/ui/AppText.h"
#include "app/ui/Canvas.h"
#include "engine/core/InvariantCase.h"
#include "engine/core/UnicodeCharacters.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard::paper_keyboard {

namespace {

using namespace paper_keyboard_colours;

// Put before a lone combining mark so the mark has a base to sit on. IsShort also treats any
// legend containing it as short.
constexpr char16_t kDottedCircle = u'\u25CC';

bool IsSpaceBar(const VisualKey& key) {
    return key.Scancode == kSpaceScanCode;
}

// Compares case-insensitively by uppercasing both sides with the invariant mapping.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return ToUpperInvariant(a) == ToUpperInvariant(b);
}

// Short texts and symbols in the title face, longer ones in the text face.
bool IsShort(std::u16string_view legend) {
    // Measured in UTF-16 units: "é" or "ab" is short, "Tab" is not, and a legend holding a dotted
    // circle is short at any length.
    return legend.size() <= 2 || legend.find(kDottedCircle) != std::u16string_view::npos;
}

// Px with the scale lowered to 96 % of U.
std::int32_t Text96(float n, const DrawingContext& context) {
    return Px(n, 0.96f * context.U);
}

// The baseline of a line box of the font's height whose top is given.
std::int32_t BaselineInLineBox(const DrawingContext& context, const ui::FontSpec& font,
                               std::int32_t lineTop) {
    // Centres ascent plus descent inside a box of the font's height: height 20, ascent 14 and
    // descent 4 put the baseline at lineTop + 1 + 14.
    const ui::PaperText::LineMetrics metrics = context.Text.GetLineMetrics(font);
    return lineTop + (font.Height - (metrics.Ascent + metrics.Descent)) / 2 + metrics.Ascent;
}

// The step text is centred, in the large title face for up to two units and the small text face
// otherwise. The shown output is added top left unless it is empty, equals the step ignoring case,
// or is blank on the space bar. Dead keys are drawn larger and raised above the top edge; other
// outputs are smaller and lowered.
void DrawStep(const DrawingContext& context, const PaintedKey& key, const std::u16string& step) {
    const ui::PixelRect& r = key.LegendRect;
    if (step.size() <= 2) {
        DrawCentred(context, step, Font(context, ui::kTitleFamily, Text96(23, context), 600), r,
                    kMainText);
    } else {
        DrawCentred(context, step, Font(context, ui::kTextFamily, Text96(12, context), 400), r,
                    kSecondaryText);
    }
    if (!key.Shown || key.Shown->empty() || EqualsIgnoringCase(*key.Shown, step) ||
        (IsSpaceBar(key.Key) && IsBlank(*key.Shown))) {
        return;
    }
    const bool deadKey = IsDeadKey(*key.Shown);
    const std::u16string legend = LegendText(*key.Shown);
    const ui::FontSpec font =
        IsSpaceBar(key.Key)
            ? Font(context, ui::kTextFamily, Text96(11, context), 400)
            : Font(context, ui::kTitleFamily, Text96(deadKey ? 22 : 13, context), 600);
    const std::int32_t offset = Text96(2, context);
    DrawInLineBox(context, legend, font, r.Left + Text96(6, context),
                  deadKey ? r.Top - offset : r.Top + offset, deadKey ? kMainText : kSecondaryText);
}

// The Shift label becomes a short word for the app's language; every other label goes through the
// localiser.
std::u16string Caption(const VisualKey& key) {
    if (key.Label == u"Maj \u21E7") {
        return ui::AppText::IsEnglish() ? u"Shift" : u"Maj";
    }
    return ui::AppText::LocalizeKeyCaption(key.Label);
}

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

struct CornerText {
    Corner Place;
    std::u16string Text;
    ui::FontSpec Font;
    ui::ColorRef Colour;
};

// Left texts start 6 design pixels in; right texts are measured so they end 5 pixels in from the
// right edge. Top line boxes start 5 pixels down, and bottom ones end 6 pixels above the bottom.
// Empty text draws nothing.
void DrawCorner(const DrawingContext& context, const PaintedKey& key, const CornerText& corner) {
    if (corner.Text.empty()) {
        return;
    }
    const ui::PixelRect& r = key.LegendRect;
    const bool left = corner.Place == Corner::TopLeft || corner.Place == Corner::BottomLeft;
    const bool top = corner.Place == Corner::TopLeft || corner.Place == Corner::TopRight;
    const std::int32_t x =
        left ? r.Left + Px(6, context.U)
             : r.Right - Px(5, context.U) - context.Text.MeasureWidth(corner.Text, corner.Font);
    const std::int32_t lineTop =
        top ? r.Top + Px(5, context.U) : r.Bottom - Px(6, context.U) - corner.Font.Height;
    DrawInLineBox(context, corner.Text, corner.Font, x, lineTop, corner.Colour);
}

}  // namespace

// Dead keys are outputs whose text begins with "dk_".
bool IsDeadKey(std::u16string_view output) {
    return output.starts_with(u"dk_");
}

// Blank means non-empty and made only of white space or zero-width spaces; an empty output is not
// blank.
bool IsBlank(std::u16string_view output) {
    return !output.empty() && std::all_of(output.begin(), output.end(), [](char16_t c) {
        return IsWhiteSpace(c) || c == u'\u200B';
    });
}

// Height is clamped to at least 1 so tiny scales still give a usable font.
ui::FontSpec Font(const DrawingContext& context, std::u16string_view family, std::int32_t height,
                  std::int32_t weight) {
    return ui::FontSpec{std::u16string(family), std::max(1, height), weight, context.Fonts};
}

// Dead keys become their symbol; other outputs go through SpaceLabel.
std::u16string LegendText(std::u16string_view output) {
    std::u16string legend =
        IsDeadKey(output) ? DeadKeySymbol(output) : KeyboardRenderer::SpaceLabel(output, true);
    if (legend.size() == 1 && KeyboardRenderer::IsCombiningMark(legend[0])) {
        legend.insert(legend.begin(), kDottedCircle);
    }
    return legend;
}

// A plain space has no name, and its empty result draws nothing. The two no-break spaces get names
// in the app's language; other outputs go through SpaceLabel.
std::u16string SpaceBarName(std::u16string_view output) {
    const bool english = ui::AppText::IsEnglish();
    if (output == u" ") {
        return {};
    }
    if (output == u"\u00A0") {
        return english ? u"no-break" : u"ins\u00E9cable";
    }
    if (output == u"\u202F") {
        return english ? u"narrow no-break" : u"ins\u00E9cable fine";
    }
    return KeyboardRenderer::SpaceLabel(output, true);
}

// A space bar without a definition shows no caption; the legend code then finds nothing to draw.
bool ShowsCaption(const PaintedKey& key) {
    return key.Key.IsContextual || (!key.Definition && !IsSpaceBar(key.Key));
}

void DrawCentred(const DrawingContext& context, std::u16string_view text, const ui::FontSpec& font,
                 const ui::PixelRect& rect, ui::ColorRef colour) {
    if (text.empty()) {
        return;
    }
    // Key rectangles are right- and bottom-inclusive, so one is added to each to make the
    // alignment box.
    context.Text.DrawAligned(text, font, {rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1},
                             colour, ui::TextAlignment::Centre);
}

void DrawInLineBox(const DrawingContext& context, std::u16string_view text,
                   const ui::FontSpec& font, std::int32_t x, std::int32_t lineTop,
                   ui::ColorRef colour) {
    if (text.empty()) {
        return;
    }
    context.Text.DrawAt(text, font, x, BaselineInLineBox(context, font, lineTop), colour);
}

void DrawCaption(const DrawingContext& context, const PaintedKey& key) {
    // A held modifier sits on the accent fill, so its caption is drawn bold in the on-accent
    // colour.
    const bool white = key.HeldModifier;
    const std::int32_t weight = white ? 600 : 400;
    const bool currentLayer = context.Mode == PaperKeyboardMode::CurrentLayer;
    // Backspace uses the larger symbol face. Other captions are slightly smaller in current-layer
    // mode than in all-legends mode.
    const ui::FontSpec font =
        key.Key.Scancode == kBackspaceScanCode
            ? Font(context, ui::kSymbolFamily, Text96(20, context), weight)
            : Font(context, ui::kTextFamily, currentLayer ? Text96(12, context) : Px(11, context.U),
                   weight);
    DrawCentred(context, Caption(key.Key), font, key.LegendRect,
                white ? kOnAccent : kSecondaryText);
}

void DrawCurrentLayerLegend(const DrawingContext& context, const PaintedKey& key) {
    // A stepped key with step text draws that text. A step number with no text falls through to
    // the shown output.
    if (key.Step > 0) {
        if (const auto step = context.State.StepTexts.find(key.Key.Scancode);
            step != context.State.StepTexts.end()) {
            DrawStep(context, key, step->second);
            return;
        }
    }
    if (!key.Shown || key.Shown->empty()) {
        return;
    }
    const ui::FontSpec text = Font(context, ui::kTextFamily, Text96(12, context), 400);
    if (IsSpaceBar(key.Key)) {
        DrawCentred(context, SpaceBarName(*key.Shown), text, key.LegendRect, kSecondaryText);
        return;
    }
    const std::u16string legend = LegendText(*key.Shown);
    // Short legends go large in the title face, dead keys larger still (28 against 23). Longer
    // ones use the small text face.
    if (IsShort(legend)) {
        const std::int32_t size = IsDeadKey(*key.Shown) ? 28 : 23;
        DrawCentred(context, legend, Font(context, ui::kTitleFamily, Text96(size, context), 600),
                    key.LegendRect, kMainText);
    } else {
        DrawCentred(context, legend, text, key.LegendRect, kSecondaryText);
    }
}

void DrawCorners(const DrawingContext& context, const PaintedKey& key) {
    if (!key.Definition) {
        return;
    }
    const KeyDefinition& definition = *key.Definition;
    const PaperKeyboardState& state = context.State;
    const bool spaceBar = IsSpaceBar(key.Key);
    const std::u16string base = definition.Base.value_or(u"");
    const char32_t first = base.empty() ? 0 : unicode::CodePointAt(base, 0);
    // A letter key is a letter scancode whose Base is exactly one letter code point (two units
    // above 0xFFFF). It shows Base top left and no Shift legend. Other keys show Base bottom left
    // and Shift top left.
    const bool letter = KeyboardRenderer::LetterScanCodes().contains(key.Key.Scancode) &&
                        base.size() == (first > 0xFFFF ? 2u : 1u) && IsLetter(first);

    // Legends in their order of precedence for the active one: Base, Shift, ShiftAltGr, AltGr.
    struct Legend {
        std::optional<std::u16string> Output;
        Corner Place;
        bool IsBase;
    };
    std::vector<Legend> legends;
    // The space bar shows only its AltGr layers.
    if (!spaceBar) {
        legends.push_back({definition.Base, letter ? Corner::TopLeft : Corner::BottomLeft, true});
        if (!letter) {
            legends.push_back({definition.Shift, Corner::TopLeft, false});
        }
    }
    // ShiftAltGr gets the top-right corner only when it differs from AltGr.
    if (definition.ShiftAltGr != definition.AltGr) {
        legends.push_back({definition.ShiftAltGr, Corner::TopRight, false});
    }
    legends.push_back({definition.AltGr, Corner::BottomRight, false});

    const std::optional<std::u16string>& typed =
        definition.GetOutput(state.ShiftHeld, state.AltGrHeld, state.CapsLockOn);
    const Legend* active = nullptr;
    // The active legend is the first whose output equals what the keys type now. Failing that,
    // Base counts if it matches ignoring case: Base "a" with typed "A" makes Base active.
    if (state.ShowActiveLegend && typed && !typed->empty()) {
        for (const Legend& legend : legends) {
            if (legend.Output == typed) {
                active = &legend;
                break;
            }
        }
        if (!active && !spaceBar && definition.Base &&
            EqualsIgnoringCase(*definition.Base, *typed)) {
            active = &legends.front();
        }
    }

    for (const Legend& legend : legends) {
        if (!legend.Output || legend.Output->empty()) {
            continue;
        }
        const bool main = legend.IsBase;
        ui::ColorRef colour = main ? kMainText : kSecondaryText;
        // With the active legend shown, colour marks only activity: the active legend gets the
        // accent and all others are muted.
        if (state.ShowActiveLegend) {
            colour = &legend == active ? kAccent : kMutedText;
        }
        // An active Base shows the typed text, so a letter appears in the case it would type.
        const std::u16string& output = &legend == active && legend.IsBase ? *typed : *legend.Output;
        if (spaceBar) {
            DrawCorner(context, key,
                       {legend.Place, SpaceBarName(output),
                        Font(context, ui::kTextFamily, Px(10, context.U), 400), colour});
            continue;
        }
        // Letters use 17, other Base legends 15, and other layers 13 design pixels, all in the
        // mono face.
        const std::int32_t size = legend.IsBase ? (letter ? 17 : 15) : 13;
        DrawCorner(
            context, key,
            {legend.Place, LegendText(output),
             Font(context, ui::kMonoFamily, Px(static_cast<float>(size), context.U), 500), colour});
    }
}

void DrawMapFace(const DrawingContext& context, const PaintedKey& key) {
    const PaperKeyboardState& state = context.State;
    const float u = context.U;
    if (ShowsCaption(key)) {
        // Captioned keys show their caption on the map only when MapKeyNames lists their label.
        if (state.MapKeyNames.contains(key.Key.Label)) {
            DrawCentred(context, Caption(key.Key),
                        Font(context, ui::kTextFamily, Px(12.96f, u), 400), key.LegendRect,
                        kSecondaryText);
        }
        return;
    }
    if (IsSpaceBar(key.Key) || !key.Definition || !key.Definition->Base ||
        key.Definition->Base->empty()) {
        return;
    }
    const ui::PixelRect& r = key.LegendRect;
    const std::int32_t cx = (r.Left + r.Right + 1) / 2;
    const std::int32_t cy = (r.Top + r.Bottom + 1) / 2;
    // A mapped key gets an accent frame sized from the 48-pixel design key and centred a little
    // below the middle. At U = 1 the frame is 31 by 38 pixels with a 1.58-pixel border.
    if (state.MapScanCodes.contains(key.Key.Scancode)) {
        const float design = 48.0f * u;
        const std::int32_t w = ui::RoundHalfEven(0.64f * design);
        const std::int32_t h = ui::RoundHalfEven(0.8f * design);
        const std::int32_t centreY = cy + ui::RoundHalfEven(0.08f * (20.16f * u));
        const std::int32_t left = cx - w / 2;
        const std::int32_t top = centreY - h / 2;
        const float border = std::max(1.0f, 1.25f * design / 38.0f);
        const ui::RoundedPathF path = ui::SmoothRoundedRectPath(
            {left, top, left + w - 1, top + h - 1}, 0.36f * static_cast<float>(w), border);
        context.Text.Canvas().DrawRoundedRect(
            {path.X, path.Y, path.Width, path.Height}, path.Radius,
            ui::ShapeStyle{kCharacterFill, ui::Stroke{kAccent, border}});
    }
    const std::u16string& base = *key.Definition->Base;
    const std::u16string legend = LegendText(base);
    // Dead keys whose symbol is one of these four spacing accents are drawn far larger in the text
    // face and placed higher.
    constexpr std::array<std::u16string_view, 4> spacingAccents{u"\u00B4", u"`", u"\u00A8",
                                                                u"\u02DC"};
    const bool spacingAccent =
        IsDeadKey(base) &&
        std::find(spacingAccents.begin(), spacingAccents.end(), legend) != spacingAccents.end();
    const ui::FontSpec font = spacingAccent ? Font(context, ui::kTextFamily, Px(38.4f, u), 400)
                                            : Font(context, ui::kMonoFamily, Px(20.16f, u), 500);
    const float lift = spacingAccent ? 0.62f : 0.34f;
    // The baseline sits below the centre by lift × font height, and the text is centred by its
    // measured width.
    const std::int32_t baseline = cy + ui::RoundHalfEven(lift * static_cast<float>(font.Height));
    const std::int32_t width = context.Text.MeasureWidth(legend, font);
    context.Text.DrawAt(legend, font, cx - width / 2, baseline, kMainText);
}

void DrawStepBadge(const DrawingContext& context, const PaintedKey& key) {
    const ui::ColorRef colour = key.Step == 1 ? kFirstStep : kAccent;
    // Diameter and inset are taken from the 96 % scale, and the badge sits in the key's top-right
    // corner.
    const std::int32_t d = Text96(17, context);
    const std::int32_t inset = Text96(4, context);
    const std::int32_t right = key.Rect.Right - inset;
    const std::int32_t top = key.Rect.Top + inset;
    // The circle's pixels from right - d to right inclusive, the pen centred inside them.
    context.Text.Canvas().DrawEllipse(
        {static_cast<float>(right - d) + 0.5f, static_cast<float>(top) + 0.5f,
         static_cast<float>(d), static_cast<float>(d)},
        ui::ShapeStyle{kCharacterFill, ui::Stroke{colour, 1}});
    // The step number is centred in the circle's box, in the circle's colour.
    DrawCentred(context, Utf8ToUtf16(std::to_string(key.Step)),
                Font(context, ui::kTextFamily, Text96(11, context), 600),
                {right - d, top, right, top + d}, colour);
}

}  // namespace varlune::keyboard::paper_keyboard
