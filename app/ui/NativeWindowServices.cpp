/*
 * Keeps one process-wide NativeWindowServices in a function-local static that
 * SetNativeWindowServices replaces wholesale and GetNativeWindowServices hands out by reference,
 * and reads the system's own high-contrast switch.
 */
#include "app/ui/NativeWindowServices.h"

namespace varlune::ui {

namespace {

NativeWindowServices& Services() {
    static NativeWindowServices services;
    return services;
}

}  // namespace

// The reference that GetNativeWindowServices returned earlier stays valid and sees the newly
// moved-in functions.
void SetNativeWindowServices(NativeWindowServices services) {
    Services() = std::move(services);
}

const NativeWindowServices& GetNativeWindowServices() {
    return Services();
}

bool SystemHighContrastIsOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    if (::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) == FALSE) {
        return false;
    }
    return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace varlune::ui
