/*
 * Asks GDI for the glyph index of each UTF-16 unit of a cluster and answers whether any is marked
 * missing.
 */
#include "app/ui/GlyphCoverage.h"

#include <algorithm>
#include <vector>

namespace varlune::ui {

std::optional<bool> GlyphCoverage(HDC dc, HFONT font, std::u16string_view cluster) {
    // An empty cluster has no unit to miss, so it counts as covered without touching the context.
    if (cluster.empty()) {
        return true;
    }
    // One index per UTF-16 unit, so a surrogate pair gives two.
    std::vector<WORD> indices(cluster.size());
    const HGDIOBJ previous = ::SelectObject(dc, font);
    const DWORD result = ::GetGlyphIndicesW(dc, reinterpret_cast<LPCWSTR>(cluster.data()),
                                            static_cast<int>(cluster.size()), indices.data(),
                                            GGI_MARK_NONEXISTING_GLYPHS);
    // The previous object is restored only when the selection worked, and before the result is
    // checked, so the context is left as it was on failure too.
    if (previous != nullptr && previous != HGDI_ERROR) {
        ::SelectObject(dc, previous);
    }
    if (result == GDI_ERROR) {
        return std::nullopt;
    }
    // A single 0xFFFF index among them makes the answer false.
    return std::none_of(indices.begin(), indices.end(), [](WORD index) { return index == 0xFFFF; });
}

}  // namespace varlune::ui
