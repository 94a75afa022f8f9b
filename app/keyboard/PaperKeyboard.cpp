/*
 * Draws the whole layout as paper keys. Draw builds one DrawingContext whose scale U is keySize /
 * 48 and paints each visual key from KeyboardRenderer::Keys() in that order. For each key,
 * PaintKey gathers a PaintedKey from the state: the layout's definition with layers filtered by
 * profile, its rectangle, the held-modifier flag, its step number and, in current-layer mode, the
 * output the pending dead key makes of it. It then picks a KeyStyle, draws the cap, adds rings for
 * a wrong key, and hands the legends to the painting helpers.
 */
#include "app/keyboard/PaperKeyboard.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/keyboard/KeyShapes.h"
#include "app/keyboard/KeyboardRenderer.h"
#include "app/keyboard/PaperKeyboardPainting.h"
#include "app/ui/Canvas.h"

namespace varlune::keyboard {

namespace {

using namespace paper_keyboard;
using namespace paper_keyboard_colours;

// IsHeldModifier finds the Shift key by exact label text, so this must equal the label the visual
// key carries.
constexpr std::u16string_view kShiftLabel = u"Maj \u21E7";

std::int32_t Truncate(float value) {
    return TruncatePixels(value);
}

// Maps layer 0 to 7 onto the definition's outputs: Base, Shift, AltGr and ShiftAltGr, then the
// same four with Caps. Callers must keep the index within 0 to 7.
std::optional<std::u16string>* Layer(KeyDefinition& key, std::int32_t layer) {
    std::array<std::optional<std::u16string>*, 8> layers{
        &key.Base, &key.Shift,     &key.AltGr,     &key.ShiftAltGr,
        &key.Caps, &key.CapsShift, &key.CapsAltGr, &key.CapsShiftAltGr};
    return layers[static_cast<std::size_t>(layer)];
}

// Returns a copy of the layout's definition, or none for contextual keys, scancode 0 or a scancode
// the layout lacks. Outside the Full profile, each layer IsOutputShown rejects is cleared in the
// copy, so later legend code sees only permitted outputs and the layout stays untouched.
std::optional<KeyDefinition> DefinitionOf(const VisualKey& key, const Layout& layout,
                                          const PaperKeyboardState& state) {
    if (key.IsContextual || key.Scancode == 0) {
        return std::nullopt;
    }
    const KeyDefinition* found = layout.FindKey(static_cast<std::uint32_t>(key.Scancode));
    if (!found) {
        return std::nullopt;
    }
    KeyDefinition definition = *found;
    if (state.Profile != KeyboardRenderProfile::Full) {
        for (std::int32_t layer = 0; layer < 8; ++layer) {
            std::optional<std::u16string>& output = *Layer(definition, layer);
            if (!KeyboardRenderer::IsOutputShown(true, key.Scancode, layer, output, &state.Targets,
                                                 state.Target)) {
                output.reset();
            }
        }
    }
    return definition;
}

// Only contextual keys count, matched by exact label against the flag that is on. Caps Lock counts
// while it is locked on, not only while held.
bool IsHeldModifier(const VisualKey& key, const PaperKeyboardState& state) {
    if (!key.IsContextual) {
        return false;
    }
    return (key.Label == kShiftLabel && state.ShiftHeld) ||
           (key.Label == u"AltGr" && state.AltGrHeld) ||
           (key.Label == u"Verr. Maj." && state.CapsLockOn) ||
           (key.Label == u"Ctrl" && state.CtrlHeld) || (key.Label == u"Alt" && state.AltHeld);
}

// Contextual keys are named by ContextId when they have one, otherwise by their label.
std::u16string NameOf(const VisualKey& key) {
    return key.ContextId.value_or(key.Label);
}

bool IsHighlighted(const VisualKey& key, const PaperKeyboardState& state) {
    return (key.Scancode != 0 && state.HighlightedScanCodes.contains(key.Scancode)) ||
           (key.IsContextual && state.HighlightedKeyNames.contains(NameOf(key)));
}

// The scancode lookup wins over the name lookup. A result of 0 means the key belongs to no step.
std::int32_t StepOf(const VisualKey& key, const PaperKeyboardState& state) {
    if (key.Scancode != 0) {
        if (const auto found = state.StepNumbers.find(key.Scancode);
            found != state.StepNumbers.end()) {
            return found->second;
        }
    }
    if (key.IsContextual) {
        if (const auto found = state.StepNumbersByName.find(NameOf(key));
            found != state.StepNumbersByName.end()) {
            return found->second;
        }
    }
    return 0;
}

// What the key shows in the current-layer mode: its output on the held layer, or what the
// pending dead key makes of it.
std::optional<std::u16string> ShownOutput(const std::optional<KeyDefinition>& definition,
                                          const Layout& layout, const PaperKeyboardState& state) {
    if (!definition) {
        return std::nullopt;
    }
    const std::optional<std::u16string>& output =
        definition->GetOutput(state.ShiftHeld, state.AltGrHeld, state.CapsLockOn);
    // With no pending dead key, or nothing on this layer, the plain output is shown.
    if (!state.PendingDeadKey || !output) {
        return output;
    }
    // A pending dead key the layout does not define leaves every key blank.
    const DeadKeyDefinition* pending = layout.FindDeadKey(*state.PendingDeadKey);
    if (!pending) {
        return std::nullopt;
    }
    // While a dead key is pending, another dead key shows nothing unless it is the same one. That
    // key shows its standalone character, composed with the pending key when the table has such a
    // composition.
    if (IsDeadKey(*output)) {
        if (*output != *state.PendingDeadKey) {
            return std::nullopt;
        }
        const std::u16string* standalone = pending->StandaloneCharacter();
        if (!standalone) {
            return std::nullopt;
        }
        const std::u16string* composed = pending->TryCompose(*standalone);
        return composed ? *composed : *standalone;
    }
    // An ordinary output shows only its composition with the pending key, and nothing when there
    // is none.
    const std::u16string* composed = pending->TryCompose(*output);
    return composed ? std::optional(*composed) : std::nullopt;
}

struct KeyStyle {
    ui::ColorRef Fill = kCharacterFill;
    ui::ColorRef Outline = kOutline;
    std::int32_t Width = 1;
    bool Dashed = false;
};

// Precedence runs: held modifier, then a highlighted or stepped key (step 1 in its own colours),
// then three current-layer cases. These are the key that repeats the pending dead key, an empty
// non-contextual key other than the space bar, and a dashed dead key. Afterwards a wrong key
// changes only the outline to a thick solid red pen. A just-pressed key replaces the whole style
// unless it is a held modifier.
KeyStyle StyleOf(const DrawingContext& context, const PaintedKey& key, bool isPendingKey) {
    const PaperKeyboardState& state = context.State;
    const VisualKey& visual = key.Key;
    const bool currentLayer = context.Mode == PaperKeyboardMode::CurrentLayer;
    const ui::ColorRef baseFill = visual.IsContextual ? kFunctionFill : kCharacterFill;
    // Twice the scale, rounded, at least 2: U = 1.5 gives 3, and U = 0.5 gives 1, raised to 2.
    const std::int32_t thick = std::max(2, ui::RoundHalfEven(2.0f * context.U));
    KeyStyle style{baseFill, kOutline, 1, false};
    if (key.HeldModifier) {
        style = {kAccent, kAccent, 1, false};
    } else if (IsHighlighted(visual, state) || key.Step > 0) {
        style = {key.Step == 1 ? kFirstStepFill : baseFill, key.Step == 1 ? kFirstStep : kAccent,
                 thick, false};
    } else if (currentLayer && isPendingKey) {
        style = {kPressedFill, kAccent, thick, false};
    } else if (currentLayer && !visual.IsContextual && visual.Scancode != kSpaceScanCode &&
               (!key.Shown || key.Shown->empty())) {
        style = {kEmptyFill, kEmptyOutline, 1, false};
    } else if (currentLayer && key.Shown && IsDeadKey(*key.Shown)) {
        style = {baseFill, kDeadKeyOutline, 1, true};
    }
    const bool wrong = visual.Scancode != 0 && visual.Scancode == state.ErrorScanCode;
    const bool pressed = visual.Scancode != 0 && visual.Scancode == state.PressedScanCode;
    // A thick pen is never dashed.
    if (wrong) {
        style.Outline = kWrong;
        style.Width = thick;
        style.Dashed = false;
    } else if (pressed && !key.HeldModifier) {
        style = {kPressedFill, kAccent, thick, false};
    }
    return style;
}

ui::RectF Bounds(const ui::RoundedPathF& path) {
    return {path.X, path.Y, path.Width, path.Height};
}

// The ISO Enter is a polygon built from its width in units and the legend rectangle's bottom,
// where its upper row ends. Other keys are smoothed rounded rectangles; the pen width is passed to
// both shape builders.
void DrawShape(const DrawingContext& context, const PaintedKey& key, const KeyStyle& style,
               bool isoEnter, std::int32_t radius) {
    ui::ICanvas& canvas = context.Text.Canvas();
    const ui::PixelRect& r = key.Rect;
    const float w = static_cast<float>(style.Width);
    const ui::ShapeStyle shape{style.Fill, ui::Stroke{style.Outline, w, style.Dashed}};
    if (isoEnter) {
        canvas.DrawPolygon(IsoEnterOutline(r, key.Key.W, key.LegendRect.Bottom, w), shape);
    } else {
        const ui::RoundedPathF path = ui::SmoothRoundedRectPath(r, static_cast<float>(radius), w);
        canvas.DrawRoundedRect(Bounds(path), path.Radius, shape);
    }
}

// Thick red rings outside the outline of a wrong key, one pixel each.
void DrawWrongRings(const DrawingContext& context, const PaintedKey& key, std::int32_t radius) {
    // Uses the same thickness as StyleOf's thick pen. Ring i grows the rectangle and its radius by
    // i pixels, so the rings stack into a band beside the outline: thickness 3 gives rings 1, 2
    // and 3 pixels out.
    const std::int32_t thick = std::max(2, ui::RoundHalfEven(2.0f * context.U));
    const ui::PixelRect& r = key.Rect;
    for (std::int32_t i = 1; i <= thick; ++i) {
        const ui::RoundedPathF path = ui::SmoothRoundedRectPath(
            {r.Left - i, r.Top - i, r.Right + i, r.Bottom + i}, static_cast<float>(radius + i), 1);
        context.Text.Canvas().DrawRoundedRect(Bounds(path), path.Radius,
                                              ui::ShapeStyle{std::nullopt, ui::Stroke{kWrong, 1}});
    }
}

void PaintKey(const DrawingContext& context, const VisualKey& visual, std::int32_t x,
              std::int32_t y, float keySize) {
    const PaperKeyboardState& state = context.State;
    // Legend rectangle, held flag, step and shown output start empty and are filled below.
    PaintedKey key{visual,
                   DefinitionOf(visual, context.Keys, state),
                   PaperKeyboard::KeyRect(visual, x, y, keySize),
                   {},
                   false,
                   0,
                   std::nullopt};
    // Scancode 0x1C taller than one unit is drawn with the ISO Enter outline.
    const bool isoEnter = visual.Scancode == 0x1C && visual.H > 1;
    key.LegendRect = key.Rect;
    // Only the ISO Enter's top row carries legends: a 2-unit key 97 pixels tall gets Bottom = Top
    // + Truncate(48.5) = Top + 48.
    if (isoEnter) {
        key.LegendRect.Bottom =
            key.Rect.Top + Truncate(static_cast<float>(key.Rect.Bottom - key.Rect.Top) / visual.H);
    }
    key.HeldModifier = IsHeldModifier(visual, state);
    key.Step = StepOf(visual, state);
    bool isPendingKey = false;
    // The pending key is the one whose output on the held layer equals the pending dead key. They
    // are compared as optionals, so an absent output never matches.
    if (context.Mode == PaperKeyboardMode::CurrentLayer) {
        key.Shown = ShownOutput(key.Definition, context.Keys, state);
        if (key.Definition && state.PendingDeadKey) {
            isPendingKey = key.Definition->GetOutput(state.ShiftHeld, state.AltGrHeld,
                                                     state.CapsLockOn) == state.PendingDeadKey;
        }
    }

    const KeyStyle style = StyleOf(context, key, isPendingKey);
    // Corner radius is 3 × U rounded, at least 2; the wrong-key rings grow from it.
    const std::int32_t radius = std::max(2, ui::RoundHalfEven(3.0f * context.U));
    DrawShape(context, key, style, isoEnter, radius);
    // The rings are drawn after the cap so they lie around its outline.
    if (visual.Scancode != 0 && visual.Scancode == state.ErrorScanCode) {
        DrawWrongRings(context, key, radius);
    }

    // In all-legends mode the map face replaces every other legend and the step badge.
    if (context.Mode == PaperKeyboardMode::AllLegends && state.MapFace) {
        DrawMapFace(context, key);
        return;
    }
    // Contextual keys and undefined non-space keys show a caption. Other keys show the
    // current-layer legend or the four corners, depending on mode.
    if (ShowsCaption(key)) {
        DrawCaption(context, key);
    } else if (context.Mode == PaperKeyboardMode::CurrentLayer) {
        DrawCurrentLayerLegend(context, key);
    } else {
        DrawCorners(context, key);
    }
    // The badge is drawn last so it sits over the legends.
    if (key.Step > 0) {
        DrawStepBadge(context, key);
    }
}

}  // namespace

PaperKeyboardSize PaperKeyboard::Measure(float keySize) {
    return {Truncate(KeyboardRenderer::WidthUnits() * keySize),
            Truncate(KeyboardRenderer::HeightUnits() * keySize)};
}

ui::PixelRect PaperKeyboard::KeyRect(const VisualKey& key, std::int32_t x, std::int32_t y,
                                     float keySize) {
    return KeyboardRenderer::KeyRect(key, x, y, keySize);
}

void PaperKeyboard::Draw(ui::PaperText& text, std::int32_t x, std::int32_t y, float keySize,
                         const Layout& layout, PaperKeyboardMode mode,
                         const PaperKeyboardState& state, ui::WindowFonts* fonts) {
    // U scales design sizes drawn for a 48-pixel key: keySize 72 gives U = 1.5.
    const DrawingContext context{text, layout, state, mode, keySize / 48.0f, fonts};
    // Keys are painted in the renderer's order, so where they overlap, such as wrong-key rings,
    // later keys draw over earlier ones.
    for (const VisualKey& key : KeyboardRenderer::Keys()) {
        PaintKey(context, key, x, y, keySize);
    }
}

}  // namespace varlune::keyboard
