#include "engine/windows/SecureInputFocus.h"

#include <algorithm>
#include <array>

#include "engine/windows/AsciiCase.h"

namespace varlune::SecureInputFocus {

namespace {

// Without UI Automation: a password-styled control counts as a password field when it is an
// edit control, also under another class name (a superclass); any other control does not.
bool IsPasswordEdit(ISecureInputSystem& system, WindowHandle focus) {
    if ((system.WindowStyle(focus) & kEditPasswordStyle) == 0) {
        return false;
    }
    const std::optional<std::u16string> realClass = system.RealClassName(focus);
    // The style bit means something else for other controls; an unreadable class cannot be
    // shown to be one of them.
    return !realClass || IsPasswordCapableClass(*realClass);
}

}  // namespace

bool IsPasswordCapableClass(std::u16string_view className) {
    return EqualsIgnoreCase(className, u"Edit") || ContainsIgnoreCase(className, u"RichEdit") ||
           ContainsIgnoreCase(className, u"Password");
}

bool AutomationCannotBeCreated(std::int32_t createResult) {
    static constexpr std::array<std::uint32_t, 7> kMissing{
        0x80040154,  // REGDB_E_CLASSNOTREG
        0x80040111,  // CLASS_E_CLASSNOTAVAILABLE
        0x80004002,  // E_NOINTERFACE
        0x800401F8,  // CO_E_DLLNOTFOUND
        0x800401F9,  // CO_E_ERRORINDLL
        0x8007007E,  // ERROR_MOD_NOT_FOUND
        0x8007007F,  // ERROR_PROC_NOT_FOUND
    };
    const auto code = static_cast<std::uint32_t>(createResult);
    return std::ranges::find(kMissing, code) != kMissing.end();
}

bool IsSecureInputFocused(ISecureInputSystem& system, WindowHandle window) {
    if (window == 0) {
        return true;
    }
    const std::uint32_t threadId = system.WindowThreadId(window);
    if (threadId == 0) {
        return true;
    }
    const std::optional<WindowHandle> focus = system.FocusedWindow(threadId);
    if (!focus || *focus == 0) {
        return true;
    }
    if ((system.WindowStyle(*focus) & kEditPasswordStyle) != 0) {
        const std::optional<std::u16string> className = system.ClassName(*focus);
        if (!className || IsPasswordCapableClass(*className)) {
            return true;
        }
    }
    if (system.ForegroundWindow() != window) {
        return true;
    }
    switch (system.AskAutomation(window)) {
        case AutomationAnswer::Password:
            return true;
        case AutomationAnswer::Unavailable:
            if (IsPasswordEdit(system, *focus)) {
                return true;
            }
            break;
        case AutomationAnswer::NotPassword:
            break;
    }
    // "Not a password field" only stands while the window is still in front.
    return system.ForegroundWindow() != window;
}

}  // namespace varlune::SecureInputFocus
