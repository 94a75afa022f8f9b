/*
 * Ties a handler to one Win32 control through window subclassing, passing this object as reference
 * data to a static trampoline that forwards each message. Install, Remove and the destructor keep
 * at most one installation per object, and the control's own destruction also removes it.
 */
#include "app/ui/SubclassProcedure.h"

#include "app/shell/store/ConfigManager.h"

namespace varlune::ui::win32 {

SubclassProcedure::SubclassProcedure(std::string tag, Handler handler)
    : tag_(std::move(tag)), handler_(std::move(handler)) {}

SubclassProcedure::~SubclassProcedure() {
    Remove();
}

bool SubclassProcedure::Install(HWND control, UINT_PTR subclassId) {
    if (control_ != nullptr || control == nullptr) {
        return false;
    }
    // this becomes the reference data, so the object must stay alive and at this address while
    // installed.
    if (::SetWindowSubclass(control, &Trampoline, subclassId, reinterpret_cast<DWORD_PTR>(this)) ==
        FALSE) {
        return false;
    }
    control_ = control;
    id_ = subclassId;
    return true;
}

bool SubclassProcedure::Remove() {
    if (control_ == nullptr) {
        return false;
    }
    const BOOL removed = ::RemoveWindowSubclass(control_, &Trampoline, id_);
    // Cleared even when removal fails, so a later Remove or the destructor does nothing.
    control_ = nullptr;
    return removed != FALSE;
}

LRESULT CALLBACK SubclassProcedure::Trampoline(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR refData) {
    auto* self = reinterpret_cast<SubclassProcedure*>(refData);
    LRESULT result = 0;
    bool handled = false;
    // Exceptions must not cross the Win32 callback; a throwing handler is logged and the message
    // falls to DefSubclassProc.
    try {
        if (self->handler_) {
            result = self->handler_(window, message, wParam, lParam);
            handled = true;
        }
    } catch (...) {
        shell::ConfigManager::LogError(self->tag_, std::current_exception());
    }
    if (!handled) {
        result = ::DefSubclassProc(window, message, wParam, lParam);
    }
    // WM_NCDESTROY is the window's last message, so the subclass is dropped here, after the
    // message has been handled.
    if (message == WM_NCDESTROY) {
        self->Remove();
    }
    return result;
}

}  // namespace varlune::ui::win32
