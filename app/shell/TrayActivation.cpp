/*
 * Activation runs the host's steps in order and turns any std::exception into a rolled-back,
 * logged and reported failure.
 */
#include "app/shell/TrayActivation.h"

#include <exception>

#include "app/shell/store/ConfigManager.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

bool TrayActivation::Activate() {
    try {
        if (host_.HasActivationConsent()) {
            return true;
        }
        if (!host_.HasKeyboardHook()) {
            return false;
        }
        // The hook goes first, so if it throws, no consent has been stored.
        host_.InstallKeyboardHook();
        host_.StoreActivationConsent();
        host_.MarkConsentedAndEnabled();
        host_.ApplyEngineSwitches();
        host_.UpdateTrayIcon();
        host_.RefreshTooltip();
        return true;
    } catch (const std::exception& e) {
        try {
            // The hook is removed only while the host still reports no consent. A failure here is
            // logged on its own, so the first error is still logged and shown.
            if (!host_.HasActivationConsent()) {
                host_.UninstallKeyboardHook();
            }
        } catch (const std::exception& inner) {
            ConfigManager::LogError("Activation", inner);
        }
        ConfigManager::LogError("Activation", e);
        try {
            host_.ShowErrorBox(ui::AppText::StartupFailedMessage(), ui::AppText::ErrorTitle());
        } catch (const std::exception&) {
            // Nothing more can tell the user; the failure is logged.
        }
        return false;
    }
}

}  // namespace varlune::shell
