#pragma once
// An owned Windows Runtime string. combase is resolved at run time: Wine and older systems
// lack it, and a static import would keep the program from loading there.
#include <string_view>

#include "engine/windows/LateBoundFunction.h"
#include "engine/windows/Win32.h"

#include <inspectable.h>

namespace varlune::shell::winrt {

class RuntimeString {
  public:
    // fail(hr, call) is called when the string cannot be made; it is expected to throw.
    template <typename Fail>
    RuntimeString(std::wstring_view text, Fail&& fail) {
        const HRESULT hr =
            win32::CallLateBound<CreateFn>(CreateFunction(), MissingFunction(), text.data(),
                                           static_cast<UINT32>(text.size()), &handle_);
        if (FAILED(hr)) {
            fail(hr, "WindowsCreateString");
        }
    }
    ~RuntimeString() {
        if (handle_ != nullptr) {
            win32::CallLateBound<DeleteFn>(DeleteFunction(), MissingFunction(), handle_);
        }
    }
    RuntimeString(const RuntimeString&) = delete;
    RuntimeString& operator=(const RuntimeString&) = delete;

    HSTRING Get() const { return handle_; }

  private:
    using CreateFn = HRESULT WINAPI(const WCHAR*, UINT32, HSTRING*);
    using DeleteFn = HRESULT WINAPI(HSTRING);

    static HRESULT MissingFunction() { return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND); }
    static win32::LateBoundFunction& CreateFunction() {
        static win32::LateBoundFunction function{L"combase.dll", "WindowsCreateString"};
        return function;
    }
    static win32::LateBoundFunction& DeleteFunction() {
        static win32::LateBoundFunction function{L"combase.dll", "WindowsDeleteString"};
        return function;
    }

    HSTRING handle_ = nullptr;
};

}  // namespace varlune::shell::winrt
