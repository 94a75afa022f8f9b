/*
 * The static Trampoline is the class's WNDPROC: it finds the owning object through the window's
 * GWLP_USERDATA slot. It fills that slot from CreateParam at WM_NCCREATE and clears it after
 * WM_NCDESTROY. Dispatch then runs the handler inside a catch-all. The destructor clears the slot
 * only while it still points at this object.
 */
#include "app/ui/WindowProcedure.h"

#include "app/shell/store/ConfigManager.h"

namespace varlune::ui::win32 {

WindowProcedure::WindowProcedure(std::string tag, Handler handler)
    : tag_(std::move(tag)), handler_(std::move(handler)) {}

WindowProcedure::~WindowProcedure() {
    // Checking that the slot still holds this object keeps a slot bound to another object from
    // being cleared.
    if (window_ != nullptr && ::IsWindow(window_) &&
        ::GetWindowLongPtrW(window_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
}

LRESULT CALLBACK WindowProcedure::Trampoline(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* self = reinterpret_cast<WindowProcedure*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages before WM_NCCREATE find no pointer; binding takes the object from lpCreateParams.
    if (self == nullptr && message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<WindowProcedure*>(create->lpCreateParams);
        if (self != nullptr) {
            // window_ is set before the slot, so the handler already sees Window() during
            // WM_NCCREATE.
            self->window_ = window;
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    }
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    const LRESULT result = self->Dispatch(window, message, wParam, lParam);
    // Unbinding comes after the dispatch, so the handler still runs for WM_NCDESTROY; later
    // messages go to DefWindowProcW.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return result;
}

LRESULT WindowProcedure::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (handler_) {
            return handler_(window, message, wParam, lParam);
        }
    } catch (...) {
        // The exception is logged, then control falls through to DefWindowProcW, as it does when
        // there is no handler.
        shell::ConfigManager::LogError(tag_, std::current_exception());
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace varlune::ui::win32
