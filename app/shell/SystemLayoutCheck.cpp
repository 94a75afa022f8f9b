/*
 * Decides whether the keyboard layout in force is one whose keys would be typed twice, and runs
 * the warning for it. HasSystemLayoutConflict tests one layout key by key. CheckAtStartup tests
 * the UI thread's layout; ScheduleLayoutRecheck arms a timer whose handler, OnRecheckTimer, tests
 * the foreground window's layout. Both pass the answer through guard_ and the stored warn setting
 * before ShowLayoutConflictWarning opens at most one window, whose callbacks clear warningOpen_.
 */
#include "app/shell/SystemLayoutCheck.h"

#include <array>
#include <exception>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"
#include "engine/core/VirtualKeys.h"

namespace varlune::shell {

namespace {

// Each entry pairs a scan code with the one character the layout must produce for it with Caps
// Lock on; all entries must match for a conflict.
constexpr std::array<LayoutConflictProbeKey, 3> kProbeKeys{{
    {3, u'\u00C9'},
    {10, u'\u00C7'},
    {11, u'\u00C0'},
}};

}  // namespace

bool HasSystemLayoutConflict(IKeyboardLayoutProbe& probe, KeyboardLayoutHandle layout) {
    // Indexed by virtual key; only Caps Lock is set, with its toggle bit, so every other key and
    // modifier reads as up.
    std::array<std::uint8_t, 256> state{};
    state[virtual_keys::kVkCapital] = 1;
    std::array<char16_t, 8> buffer{};
    for (const auto& key : kProbeKeys) {
        const std::uint32_t vk = probe.ScanCodeToVirtualKey(key.scanCode, layout);
        // A scan code the layout does not map ends the test at once with no conflict.
        if (vk == 0) {
            return false;
        }
        // Cleared so a character left from the previous key cannot pass as this key's answer.
        buffer.fill(0);
        const int result = probe.ToUnicodeEx(vk, key.scanCode, state, buffer, layout);
        if (result < 0) {
            // A dead key: the second call takes it out of the layout's state again.
            probe.ToUnicodeEx(vk, key.scanCode, state, buffer, layout);
        }
        // Only a count of exactly 1 passes; a dead key (negative) or a multi-unit answer fails
        // here even after the flush above.
        if (result != 1 || buffer[0] != key.expected) {
            return false;
        }
    }
    return true;
}

bool SystemLayoutCheck::Warn() {
    return config_.Get(keys::WarnSystemLayout);
}

void SystemLayoutCheck::CheckAtStartup() {
    try {
        const bool conflict = HasSystemLayoutConflict(probe_, probe_.CurrentThreadLayout());
        if (guard_.AtStartup(conflict, Warn())) {
            ShowLayoutConflictWarning(true);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("CheckSystemLayoutAtStartup", e);
    }
}

void SystemLayoutCheck::ScheduleLayoutRecheck() {
    try {
        host_.ArmTimer(kLayoutRecheckTimer, kLayoutRecheckDelayMs);
    } catch (const std::exception& e) {
        ConfigManager::LogError("ScheduleLayoutRecheck", e);
    }
}

void SystemLayoutCheck::OnRecheckTimer() {
    try {
        // Killed before the check, so it runs once per ScheduleLayoutRecheck rather than on every
        // tick.
        host_.KillTimer(kLayoutRecheckTimer);
        const bool conflict = HasSystemLayoutConflict(probe_, probe_.ForegroundLayout());
        if (guard_.Recheck(conflict, Warn())) {
            ShowLayoutConflictWarning(false);
        }
    } catch (const std::exception& e) {
        ConfigManager::LogError("RecheckSystemLayout", e);
    }
}

void SystemLayoutCheck::ShowLayoutConflictWarning(bool atStartup) {
    if (warningOpen_ || !factory_.Exists(TrayWindowKind::LayoutConflict)) {
        return;
    }
    try {
        // Set first so a nested call returns at the check above; every path that ends without a
        // shown window clears it again.
        warningOpen_ = true;
        host_.BringTrayWindowToForeground();
        // A window left from an earlier warning moves to retired_ before the new one takes
        // warning_.
        DisposeWarning();
        LayoutConflictCallbacks callbacks;
        callbacks.onQuit = [this] {
            warningOpen_ = false;
            host_.QuitFromWarning();
        };
        callbacks.onKeep = [this] {
            warningOpen_ = false;
            DisposeWarning();
            host_.OnWarningKept();
        };
        // Only a checked box writes the setting; an unchecked one never turns warnings back on.
        callbacks.onDontShowAgain = [this](bool dontShow) {
            if (dontShow) {
                config_.Set(keys::WarnSystemLayout, false);
            }
        };
        warning_ = factory_.CreateLayoutConflictWindow(atStartup, std::move(callbacks));
        if (warning_ == nullptr) {
            warningOpen_ = false;
            return;
        }
        warning_->Show();
    } catch (const std::exception& e) {
        // A warning that could not show holds nothing back.
        warningOpen_ = false;
        ConfigManager::LogError("ShowLayoutConflictWarning", e);
    }
}

void SystemLayoutCheck::DisposeWarning() {
    if (warning_ == nullptr) {
        return;
    }
    // Moved out first, so warning_ is empty even when Dispose throws.
    auto window = std::move(warning_);
    try {
        window->Dispose();
    } catch (const std::exception& e) {
        ConfigManager::LogError("LayoutConflictWindow.Dispose", e);
    }
    retired_.push_back(std::move(window));
}

void SystemLayoutCheck::Dispose() {
    warningOpen_ = false;
    DisposeWarning();
}

}  // namespace varlune::shell
