#pragma once
// The whole password-field test for a window in front: the focused Win32 control first, then
// the UI Automation probe. Whatever cannot be shown not to be a password field is one, except
// where UI Automation cannot be created at all: there the focused control alone answers, so
// that an ordinary edit field is not taken for a password field for ever.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/windows/Win32Types.h"

namespace varlune {

enum class AutomationAnswer {
    NotPassword,
    Password,     // also a failed or late answer
    Unavailable,  // UI Automation cannot be created on this system
};

// What the test reads from Windows.
class ISecureInputSystem {
  public:
    virtual ~ISecureInputSystem() = default;
    virtual WindowHandle ForegroundWindow() = 0;
    // 0 when the window has no thread.
    virtual std::uint32_t WindowThreadId(WindowHandle window) = 0;
    // The thread's focused window (GetGUIThreadInfo); none when the call fails, 0 when nothing
    // has the focus.
    virtual std::optional<WindowHandle> FocusedWindow(std::uint32_t threadId) = 0;
    virtual std::uint32_t WindowStyle(WindowHandle window) = 0;
    // GetClassNameW; none when it cannot be read.
    virtual std::optional<std::u16string> ClassName(WindowHandle window) = 0;
    // RealGetWindowClassW: the system control a superclass was built from; none when unread.
    virtual std::optional<std::u16string> RealClassName(WindowHandle window) = 0;
    // The probe's answer within its budget.
    virtual AutomationAnswer AskAutomation(WindowHandle window) = 0;
};

namespace SecureInputFocus {

inline constexpr std::uint32_t kEditPasswordStyle = 0x20;  // ES_PASSWORD

// True when the window's focused control takes a password, and whenever that cannot be told.
bool IsSecureInputFocused(ISecureInputSystem& system, WindowHandle window);

// Whether a class name is one of the password-capable edit controls: "Edit", or one that
// holds "RichEdit" or "Password" (ASCII case ignored).
bool IsPasswordCapableClass(std::u16string_view className);

// Whether CoCreateInstance's result says that UI Automation is not installed or not usable
// here (class not registered, its server missing or broken), rather than a passing failure.
bool AutomationCannotBeCreated(std::int32_t createResult);

}  // namespace SecureInputFocus
}  // namespace varlune
