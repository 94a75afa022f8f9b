/*
 * Implements IAutoStartSystem over public fields that tests set before a call and inspect
 * afterwards. The shortcut side keeps sets of folders and files, and has flags that make create,
 * remove and write return false and make executable and file checks throw. The approval value is
 * served only for the key path and value name taken from autostart_texts. The task side reads and
 * writes one optional state. Every task call first records the task id and throws StartupTaskError
 * when that state is empty.
 */
#pragma once
// An in-memory start-with-Windows system for host tests: folders and files by path, the
// approval value, and a start-up task whose fetch can fail as Windows' activation does.
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/store/AutoStartSystem.h"
#include "app/shell/store/AutoStartTexts.h"

namespace varlune::shell::testing {

class FakeAutoStartSystem final : public IAutoStartSystem {
  public:
    // The code carried by the StartupTaskError that Fetch throws.
    static constexpr std::int32_t kClassNotRegistered = static_cast<std::int32_t>(0x80040154);
    static constexpr std::u16string_view kExecutable = u"C:\\Program Files\\Varlune\\Varlune.exe";
    static constexpr std::u16string_view kStartup = u"C:\\Users\\u\\Startup";
    static constexpr std::u16string_view kShortcut = u"C:\\Users\\u\\Startup\\Varlune.lnk";

    // Unpackaged.
    std::u16string executable{kExecutable};
    std::optional<std::u16string> startupFolder{std::u16string(kStartup)};
    std::set<std::u16string> folders{std::u16string(kStartup)};
    std::set<std::u16string> files;
    std::optional<std::vector<std::uint8_t>> approval;
    bool failCreateFolder = false;
    bool failRemove = false;
    bool failWriteShortcut = false;
    bool throwOnFileChecks = false;
    std::vector<ShortcutSpec> written;
    std::vector<std::size_t> approvalReads;  // the byte counts asked for

    // Packaged: none makes every fetch of the task fail.
    std::optional<StartupTaskState> task = StartupTaskState::Disabled;
    StartupTaskState enableAnswer = StartupTaskState::Enabled;
    int enableRequests = 0;
    int disableRequests = 0;
    std::vector<std::u16string> taskIds;

    std::u16string ExecutablePath() override {
        CheckFileFault();
        return executable;
    }
    std::optional<std::u16string> StartupFolder() override { return startupFolder; }
    bool FolderExists(const std::u16string& path) override { return folders.count(path) > 0; }
    bool CreateFolder(const std::u16string& path) override {
        if (failCreateFolder) {
            return false;
        }
        folders.insert(path);
        return true;
    }
    bool FileExists(const std::u16string& path) override {
        CheckFileFault();
        return files.count(path) > 0;
    }
    bool RemoveFile(const std::u16string& path) override {
        if (failRemove) {
            return false;
        }
        files.erase(path);
        return true;
    }
    std::optional<std::vector<std::uint8_t>> ReadBinaryValue(std::u16string_view keyPath,
                                                             std::u16string_view name,
                                                             std::size_t maxBytes) override {
        // The limit is recorded even for reads that return nothing, so tests can check the size
        // the caller asks for.
        approvalReads.push_back(maxBytes);
        if (keyPath != autostart_texts::kApprovalKeyPath ||
            name != autostart_texts::kShortcutFileName || !approval) {
            return std::nullopt;
        }
        auto bytes = *approval;
        // The copy is truncated to maxBytes and never padded, so a shorter stored value comes back
        // at its own length.
        bytes.resize(std::min(bytes.size(), maxBytes));
        return bytes;
    }
    bool WriteShortcut(const ShortcutSpec& shortcut) override {
        if (failWriteShortcut) {
            return false;
        }
        written.push_back(shortcut);
        // A written shortcut also becomes an existing file, so a later FileExists on its path
        // returns true.
        files.insert(shortcut.path);
        return true;
    }

    StartupTaskState ReadStartupTaskState(std::u16string_view taskId) override {
        return Fetch(taskId);
    }
    StartupTaskState RequestEnableStartupTask(std::u16string_view taskId) override {
        // Fetch runs first, so a missing task throws before the request is counted. Otherwise the
        // state becomes enableAnswer, which lets tests choose the outcome of an enable request.
        Fetch(taskId);
        ++enableRequests;
        task = enableAnswer;
        return *task;
    }
    // Windows keeps a task that a policy enables.
    void DisableStartupTask(std::u16string_view taskId) override {
        // As with enabling, the fetch can throw before anything is counted or changed.
        Fetch(taskId);
        ++disableRequests;
        if (task != StartupTaskState::EnabledByPolicy) {
            task = StartupTaskState::Disabled;
        }
    }

  private:
    void CheckFileFault() const {
        // The throw is a plain std::runtime_error rather than one of the store's error types.
        if (throwOnFileChecks) {
            throw std::runtime_error("The device is not ready.");
        }
    }
    StartupTaskState Fetch(std::u16string_view taskId) {
        taskIds.emplace_back(taskId);
        if (!task) {
            throw StartupTaskError("RoGetActivationFactory", kClassNotRegistered);
        }
        return *task;
    }
};

}  // namespace varlune::shell::testing
