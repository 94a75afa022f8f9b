#include "engine/windows/Win32.h"

namespace varlune::win32 {

bool SetCurrentThreadDescription(const wchar_t* name) {
    using Function = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    static const Function function = [] {
        HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
        return kernel != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(
                                       ::GetProcAddress(kernel, "SetThreadDescription")))
                                 : nullptr;
    }();
    return function != nullptr && SUCCEEDED(function(::GetCurrentThread(), name));
}

}  // namespace varlune::win32
