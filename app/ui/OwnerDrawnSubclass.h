#pragma once
// The message handling the chip and the light button share (Windows build only): their own
// painting unless high contrast is on, a repaint after the messages that change their look,
// and removal of the subclass when the button goes away. Errors are logged under the tag and
// the message goes to the default procedure.
#include <exception>
#include <initializer_list>

#include "app/shell/store/ConfigManager.h"
#include "app/ui/HighContrast.h"
#include "app/ui/NativeWindowServices.h"
#include "app/ui/Win32.h"

namespace varlune::ui::detail {

// The switch the windows' chrome reads, which start-up points at HighContrast.IsOn.
inline bool ControlsInHighContrast() {
    const auto& isOn = GetNativeWindowServices().highContrastIsOn;
    return isOn ? isOn() : HighContrast::IsOn();
}

template <typename PaintInto>
LRESULT HandleOwnerDrawnMessage(const char* tag, SUBCLASSPROC self, UINT_PTR subclassId,
                                std::initializer_list<UINT> repaintAfter, HWND button, UINT message,
                                WPARAM wParam, LPARAM lParam, PaintInto&& paint) {
    try {
        if (message == WM_NCDESTROY) {
            ::RemoveWindowSubclass(button, self, subclassId);
            return ::DefSubclassProc(button, message, wParam, lParam);
        }
        const bool drawn =
            message == WM_PAINT || message == WM_PRINTCLIENT || message == WM_ERASEBKGND;
        if (drawn && !ControlsInHighContrast()) {
            if (message == WM_ERASEBKGND) {
                return 1;
            }
            if (message == WM_PRINTCLIENT) {
                paint(reinterpret_cast<HDC>(wParam));
                return 0;
            }
            PAINTSTRUCT ps{};
            const HDC dc = ::BeginPaint(button, &ps);
            if (dc != nullptr) {
                try {
                    paint(dc);
                } catch (...) {
                    ::EndPaint(button, &ps);
                    throw;
                }
                ::EndPaint(button, &ps);
            }
            return 0;
        }
        for (const UINT repaint : repaintAfter) {
            if (message == repaint) {
                const LRESULT result = ::DefSubclassProc(button, message, wParam, lParam);
                ::InvalidateRect(button, nullptr, FALSE);
                return result;
            }
        }
    } catch (...) {
        shell::ConfigManager::LogError(tag, std::current_exception());
    }
    return ::DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace varlune::ui::detail
