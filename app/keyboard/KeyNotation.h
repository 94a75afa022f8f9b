#pragma once
// A gesture written as a row of key caps, each with its held modifiers stacked above it as
// small chips, the steps separated by "then", with an optional "on"/"off" note under a
// Caps Lock key; and the same sequence worded as rich text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/keyboard/GestureStep.h"
#include "app/keyboard/KeyNotationStyle.h"
#include "app/ui/PaperColour.h"
#include "app/ui/PaperText.h"
#include "app/ui/TextRun.h"

namespace varlune::keyboard {

enum class KeyNotationNote : int { None = 0, TurnsOn = 1, TurnsOff = 2 };

struct KeyNotationPlan {
    GestureSteps Steps;
    std::vector<KeyNotationNote> Notes;  // one per step
    bool FirstStepDone = false;
    friend bool operator==(const KeyNotationPlan&, const KeyNotationPlan&) = default;
};

struct KeyNotationSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const KeyNotationSize&, const KeyNotationSize&) = default;
};

// How one drawing colours its steps.
struct KeyNotationColours {
    ui::ColorRef Step = 0;
    ui::ColorRef KeyFill = 0;
    std::int32_t StepsDone = 0;  // the steps before this one are drawn as done
    bool SecondStepMarked = false;
    ui::ColorRef SecondStep = 0;
};

class KeyNotation {
  public:
    static constexpr ui::ColorRef kDoneColour = ui::ColourFromHex(0x8C8474);
    static constexpr ui::ColorRef kMutedColour = ui::ColourFromHex(0x5B554A);
    static constexpr ui::ColorRef kAccentColour = ui::ColourFromHex(0x1A3EF2);

    // The steps to show for a character followed by next: a gesture that turns Caps Lock on
    // before a lower-case letter gets a closing Caps Lock step. The first step counts as done
    // when Caps Lock is already on, or when the dead key it arms (gestureDeadKey) is the one
    // pending; another pending dead key leaves it to be typed.
    static KeyNotationPlan ForGesture(const GestureSteps& steps, std::optional<char16_t> next,
                                      bool capsLockOn,
                                      std::optional<std::u16string_view> pendingDeadKey,
                                      std::u16string_view gestureDeadKey);

    // The size of the drawing; (0, 0) for no steps. Missing notes count as none.
    static KeyNotationSize Measure(ui::PaperText& text, const GestureSteps& steps,
                                   const KeyNotationStyle& style,
                                   std::span<const KeyNotationNote> notes);
    // Draws with the top at y; returns the width drawn (Measure's), 0 for no steps.
    static std::int32_t Draw(ui::PaperText& text, const GestureSteps& steps,
                             const KeyNotationStyle& style, std::int32_t x, std::int32_t y,
                             std::span<const KeyNotationNote> notes,
                             const KeyNotationColours& colours);

    // "Shift + A, then Caps Lock (to switch it off)", names and labels strong.
    static std::vector<ui::TextRun> Describe(const GestureSteps& steps,
                                             std::span<const KeyNotationNote> notes);
    static std::u16string DescribeText(const GestureSteps& steps,
                                       std::span<const KeyNotationNote> notes);

    // "Shift" / "Maj" when Shift is held, then "Alt Gr" when Alt Gr is.
    static std::vector<std::u16string> HeldNames(const GestureStep& step);
};

}  // namespace varlune::keyboard
