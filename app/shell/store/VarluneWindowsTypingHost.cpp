/*
 * Implements the engine's host callbacks by forwarding each one, keeping no state of its own
 * beyond the two references. Shortcut keys, modifiers, the debug-log switch, per-process overrides
 * and log-safe process names are read from ConfigManager on every call, so a settings change is
 * seen at once. Emitted text goes to the statistics counter, and reports go to ConfigManager's
 * static log functions.
 */
#include "app/shell/store/VarluneWindowsTypingHost.h"

namespace varlune::shell {

std::uint32_t VarluneWindowsTypingHost::ShortcutCharacterSearchVk() const {
    // The configured key is cast to the unsigned 32-bit type the engine interface uses.
    return static_cast<std::uint32_t>(config_.ShortcutCharacterSearchVk());
}

std::uint32_t VarluneWindowsTypingHost::ShortcutVirtualKeyboardVk() const {
    return static_cast<std::uint32_t>(config_.ShortcutVirtualKeyboardVk());
}

int VarluneWindowsTypingHost::ShortcutCharacterSearchModifiers() const {
    return config_.ShortcutCharacterSearchModifiers();
}

int VarluneWindowsTypingHost::ShortcutVirtualKeyboardModifiers() const {
    return config_.ShortcutVirtualKeyboardModifiers();
}

bool VarluneWindowsTypingHost::CompatibilityDebugLog() const {
    return config_.Get(keys::CompatibilityDebugLog);
}

std::optional<std::u16string> VarluneWindowsTypingHost::GetCompatibilityOverride(
    std::u16string_view processName) const {
    // No override for this process gives nullopt. Otherwise the mode is turned into its text name
    // by CompatibilityOverrideName.
    const auto mode = config_.GetCompatibilityOverride(processName);
    if (!mode) {
        return std::nullopt;
    }
    const std::string_view name = CompatibilityOverrideName(*mode);
    // Each char of the name becomes one char16_t, a plain widening with no UTF-8 decoding.
    return std::u16string(name.begin(), name.end());
}

std::u16string VarluneWindowsTypingHost::GetProcessNameForLog(
    std::optional<std::u16string_view> processName) const {
    // The keyed hash and the placeholder for a missing name both come from ConfigManager.
    return config_.HashProcessName(processName);
}

void VarluneWindowsTypingHost::OnTextEmitted(std::u16string_view text) {
    try {
        statistics_.RecordEmittedText(text);
    } catch (...) {
        // A counting failure must not reach the keyboard hook.
        ConfigManager::LogError("VarluneWindowsTypingHost.OnTextEmitted", std::current_exception());
    }
}

// The log never throws.
void VarluneWindowsTypingHost::ReportException(std::string_view tag, std::exception_ptr error) {
    ConfigManager::LogError(tag, std::move(error));
}

// Debug and warning lines look alike: the log shows no level.
void VarluneWindowsTypingHost::LogDebug(std::string_view tag, std::u16string_view text) {
    ConfigManager::LogMessage(tag, text);
}

void VarluneWindowsTypingHost::LogWarning(std::string_view tag, std::u16string_view text) {
    // Same call as LogDebug; the engine's choice of method makes no difference to the line
    // written.
    ConfigManager::LogMessage(tag, text);
}

}  // namespace varlune::shell
