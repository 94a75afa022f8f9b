#pragma once
// What the log, the data files and the settings store need from the system: files, processes,
// clocks, sleeping, one-shot timers and background work. The product implements it over Win32;
// tests use a fake that can fail on command. File operations throw FileError.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varlune::shell {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

enum class ProcessState {
    NotRunning,    // no such process, or it has exited
    Running,       // running; its name is known
    Inaccessible,  // it may run, but it cannot be inspected
};

struct ProcessInfo {
    ProcessState state = ProcessState::NotRunning;
    std::u16string name;  // the executable's file name without ".exe"
};

// A timer that calls back once on a worker thread, delay after the last Arm.
class IOneShotTimer {
  public:
    virtual ~IOneShotTimer() = default;
    // Restarts the timer for one call after the delay.
    virtual void Arm(std::chrono::milliseconds delay) = 0;
    // Disarms it and waits for a callback that is running. Never call it from the callback.
    virtual void Stop() = 0;
};

class IStorePlatform {
  public:
    virtual ~IStorePlatform() = default;

    // Files and folders; paths are full Windows paths.
    virtual std::vector<std::uint8_t> ReadFile(const std::u16string& path) = 0;
    // Creates or truncates the file without sharing, writes the bytes, flushes them to the disk.
    virtual void WriteFileThrough(const std::u16string& path,
                                  std::span<const std::uint8_t> bytes) = 0;
    // Appends to the file, creating it when missing.
    virtual void AppendToFile(const std::u16string& path, std::string_view bytes) = 0;
    // Replaces target by replacement atomically; replacement is gone afterwards.
    virtual void ReplaceFileAtomically(const std::u16string& target,
                                       const std::u16string& replacement) = 0;
    // Renames a file; fails with AlreadyExists rather than overwrite.
    virtual void RenameFile(const std::u16string& from, const std::u16string& to) = 0;
    // Deletes a file; a missing file is not an error.
    virtual void RemoveFile(const std::u16string& path) = 0;
    virtual bool FileExists(const std::u16string& path) = 0;
    // The file's size, or -1 when it does not exist.
    virtual std::int64_t FileSize(const std::u16string& path) = 0;
    virtual bool FolderExists(const std::u16string& path) = 0;
    // Creates the folder and its missing parents.
    virtual void CreateFolder(const std::u16string& path) = 0;
    // Names of the files (not folders) directly inside the folder.
    virtual std::vector<std::u16string> ListFileNames(const std::u16string& folder) = 0;
    virtual std::u16string ExecutableFolder() = 0;
    virtual std::u16string LocalAppDataFolder() = 0;

    // Processes and the user.
    virtual std::uint32_t CurrentProcessId() = 0;
    virtual std::u16string CurrentProcessName() = 0;
    virtual ProcessInfo QueryProcess(std::uint32_t processId) = 0;
    virtual std::uint16_t UserDefaultUiLanguage() = 0;
    // The system double-click time in milliseconds.
    virtual std::uint32_t DoubleClickTime() = 0;
    // True when the process runs with a package identity; worked out once and kept.
    virtual bool IsPackaged() = 0;
    // The package family name; none when not packaged or when it cannot be read.
    virtual std::optional<std::u16string> PackageFamilyName() = 0;

    // Time.
    virtual LocalTime LocalNow() = 0;
    virtual std::chrono::system_clock::time_point UtcNow() = 0;
    virtual std::chrono::steady_clock::time_point MonotonicNow() = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;

    // Workers.
    virtual std::unique_ptr<IOneShotTimer> CreateTimer(std::function<void()> callback) = 0;
    // Runs the work on a worker thread; false when it could not be queued.
    virtual bool SubmitWork(std::function<void()> work) = 0;
};

// Path helpers shared by the store's files.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
std::u16string_view ParentFolder(std::u16string_view path);
std::u16string_view FileNameOf(std::u16string_view path);

// Ordinal comparison ignoring case, as Windows compares file and process names.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
char16_t FoldCase(char16_t c);

}  // namespace varlune::shell
