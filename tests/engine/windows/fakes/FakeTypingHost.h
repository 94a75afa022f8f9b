/*
 * Implements IWindowsTypingHost for tests: the public fields before the vectors script what the
 * settings getters return, and each emitted text, reported exception, debug line and warning is
 * appended to its vector in call order for a test to check afterwards.
 */
#pragma once
// A typing host for tests: answers set by the test, every report and log line recorded.
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/windows/IWindowsTypingHost.h"

namespace varlune::testing {

struct ReportedException {
    std::string tag;
    std::string message;  // what() of a std::exception, else empty
};

struct LoggedLine {
    std::string tag;
    std::u16string text;
};

class FakeTypingHost : public IWindowsTypingHost {
  public:
    std::uint32_t searchVk = 0;
    std::uint32_t virtualKeyboardVk = 0;
    int searchModifiers = 3;
    int virtualKeyboardModifiers = 3;
    bool debugLog = false;
    std::map<std::u16string, std::u16string> overrides;
    bool throwOnReport = false;  // ReportException records, then throws

    std::vector<std::u16string> emitted;
    std::vector<ReportedException> reported;
    std::vector<LoggedLine> debugLines;
    std::vector<LoggedLine> warnings;

    std::uint32_t ShortcutCharacterSearchVk() const override { return searchVk; }
    std::uint32_t ShortcutVirtualKeyboardVk() const override { return virtualKeyboardVk; }
    int ShortcutCharacterSearchModifiers() const override { return searchModifiers; }
    int ShortcutVirtualKeyboardModifiers() const override { return virtualKeyboardModifiers; }
    bool CompatibilityDebugLog() const override { return debugLog; }
    std::optional<std::u16string> GetCompatibilityOverride(
        std::u16string_view processName) const override {
        // The lookup is by exact process name, with the view copied into a key; a name with no
        // entry gives nullopt.
        auto it = overrides.find(std::u16string(processName));
        if (it == overrides.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    std::u16string GetProcessNameForLog(
        std::optional<std::u16string_view> processName) const override {
        // Only a missing name becomes "unknown"; an empty name comes back empty.
        return processName ? std::u16string(*processName) : std::u16string(u"unknown");
    }
    void OnTextEmitted(std::u16string_view text) override { emitted.emplace_back(text); }
    void ReportException(std::string_view tag, std::exception_ptr error) override {
        std::string message;
        // Rethrowing is the only way to read what() from an exception_ptr; a null pointer, or
        // anything not derived from std::exception, leaves the message empty.
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        // The report is recorded before the optional throw, so a test that sets throwOnReport
        // still sees the report whose handling failed.
        reported.push_back({std::string(tag), message});
        if (throwOnReport) {
            throw std::runtime_error("host failed while reporting");
        }
    }
    void LogDebug(std::string_view tag, std::u16string_view text) override {
        debugLines.push_back({std::string(tag), std::u16string(text)});
    }
    void LogWarning(std::string_view tag, std::u16string_view text) override {
        warnings.push_back({std::string(tag), std::u16string(text)});
    }
};

}  // namespace varlune::testing
