#pragma once
// An in-memory store platform for host tests: files that fail on command or stay locked, a
// clock and one-shot timers that move only when the test advances them, processes by id.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/StorePlatform.h"

namespace varlune::shell::testing {

class FakeStorePlatform final : public IStorePlatform {
  public:
    enum class Op { Read, Write, Append, Replace, Move, Delete, List };
    enum class WorkMode { Inline, Deferred, Thread };

    FakeStorePlatform();
    ~FakeStorePlatform() override;

    // Faults: the next count operations of that kind (on a path containing pathPart, when
    // given) fail with kind.
    void FailNext(Op op, int count, FileErrorKind kind, std::u16string pathPart = {});
    // A locked file fails every operation with a sharing violation, like one held open
    // without sharing by another program.
    void Lock(const std::u16string& path);
    void Unlock(const std::u16string& path);
    // Called before each append, outside the platform's lock (to hold a drain up).
    void SetAppendHook(std::function<void(const std::u16string&)> hook);
    // Called before each write-through, outside the platform's lock (to act while a save runs).
    void SetWriteHook(std::function<void(const std::u16string&)> hook);

    void PutFile(const std::u16string& path, std::string_view bytes);
    std::optional<std::string> FileText(const std::u16string& path) const;
    std::vector<std::u16string> FilePaths() const;
    int WriteCount() const;

    void SetProcess(std::uint32_t id, ProcessState state, std::u16string name = {});
    void SetCurrentProcess(std::uint32_t id, std::u16string name);
    void SetUiLanguage(std::uint16_t language) { uiLanguage_ = language; }
    void SetPackaged(bool packaged) { packaged_ = packaged; }
    void SetPackageFamilyName(std::optional<std::u16string> name) { familyName_ = std::move(name); }
    void SetDoubleClickTime(std::uint32_t milliseconds) { doubleClickTime_ = milliseconds; }
    // Local time minus UTC; the local clock stays where SetLocalTime put it.
    void SetUtcOffset(std::chrono::minutes offset) { utcOffset_ = offset; }

    // Clock and timers.
    void SetLocalTime(const LocalTime& time);
    // Moves the clock, firing the timers that come due on the way, in order.
    void Advance(std::chrono::milliseconds duration);
    // Delays given to Arm, in order, across all timers.
    std::vector<std::chrono::milliseconds> ArmedDelays() const;
    // Time until the earliest armed timer fires, if any is armed.
    std::optional<std::chrono::milliseconds> NextTimerIn() const;
    std::vector<std::chrono::milliseconds> Sleeps() const;

    void SetWorkMode(WorkMode mode) { workMode_ = mode; }
    void JoinWorkThreads();
    // Runs the work queued in Deferred mode, on this thread.
    void RunPendingWork();

    // IStorePlatform
    std::vector<std::uint8_t> ReadFile(const std::u16string& path) override;
    void WriteFileThrough(const std::u16string& path, std::span<const std::uint8_t> bytes) override;
    void AppendToFile(const std::u16string& path, std::string_view bytes) override;
    void ReplaceFileAtomically(const std::u16string& target,
                               const std::u16string& replacement) override;
    void RenameFile(const std::u16string& from, const std::u16string& to) override;
    void RemoveFile(const std::u16string& path) override;
    bool FileExists(const std::u16string& path) override;
    std::int64_t FileSize(const std::u16string& path) override;
    bool FolderExists(const std::u16string& path) override;
    void CreateFolder(const std::u16string& path) override;
    std::vector<std::u16string> ListFileNames(const std::u16string& folder) override;
    std::u16string ExecutableFolder() override { return u"C:\\Program Files\\Varlune"; }
    std::u16string LocalAppDataFolder() override { return u"C:\\Users\\anne\\AppData\\Local"; }
    std::uint32_t CurrentProcessId() override;
    std::u16string CurrentProcessName() override;
    ProcessInfo QueryProcess(std::uint32_t processId) override;
    std::uint16_t UserDefaultUiLanguage() override { return uiLanguage_; }
    std::uint32_t DoubleClickTime() override { return doubleClickTime_; }
    bool IsPackaged() override { return packaged_; }
    std::optional<std::u16string> PackageFamilyName() override { return familyName_; }
    LocalTime LocalNow() override;
    std::chrono::system_clock::time_point UtcNow() override;
    std::chrono::steady_clock::time_point MonotonicNow() override;
    void Sleep(std::chrono::milliseconds duration) override;
    std::unique_ptr<IOneShotTimer> CreateTimer(std::function<void()> callback) override;
    bool SubmitWork(std::function<void()> work) override;

  private:
    class Timer;
    struct Fault {
        Op op;
        int count;
        FileErrorKind kind;
        std::u16string pathPart;
    };

    static std::u16string Key(const std::u16string& path);
    void CheckLocked(Op op, const std::u16string& path);  // under mutex_
    void AddParents(const std::u16string& path);

    mutable std::recursive_mutex mutex_;
    std::map<std::u16string, std::string> files_;     // by folded path
    std::map<std::u16string, std::u16string> names_;  // folded path -> path as written
    std::set<std::u16string> folders_;
    std::set<std::u16string> locked_;
    std::vector<Fault> faults_;
    std::function<void(const std::u16string&)> appendHook_;
    std::function<void(const std::u16string&)> writeHook_;
    int writeCount_ = 0;

    std::map<std::uint32_t, ProcessInfo> processes_;
    std::uint32_t currentId_ = 4120;
    std::u16string currentName_ = u"Varlune";
    std::uint16_t uiLanguage_ = 0x040C;
    bool packaged_ = false;
    std::uint32_t doubleClickTime_ = 500;
    std::optional<std::u16string> familyName_;
    std::chrono::minutes utcOffset_{0};

    std::chrono::sys_seconds localBase_;
    std::chrono::milliseconds now_{0};
    std::vector<Timer*> timers_;
    std::vector<std::chrono::milliseconds> armed_;
    std::vector<std::chrono::milliseconds> sleeps_;

    WorkMode workMode_ = WorkMode::Inline;
    std::vector<std::thread> workThreads_;
    std::vector<std::function<void()>> pendingWork_;
};

}  // namespace varlune::shell::testing
