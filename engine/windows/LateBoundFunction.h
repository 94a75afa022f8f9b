#pragma once
// Functions that older systems or Wine lack are looked up at first use, so that a missing one
// fails only its own call instead of stopping the program from loading (Windows build only).
#include <mutex>

#include "engine/windows/Win32.h"

namespace varlune::win32 {

// An entry point looked up once, when first asked for, by module file name and function name.
// A module that is not loaded yet is loaded from the system folder.
class LateBoundFunction {
  public:
    LateBoundFunction(const wchar_t* module, const char* name) : module_(module), name_(name) {}
    LateBoundFunction(const LateBoundFunction&) = delete;
    LateBoundFunction& operator=(const LateBoundFunction&) = delete;

    // Null when the module or the function is missing.
    FARPROC Address();
    template <typename Signature>
    Signature* As() {
        return reinterpret_cast<Signature*>(reinterpret_cast<void (*)()>(Address()));
    }

  private:
    const wchar_t* module_;
    const char* name_;
    std::once_flag once_;
    FARPROC address_ = nullptr;
};

// Calls the function when it exists; otherwise returns missing with the last error set to
// ERROR_PROC_NOT_FOUND.
template <typename Signature, typename Result, typename... Args>
Result CallLateBound(LateBoundFunction& function, Result missing, Args... args) {
    if (auto* entry = function.As<Signature>()) {
        return entry(args...);
    }
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return missing;
}

}  // namespace varlune::win32
