/*
 * Stands in for ISecureInputSystem by handing each override straight to the public ScriptedCall
 * member of the same role, so a test sets the answers for the foreground window, its thread, the
 * focused window, its style, both class names and the automation probe, and can read back the
 * calls afterwards.
 */
#pragma once
// A scripted Windows for the password-field test: the focused control's facts and the UI
// Automation probe's answer, every call recorded.
#include "engine/windows/SecureInputFocus.h"
#include "tests/engine/windows/fakes/ScriptedCall.h"

namespace varlune::testing {

class FakeSecureInputSystem final : public ISecureInputSystem {
  public:
    ScriptedCall<WindowHandle()> foregroundWindow;
    ScriptedCall<std::uint32_t(WindowHandle)> windowThreadId;
    ScriptedCall<std::optional<WindowHandle>(std::uint32_t)> focusedWindow;
    ScriptedCall<std::uint32_t(WindowHandle)> windowStyle;
    ScriptedCall<std::optional<std::u16string>(WindowHandle)> className;
    ScriptedCall<std::optional<std::u16string>(WindowHandle)> realClassName;
    // Built with AutomationAnswer::Password, so the automation probe answers Password for any
    // window until a test scripts something else.
    ScriptedCall<AutomationAnswer(WindowHandle)> askAutomation{AutomationAnswer::Password};

    WindowHandle ForegroundWindow() override { return foregroundWindow(); }
    std::uint32_t WindowThreadId(WindowHandle window) override { return windowThreadId(window); }
    std::optional<WindowHandle> FocusedWindow(std::uint32_t threadId) override {
        return focusedWindow(threadId);
    }
    std::uint32_t WindowStyle(WindowHandle window) override { return windowStyle(window); }
    std::optional<std::u16string> ClassName(WindowHandle window) override {
        return className(window);
    }
    std::optional<std::u16string> RealClassName(WindowHandle window) override {
        return realClassName(window);
    }
    AutomationAnswer AskAutomation(WindowHandle window) override { return askAutomation(window); }
};

}  // namespace varlune::testing
