/*
 * Builds the palettes: the theme's fixed colours from #RRGGBB values, or one system colour lookup
 * per slot through kHighContrastSystemColours. Colours lists the slots in the same order as that
 * table, so entry i of each refers to the same slot, and the HighContrast flag records which
 * source filled them.
 */
#include "app/ui/PaperPalette.h"

namespace varlune::ui {

PaperPalette PaperPalette::PaperColours() {
    PaperPalette p;
    // Each value is written as #RRGGBB and reordered into a COLORREF by ColourFromHex.
    p.Paper = ColourFromHex(0xFAF8F1);
    p.Surface = ColourFromHex(0xFFFFFF);
    p.Ink = ColourFromHex(0x1B1813);
    p.InkSoft = ColourFromHex(0x5B554A);
    p.Rule = ColourFromHex(0xD9D2C3);
    p.Accent = ColourFromHex(0x1A3EF2);
    p.Highlight = ColourFromHex(0x1A3EF2);
    p.OnHighlight = ColourFromHex(0xFFFFFF);
    p.Muted = ColourFromHex(0x8C8474);
    p.Faint = ColourFromHex(0x6F685A);
    p.Error = ColourFromHex(0xA3261A);
    p.Success = ColourFromHex(0x0F7B0F);
    p.AccentTint = ColourFromHex(0xEFF1FE);
    p.PaperShade = ColourFromHex(0xF1EDE2);
    p.HighContrast = false;
    return p;
}

// The lookup is called once per slot, fourteen times in slot order; slots that share a table index
// receive the same colour.
PaperPalette PaperPalette::FromSystemColours(const std::function<ColorRef(int index)>& sysColour) {
    const auto& ix = kHighContrastSystemColours;
    PaperPalette p;
    p.Paper = sysColour(ix[0]);
    p.Surface = sysColour(ix[1]);
    p.Ink = sysColour(ix[2]);
    p.InkSoft = sysColour(ix[3]);
    p.Rule = sysColour(ix[4]);
    p.Accent = sysColour(ix[5]);
    p.Highlight = sysColour(ix[6]);
    p.OnHighlight = sysColour(ix[7]);
    p.Muted = sysColour(ix[8]);
    p.Faint = sysColour(ix[9]);
    p.Error = sysColour(ix[10]);
    p.Success = sysColour(ix[11]);
    p.AccentTint = sysColour(ix[12]);
    p.PaperShade = sysColour(ix[13]);
    p.HighContrast = true;
    return p;
}

// This order must match kHighContrastSystemColours and the field order used in FromSystemColours.
std::array<ColorRef, PaperPalette::kColourCount> PaperPalette::Colours() const {
    return {Paper,       Surface, Ink,   InkSoft, Rule,    Accent,     Highlight,
            OnHighlight, Muted,   Faint, Error,   Success, AccentTint, PaperShade};
}

}  // namespace varlune::ui
