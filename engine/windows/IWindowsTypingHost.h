#pragma once
// Everything the engine asks of the application: shortcut keys, per-application rules,
// logging and the text it typed. The engine never reads settings or writes the log itself.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace varlune {

class IWindowsTypingHost {
  public:
    virtual ~IWindowsTypingHost() = default;

    virtual std::uint32_t ShortcutCharacterSearchVk() const = 0;
    virtual std::uint32_t ShortcutVirtualKeyboardVk() const = 0;
    // ShortcutModifiers flags; Ctrl + Shift unless the application says otherwise.
    virtual int ShortcutCharacterSearchModifiers() const { return 3; }
    virtual int ShortcutVirtualKeyboardModifiers() const { return 3; }
    // Whether the foreground monitor writes its diagnostic lines.
    virtual bool CompatibilityDebugLog() const = 0;
    // u"forceOn", u"forceOff" or none.
    virtual std::optional<std::u16string> GetCompatibilityOverride(
        std::u16string_view processName) const = 0;
    // The text that may stand for the process in a log line; none is a process without a name.
    virtual std::u16string GetProcessNameForLog(
        std::optional<std::u16string_view> processName) const = 0;
    // Text that was sent completely.
    virtual void OnTextEmitted(std::u16string_view text) = 0;
    // tag is "Class.Operation" or "Class.Event".
    virtual void ReportException(std::string_view tag, std::exception_ptr error) = 0;
    virtual void LogDebug(std::string_view tag, std::u16string_view text) = 0;
    virtual void LogWarning(std::string_view tag, std::u16string_view text) = 0;
};

}  // namespace varlune
