#pragma once
// The activation the onboarding asks for: the keyboard hook is installed, the consent stored
// and the engine turned on. A failure leaves the program without consent and says so.
#include <string_view>

namespace varlune::shell {

class ITrayActivationHost {
  public:
    virtual ~ITrayActivationHost() = default;
    virtual bool HasActivationConsent() = 0;
    virtual bool HasKeyboardHook() = 0;
    // KeyboardHook.Install; throws when the hook cannot be set.
    virtual void InstallKeyboardHook() = 0;
    // ConfigManager.GrantActivationConsent.
    virtual void StoreActivationConsent() = 0;
    // Sets the tray's consent and enabled flags.
    virtual void MarkConsentedAndEnabled() = 0;
    virtual void ApplyEngineSwitches() = 0;
    virtual void UpdateTrayIcon() = 0;
    virtual void RefreshTooltip() = 0;
    // Removes the hook (the hook object is kept for a later try).
    virtual void UninstallKeyboardHook() = 0;
    // A message box on the hidden window with MB_ICONERROR.
    virtual void ShowErrorBox(std::u16string_view text, std::u16string_view title) = 0;
};

class TrayActivation {
  public:
    explicit TrayActivation(ITrayActivationHost& host) : host_(host) {}
    // True when consent was given already or is given now.
    bool Activate();

  private:
    ITrayActivationHost& host_;
};

}  // namespace varlune::shell
