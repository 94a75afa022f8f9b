#pragma once
// The program's error log, "error.log" in the data folder. Callers only format a line and
// queue it; one background drain at a time appends the lines, and the file moves to
// "error.log.old" at 5 MiB. Logging never throws and never reports its own failures.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "app/shell/store/StorePlatform.h"

namespace varlune::shell {

struct LastErrorInfo {
    bool errorSeen = false;
    std::chrono::system_clock::time_point lastErrorTime{};  // UTC
};

struct ErrorLogOptions {
    std::int64_t rotationThreshold = 5'242'880;  // 5 MiB
    std::int64_t failedRotationStep = 65'536;
    std::chrono::milliseconds busyRetryDelay{10};
    int busyRetriesPerPass = 20;
    std::chrono::milliseconds fatalLockWait{1000};
};

class ErrorLog {
  public:
    ErrorLog(IStorePlatform& platform, std::u16string dataFolder, ErrorLogOptions options = {});
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    // Lines go to the folder that is current when they are queued.
    void SetDataFolder(std::u16string folder);
    std::u16string DataFolder() const;

    void LogError(std::string_view tag, const std::exception& error);
    void LogError(std::string_view tag, std::exception_ptr error);
    void LogMessage(std::string_view tag, std::u16string_view text);
    void LogMessage(std::string_view tag, std::string_view utf8Text);
    // Queues the line and writes the queue before returning.
    void LogMessageNow(std::string_view tag, std::u16string_view text);
    void LogMessageNow(std::string_view tag, std::string_view utf8Text);
    // The last-chance entry: waits at most fatalLockWait for the log lock, then writes anyway.
    void LogFatal(std::u16string_view text);
    // Writes every queued line under the log lock.
    void DrainLogQueue();
    // Moves an "error.log" of 5 MiB or more to "error.log.old"; failures are ignored.
    void RotateLogAtStartup();
    LastErrorInfo GetLastErrorInfo() const;

    // Waits for the background drain and writes what is left; later lines are written at once
    // on the caller's thread, so nothing runs in the background afterwards.
    void Shutdown();

    // "IOException: first line of the message", user folders masked, cut at 200 characters.
    static std::u16string DescribeException(const std::exception* error);
    static std::u16string DescribeException(std::exception_ptr error);
    // One log line, control characters of the tag and text replaced so it stays one line.
    static std::string FormatLine(const LocalTime& time, std::string_view tag,
                                  std::u16string_view text);
    static std::string FormatFatalLine(const LocalTime& time, std::u16string_view text);
    static std::string FormatSortableTime(const LocalTime& time);

  private:
    struct Node;

    void Queue(std::string line);
    void StartBackgroundDrain();
    void BackgroundDrain();
    void DrainLoop();
    // Writes queued lines; the caller holds the log lock when tracking is on.
    void DrainQueue(bool sizeTracking);
    bool AppendLine(const std::u16string& folder, const std::string& line, int& busyRetriesLeft);
    void TrackAndRotate(const std::u16string& folder, std::int64_t lineBytes);
    bool Rotate(const std::u16string& folder);
    std::shared_ptr<const std::u16string> CurrentFolder() const;

    IStorePlatform& platform_;
    ErrorLogOptions options_;

    mutable std::mutex folderMutex_;
    std::shared_ptr<const std::u16string> folder_;

    std::atomic<Node*> head_{nullptr};  // newest first; drains take it whole
    std::atomic<int> drainFlag_{0};
    std::timed_mutex logLock_;

    // Guarded by logLock_.
    std::u16string trackedFolder_;
    bool hasTrackedFolder_ = false;
    std::int64_t trackedSize_ = 0;
    std::int64_t threshold_;

    std::atomic<bool> errorSeen_{false};
    std::atomic<std::int64_t> lastErrorTicks_{0};

    std::mutex workMutex_;
    std::condition_variable workDone_;
    int backgroundDrains_ = 0;
    bool stopped_ = false;
};

}  // namespace varlune::shell
