#pragma once
// The coverage answers that need no font. Windows' emoji and symbol faces are only tried for
// symbols; the embedded symbol face never takes them, though it has some of their glyphs. Any
// other family is asked of GDI (GlyphCoverage in the Windows build).
#include <optional>
#include <string_view>

namespace varlune::ui {

// True when every unit of the cluster is a symbol character (AppFonts::IsSymbolCharacter).
bool IsSymbolCluster(std::u16string_view cluster);

// true or false when the family decides alone; none when the font has to be asked.
std::optional<bool> FixedCoverageAnswer(std::u16string_view family, std::u16string_view cluster);

}  // namespace varlune::ui
