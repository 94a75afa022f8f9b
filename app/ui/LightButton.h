#pragma once
// A push button drawn as a light rounded button, in the paper colours or the standard light
// ones (the secondary windows). In high contrast Windows draws the button; it still repaints
// on focus and state changes (Windows build only). UI thread.
#include "app/ui/Win32.h"

namespace varlune::ui {

class LightButton {
  public:
    LightButton() = delete;

    static constexpr UINT_PTR kSubclassId = 0x4C42;  // "LB"

    // Installs the subclass (reference data 1 for the paper colours, 0 for the standard ones)
    // and repaints the button; nothing for a null handle. It removes itself on destruction.
    static void Attach(HWND button, bool paper);
    static void Paint(HWND button, HDC dc, bool paper);

  private:
    static LRESULT CALLBACK Procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR subclassId, DWORD_PTR refData);
};

}  // namespace varlune::ui
