#pragma once
// ITrayShell on the real Win32 functions (Windows build only).
#include "app/shell/ITrayShell.h"
#include "app/ui/Win32.h"

namespace varlune::shell {

// The record as the shell takes it.
NOTIFYICONDATAW ToNotifyIconData(const NotifyIconRecord& record);

class Win32TrayShell final : public ITrayShell {
  public:
    // The process-wide instance the tray uses when it is given none.
    static Win32TrayShell& Shared();

    bool Shell_NotifyIconW(std::uint32_t message, const NotifyIconRecord& record) override;
    std::uintptr_t SetTimer(Window window, std::uintptr_t id, std::uint32_t elapseMs) override;
    bool KillTimer(Window window, std::uintptr_t id) override;
    bool PostMessageW(Window window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) override;
    int TrackPopupMenuEx(Menu menu, std::uint32_t flags, int x, int y, Window owner) override;
    int MessageBoxW(Window owner, const std::u16string& text, const std::u16string& caption,
                    std::uint32_t type) override;
    void* ShellExecuteW(Window owner, const char16_t* verb, const char16_t* file,
                        const char16_t* parameters, const char16_t* directory,
                        int showCommand) override;
    std::uint32_t InSendMessageEx() override;
    std::int32_t GetMessageTime() override;
    bool WTSUnRegisterSessionNotification(Window window) override;
};

}  // namespace varlune::shell
