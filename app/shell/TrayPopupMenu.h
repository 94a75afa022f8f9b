#pragma once
// The Windows popup menu made from the menu model, and its showing at the cursor (Windows
// build only). The chosen command arrives at the owner as WM_COMMAND.
#include <memory>
#include <type_traits>

#include "app/shell/ITrayShell.h"
#include "app/shell/TrayMenuModel.h"
#include "app/ui/Win32.h"

namespace varlune::shell {

struct MenuDestroyer {
    void operator()(HMENU menu) const noexcept {
        if (menu) {
            ::DestroyMenu(menu);
        }
    }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// Null when Windows refuses a menu or an item.
UniqueMenu BuildPopupMenu(const TrayMenu& menu);

struct TrayMenuShown {
    // The foreground window when the menu opened; null when it was the hidden window.
    HWND rememberedForeground = nullptr;
    bool built = false;
};

// Remembers the foreground window, brings the hidden window to the foreground, tracks the
// menu at the cursor (right button, bottom-aligned), posts WM_NULL so the menu closes
// properly, and destroys the menu. The tray takes its menu snapshot before calling this.
TrayMenuShown ShowTrayMenu(ITrayShell& shell, HWND hiddenWindow, const TrayMenu& menu);

}  // namespace varlune::shell
