#pragma once
// The tray's shell and timer calls, each a direct forward to the Win32 function of the same
// name, so that the tray's decisions can be tested without a taskbar. Handles are opaque here;
// Win32TrayShell is the real implementation.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/shell/NotifyIconRecord.h"

namespace varlune::shell {

class ITrayShell {
  public:
    using Window = void*;
    using Menu = void*;

    virtual ~ITrayShell() = default;

    // message: kNimAdd, kNimModify or kNimDelete.
    virtual bool Shell_NotifyIconW(std::uint32_t message, const NotifyIconRecord& record) = 0;
    // No timer procedure: WM_TIMER is posted. 0 when refused (GetLastError tells why).
    virtual std::uintptr_t SetTimer(Window window, std::uintptr_t id, std::uint32_t elapseMs) = 0;
    virtual bool KillTimer(Window window, std::uintptr_t id) = 0;
    virtual bool PostMessageW(Window window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) = 0;
    // No TPMPARAMS.
    virtual int TrackPopupMenuEx(Menu menu, std::uint32_t flags, int x, int y, Window owner) = 0;
    virtual int MessageBoxW(Window owner, const std::u16string& text, const std::u16string& caption,
                            std::uint32_t type) = 0;
    // Null pointers where the call passes none; the result is the shell's instance value.
    virtual void* ShellExecuteW(Window owner, const char16_t* verb, const char16_t* file,
                                const char16_t* parameters, const char16_t* directory,
                                int showCommand) = 0;
    // With no reserved argument.
    virtual std::uint32_t InSendMessageEx() = 0;
    virtual std::int32_t GetMessageTime() = 0;
    virtual bool WTSUnRegisterSessionNotification(Window window) = 0;
};

}  // namespace varlune::shell
