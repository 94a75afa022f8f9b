#pragma once
// One key of the drawn French ISO keyboard, in key units (one unit is a character key's width).
#include <cstdint>
#include <optional>
#include <string>

namespace varlune::keyboard {

struct VisualKey {
    float X = 0;
    float Y = 0;
    float W = 1;
    float H = 1;
    // Set-1 make code; 0 for the keys the layout does not know (Shift, Alt, AltGr).
    std::int32_t Scancode = 0;
    // The fixed French legend of the physical key cap.
    std::u16string Label;
    // Function and modifier keys.
    bool IsContextual = false;
    // "ShiftLeft" or "ShiftRight" for the two Shift keys.
    std::optional<std::u16string> ContextId;

    friend bool operator==(const VisualKey&, const VisualKey&) = default;
};

}  // namespace varlune::keyboard
