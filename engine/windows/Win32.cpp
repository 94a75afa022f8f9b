#include "engine/windows/Win32.h"

#include "engine/windows/LateBoundFunction.h"

namespace varlune::win32 {

bool SetCurrentThreadDescription(const wchar_t* name) {
    static LateBoundFunction setThreadDescription{L"kernel32.dll", "SetThreadDescription"};
    return SUCCEEDED(CallLateBound<HRESULT WINAPI(HANDLE, PCWSTR)>(setThreadDescription, E_NOTIMPL,
                                                                   ::GetCurrentThread(), name));
}

}  // namespace varlune::win32
