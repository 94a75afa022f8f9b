#pragma once
// Whether a font has a glyph for every unit of a cluster, asked of GDI (Windows build only).
#include <optional>
#include <string_view>

#include "app/ui/Win32.h"

namespace varlune::ui {

// Selects the font into the device context for GetGlyphIndicesW with
// GGI_MARK_NONEXISTING_GLYPHS and selects the previous font back. None when GDI gives no
// answer (GDI_ERROR); yes when no index is the missing-glyph mark 0xFFFF.
std::optional<bool> GlyphCoverage(HDC dc, HFONT font, std::u16string_view cluster);

}  // namespace varlune::ui
