/*
 * Draws the mini keyboards that show a gesture, in one of two forms. Measure and Draw give a
 * single keyboard with every step lit, numbered badges on the keys and a caption row underneath.
 * MeasureSequence and DrawSequence give one keyboard per step, side by side, each under a numbered
 * disc and a caption, with arrows between them. Both forms get their keys from BuildKeys and their
 * lengths from MiniKeyboardMetrics::ForKeySize. Each Measure call runs the same layout code as its
 * drawing call (Caption with draw false, or LayOutSequence), so a measured size matches the drawn
 * one. Empty steps measure as zero and draw nothing.
 */
#include "app/keyboard/MiniKeyboardRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/keyboard/KeyShapes.h"
#include "app/keyboard/ScalePixels.h"
#include "app/ui/AppFonts.h"
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"
#include "app/ui/Canvas.h"
#include "app/ui/PaperColour.h"

namespace varlune::keyboard {

namespace {

constexpr ui::ColorRef kFrameFill = ui::ColourFromHex(0xFFFFFF);
constexpr ui::ColorRef kFrameOutline = ui::ColourFromHex(0xD9D2C3);
constexpr ui::ColorRef kCharacterFill = ui::ColourFromHex(0xFFFFFF);
constexpr ui::ColorRef kFunctionFill = ui::ColourFromHex(0xF1EDE2);
constexpr ui::ColorRef kKeyOutline = ui::ColourFromHex(0xE0E6D3);
constexpr ui::ColorRef kKeyText = ui::ColourFromHex(0x6F685A);
constexpr ui::ColorRef kAccent = ui::ColourFromHex(0x1A3EF2);
constexpr ui::ColorRef kWhite = ui::ColourFromHex(0xFFFFFF);
constexpr ui::ColorRef kInk = ui::ColourFromHex(0x1B1813);
constexpr ui::ColorRef kCaptionText = ui::ColourFromHex(0x5B554A);
// Scan code of Enter, used by DrawKey to pick the ISO L shape instead of a rounded box.
constexpr std::int32_t kEnterScanCode = 0x1C;
constexpr std::u16string_view kArrow = u"\u2192";

// Gesture draws badges and moves function-key labels down below them; OneStep does neither.
enum class Form { Gesture, OneStep };

std::int32_t Nearest(float value) {
    return ui::RoundHalfEven(value);
}

std::int32_t Truncate(float value) {
    return TruncatePixels(value);
}

// Held keys and the caption's held swatch both take their fill from here, so the legend matches
// the keys.
ui::ColorRef HeldFill() {
    return ui::BlendColours(kAccent, kWhite, 0.15f);
}

// The size is given in unscaled units; fonts and scale go to FontSpec::Create, which scales it.
ui::FontSpec ScaledFont(std::int32_t size, std::int32_t weight, ui::WindowFonts* fonts,
                        float scale) {
    return ui::FontSpec::Create(std::u16string(ui::kTextFamily), size, weight, {fonts, scale});
}

ui::RectF Bounds(const ui::RoundedPathF& path) {
    return {path.X, path.Y, path.Width, path.Height};
}

// The rectangle is inclusive. The outline width is handed to the path so the stroke is placed for
// its width; with no outline, a width of 1 is assumed.
void RoundedBox(ui::ICanvas& canvas, const ui::PixelRect& inclusive, std::int32_t radius,
                const ui::ShapeStyle& style) {
    const float width = style.Outline ? style.Outline->Width : 1.0f;
    const ui::RoundedPathF path =
        ui::SmoothRoundedRectPath(inclusive, static_cast<float>(radius), width);
    canvas.DrawRoundedRect(Bounds(path), path.Radius, style);
}

// The ISO Enter key: an inverted L, its upper row 1/H of the key high, its lower leg 1.25
// units wide against the right edge.
void DrawIsoEnter(ui::ICanvas& canvas, const MiniKey& key, const ui::ShapeStyle& style) {
    const ui::PixelRect& r = key.Rect;
    // The upper row is the key's pixel height divided by its height in units, truncated. For
    // example, Top 0, Bottom 39 and H 2 give 39 / 2 = 19.5, so the upper row is 19 pixels. DrawKey
    // calls this only when H > 1.
    const std::int32_t upper = r.Top + Truncate(static_cast<float>(r.Bottom - r.Top) / key.Key.H);
    canvas.DrawPolygon(
        IsoEnterOutline(r, key.Key.W, upper, style.Outline ? style.Outline->Width : 1.0f), style);
}

struct KeyColours {
    ui::ColorRef Fill;
    ui::ColorRef Outline;
    float OutlineWidth;
    ui::ColorRef Text;
};

// A held key's outline is max(2, Nearest(2 × scale)) wide. Scale 1.5 gives 3, and scale 1.25 gives
// Nearest(2.5) = 2, since halves round to even. Struck and unlit keys keep a 1-pixel outline.
KeyColours ColoursOf(const MiniKey& key, float scale) {
    switch (key.State) {
        case MiniKeyState::Struck:
            return {kAccent, kAccent, 1.0f, kWhite};
        case MiniKeyState::Held:
            return {HeldFill(), kAccent, static_cast<float>(std::max(2, Nearest(2.0f * scale))),
                    kAccent};
        case MiniKeyState::Off:
            break;
    }
    return {key.IsFunction() ? kFunctionFill : kCharacterFill, kKeyOutline, 1.0f, kKeyText};
}

// A character key's label goes at the top left in the mono family, larger and bolder when the key
// is lit. With keySize 20, a lit key gets Nearest(12.4) = 12 and an unlit one Nearest(11) = 11.
// The baseline centres ascent plus descent within the font height, measured from lineTop.
void DrawLabel(ui::PaperText& text, const MiniKey& key, float keySize, ui::ColorRef colour,
               Form form) {
    if (key.Label.empty()) {
        return;
    }
    const ui::PixelRect& r = key.Rect;
    if (!key.IsFunction()) {
        const bool lit = key.State != MiniKeyState::Off;
        const ui::FontSpec font{std::u16string(ui::kMonoFamily),
                                std::max(6, Nearest(keySize * (lit ? 0.62f : 0.55f))),
                                lit ? 500 : 400, nullptr};
        const std::int32_t x = r.Left + std::max(1, Nearest(0.14f * keySize));
        const std::int32_t lineTop = r.Top + std::max(1, Nearest(0.08f * keySize));
        const ui::PaperText::LineMetrics metrics = text.GetLineMetrics(font);
        const std::int32_t baseline =
            lineTop + (font.Height - (metrics.Ascent + metrics.Descent)) / 2 + metrics.Ascent;
        text.DrawAt(key.Label, font, x, baseline, colour);
        return;
    }
    // The largest of three sizes that fits across the key.
    ui::FontSpec font;
    // Tries sizes Nearest(0.58 × keySize), then one and two pixels smaller. It stops at the first
    // size no wider than the key less 2 pixels. If none fits, font keeps the smallest size tried,
    // so the label is still drawn.
    for (std::int32_t shrink = 0; shrink <= 2; ++shrink) {
        font = ui::FontSpec{std::u16string(ui::kTextFamily),
                            std::max(6, Nearest(0.58f * keySize) - shrink), 600, nullptr};
        if (text.MeasureWidth(key.Label, font) <= r.Width() - 2) {
            break;
        }
    }
    // Under the badges in the whole-gesture form.
    const std::int32_t top =
        r.Top + (form == Form::Gesture ? Truncate(0.3f * static_cast<float>(r.Height())) : 0);
    // Right and bottom are widened by one so the text box covers the inclusive edges.
    text.DrawAligned(key.Label, font, {r.Left, top, r.Right + 1, r.Bottom + 1}, colour,
                     ui::TextAlignment::Centre);
}

void DrawKey(ui::PaperText& text, const MiniKey& key, const MiniKeyboardMetrics& metrics,
             float keySize, float scale, Form form) {
    const KeyColours colours = ColoursOf(key, scale);
    const ui::ShapeStyle style{colours.Fill, ui::Stroke{colours.Outline, colours.OutlineWidth}};
    // Only an Enter key taller than one unit gets the ISO L shape; a one-row Enter is a plain
    // rounded box.
    if (key.Key.Scancode == kEnterScanCode && key.Key.H > 1) {
        DrawIsoEnter(text.Canvas(), key, style);
    } else {
        RoundedBox(text.Canvas(), key.Rect, metrics.KeyRadius, style);
    }
    DrawLabel(text, key, keySize, colours.Text, form);
}

// The first badge overhangs the key's top-right corner; the next ones go leftwards.
void DrawBadges(ui::PaperText& text, const MiniKey& key, const MiniKeyboardMetrics& metrics,
                ui::WindowFonts* fonts) {
    // o is how far a badge overhangs the key, clamped at 0. With Margin 5 and g 1, o = 3. With d
    // 10, badge 0's right edge is Rect.Right + 4, and each later badge shifts 11 pixels left. A
    // white disc, g pixels wider on every side, is painted first so the ink disc stands clear of
    // the key under it.
    const std::int32_t d = metrics.BadgeDiameter;
    const std::int32_t g = metrics.BadgeGap;
    const std::int32_t o = std::max(0, metrics.Margin - g - 1);
    const ui::FontSpec font{std::u16string(ui::kTextFamily),
                            std::max(7, Nearest(0.66f * static_cast<float>(d))), 600, fonts};
    for (std::size_t j = 0; j < key.Numbers.size(); ++j) {
        const std::int32_t right = key.Rect.Right + o + 1 - static_cast<std::int32_t>(j) * (d + 1);
        const std::int32_t left = right - d;
        const std::int32_t top = key.Rect.Top - o;
        const auto fd = static_cast<float>(d);
        const auto fg = static_cast<float>(g);
        text.Canvas().DrawEllipse(
            {static_cast<float>(left) - fg, static_cast<float>(top) - fg, fd + 2 * fg, fd + 2 * fg},
            ui::ShapeStyle{kWhite, std::nullopt});
        text.Canvas().DrawEllipse({static_cast<float>(left), static_cast<float>(top), fd, fd},
                                  ui::ShapeStyle{kInk, std::nullopt});
        text.DrawAligned(ui::text_fragments::Num(key.Numbers[j]), font, {left, top, right, top + d},
                         kWhite, ui::TextAlignment::Centre);
    }
}

void DrawKeyboard(ui::PaperText& text, std::int32_t x, std::int32_t y, float keySize,
                  const GestureSteps& steps, std::optional<std::size_t> onlyStep,
                  ui::WindowFonts* fonts, float scale) {
    const MiniKeyboardMetrics metrics = MiniKeyboardMetrics::ForKeySize(keySize);
    // The frame is the whole mini keyboard, margin included, as an inclusive rectangle; BuildKeys
    // places the keys one margin inside it.
    RoundedBox(text.Canvas(),
               {x, y, x + metrics.Keyboard.Width - 1, y + metrics.Keyboard.Height - 1},
               metrics.FrameRadius, ui::ShapeStyle{kFrameFill, ui::Stroke{kFrameOutline, 1.0f}});
    // A given onlyStep lights that step alone and suppresses the badges.
    const Form form = onlyStep ? Form::OneStep : Form::Gesture;
    const std::vector<MiniKey> keys =
        MiniKeyboardRenderer::BuildKeys(steps, onlyStep, x, y, keySize);
    for (const MiniKey& key : keys) {
        DrawKey(text, key, metrics, keySize, scale, form);
    }
    // Badges are drawn in a second pass, after all keys, because each one overhangs its
    // neighbours.
    if (form == Form::Gesture) {
        // Over every key, since a badge overhangs its neighbours.
        for (const MiniKey& key : keys) {
            DrawBadges(text, key, metrics, fonts);
        }
    }
}

// The caption row: a pressed swatch, a held swatch, then the order of the steps.
std::int32_t Caption(ui::PaperText& text, std::int32_t x, std::int32_t top, std::size_t stepCount,
                     ui::WindowFonts* fonts, float scale, bool draw, std::int32_t* height) {
    // With draw false nothing is painted, but widths are measured exactly as when drawing; Measure
    // relies on this for its size. The returned value is the row's width, and height receives
    // max(swatch height, ascent + descent).
    const bool en = ui::AppText::IsEnglish();
    const auto s = [scale](float v) { return ScalePixels(v, scale); };
    const ui::FontSpec font = ScaledFont(12, 400, fonts, scale);
    const ui::PaperText::LineMetrics line = text.GetLineMetrics(font);
    const std::int32_t swatchWidth = s(13);
    const std::int32_t swatchHeight = s(11);
    const std::int32_t rowHeight = std::max(swatchHeight, line.Ascent + line.Descent);
    *height = rowHeight;
    // With more than one step the order comes from AppText::NumberedSteps; a single step reads
    // "all at once".
    const std::u16string order =
        stepCount > 1 ? ui::AppText::NumberedSteps(static_cast<int>(stepCount))
                      : std::u16string(en ? u"all at once" : u"tout en m\u00EAme temps");
    struct Item {
        std::optional<ui::ShapeStyle> Swatch;
        std::u16string Text;
    };
    const float outline = static_cast<float>(std::max(1, s(2)));
    const std::array<Item, 3> items{{
        {ui::ShapeStyle{kAccent, ui::Stroke{kAccent, outline}}, en ? u"pressed" : u"frapp\u00E9e"},
        {ui::ShapeStyle{HeldFill(), ui::Stroke{kAccent, outline}}, en ? u"held" : u"tenue"},
        {std::nullopt, order},
    }};
    const std::int32_t radius = std::max(2, Nearest(2.0f * scale));
    // The swatches and the text baseline are both centred vertically in the same row.
    const std::int32_t swatchTop = top + (rowHeight - swatchHeight) / 2;
    const std::int32_t baseline = ui::PaperText::CentredBaseline(top, rowHeight, line);
    std::int32_t cursor = x;
    // s(8) goes between items, and s(3) between a swatch and its text; the third item has no
    // swatch.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            cursor += s(8);
        }
        if (items[i].Swatch) {
            if (draw) {
                RoundedBox(
                    text.Canvas(),
                    {cursor, swatchTop, cursor + swatchWidth - 1, swatchTop + swatchHeight - 1},
                    radius, *items[i].Swatch);
            }
            cursor += swatchWidth + s(3);
        }
        const std::int32_t width = text.MeasureWidth(items[i].Text, font);
        if (draw) {
            text.DrawAt(items[i].Text, font, cursor, baseline, kCaptionText);
        }
        cursor += width;
    }
    return cursor - x;
}

// With a single step the caption is the "together" text. Otherwise the first frame says "first"
// and every later frame says "then".
std::u16string FrameCaption(std::size_t index, std::size_t count) {
    const bool en = ui::AppText::IsEnglish();
    if (count == 1) {
        return en ? u"together, in one step" : u"ensemble, en un temps";
    }
    if (index == 0) {
        return en ? u"first" : u"d\u2019abord";
    }
    return en ? u"then" : u"puis";
}

// Band is used both as the height of the caption band and as the diameter of the step disc.
struct SequenceLayout {
    std::vector<std::int32_t> FrameWidths;
    std::int32_t Band = 0;      // c: the caption band's height and the disc's diameter
    std::int32_t Arrow = 0;     // a
    std::int32_t ArrowGap = 0;  // e
    std::int32_t BandGap = 0;   // v
    MiniKeyboardSize Total;
};

// Each frame is as wide as the wider of the keyboard and its caption plus disc plus padding. Total
// width adds (n − 1) arrows with their two gaps. For example, three 200-pixel frames, a 14-pixel
// arrow and 6-pixel gaps give 600 + 2 × 26 = 652. Callers return early on empty steps, so
// steps.size() − 1 is at least 0.
SequenceLayout LayOutSequence(ui::PaperText& text, const GestureSteps& steps,
                              ui::WindowFonts* fonts, float scale, float keySize) {
    const auto s = [scale](float v) { return ScalePixels(v, scale); };
    const MiniKeyboardSize keyboard = MiniKeyboardMetrics::ForKeySize(keySize).Keyboard;
    SequenceLayout layout;
    layout.Band = s(20);
    layout.Arrow = text.MeasureWidth(kArrow, ScaledFont(18, 400, fonts, scale));
    layout.ArrowGap = s(6);
    layout.BandGap = s(5);
    const std::int32_t captionPadding = s(7);
    const ui::FontSpec captionFont = ScaledFont(13, 400, fonts, scale);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::int32_t caption = text.MeasureWidth(FrameCaption(i, steps.size()), captionFont);
        const std::int32_t width = std::max(keyboard.Width, caption + layout.Band + captionPadding);
        layout.FrameWidths.push_back(width);
        layout.Total.Width += width;
    }
    layout.Total.Width +=
        static_cast<std::int32_t>(steps.size() - 1) * (layout.Arrow + 2 * layout.ArrowGap);
    // Height is band, then gap, then keyboard; the per-step caption sits inside the band, not
    // below the keyboard.
    layout.Total.Height = layout.Band + layout.BandGap + keyboard.Height;
    return layout;
}

}  // namespace

MiniKeyboardSize MiniKeyboardRenderer::Measure(ui::PaperText& text, const GestureSteps& steps,
                                               float keySize, ui::WindowFonts* fonts, float scale) {
    if (steps.empty()) {
        return {};
    }
    const MiniKeyboardSize keyboard = MiniKeyboardMetrics::ForKeySize(keySize).Keyboard;
    std::int32_t captionHeight = 0;
    const std::int32_t captionWidth =
        Caption(text, 0, 0, steps.size(), fonts, scale, false, &captionHeight);
    // The caption starts at the keyboard's left edge, so whichever of the two is wider sets the
    // width. Height stacks the keyboard, a scaled 6-pixel gap and the caption row, as Draw does.
    return {std::max(keyboard.Width, captionWidth),
            keyboard.Height + ScalePixels(6, scale) + captionHeight};
}

std::int32_t MiniKeyboardRenderer::Draw(ui::PaperText& text, std::int32_t x, std::int32_t y,
                                        float keySize, const GestureSteps& steps,
                                        ui::WindowFonts* fonts, float scale) {
    if (steps.empty()) {
        return 0;
    }
    DrawKeyboard(text, x, y, keySize, steps, std::nullopt, fonts, scale);
    const std::int32_t keyboardHeight = MiniKeyboardMetrics::ForKeySize(keySize).Keyboard.Height;
    const std::int32_t captionTop = y + keyboardHeight + ScalePixels(6, scale);
    std::int32_t captionHeight = 0;
    Caption(text, x, captionTop, steps.size(), fonts, scale, true, &captionHeight);
    // Returns the height used below y. For example, a 120-pixel keyboard, a scaled gap of 6 and a
    // 15-pixel caption give 141.
    return captionTop + captionHeight - y;
}

MiniKeyboardSize MiniKeyboardRenderer::MeasureSequence(ui::PaperText& text,
                                                       const GestureSteps& steps,
                                                       ui::WindowFonts* fonts, float scale,
                                                       float keySize) {
    if (steps.empty()) {
        return {};
    }
    return LayOutSequence(text, steps, fonts, scale, keySize).Total;
}

std::int32_t MiniKeyboardRenderer::DrawSequence(ui::PaperText& text, std::int32_t x, std::int32_t y,
                                                float keySize, const GestureSteps& steps,
                                                ui::WindowFonts* fonts, float scale) {
    if (steps.empty()) {
        return 0;
    }
    const SequenceLayout layout = LayOutSequence(text, steps, fonts, scale, keySize);
    const std::int32_t keyboardHeight = MiniKeyboardMetrics::ForKeySize(keySize).Keyboard.Height;
    const std::int32_t keyboardTop = y + layout.Band + layout.BandGap;
    // Separates the disc from the caption text; it is computed apart from LayOutSequence's
    // captionPadding.
    const std::int32_t captionGap = std::max(1, Nearest(7.0f * scale));
    const ui::FontSpec numberFont = ScaledFont(12, 600, fonts, scale);
    const ui::FontSpec captionFont = ScaledFont(13, 400, fonts, scale);
    const ui::FontSpec arrowFont = ScaledFont(18, 400, fonts, scale);
    const auto band = static_cast<float>(layout.Band);
    std::int32_t left = x;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::int32_t right = left + layout.FrameWidths[i];
        text.Canvas().DrawEllipse({static_cast<float>(left), static_cast<float>(y), band, band},
                                  ui::ShapeStyle{kInk, std::nullopt});
        text.DrawAligned(ui::text_fragments::Num(static_cast<std::int64_t>(i + 1)), numberFont,
                         {left, y, left + layout.Band, y + layout.Band}, kWhite,
                         ui::TextAlignment::Centre);
        // The caption is left-aligned between the disc and the frame's right edge, and centred
        // vertically in the band.
        text.DrawAligned(FrameCaption(i, steps.size()), captionFont,
                         {left + layout.Band + captionGap, y, right, y + layout.Band}, kCaptionText,
                         ui::TextAlignment::Left);
        // Passing i as onlyStep lights only this step's keys, and they keep the number i + 1. No
        // badges are drawn, since the disc above already shows the number.
        DrawKeyboard(text, left, keyboardTop, keySize, steps, i, fonts, scale);
        if (i + 1 < steps.size()) {
            // The arrow goes in the gap after every frame but the last, centred on the keyboard's
            // height.
            const std::int32_t arrowLeft = right + layout.ArrowGap;
            text.DrawAligned(
                kArrow, arrowFont,
                {arrowLeft, keyboardTop, arrowLeft + layout.Arrow, keyboardTop + keyboardHeight},
                kCaptionText, ui::TextAlignment::Centre);
        }
        // The next frame begins after one arrow and its two gaps, the same spacing LayOutSequence
        // adds to the total width.
        left = right + layout.Arrow + 2 * layout.ArrowGap;
    }
    // Returns the sequence's full height, the same value MeasureSequence gives.
    return layout.Total.Height;
}

}  // namespace varlune::keyboard
