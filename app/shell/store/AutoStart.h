#pragma once
// Start with Windows in the way each kind of install allows: the "Varlune.lnk" shortcut in the
// user's Startup folder (honouring the approval value Windows' Startup settings page writes
// for it) when unpackaged, the declared start-up task "VarluneStartup" when packaged. Called on
// the UI thread; the start-up task's requests are waited for.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/store/AutoStartSystem.h"

namespace varlune::shell {

class ConfigManager;

enum class AutoStartWindowsState {
    Unknown = 0,  // Windows could not be asked
    Disabled = 1,
    Enabled = 2,
    DisabledByUser = 3,
    DisabledByPolicy = 4,
};

// "Unknown", "Disabled", "Enabled", "DisabledByUser" or "DisabledByPolicy".
std::string_view AutoStartStateName(AutoStartWindowsState state);

class AutoStart {
  public:
    // packaged: the process runs with a package identity. The text language is the interface
    // language at the time of each call.
    AutoStart(IAutoStartSystem& system, ConfigManager& config, bool packaged);

    // Packaged when the store's distribution channel says so.
    static AutoStart ForInstall(IAutoStartSystem& system, ConfigManager& config);

    bool IsPackaged() const { return packaged_; }

    // Packaged: from the task's state. Unpackaged: DisabledByUser when the approval value says
    // off, else Enabled when the shortcut exists, else Disabled. Unknown when Windows cannot
    // be asked.
    AutoStartWindowsState GetState();
    bool IsEnabled() { return GetState() == AutoStartWindowsState::Enabled; }

    // Turns start with Windows on or off; true when Windows then reports what was asked.
    // Stores "autoStartEnabled" as Windows reports it after a completed attempt.
    bool Set(bool enable);

    // ApplyPolicy with Set and IsEnabled.
    bool ApplyMachinePolicy(std::optional<bool> policy);
    // True when the policy is not configured, the reader already matches it or the setter
    // succeeds; otherwise logs "AutoStartPolicyNotApplied" and gives false.
    bool ApplyPolicy(std::optional<bool> policy, const std::function<bool(bool)>& setter,
                     const std::function<bool()>& reader);

    // The text shown when turning on failed.
    std::u16string GetFailureMessage();
    std::u16string GetRegistrationFailureMessage() const;

    // The onboarding check box's first state. firstDayOfUseKnown is asked only for a
    // first-time user: whether the usage statistics know a first day of use.
    bool GetOnboardingDefault(const std::function<bool()>& firstDayOfUseKnown);
    static bool DecideOnboardingDefault(AutoStartWindowsState state, bool enabledNow, bool history);

    // Writes "Varlune.lnk" in the Startup folder (created when missing) pointing at the
    // running executable; true only when every step succeeded.
    bool CreateStartupShortcut();
    // The shortcut's full path; none when the Startup folder is not known.
    std::optional<std::u16string> ShortcutPath();

  private:
    AutoStartWindowsState ReadPackagedState();
    AutoStartWindowsState ReadUnpackagedState();
    bool SetStartupTask(bool enable);
    bool SetShortcut(bool enable);
    bool SetUnguarded(bool enable);

    IAutoStartSystem& system_;
    ConfigManager& config_;
    bool packaged_;
};

}  // namespace varlune::shell
