#pragma once
// A gesture shown as small keyboards with its keys lit: struck keys filled in accent and
// labelled, held modifiers tinted. Either one keyboard for the whole gesture, with numbered
// badges and a caption, or one keyboard per step in a row of frames joined by arrows. Draws
// on the canvas it is given and keeps nothing between calls.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/keyboard/GestureStep.h"
#include "app/keyboard/MiniKey.h"
#include "app/ui/PaperText.h"

namespace varlune::ui {
class WindowFonts;
}

namespace varlune::keyboard {

struct MiniKeyboardSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const MiniKeyboardSize&, const MiniKeyboardSize&) = default;
};

// The lengths of one mini keyboard, all from its key size (pixels per key unit).
struct MiniKeyboardMetrics {
    std::int32_t Margin = 0;
    std::int32_t BadgeDiameter = 0;
    std::int32_t BadgeGap = 0;
    std::int32_t KeyRadius = 0;
    std::int32_t FrameRadius = 0;
    // The keys' extent plus the margin on every side.
    MiniKeyboardSize Keyboard;

    static MiniKeyboardMetrics ForKeySize(float keySize);
    friend bool operator==(const MiniKeyboardMetrics&, const MiniKeyboardMetrics&) = default;
};

class MiniKeyboardRenderer {
  public:
    MiniKeyboardRenderer() = delete;

    // Every visual key laid out from (x + margin, y + margin), lit by the whole gesture or by
    // the one step given.
    static std::vector<MiniKey> BuildKeys(const GestureSteps& steps,
                                          std::optional<std::size_t> onlyStep, std::int32_t x,
                                          std::int32_t y, float keySize);

    // The gesture keyboard with its caption under it; (0, 0) for no steps.
    static MiniKeyboardSize Measure(ui::PaperText& text, const GestureSteps& steps, float keySize,
                                    ui::WindowFonts* fonts, float scale);
    // Returns the height used, as Measure; nothing is drawn for no steps.
    static std::int32_t Draw(ui::PaperText& text, std::int32_t x, std::int32_t y, float keySize,
                             const GestureSteps& steps, ui::WindowFonts* fonts, float scale);

    // One frame per step; (0, 0) for no steps.
    static MiniKeyboardSize MeasureSequence(ui::PaperText& text, const GestureSteps& steps,
                                            ui::WindowFonts* fonts, float scale, float keySize);
    // Returns the total height; nothing is drawn for no steps.
    static std::int32_t DrawSequence(ui::PaperText& text, std::int32_t x, std::int32_t y,
                                     float keySize, const GestureSteps& steps,
                                     ui::WindowFonts* fonts, float scale);
};

}  // namespace varlune::keyboard
