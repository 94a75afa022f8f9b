#pragma once
// Binds a comctl32 subclass procedure of a child control to a C++ object. The owner keeps the
// SubclassProcedure alive while the subclass is installed; the subclass removes itself on
// WM_NCDESTROY, and the destructor removes it from a control that outlives its owner. A
// handler that throws is logged under the tag and the message goes to DefSubclassProc.
#include <functional>
#include <string>

#include "app/ui/Win32.h"

namespace varlune::ui::win32 {

class SubclassProcedure {
  public:
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    SubclassProcedure(std::string tag, Handler handler);
    ~SubclassProcedure();
    SubclassProcedure(const SubclassProcedure&) = delete;
    SubclassProcedure& operator=(const SubclassProcedure&) = delete;

    // One control per object; false when SetWindowSubclass fails or one is installed already.
    bool Install(HWND control, UINT_PTR subclassId);
    bool Remove();
    HWND Control() const { return control_; }

    // Passes the message to the next procedure in the chain; for handlers.
    static LRESULT Next(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return ::DefSubclassProc(window, message, wParam, lParam);
    }

  private:
    static LRESULT CALLBACK Trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR subclassId, DWORD_PTR refData);

    std::string tag_;
    Handler handler_;
    HWND control_ = nullptr;
    UINT_PTR id_ = 0;
};

}  // namespace varlune::ui::win32
