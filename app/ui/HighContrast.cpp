/*
 * Reads the system high-contrast flag, and treats a failed query as off.
 */
#include "app/ui/HighContrast.h"

#include "app/ui/Win32.h"

namespace varlune::ui {

bool HighContrast::IsOn() {
    HIGHCONTRASTW record{};
    // The record's size must be set before the query.
    record.cbSize = sizeof(record);
    if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(record), &record, 0)) {
        return false;
    }
    return (record.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace varlune::ui
