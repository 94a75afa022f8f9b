#pragma once
// One key press of a gesture: the physical key and the modifiers held for it.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace varlune::keyboard {

struct GestureStep {
    bool Shift = false;
    bool AltGr = false;
    std::u16string KeyCode;   // W3C UI Events code: "KeyQ", "Digit1", "Space", "CapsLock"...
    std::u16string KeyLabel;  // the key-cap label the step gives the key

    std::u16string ShortLabel() const;
    std::u16string CompactLabel() const;
    std::u16string SpokenLabel() const;

    friend bool operator==(const GestureStep&, const GestureStep&) = default;
};

struct GestureStepHash {
    std::size_t operator()(const GestureStep& step) const noexcept;
};

// A gesture: its key presses in order; empty for a character nothing types.
using GestureSteps = std::vector<GestureStep>;

// "GestureStep { Shift = True, AltGr = False, KeyCode = KeyQ, KeyLabel = A, ShortLabel = A,
// CompactLabel = A, SpokenLabel = A }"
std::u16string ToString(const GestureStep& step);
std::ostream& operator<<(std::ostream& os, const GestureStep& step);

}  // namespace varlune::keyboard
