/*
 * Moves the lockable-layer settings between the config store, the key mapper's layer manager and
 * the layers window, and keeps at most one state-change post pending. A menu toggle runs in a
 * fixed order: it rewrites the settings, reloads the window, reconfigures the manager and
 * refreshes the display. Each stage logs its own exceptions, so a failure in one stage does not
 * stop the next.
 */
#include "app/shell/LockableLayerSync.h"

#include <array>
#include <exception>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/TrayWindowServices.h"
#include "engine/windows/MaintainableLayerManager.h"

namespace varlune::shell {

namespace {

struct LayerSetting {
    LockableLayer layer;
    std::u16string_view id;
    const BoolKey& key;
};

// A function-local static, built once on first use. Its order is the order that
// AllowedLockableLayers returns the ids in.
const std::array<LayerSetting, 3>& LayerSettings() {
    static const std::array<LayerSetting, 3> settings{{
        {LockableLayer::Greek, u"dk_greek", keys::MaintainableGreekEnabled},
        {LockableLayer::Cyrillic, u"dk_cyrillic", keys::MaintainableCyrillicEnabled},
        {LockableLayer::Scientific, u"dk_scientific", keys::MaintainableScientificEnabled},
    }};
    return settings;
}

}  // namespace

std::vector<std::u16string> AllowedLockableLayers(ConfigManager& config) {
    std::vector<std::u16string> layers;
    for (const auto& setting : LayerSettings()) {
        // Only the per-layer switch is read here; the master switch goes to Configure as a
        // separate argument.
        if (config.Get(setting.key)) {
            layers.emplace_back(setting.id);
        }
    }
    return layers;
}

void LockableLayerSync::ApplyLockableLayerSettings() {
    try {
        auto* manager = host_.LayerManager();
        if (manager == nullptr) {
            return;
        }
        manager->Configure(config_.Get(keys::MaintainableLayersEnabled),
                           AllowedLockableLayers(config_),
                           config_.MaintainableDoubleTapMilliseconds());
    } catch (const std::exception& e) {
        ConfigManager::LogError("ApplyLockableLayerSettings", e);
    }
}

void LockableLayerSync::ToggleLockableLayer(LockableLayer layer) {
    try {
        // With the master switch off, every layer counts as off: choosing one turns the
        // master switch on with that layer alone.
        const bool master = config_.Get(keys::MaintainableLayersEnabled);
        bool any = false;
        for (const auto& setting : LayerSettings()) {
            bool on = master && config_.Get(setting.key);
            if (setting.layer == layer) {
                on = !on;
            }
            config_.Set(setting.key, on);
            // The master switch ends up on only if some layer is on, so turning off the last layer
            // also turns the master off. E.g. master off and Greek chosen: Greek becomes on, the
            // other two off, and the master on.
            any = any || on;
        }
        config_.Set(keys::MaintainableLayersEnabled, any);
        if (auto* window = host_.LayersWindow()) {
            window->LoadSettings();
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("ToggleLockableLayer", e);
    }
    ApplyLockableLayerSettings();
    try {
        host_.RefreshLayerDisplay();
    } catch (const std::exception& e) {
        ConfigManager::LogError("RefreshLayerDisplay", e);
    }
}

std::function<void()> LockableLayerSync::SettingsChangedHandler() {
    return [this] {
        ApplyLockableLayerSettings();
        try {
            host_.RefreshLayerDisplay();
        } catch (const std::exception& e) {
            ConfigManager::LogError("RefreshLayerDisplay", e);
        }
    };
}

void StateChangePoster::PostStateChanged() {
    // exchange returns the old value, so a call made while a post is pending returns without
    // posting.
    if (pending_.exchange(true)) {
        return;
    }
    bool posted = false;
    try {
        posted = post_ && post_();
    } catch (...) {
        posted = false;
    }
    if (!posted) {
        // When nothing was posted, because post_ is empty, returned false or threw, the flag is
        // cleared so a later change can post again.
        pending_.store(false);
    }
}

}  // namespace varlune::shell
