#pragma once
// Binds a window procedure to a C++ object. The owner keeps the WindowProcedure in a field
// for as long as its window exists, registers its class with Entry() and passes CreateParam()
// to CreateWindowExW. Messages that arrive before WM_NCCREATE, or after the binding ended, go
// to DefWindowProcW. A handler that throws is logged under the tag and the message then gets
// DefWindowProcW: nothing crosses the Win32 callback.
#include <functional>
#include <string>

#include "app/ui/Win32.h"

namespace varlune::ui::win32 {

class WindowProcedure {
  public:
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    WindowProcedure(std::string tag, Handler handler);
    // Unbinds a window still alive, so that it can no longer reach a destroyed owner.
    ~WindowProcedure();
    WindowProcedure(const WindowProcedure&) = delete;
    WindowProcedure& operator=(const WindowProcedure&) = delete;

    static WNDPROC Entry() { return &Trampoline; }
    void* CreateParam() { return this; }
    // The bound window from WM_NCCREATE until WM_NCDESTROY has been handled; null otherwise.
    HWND Window() const { return window_; }

  private:
    static LRESULT CALLBACK Trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::string tag_;
    Handler handler_;
    HWND window_ = nullptr;
};

}  // namespace varlune::ui::win32
