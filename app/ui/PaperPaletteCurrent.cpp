// PaperPalette::GetCurrent: the Windows half of the palette.
#include "app/ui/HighContrast.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/Win32.h"

namespace varlune::ui {

PaperPalette PaperPalette::GetCurrent() {
    if (!ui::HighContrast::IsOn()) {
        return PaperColours();
    }
    return FromSystemColours([](int index) { return static_cast<ColorRef>(::GetSysColor(index)); });
}

}  // namespace varlune::ui
