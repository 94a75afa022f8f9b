#pragma once
// Dialog-style keyboard navigation for the program's top-level windows, which are not dialog
// boxes: the message loop hands each message to PreTranslate before translating and
// dispatching it, and IsDialogMessageW then moves the focus with Tab and Shift+Tab, presses
// the default button with Enter and shows focus cues (Windows build only). UI thread.
#include <functional>
#include <span>

#include "app/ui/Win32.h"

namespace varlune::ui {

class DialogNavigation {
  public:
    // Receives the newly focused control after a message that moved the focus.
    using AfterNavigation = std::function<void(HWND focused)>;
    // May change the message; true when it handled the key (no IsDialogMessageW then).
    using KeyFilter = std::function<bool(MSG& message)>;

    // A callback or filter that is given replaces the stored one; one not given keeps it.
    static void Register(HWND window, AfterNavigation afterNavigation = {},
                         KeyFilter keyFilter = {});
    static void Unregister(HWND window);
    // True when the message was used for navigation: skip TranslateMessage and dispatch.
    static bool PreTranslate(MSG& message);

    // WM_GETDLGCODE of a control that wants every key but Tab (links, shortcut boxes).
    static LRESULT WantKeysExceptTab(LRESULT dialogCode, LPARAM lParam);
    // For the IDOK command that IsDialogMessageW sends for Enter: the focused window when it
    // is one of the buttons, which is then the one to click; null otherwise.
    static HWND FocusedButtonForEnter(UINT commandId, HWND focused, std::span<const HWND> buttons);
};

}  // namespace varlune::ui
