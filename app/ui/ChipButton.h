#pragma once
// A BUTTON that draws itself as a rounded chip that can be checked (the pause dialog's
// duration choices). In high contrast Windows draws the button; it still repaints on focus
// and state changes (Windows build only). UI thread.
#include "app/ui/Win32.h"

namespace varlune::ui {

class ChipButton {
  public:
    ChipButton() = delete;

    static constexpr UINT_PTR kSubclassId = 0x4348;  // "CH"

    // Installs the chip's subclass and repaints the button; nothing for a null handle. The
    // subclass removes itself when the button is destroyed.
    static void Attach(HWND button);
    // The chip as it looks now, drawn into dc over the button's client rectangle.
    static void Paint(HWND button, HDC dc);

  private:
    static LRESULT CALLBACK Procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR subclassId, DWORD_PTR refData);
};

}  // namespace varlune::ui
