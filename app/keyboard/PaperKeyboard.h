#pragma once
// The whole layout drawn as a flat paper keyboard: each visual key a rounded cap (the ISO
// Enter key an inverted L) with its legends, and fills and outlines for held modifiers, hints,
// step numbers, a just-pressed key and a wrong key. Keeps nothing between calls.
#include <cstdint>

#include "app/keyboard/PaperKeyboardState.h"
#include "app/keyboard/VisualKey.h"
#include "app/ui/PaperColour.h"
#include "app/ui/PaperGeometry.h"
#include "app/ui/PaperText.h"
#include "engine/core/Layout.h"

namespace varlune::ui {
class WindowFonts;
}

namespace varlune::keyboard {

enum class PaperKeyboardMode : int {
    // Every legend of every key (or the map face).
    AllLegends = 0,
    // What each key types now under the held modifiers and the pending dead key.
    CurrentLayer = 1,
};

struct PaperKeyboardSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const PaperKeyboardSize&, const PaperKeyboardSize&) = default;
};

// The fixed colours of the paper keyboard; it keeps them in high contrast too.
namespace paper_keyboard_colours {
inline constexpr ui::ColorRef kCharacterFill = ui::ColourFromHex(0xFFFFFF);
inline constexpr ui::ColorRef kFunctionFill = ui::ColourFromHex(0xF1EDE2);
inline constexpr ui::ColorRef kOutline = ui::ColourFromHex(0xD9D2C3);
inline constexpr ui::ColorRef kAccent = ui::ColourFromHex(0x1A3EF2);
inline constexpr ui::ColorRef kPressedFill = ui::ColourFromHex(0xEFF1FE);
inline constexpr ui::ColorRef kFirstStepFill = ui::ColourFromHex(0xFFD43B);
inline constexpr ui::ColorRef kFirstStep = ui::ColourFromHex(0xA16207);
inline constexpr ui::ColorRef kEmptyFill = ui::ColourFromHex(0xFAF8F1);
inline constexpr ui::ColorRef kEmptyOutline = ui::ColourFromHex(0xE0E6D3);
inline constexpr ui::ColorRef kDeadKeyOutline = ui::ColourFromHex(0x5B554A);
inline constexpr ui::ColorRef kWrong = ui::ColourFromHex(0xA3261A);
inline constexpr ui::ColorRef kMainText = ui::ColourFromHex(0x1B1813);
inline constexpr ui::ColorRef kSecondaryText = ui::ColourFromHex(0x5B554A);
inline constexpr ui::ColorRef kMutedText = ui::ColourFromHex(0x8C8474);
inline constexpr ui::ColorRef kOnAccent = ui::ColourFromHex(0xFFFFFF);
}  // namespace paper_keyboard_colours

class PaperKeyboard {
  public:
    PaperKeyboard() = delete;

    // The keyboard's size at that many pixels per key unit, truncated.
    static PaperKeyboardSize Measure(float keySize);
    // The key's rectangle, right and bottom inclusive.
    static ui::PixelRect KeyRect(const VisualKey& key, std::int32_t x, std::int32_t y,
                                 float keySize);
    // Draws every visual key on the text's canvas, origin at (x, y). Fonts come from the
    // caller's cache, or the process-wide one without it.
    static void Draw(ui::PaperText& text, std::int32_t x, std::int32_t y, float keySize,
                     const Layout& layout, PaperKeyboardMode mode, const PaperKeyboardState& state,
                     ui::WindowFonts* fonts);
};

}  // namespace varlune::keyboard
