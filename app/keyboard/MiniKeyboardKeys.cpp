// The mini keyboard's lengths and its keys: which the gesture lights, their numbers and labels.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/keyboard/Gesture.h"
#include "app/keyboard/KeyboardModel.h"
#include "app/keyboard/KeyboardRenderer.h"
#include "app/keyboard/MiniKeyboardRenderer.h"
#include "app/keyboard/PaperKeyboard.h"
#include "app/ui/AppText.h"
#include "app/ui/PaperColour.h"

namespace varlune::keyboard {

namespace {

constexpr std::u16string_view kShiftLabel = u"Maj \u21E7";
constexpr std::u16string_view kAltGrLabel = u"AltGr";
// Scan code of the space bar, which never gets a label, lit or not.
constexpr std::int32_t kSpaceScanCode = 0x39;

// A key lit while the keys are built.
struct Lit {
    std::optional<std::u16string> Label;
    std::vector<std::int32_t> Numbers;
    MiniKeyState State = MiniKeyState::Off;
};

std::int32_t Nearest(float value) {
    return ui::RoundHalfEven(value);
}

std::u16string CapsLockLabel() {
    return ui::AppText::IsEnglish() ? u"Caps" : u"VM";
}

// Caps Lock is found by scan code, while Shift and AltGr are found by their contextual label.
bool IsCapsLock(const VisualKey& key) {
    return key.Scancode == static_cast<std::int32_t>(KeyboardModel::kCapsLockScanCode);
}

bool IsShift(const VisualKey& key) {
    return key.IsContextual && key.Label == kShiftLabel;
}

bool IsAltGr(const VisualKey& key) {
    return key.IsContextual && key.Label == kAltGrLabel;
}

// Returns the index of the first match in Keys order; the indices line up with the lit vector.
std::optional<std::size_t> FindKey(std::span<const VisualKey> keys, auto matches) {
    const auto found = std::find_if(keys.begin(), keys.end(), matches);
    if (found == keys.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - keys.begin());
}

// "CapsLock" maps straight to the model's Caps Lock scan code; every other code goes through
// ScanCodeOf. An unknown code, or a scan code that no visual key has, gives none, and Light then
// ignores it.
std::optional<std::size_t> KeyOfCode(std::span<const VisualKey> keys, std::u16string_view code) {
    const std::optional<std::uint32_t> scanCode =
        code == u"CapsLock" ? KeyboardModel::kCapsLockScanCode : KeyboardModel::ScanCodeOf(code);
    if (!scanCode) {
        return std::nullopt;
    }
    return FindKey(keys, [&](const VisualKey& key) {
        return key.Scancode == static_cast<std::int32_t>(*scanCode);
    });
}

// A key met again keeps its first state and label and gains the number.
void Light(std::vector<std::optional<Lit>>& lit, std::optional<std::size_t> index,
           MiniKeyState state, std::optional<std::u16string> label, std::int32_t number) {
    if (!index) {
        return;
    }
    std::optional<Lit>& entry = lit[*index];
    // For example, Shift held in step 1 and struck in step 2 stays Held, with numbers {1, 2}.
    if (!entry) {
        entry = Lit{std::move(label), {}, state};
    }
    entry->Numbers.push_back(number);
}

// Shift always lights the left Shift, and AltGr the contextual key labelled "AltGr". Modifiers are
// lit before the struck key, so a key both held and struck in one step counts as held.
void LightStep(std::vector<std::optional<Lit>>& lit, std::span<const VisualKey> keys,
               const GestureStep& step, std::int32_t number) {
    if (step.Shift) {
        Light(lit,
              FindKey(keys, [](const VisualKey& key) { return key.ContextId == u"ShiftLeft"; }),
              MiniKeyState::Held, std::nullopt, number);
    }
    if (step.AltGr) {
        Light(lit, FindKey(keys, IsAltGr), MiniKeyState::Held, std::nullopt, number);
    }
    const bool capsLock = step.KeyCode == u"CapsLock";
    Light(lit, KeyOfCode(keys, step.KeyCode), MiniKeyState::Struck,
          capsLock ? CapsLockLabel() : step.ShortLabel(), number);
}

// Contextual keys, the space bar and keys without a positive scan code are left blank. Any other
// key shows Gesture's label for its key code, or nothing if the code is unknown.
std::u16string UnlitLabel(const VisualKey& key) {
    if (key.IsContextual || key.Scancode == kSpaceScanCode || key.Scancode <= 0) {
        return {};
    }
    const std::optional<std::u16string_view> code =
        KeyboardModel::KeyCodeOf(static_cast<std::uint32_t>(key.Scancode));
    return code ? Gesture::LabelForKeyCode(*code) : std::u16string();
}

// Modifiers show fixed names whatever label the step gave; other contextual keys and the space bar
// stay blank.
std::u16string LitLabel(const VisualKey& key, const Lit& entry) {
    if (IsCapsLock(key)) {
        return CapsLockLabel();
    }
    if (IsShift(key)) {
        return ui::AppText::IsEnglish() ? u"Shift" : u"Maj";
    }
    if (IsAltGr(key)) {
        return u"Alt\u00A0Gr";
    }
    if (key.IsContextual || key.Scancode == kSpaceScanCode) {
        return {};
    }
    // A step without a label of its own shows the key cap's.
    return entry.Label && !entry.Label->empty() ? *entry.Label : UnlitLabel(key);
}

}  // namespace

// For example, keySize 10 gives Margin max(3, lround 5) = 5, BadgeDiameter 10, BadgeGap 1 and
// KeyRadius Nearest(1.3) = 1. FrameRadius is max(3, Nearest(2.5)) = 3, since 2.5 rounds to even 2.
// The keyboard size is the paper keyboard's size plus 10 each way.
MiniKeyboardMetrics MiniKeyboardMetrics::ForKeySize(float keySize) {
    MiniKeyboardMetrics metrics;
    // Halves go away from zero here, unlike every other length.
    metrics.Margin = std::max(3, static_cast<std::int32_t>(std::lround(keySize / 2.0f)));
    metrics.BadgeDiameter = std::max(10, Nearest(0.8f * keySize));
    metrics.BadgeGap = std::max(1, Nearest(0.1f * keySize));
    metrics.KeyRadius = std::max(1, Nearest(0.13f * keySize));
    metrics.FrameRadius = std::max(3, Nearest(0.25f * keySize));
    const PaperKeyboardSize keys = PaperKeyboard::Measure(keySize);
    metrics.Keyboard = {keys.Width + 2 * metrics.Margin, keys.Height + 2 * metrics.Margin};
    return metrics;
}

// Returns one MiniKey per visual key, in Keys order. With onlyStep, just that step is lit, but it
// keeps its 1-based number i + 1. Key rectangles start one margin inside (x, y).
std::vector<MiniKey> MiniKeyboardRenderer::BuildKeys(const GestureSteps& steps,
                                                     std::optional<std::size_t> onlyStep,
                                                     std::int32_t x, std::int32_t y,
                                                     float keySize) {
    const std::span<const VisualKey> keys = KeyboardRenderer::Keys();
    // Runs parallel to keys by index. An empty slot means the gesture never touches that key.
    std::vector<std::optional<Lit>> lit(keys.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!onlyStep || *onlyStep == i) {
            LightStep(lit, keys, steps[i], static_cast<std::int32_t>(i + 1));
        }
    }
    const std::int32_t margin = MiniKeyboardMetrics::ForKeySize(keySize).Margin;
    std::vector<MiniKey> result;
    result.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const VisualKey& key = keys[i];
        MiniKey mini{key,
                     PaperKeyboard::KeyRect(key, x + margin, y + margin, keySize),
                     MiniKeyState::Off,
                     {},
                     {}};
        if (lit[i]) {
            mini.State = lit[i]->State;
            mini.Numbers = lit[i]->Numbers;
            mini.Label = LitLabel(key, *lit[i]);
        } else {
            mini.Label = UnlitLabel(key);
        }
        result.push_back(std::move(mini));
    }
    return result;
}

}  // namespace varlune::keyboard
