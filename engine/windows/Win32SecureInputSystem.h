#pragma once
// The password-field test's view of Windows: user32 for the focused control, the process's
// UI Automation probe for the rest (Windows build only).
#include "engine/windows/SecureInputFocus.h"

namespace varlune {

class Win32SecureInputSystem final : public ISecureInputSystem {
  public:
    WindowHandle ForegroundWindow() override;
    std::uint32_t WindowThreadId(WindowHandle window) override;
    std::optional<WindowHandle> FocusedWindow(std::uint32_t threadId) override;
    std::uint32_t WindowStyle(WindowHandle window) override;
    std::optional<std::u16string> ClassName(WindowHandle window) override;
    std::optional<std::u16string> RealClassName(WindowHandle window) override;
    AutomationAnswer AskAutomation(WindowHandle window) override;
};

}  // namespace varlune
