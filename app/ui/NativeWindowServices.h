#pragma once
// What the window chrome takes from the paper theme and the painting helpers, handed in at
// start-up so that the window helpers stand on their own (Windows build only). Until set,
// high contrast is read from the system and windows get no application icon.
#include <functional>

#include "app/ui/Win32.h"

namespace varlune::ui {

struct NativeWindowServices {
    // HighContrast.IsOn of the paper theme.
    std::function<bool()> highContrastIsOn;
    // The application icon, "favicon-varlune.png" drawn at size × size pixels, or null when
    // GDI+, the image or the icon failed. Called under the icon cache's lock; the icons it
    // gives are kept for the life of the process.
    std::function<HICON(int size)> makeAppIcon;
};

// UI thread, before windows are made.
void SetNativeWindowServices(NativeWindowServices services);
const NativeWindowServices& GetNativeWindowServices();

// The system's high-contrast switch (SPI_GETHIGHCONTRAST); false when it cannot be read.
bool SystemHighContrastIsOn();

}  // namespace varlune::ui
