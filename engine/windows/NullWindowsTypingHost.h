#pragma once
// The host of an engine object that works without an application: defaults, and every report
// and log line dropped.
#include "engine/windows/IWindowsTypingHost.h"

namespace varlune {

class NullWindowsTypingHost final : public IWindowsTypingHost {
  public:
    // The one shared instance, used wherever an engine constructor gets no host.
    static NullWindowsTypingHost& Instance();

    std::uint32_t ShortcutCharacterSearchVk() const override { return 0; }
    std::uint32_t ShortcutVirtualKeyboardVk() const override { return 0; }
    bool CompatibilityDebugLog() const override { return false; }
    std::optional<std::u16string> GetCompatibilityOverride(std::u16string_view) const override {
        return std::nullopt;
    }
    // The name itself (also when empty), u"unknown" for none.
    std::u16string GetProcessNameForLog(
        std::optional<std::u16string_view> processName) const override;
    void OnTextEmitted(std::u16string_view) override {}
    void ReportException(std::string_view, std::exception_ptr) override {}
    void LogDebug(std::string_view, std::u16string_view) override {}
    void LogWarning(std::string_view, std::u16string_view) override {}
};

}  // namespace varlune
