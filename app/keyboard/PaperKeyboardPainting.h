#pragma once
// The pieces of one paper keyboard key shared by its shape and its legends (internal to
// PaperKeyboard).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/keyboard/PaperKeyboard.h"
#include "app/keyboard/ScalePixels.h"
#include "app/ui/FontRequest.h"

namespace varlune::keyboard::paper_keyboard {

// Every length of the drawing, designed for 48-pixel keys: ScalePixels of n and u.
inline std::int32_t Px(float n, float u) {
    return ScalePixels(n, u);
}

struct DrawingContext {
    ui::PaperText& Text;
    const Layout& Keys;
    const PaperKeyboardState& State;
    PaperKeyboardMode Mode;
    // Key size / 48.
    float U;
    ui::WindowFonts* Fonts;
};

struct PaintedKey {
    const VisualKey& Key;
    // The layout's key for a character key, outputs a restricted profile rejects removed.
    std::optional<KeyDefinition> Definition;
    // Right and bottom inclusive.
    ui::PixelRect Rect;
    // Where legends go: the ISO Enter key's upper row, else the key.
    ui::PixelRect LegendRect;
    bool HeldModifier = false;
    std::int32_t Step = 0;
    // Current-layer mode: what the key shows.
    std::optional<std::u16string> Shown;
};

inline constexpr std::int32_t kSpaceScanCode = 0x39;
inline constexpr std::int32_t kBackspaceScanCode = 0x0E;

bool IsDeadKey(std::u16string_view output);
// Spaces only (the zero-width space counts).
bool IsBlank(std::u16string_view output);
ui::FontSpec Font(const DrawingContext& context, std::u16string_view family, std::int32_t height,
                  std::int32_t weight);
// A dead key's sign, an invisible space's short name, a lone combining mark on "◌".
std::u16string LegendText(std::u16string_view output);
// How a blank is named on the space bar: nothing for a plain space.
std::u16string SpaceBarName(std::u16string_view output);
// Function keys and character keys the layout does not know (the space bar apart).
bool ShowsCaption(const PaintedKey& key);

// Centred on one line in the inclusive rectangle.
void DrawCentred(const DrawingContext& context, std::u16string_view text, const ui::FontSpec& font,
                 const ui::PixelRect& rect, ui::ColorRef colour);
// In a line box of the font's height whose top is given.
void DrawInLineBox(const DrawingContext& context, std::u16string_view text,
                   const ui::FontSpec& font, std::int32_t x, std::int32_t lineTop,
                   ui::ColorRef colour);

void DrawCaption(const DrawingContext& context, const PaintedKey& key);
void DrawCurrentLayerLegend(const DrawingContext& context, const PaintedKey& key);
void DrawCorners(const DrawingContext& context, const PaintedKey& key);
void DrawMapFace(const DrawingContext& context, const PaintedKey& key);
void DrawStepBadge(const DrawingContext& context, const PaintedKey& key);

}  // namespace varlune::keyboard::paper_keyboard
