#pragma once
// The application's side of the engine's host interface: every answer read from the settings
// at the moment of the call, every report sent to the error log or the usage statistics, and
// process names shown in the log only as keyed hashes.
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/EmittedTextCounter.h"
#include "engine/windows/IWindowsTypingHost.h"

namespace varlune::shell {

class VarluneWindowsTypingHost final : public IWindowsTypingHost {
  public:
    VarluneWindowsTypingHost(ConfigManager& config, IEmittedTextCounter& statistics)
        : config_(config), statistics_(statistics) {}

    std::uint32_t ShortcutCharacterSearchVk() const override;
    std::uint32_t ShortcutVirtualKeyboardVk() const override;
    int ShortcutCharacterSearchModifiers() const override;
    int ShortcutVirtualKeyboardModifiers() const override;
    bool CompatibilityDebugLog() const override;
    std::optional<std::u16string> GetCompatibilityOverride(
        std::u16string_view processName) const override;
    // "<none>" for none or an empty name, else "hash:" and 8 hex digits.
    std::u16string GetProcessNameForLog(
        std::optional<std::u16string_view> processName) const override;
    // Reports and log lines never throw.
    void OnTextEmitted(std::u16string_view text) override;
    void ReportException(std::string_view tag, std::exception_ptr error) override;
    void LogDebug(std::string_view tag, std::u16string_view text) override;
    void LogWarning(std::string_view tag, std::u16string_view text) override;

  private:
    ConfigManager& config_;
    IEmittedTextCounter& statistics_;
};

}  // namespace varlune::shell
