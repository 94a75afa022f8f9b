#pragma once
// The fourteen colours of the paper theme, or the system colours in their place when Windows
// runs in high contrast. Each window keeps a copy and compares it later to notice a change.
#include <array>
#include <cstddef>
#include <functional>

#include "app/ui/PaperColour.h"

namespace varlune::ui {

struct PaperPalette {
    ColorRef Paper = 0;
    ColorRef Surface = 0;
    ColorRef Ink = 0;
    ColorRef InkSoft = 0;
    ColorRef Rule = 0;
    ColorRef Accent = 0;
    ColorRef Highlight = 0;
    ColorRef OnHighlight = 0;
    ColorRef Muted = 0;
    ColorRef Faint = 0;
    ColorRef Error = 0;
    ColorRef Success = 0;
    ColorRef AccentTint = 0;
    ColorRef PaperShade = 0;
    bool HighContrast = false;

    static constexpr std::size_t kColourCount = 14;

    // The theme's own colours.
    static PaperPalette PaperColours();
    // The high-contrast palette from a GetSysColor-like lookup (index → COLORREF).
    static PaperPalette FromSystemColours(const std::function<ColorRef(int index)>& sysColour);
    // The palette for the current system settings (Windows build only).
    static PaperPalette GetCurrent();

    // The colours in slot order (Paper first, PaperShade last).
    std::array<ColorRef, kColourCount> Colours() const;

    bool Equals(const PaperPalette& other) const { return *this == other; }
    friend bool operator==(const PaperPalette&, const PaperPalette&) = default;
};

// The GetSysColor indexes that the high-contrast palette reads, in slot order.
inline constexpr std::array<int, PaperPalette::kColourCount> kHighContrastSystemColours = {
    5, 5, 8, 8, 8, 26, 13, 14, 8, 17, 8, 8, 5, 5};

}  // namespace varlune::ui
