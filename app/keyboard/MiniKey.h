#pragma once
// One key of a mini keyboard as drawn: where it is, whether the gesture lights it, what it
// says and which steps use it.
#include <cstdint>
#include <string>
#include <vector>

#include "app/keyboard/VisualKey.h"
#include "app/ui/PaperGeometry.h"

namespace varlune::keyboard {

enum class MiniKeyState : int {
    Off = 0,     // not part of the gesture
    Held = 1,    // a modifier held during a step
    Struck = 2,  // a key pressed
};

struct MiniKey {
    VisualKey Key;
    // Right and bottom inclusive.
    ui::PixelRect Rect;
    MiniKeyState State = MiniKeyState::Off;
    std::u16string Label;
    // The 1-based numbers of the steps that use the key, in step order.
    std::vector<std::int32_t> Numbers;

    bool IsFunction() const { return Key.IsContextual; }
    friend bool operator==(const MiniKey&, const MiniKey&) = default;
};

}  // namespace varlune::keyboard
