#pragma once
// Keeps the lockable layers in step: the settings ↔ the key mapper's layer manager ↔ the tray
// menu's layer switches and the lockable-layers window; and keeps at most one state-change
// message pending for the icon, tooltip and layer display.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/TrayMenuCommands.h"
#include "engine/windows/MaintainableLayerState.h"

namespace varlune {
class MaintainableLayerManager;
}

namespace varlune::shell {

class ConfigManager;
class IMaintainableLayersWindow;

// What the sync needs of the tray application.
class ILockableLayerHost {
  public:
    virtual ~ILockableLayerHost() = default;
    // The key mapper's layer manager; null without a key mapper.
    virtual MaintainableLayerManager* LayerManager() = 0;
    // The lockable-layers window when it was made.
    virtual IMaintainableLayersWindow* LayersWindow() = 0;
    virtual void RefreshLayerDisplay() = 0;
};

// The allowed layers from the three per-layer settings, absent counting as on, in the
// manager's order.
std::vector<std::u16string> AllowedLockableLayers(ConfigManager& config);

// KeyboardHook.RawKeyDown: with a layer active in the application in front, the key may have
// used a one-shot layer, so the display must be refreshed.
inline bool LayerMayHaveBeenUsed(const MaintainableLayerState& state) {
    return state.Mode != MaintainableLayerMode::Inactive;
}

class LockableLayerSync {
  public:
    LockableLayerSync(ConfigManager& config, ILockableLayerHost& host)
        : config_(config), host_(host) {}

    // At engine start, from the lockable-layers window's settings-changed event, after a menu
    // switch.
    void ApplyLockableLayerSettings();
    // Menu commands 1041 to 1043.
    void ToggleLockableLayer(LockableLayer layer);
    // The handler to give the lockable-layers window right after it is made.
    std::function<void()> SettingsChangedHandler();

  private:
    ConfigManager& config_;
    ILockableLayerHost& host_;
};

// KeyMapper.StateChanged may come from the engine's thread: at most one WM_APP+6 is pending.
class StateChangePoster {
  public:
    // post: posts WM_APP+6 to the hidden window; false when there is none or the queue refused.
    explicit StateChangePoster(std::function<bool()> post) : post_(std::move(post)) {}
    void PostStateChanged();
    // The WM_APP+6 handler, before it refreshes the layer display.
    void OnStateChangedMessage() { pending_.store(false); }
    bool Pending() const { return pending_.load(); }

  private:
    std::function<bool()> post_;
    std::atomic<bool> pending_{false};
};

// RefreshLayerDisplay's Caps Lock memory: the icon is redrawn only when the state moved.
class CapsLockMemory {
  public:
    // True when the state differs from the remembered one (it is remembered then).
    bool Changed(bool capsLockOn) {
        if (capsLockOn == remembered_) {
            return false;
        }
        remembered_ = capsLockOn;
        return true;
    }

  private:
    bool remembered_ = false;
};

}  // namespace varlune::shell
