#pragma once
// A failed Win32 call as an error object for the log: the error code and the system's
// message for it (Windows build only).
#include <stdexcept>

#include "app/ui/Win32.h"

namespace varlune::ui::win32 {

class Win32Error : public std::runtime_error {
  public:
    explicit Win32Error(DWORD code);
    DWORD Code() const { return code_; }

  private:
    DWORD code_;
};

// The system's text for an error code, without its line break; "Unknown error (0x…)" when
// the system has none.
std::u16string SystemMessage(DWORD code);

}  // namespace varlune::ui::win32
