#pragma once
// What start with Windows needs from the system: the Startup folder's shortcut and its
// approval value for unpackaged installs, the declared start-up task for packaged ones. The
// product implements it over Win32 and WinRT; host tests use a fake.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varlune::shell {

// The start-up task's state as Windows reports it, with Windows' own values.
enum class StartupTaskState {
    Disabled = 0,
    DisabledByUser = 1,
    Enabled = 2,
    DisabledByPolicy = 3,
    EnabledByPolicy = 4,
};

// What the shortcut creator writes.
struct ShortcutSpec {
    std::u16string path;              // the .lnk file
    std::u16string target;            // the executable
    std::u16string workingDirectory;  // empty: none set
    std::u16string description;
    friend bool operator==(const ShortcutSpec&, const ShortcutSpec&) = default;
};

// A failed call of the start-up task; the message names the call and its HRESULT.
class StartupTaskError : public std::runtime_error {
  public:
    StartupTaskError(const std::string& call, std::int32_t hresult);
    std::int32_t HResult() const { return hresult_; }

  private:
    std::int32_t hresult_;
};

class IAutoStartSystem {
  public:
    virtual ~IAutoStartSystem() = default;

    // Unpackaged installs. Paths are full Windows paths.
    // The running program's executable; empty when it cannot be read.
    virtual std::u16string ExecutablePath() = 0;
    // The user's Startup folder; none when Windows does not say where it is.
    virtual std::optional<std::u16string> StartupFolder() = 0;
    virtual bool FolderExists(const std::u16string& path) = 0;
    // Creates the folder and its missing parents; false when it is still missing.
    virtual bool CreateFolder(const std::u16string& path) = 0;
    virtual bool FileExists(const std::u16string& path) = 0;
    // False when the file is still there afterwards.
    virtual bool RemoveFile(const std::u16string& path) = 0;
    // The first bytes (at most maxBytes) of the REG_BINARY value of that name under the current
    // user's key; none when the key or the value is missing, of another type, or unreadable.
    virtual std::optional<std::vector<std::uint8_t>> ReadBinaryValue(std::u16string_view keyPath,
                                                                     std::u16string_view name,
                                                                     std::size_t maxBytes) = 0;
    // Writes the shell link; true only when every step succeeded.
    virtual bool WriteShortcut(const ShortcutSpec& shortcut) = 0;

    // Packaged installs: each call fetches the task by its identifier and throws
    // StartupTaskError when Windows refuses.
    virtual StartupTaskState ReadStartupTaskState(std::u16string_view taskId) = 0;
    // Asks Windows to enable the task, waits for the answer and gives the resulting state.
    virtual StartupTaskState RequestEnableStartupTask(std::u16string_view taskId) = 0;
    virtual void DisableStartupTask(std::u16string_view taskId) = 0;
};

// The product's system: Win32 and WinRT on Windows; elsewhere a system with no Startup
// folder and no start-up task.
std::unique_ptr<IAutoStartSystem> CreateAutoStartSystem();

}  // namespace varlune::shell
