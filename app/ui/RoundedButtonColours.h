#pragma once
// The colours of the rounded push button in its two colour sets.
#include "app/ui/PaperColour.h"

namespace varlune::ui {

struct ButtonColours {
    ColorRef Fill = 0;
    ColorRef Border = 0;
    ColorRef Text = 0;
    friend bool operator==(const ButtonColours&, const ButtonColours&) = default;
};

// Disabled when not enabled; otherwise primary or normal, active when hovered or pressed,
// and for a normal button pressed winning over hovered. paperSet picks the paper colours,
// else the standard ones.
ButtonColours ChooseButtonColours(bool primary, bool hovered, bool pressed, bool enabled,
                                  bool paperSet);

}  // namespace varlune::ui
