#include "engine/windows/LateBoundFunction.h"

namespace varlune::win32 {

FARPROC LateBoundFunction::Address() {
    std::call_once(once_, [this] {
        HMODULE module = ::GetModuleHandleW(module_);
        if (module == nullptr) {
            // Kept loaded for the life of the process, like a static import.
            module = ::LoadLibraryExW(module_, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        }
        if (module != nullptr) {
            address_ = ::GetProcAddress(module, name_);
        }
    });
    return address_;
}

}  // namespace varlune::win32
