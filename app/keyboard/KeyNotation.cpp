/*
 * Plans, measures and draws a gesture as a row of key caps, each topped by chips naming the held
 * modifiers and joined by a "then" or "puis" word, with optional notes under Caps Lock presses; it
 * also gives the same content as text runs. ForGesture builds the plan, adding a closing Caps Lock
 * press when the next letter is lower case. Measure computes the box the notation needs and Draw
 * paints it at an origin, both sizing each step through MeasureStep, so they agree for the same
 * steps, style and notes. Notes are matched to steps by index.
 */
#include "app/keyboard/KeyNotation.h"

#include <algorithm>
#include <cstddef>

#include "app/ui/AppText.h"
#include "app/ui/PaperGeometry.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::keyboard {

namespace {

using ui::PixelRect;

// Compared with each step's key code to detect a Caps Lock press.
constexpr std::u16string_view kCapsLock = u"CapsLock";
// Chip text colours: white on accent-coloured chips, the paper colour on every other chip colour.
constexpr ui::ColorRef kWhite = ui::ColourFromHex(0xFFFFFF);
constexpr ui::ColorRef kPaper = ui::ColourFromHex(0xFAF8F1);

// Steps beyond the end of notes get None, so callers may pass a short or empty span.
KeyNotationNote NoteAt(std::span<const KeyNotationNote> notes, std::size_t i) {
    return i < notes.size() ? notes[i] : KeyNotationNote::None;
}

// The note row takes space only when the style has both a height and a font and at least one note
// is set; Measure and Draw both skip it otherwise.
bool NotesShown(const KeyNotationStyle& style, std::span<const KeyNotationNote> notes) {
    return style.NoteHeight > 0 && style.NoteFont &&
           std::any_of(notes.begin(), notes.end(),
                       [](KeyNotationNote n) { return n != KeyNotationNote::None; });
}

std::u16string_view NoteText(KeyNotationNote note) {
    const bool en = ui::AppText::IsEnglish();
    if (note == KeyNotationNote::TurnsOn) {
        return en ? u"on" : u"allume";
    }
    return en ? u"off" : u"\u00E9teint";
}

std::u16string_view ThenWord() {
    return ui::AppText::IsEnglish() ? u"then" : u"puis";
}

// Labels longer than two UTF-16 units, such as "Verr. Maj.", use the long font; a surrogate pair
// counts as two units.
const ui::FontSpec& LabelFont(const KeyNotationStyle& style, const GestureStep& step) {
    return step.KeyLabel.size() > 2 ? style.KeyLongFont : style.KeyFont;
}

// The tallest chip stack of any step, from 0 to 2. Every key is placed below that many rows, so
// key caps stay aligned even when only one step has modifiers.
std::int32_t ChipRows(const GestureSteps& steps) {
    std::int32_t rows = 0;
    for (const GestureStep& step : steps) {
        rows = std::max(rows, (step.Shift ? 1 : 0) + (step.AltGr ? 1 : 0));
    }
    return rows;
}

// The widths of one step's pieces, measured once for the drawing.
struct StepWidths {
    std::int32_t Key = 0;
    std::vector<std::int32_t> Chips;
    // The step's horizontal slot: the widest of key, chips and note, in which the others are
    // centred.
    std::int32_t Step = 0;
};

// Key width is the label plus padding and border on both sides, at least KeyMinWidth; a 10-pixel
// label with padding 6 and border 1 gives max(KeyMinWidth, 24). Each chip is its name plus
// padding, at least ChipMinWidth. A note widens the slot only when the style can show notes.
StepWidths MeasureStep(ui::PaperText& text, const GestureStep& step, const KeyNotationStyle& style,
                       KeyNotationNote note) {
    StepWidths w;
    w.Key = std::max(style.KeyMinWidth, text.MeasureWidth(step.KeyLabel, LabelFont(style, step)) +
                                            2 * style.KeyPadding + 2 * style.KeyBorder);
    w.Step = w.Key;
    for (const std::u16string& name : KeyNotation::HeldNames(step)) {
        const std::int32_t chip = std::max(
            style.ChipMinWidth, text.MeasureWidth(name, style.ChipFont) + 2 * style.ChipPadding);
        w.Chips.push_back(chip);
        w.Step = std::max(w.Step, chip);
    }
    if (note != KeyNotationNote::None && style.NoteHeight > 0 && style.NoteFont) {
        w.Step = std::max(w.Step, text.MeasureWidth(NoteText(note), *style.NoteFont));
    }
    return w;
}

// The same for every gap, which is why Measure multiplies it by the number of gaps.
std::int32_t SeparatorWidth(ui::PaperText& text, const KeyNotationStyle& style) {
    return text.MeasureWidth(ThenWord(), style.ThenFont) + 2 * style.ThenPadding;
}

// A filled and outlined rounded rectangle covering exactly the pixels of rect, its outline
// inside.
void RoundedBox(ui::ICanvas& canvas, const PixelRect& rect, ui::ColorRef fill, ui::ColorRef outline,
                std::int32_t radius, std::int32_t border) {
    // The rect's Right and Bottom are exclusive while the path helper takes inclusive corners,
    // hence the minus one: 0..10 becomes 0..9.
    const PixelRect inclusive{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
    const ui::RoundedPathF path = ui::SmoothRoundedRectPath(inclusive, static_cast<float>(radius),
                                                            static_cast<float>(border));
    canvas.DrawRoundedRect({path.X, path.Y, path.Width, path.Height}, path.Radius,
                           ui::ShapeStyle{fill, ui::Stroke{outline, static_cast<float>(border)}});
}

}  // namespace

// A gesture opening with Caps Lock whose next character is a lower-case letter gets the same press
// again at the end, so Caps Lock is switched off before typing on. Steps [CapsLock, KeyQ] with
// next "b" become [CapsLock, KeyQ, CapsLock] with notes [TurnsOn, None, TurnsOff]. With no next
// character or a different one, only TurnsOn is set.
KeyNotationPlan KeyNotation::ForGesture(const GestureSteps& steps, std::optional<char16_t> next,
                                        bool capsLockOn,
                                        std::optional<std::u16string_view> pendingDeadKey,
                                        std::u16string_view gestureDeadKey) {
    KeyNotationPlan plan;
    plan.Steps = steps;
    const bool startsWithCapsLock = !steps.empty() && steps.front().KeyCode == kCapsLock;
    const bool closes = startsWithCapsLock && next && unicode::IsLetter(*next) &&
                        unicode::GetGeneralCategory(*next) == unicode::GeneralCategory::Ll;
    if (closes) {
        plan.Steps.push_back(steps.front());
    }
    plan.Notes.assign(plan.Steps.size(), KeyNotationNote::None);
    if (startsWithCapsLock) {
        plan.Notes.front() = KeyNotationNote::TurnsOn;
        if (closes) {
            plan.Notes.back() = KeyNotationNote::TurnsOff;
        }
    }
    // Only the dead key this gesture arms makes its first step done: with another one
    // pending, the next key would compose with that one instead.
    const bool ownDeadKeyPending =
        pendingDeadKey && !gestureDeadKey.empty() && *pendingDeadKey == gestureDeadKey;
    // A Caps Lock opening counts as done once Caps Lock is on. Otherwise the first step is done
    // only when this gesture's own dead key is pending and a further step remains to press.
    plan.FirstStepDone = startsWithCapsLock ? capsLockOn : ownDeadKeyPending && steps.size() > 1;
    return plan;
}

// Width is the sum of step slots plus one separator per gap. Height stacks the chip rows
// (ChipHeight plus RowGap each), the key row and, when shown, a gap and the note row. With one
// Shift chip, ChipHeight 14, RowGap 4 and KeyHeight 30, the height is 18 + 30 = 48. Empty steps
// give a default size.
KeyNotationSize KeyNotation::Measure(ui::PaperText& text, const GestureSteps& steps,
                                     const KeyNotationStyle& style,
                                     std::span<const KeyNotationNote> notes) {
    if (steps.empty()) {
        return {};
    }
    std::int32_t width = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        width += MeasureStep(text, steps[i], style, NoteAt(notes, i)).Step;
    }
    width += static_cast<std::int32_t>(steps.size() - 1) * SeparatorWidth(text, style);
    std::int32_t height = ChipRows(steps) * (style.ChipHeight + style.RowGap) + style.KeyHeight;
    if (NotesShown(style, notes)) {
        height += style.RowGap + style.NoteHeight;
    }
    return {width, height};
}

// Paints left to right from x, with y the top of the chip rows, and returns the width used, which
// equals Measure's width for the same inputs. keyTop lies below the tallest chip stack, so all
// keys share one baseline.
std::int32_t KeyNotation::Draw(ui::PaperText& text, const GestureSteps& steps,
                               const KeyNotationStyle& style, std::int32_t x, std::int32_t y,
                               std::span<const KeyNotationNote> notes,
                               const KeyNotationColours& colours) {
    if (steps.empty()) {
        return 0;
    }
    ui::ICanvas& canvas = text.Canvas();
    const std::int32_t start = x;
    const std::int32_t keyTop = y + ChipRows(steps) * (style.ChipHeight + style.RowGap);
    const std::int32_t separator = SeparatorWidth(text, style);
    const bool notesShown = NotesShown(style, notes);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GestureStep& step = steps[i];
        const KeyNotationNote note = NoteAt(notes, i);
        if (i > 0) {
            text.DrawAligned(ThenWord(), style.ThenFont,
                             {x, keyTop, x + separator, keyTop + style.KeyHeight}, kMutedColour,
                             ui::TextAlignment::Centre);
            x += separator;
        }
        ui::ColorRef colour = colours.Step;
        // Steps before StepsDone take the done colour; failing that, the second step may take the
        // marker colour.
        if (static_cast<std::int64_t>(i) < colours.StepsDone) {
            colour = kDoneColour;
        } else if (i == 1 && colours.SecondStepMarked) {
            colour = colours.SecondStep;
        }
        const StepWidths w = MeasureStep(text, step, style, note);

        const std::vector<std::u16string> names = HeldNames(step);
        // Chip text is white only on the accent colour; the done, marker or any other colour gets
        // paper-coloured text.
        const ui::ColorRef chipText = colour == kAccentColour ? kWhite : kPaper;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Chips stack upward from the key with the last name nearest it, so with both
            // modifiers Alt Gr sits right above the key and Shift above Alt Gr.
            const auto above = static_cast<std::int32_t>(names.size() - k);
            const std::int32_t top = keyTop - above * (style.ChipHeight + style.RowGap);
            // Chips and key are each centred in the step's slot; integer division leaves any odd
            // pixel on the right.
            const std::int32_t left = x + (w.Step - w.Chips[k]) / 2;
            const PixelRect chip{left, top, left + w.Chips[k], top + style.ChipHeight};
            RoundedBox(canvas, chip, colour, colour, style.ChipRadius, 1);
            text.DrawAligned(names[k], style.ChipFont, chip, chipText, ui::TextAlignment::Centre);
        }

        const std::int32_t keyLeft = x + (w.Step - w.Key) / 2;
        const PixelRect key{keyLeft, keyTop, keyLeft + w.Key, keyTop + style.KeyHeight};
        // The key is filled with the key fill, while its outline and label take the step colour.
        RoundedBox(canvas, key, colours.KeyFill, colour, style.KeyRadius, style.KeyBorder);
        text.DrawAligned(step.KeyLabel, LabelFont(style, step), key, colour,
                         ui::TextAlignment::Centre);

        if (notesShown && note != KeyNotationNote::None) {
            const std::int32_t noteTop = keyTop + style.KeyHeight + style.RowGap;
            // The note is centred under the slot in a box widened by RowGap on each side.
            text.DrawAligned(
                NoteText(note), *style.NoteFont,
                {x - style.RowGap, noteTop, x + w.Step + style.RowGap, noteTop + style.NoteHeight},
                kMutedColour, ui::TextAlignment::Centre);
        }
        x += w.Step;
    }
    return x - start;
}

// Shift comes before Alt Gr, the order Draw stacks them in and Describe lists them in.
std::vector<std::u16string> KeyNotation::HeldNames(const GestureStep& step) {
    std::vector<std::u16string> names;
    if (step.Shift) {
        names.emplace_back(ui::AppText::IsEnglish() ? u"Shift" : u"Maj");
    }
    if (step.AltGr) {
        names.emplace_back(u"Alt\u00A0Gr");
    }
    return names;
}

// Steps are joined by ", " and the last one by ", then "; each held modifier is strong and
// followed by " + ". Shift on A then E reads "Shift + A, then E". Only the off note adds words,
// while an on note is drawn but not written.
std::vector<ui::TextRun> KeyNotation::Describe(const GestureSteps& steps,
                                               std::span<const KeyNotationNote> notes) {
    const bool en = ui::AppText::IsEnglish();
    std::vector<ui::TextRun> runs;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) {
            const bool last = i + 1 == steps.size();
            runs.push_back({last ? (en ? u", then " : u", puis ") : u", ", false});
        }
        // HeldNames returns a fresh vector, kept alive for the loop, so its strings can be moved
        // into the runs.
        for (std::u16string& name : HeldNames(steps[i])) {
            runs.push_back({std::move(name), true});
            runs.push_back({u" + ", false});
        }
        runs.push_back({steps[i].KeyLabel, true});
        if (NoteAt(notes, i) == KeyNotationNote::TurnsOff) {
            runs.push_back({en ? u" (to switch it off)" : u" (pour l\u2019\u00E9teindre)", false});
        }
    }
    return runs;
}

std::u16string KeyNotation::DescribeText(const GestureSteps& steps,
                                         std::span<const KeyNotationNote> notes) {
    std::u16string joined;
    for (const ui::TextRun& run : Describe(steps, notes)) {
        joined += run.Text;
    }
    return joined;
}

}  // namespace varlune::keyboard
