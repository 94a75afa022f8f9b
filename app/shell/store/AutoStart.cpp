/*
 * Decides and changes whether the program starts with Windows, through an IAutoStartSystem that
 * wraps the system calls, and records the outcome in ConfigManager. packaged_ picks one of two
 * mechanisms: the start-up task for packaged installs, or the Startup-folder shortcut plus its
 * approval value otherwise. Set runs the chosen writer, then rereads the state with GetState and
 * stores what Windows reports, so the stored setting follows Windows rather than the request.
 * GetState, Set and ApplyPolicy catch every exception, log it with a fixed tag and fall back to
 * Unknown or false.
 */
#include "app/shell/store/AutoStart.h"

#include <cstdint>
#include <exception>
#include <string>

#include "app/shell/store/AutoStartTexts.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/InterfaceLanguage.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/StorePlatform.h"

namespace varlune::shell {

namespace {

using namespace autostart_texts;

// Upper bound on the approval bytes read; only the first byte is tested.
constexpr std::size_t kApprovalValueMaxBytes = 64;
constexpr std::string_view kTagGetState = "AutoStart.GetState";

// A policy-forced enable counts as on, so no enable request is sent when the task is already
// EnabledByPolicy.
bool IsOn(StartupTaskState state) {
    return state == StartupTaskState::Enabled || state == StartupTaskState::EnabledByPolicy;
}

// EnabledByPolicy folds into Enabled, so callers see a single on state; Disabled and any value no
// case matches end at Disabled after the switch.
AutoStartWindowsState FromTaskState(StartupTaskState state) {
    switch (state) {
        case StartupTaskState::DisabledByUser:
            return AutoStartWindowsState::DisabledByUser;
        case StartupTaskState::Enabled:
        case StartupTaskState::EnabledByPolicy:
            return AutoStartWindowsState::Enabled;
        case StartupTaskState::DisabledByPolicy:
            return AutoStartWindowsState::DisabledByPolicy;
        case StartupTaskState::Disabled:
            break;
    }
    return AutoStartWindowsState::Disabled;
}

// Only the two states that Windows keeps off against the app; Disabled and Unknown are not
// blocked.
bool IsBlockedByWindows(AutoStartWindowsState state) {
    return state == AutoStartWindowsState::DisabledByUser ||
           state == AutoStartWindowsState::DisabledByPolicy;
}

// Formats the code's unsigned bit pattern as eight upper-case hex digits, high nibble first: -1
// gives "0xFFFFFFFF", 5 gives "0x00000005".
std::string HexCode(std::int32_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    const auto value = static_cast<std::uint32_t>(code);
    for (int shift = 28; shift >= 0; shift -= 4) {
        text += kDigits[(value >> shift) & 0xF];
    }
    return text;
}

}  // namespace

// The message reads, for example, "StartupTask failed (0x00000005)." and the raw code stays
// available through HResult.
StartupTaskError::StartupTaskError(const std::string& call, std::int32_t hresult)
    : std::runtime_error(call + " failed (" + HexCode(hresult) + ")."), hresult_(hresult) {}

std::string_view AutoStartStateName(AutoStartWindowsState state) {
    switch (state) {
        case AutoStartWindowsState::Unknown:
            return "Unknown";
        case AutoStartWindowsState::Disabled:
            return "Disabled";
        case AutoStartWindowsState::Enabled:
            return "Enabled";
        case AutoStartWindowsState::DisabledByUser:
            return "DisabledByUser";
        case AutoStartWindowsState::DisabledByPolicy:
            return "DisabledByPolicy";
    }
    // Reached only for a value outside the enum's named members.
    return "Unknown";
}

AutoStart::AutoStart(IAutoStartSystem& system, ConfigManager& config, bool packaged)
    : system_(system), config_(config), packaged_(packaged) {}

AutoStart AutoStart::ForInstall(IAutoStartSystem& system, ConfigManager& config) {
    // Any channel other than NotPackaged is treated as packaged.
    return AutoStart(system, config, config.Channel() != DistributionChannel::NotPackaged);
}

AutoStartWindowsState AutoStart::GetState() {
    try {
        // Any exception from the system, such as a StartupTaskError, is logged and reported as
        // Unknown rather than thrown.
        return packaged_ ? ReadPackagedState() : ReadUnpackagedState();
    } catch (const std::exception& error) {
        ConfigManager::LogError(kTagGetState, error);
    } catch (...) {
        ConfigManager::LogError(kTagGetState, std::current_exception());
    }
    return AutoStartWindowsState::Unknown;
}

AutoStartWindowsState AutoStart::ReadPackagedState() {
    return FromTaskState(system_.ReadStartupTaskState(kStartupTaskId));
}

AutoStartWindowsState AutoStart::ReadUnpackagedState() {
    const auto approval =
        system_.ReadBinaryValue(kApprovalKeyPath, kShortcutFileName, kApprovalValueMaxBytes);
    // Bit 0 of the first byte set is read as off, whether or not the file exists; 0x03 gives
    // DisabledByUser, 0x02 does not. A missing or empty value falls through to the file check.
    if (approval && !approval->empty() && ((*approval)[0] & 0x01) != 0) {
        return AutoStartWindowsState::DisabledByUser;
    }
    const auto path = ShortcutPath();
    // With no known Startup folder the shortcut cannot be found, so the state is Disabled.
    return path && system_.FileExists(*path) ? AutoStartWindowsState::Enabled
                                             : AutoStartWindowsState::Disabled;
}

std::optional<std::u16string> AutoStart::ShortcutPath() {
    const auto folder = system_.StartupFolder();
    // An empty folder string is treated like none, so no relative path is formed.
    if (!folder || folder->empty()) {
        return std::nullopt;
    }
    return JoinPath(*folder, kShortcutFileName);
}

bool AutoStart::Set(bool enable) {
    // Builds, for example, "AutoStart.Set(True)" as the log tag.
    const std::string tag = std::string(kTagSetStart) + (enable ? "True" : "False") + ")";
    try {
        return SetUnguarded(enable);
    } catch (const std::exception& error) {
        ConfigManager::LogError(tag, error);
    } catch (...) {
        ConfigManager::LogError(tag, std::current_exception());
    }
    return false;
}

bool AutoStart::SetUnguarded(bool enable) {
    // A writer that reports failure skips the reread, leaving the stored setting untouched.
    if (!(packaged_ ? SetStartupTask(enable) : SetShortcut(enable))) {
        return false;
    }
    // Windows has the last word: the user or an administrator may keep the entry off.
    const bool enabledNow = IsEnabled();
    config_.Set(keys::AutoStartEnabled, enabledNow);
    // True only when Windows ended in the asked state; enabling while the approval value says off
    // writes the shortcut, then stores false and returns false.
    return enabledNow == enable;
}

bool AutoStart::SetShortcut(bool enable) {
    if (enable) {
        return CreateStartupShortcut();
    }
    // A shortcut that cannot be deleted shows in the state read afterwards.
    if (const auto path = ShortcutPath(); path && system_.FileExists(*path)) {
        system_.RemoveFile(*path);
    }
    return true;
}

bool AutoStart::SetStartupTask(bool enable) {
    // A refused task call is caught here and gives false, so SetUnguarded neither rereads nor
    // stores anything.
    try {
        if (!enable) {
            system_.DisableStartupTask(kStartupTaskId);
            return true;
        }
        // An already-on task is not asked again, which avoids another enable request and its wait.
        if (IsOn(system_.ReadStartupTaskState(kStartupTaskId))) {
            return true;
        }
        // The request can come back in a disabled state; only Enabled or EnabledByPolicy counts as
        // success.
        return IsOn(system_.RequestEnableStartupTask(kStartupTaskId));
    } catch (const std::exception& error) {
        ConfigManager::LogError(kTagSetStartupTask, error);
    } catch (...) {
        ConfigManager::LogError(kTagSetStartupTask, std::current_exception());
    }
    return false;
}

bool AutoStart::CreateStartupShortcut() {
    const std::u16string executable = system_.ExecutablePath();
    const auto folder = system_.StartupFolder();
    // Both the executable and a non-empty folder are needed before anything is created.
    if (executable.empty() || !folder || folder->empty()) {
        return false;
    }
    // The folder is created only when missing, and a failed creation stops the write.
    if (!system_.FolderExists(*folder) && !system_.CreateFolder(*folder)) {
        return false;
    }
    ShortcutSpec shortcut;
    shortcut.path = JoinPath(*folder, kShortcutFileName);
    shortcut.target = executable;
    // The working directory is the executable's own folder.
    shortcut.workingDirectory = std::u16string(ParentFolder(executable));
    // The description's language is taken at this call, not at construction.
    shortcut.description = std::u16string(InterfaceLanguage::IsEnglish() ? kShortcutDescriptionEn
                                                                         : kShortcutDescriptionFr);
    return system_.WriteShortcut(shortcut);
}

bool AutoStart::ApplyMachinePolicy(std::optional<bool> policy) {
    return ApplyPolicy(
        policy, [this](bool enable) { return Set(enable); }, [this] { return IsEnabled(); });
}

bool AutoStart::ApplyPolicy(std::optional<bool> policy, const std::function<bool(bool)>& setter,
                            const std::function<bool()>& reader) {
    try {
        // The order matters: an unconfigured policy returns true without reading, a matching
        // reader skips the setter, and only otherwise is the setter tried.
        if (!policy || reader() == *policy || setter(*policy)) {
            return true;
        }
        // Logs, for example, "AutoStartEnabled=1: refused by Windows (DisabledByPolicy)"; GetState
        // here is a fresh read.
        ConfigManager::LogMessage(kPolicyNotAppliedEvent,
                                  std::string(kPolicyValueName) + "=" + (*policy ? "1" : "0") +
                                      std::string(kRefusedByWindows) +
                                      std::string(AutoStartStateName(GetState())) + ")");
    } catch (const std::exception& error) {
        ConfigManager::LogError(kTagApplyPolicy, error);
    } catch (...) {
        ConfigManager::LogError(kTagApplyPolicy, std::current_exception());
    }
    return false;
}

std::u16string AutoStart::GetFailureMessage() {
    // A state Windows blocks gets the settings-page text; every other state, Unknown included,
    // gets the registration text for this install kind.
    if (IsBlockedByWindows(GetState())) {
        return std::u16string(InterfaceLanguage::IsEnglish() ? kBlockedEn : kBlockedFr);
    }
    return GetRegistrationFailureMessage();
}

std::u16string AutoStart::GetRegistrationFailureMessage() const {
    const bool english = InterfaceLanguage::IsEnglish();
    if (packaged_) {
        return std::u16string(english ? kRegistrationPackagedEn : kRegistrationPackagedFr);
    }
    return std::u16string(english ? kRegistrationUnpackagedEn : kRegistrationUnpackagedFr);
}

bool AutoStart::GetOnboardingDefault(const std::function<bool()>& firstDayOfUseKnown) {
    bool history = true;
    // A first-time user has given no activation consent, has no nudge marked done and has no
    // stored start-with-Windows setting set on; anyone else keeps history true.
    const bool firstTimeUser = !config_.ActivationConsent() &&
                               !config_.Get(keys::AutoStartNudgeDone) &&
                               !config_.Get(keys::AutoStartEnabled);
    if (firstTimeUser) {
        // An empty callback counts as no known first day.
        history = firstDayOfUseKnown && firstDayOfUseKnown();
    }
    const AutoStartWindowsState state = GetState();
    // enabledNow comes from the same state read, so both arguments agree.
    return DecideOnboardingDefault(state, state == AutoStartWindowsState::Enabled, history);
}

bool AutoStart::DecideOnboardingDefault(AutoStartWindowsState state, bool enabledNow,
                                        bool history) {
    // A state blocked by Windows always gives false, whatever history says.
    if (IsBlockedByWindows(state)) {
        return false;
    }
    // With history the box mirrors the current state; without it, Disabled gives true and Unknown
    // gives false.
    if (history) {
        return enabledNow;
    }
    // A new user is offered start with Windows when Windows allows it.
    return enabledNow || state == AutoStartWindowsState::Disabled;
}

}  // namespace varlune::shell
