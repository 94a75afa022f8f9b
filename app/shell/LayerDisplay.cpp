/*
 * Pushes the key mapper's state to the screen through the host. Refresh redraws the tray icon only
 * when Caps Lock changed, then refreshes the tooltip and the layer indicator. It always ends by
 * syncing the on-screen keyboard, even after a failure. Each step logs its exceptions instead of
 * throwing them.
 */
#include "app/shell/LayerDisplay.h"

#include <exception>

#include "app/shell/store/ConfigManager.h"

namespace varlune::shell {

VirtualKeyboardModifiers VirtualKeyboardModifiersFor(const EngineModifierView& view) {
    VirtualKeyboardModifiers modifiers;
    modifiers.capsLock = view.capsLock;
    // Secure input keeps only Caps Lock: shift, AltGr, Ctrl, Alt and the dead key stay at their
    // false or empty defaults.
    if (view.secureInput) {
        return modifiers;
    }
    modifiers.shift = view.shift;
    modifiers.altGr = view.altGr;
    modifiers.ctrl = view.ctrl;
    modifiers.alt = view.alt;
    modifiers.deadKey = view.activeDeadKey;
    return modifiers;
}

void LayerDisplay::Refresh() {
    try {
        const bool mapper = host_.HasKeyMapper();
        if (mapper && capsLock_.Changed(host_.Modifiers().capsLock)) {
            host_.UpdateTrayIcon();
        }
        host_.RefreshTooltip();
        if (mapper && host_.HasLayerIndicator()) {
            // The indicator is suppressed in a password field or while the program is not
            // effectively active.
            const bool suppress = host_.ProbeReportsPasswordField() || !host_.IsEffectivelyActive();
            host_.UpdateLayerIndicator(host_.ForegroundLayerState(), suppress);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("RefreshLayerDisplay", e);
    }
    SyncVirtualKeyboard();
}

void LayerDisplay::SyncVirtualKeyboard() {
    try {
        if (host_.HasKeyMapper() && host_.HasVirtualKeyboard()) {
            host_.SetVirtualKeyboardModifiers(VirtualKeyboardModifiersFor(host_.Modifiers()));
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("SyncVirtualKeyboard", e);
    }
}

}  // namespace varlune::shell
