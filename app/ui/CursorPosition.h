#pragma once
// The mouse position in screen coordinates (Windows build only).
#include "app/ui/Win32.h"

namespace varlune::ui {

class CursorPosition {
  public:
    // GetCursorPos; false when the position cannot be read (another desktop, for example).
    static bool TryGet(POINT& point) { return ::GetCursorPos(&point) != FALSE; }
};

}  // namespace varlune::ui
