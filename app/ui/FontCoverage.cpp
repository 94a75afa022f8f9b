/*
 * Decides from the family name and the cluster alone whether a font covers the cluster. An empty
 * answer means the font itself has to be asked.
 */
#include "app/ui/FontCoverage.h"

#include <algorithm>

#include "app/ui/AppFonts.h"

namespace varlune::ui {

bool IsSymbolCluster(std::u16string_view cluster) {
    // An empty cluster counts as symbols, because all_of is true when there are no units.
    return std::all_of(cluster.begin(), cluster.end(), AppFonts::IsSymbolCharacter);
}

std::optional<bool> FixedCoverageAnswer(std::u16string_view family, std::u16string_view cluster) {
    // The last entry of every chain: never tested.
    if (family == kSegoeUi) {
        return true;
    }
    if (family == kSegoeUiEmoji || family == kSegoeUiSymbol) {
        if (!IsSymbolCluster(cluster)) {
            return false;
        }
        return std::nullopt;
    }
    if (family == kSymbolFamily && IsSymbolCluster(cluster)) {
        return false;
    }
    return std::nullopt;
}

}  // namespace varlune::ui
