/*
 * Collects log lines in a lock-free stack of nodes and writes them to the log file. Queue pushes a
 * formatted line tagged with the current folder, and the queuer that moves drainFlag_ from 0 to 1
 * starts a drain, either on a platform worker or on its own thread. DrainQueue takes the whole
 * stack, writes it oldest first with a bounded number of busy retries, and, when size tracking is
 * on, counts bytes to decide on rotation. Shutdown stops new background drains, waits for running
 * ones and writes the rest; LogFatal skips the flag and may write without the lock.
 */
#include "app/shell/store/ErrorLog.h"

#include <cstdio>

#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/StoreTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

// One queued line together with the folder that was current when it was queued, shared so a later
// SetDataFolder does not redirect it; next points to the next older line.
struct ErrorLog::Node {
    std::shared_ptr<const std::u16string> folder;
    std::string line;
    Node* next = nullptr;
};

namespace {

constexpr std::size_t kMaxDescribedLength = 200;

bool IsLineBreaking(char16_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Swaps each line-breaking character for a space one for one, so a message containing line breaks
// still ends up on one log line.
std::u16string OneLine(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) {
        if (IsLineBreaking(c)) {
            c = u' ';
        }
    }
    return out;
}

// Replaces every "X:\Users\name\" by "<UserDir>\", whatever the case of the drive letter and
// of "Users": Windows paths ignore case, and Wine's own profile path is "c:\users\name\".
std::u16string MaskUserFolders(std::u16string_view text) {
    static constexpr std::u16string_view kUsers = u":\\users\\";
    const std::u16string mask = Utf8ToUtf16(texts::kUserDirMask);
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        const bool driveLetter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        // substr stops at the end of text, so a drive letter near the end gives a shorter view
        // that cannot equal kUsers. Example: in "C:\Users\name\x", i=0 matches, nameStart=9,
        // nameEnd=13, and output continues at index 14 with "x".
        if (driveLetter && EqualsIgnoreCase(text.substr(i + 1, kUsers.size()), kUsers)) {
            const std::size_t nameStart = i + 1 + kUsers.size();
            const std::size_t nameEnd = text.find(u'\\', nameStart);
            // Only a non-empty name followed by a backslash is replaced; i then jumps past that
            // backslash. Otherwise the drive letter is copied and the scan moves on by one.
            if (nameEnd != std::u16string_view::npos && nameEnd > nameStart) {
                out += mask;
                i = nameEnd + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace

// threshold_ starts at the configured rotation size; the folder is held as a shared immutable
// string so queued nodes can keep their own copy of the pointer.
ErrorLog::ErrorLog(IStorePlatform& platform, std::u16string dataFolder, ErrorLogOptions options)
    : platform_(platform),
      options_(options),
      folder_(std::make_shared<const std::u16string>(std::move(dataFolder))),
      threshold_(options.rotationThreshold) {}

// Nodes still in the stack after the final drain are freed without being written.
ErrorLog::~ErrorLog() {
    Shutdown();
    for (Node* node = head_.exchange(nullptr); node != nullptr;) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

// The new string is built before taking the lock, so the lock covers only the pointer swap.
void ErrorLog::SetDataFolder(std::u16string folder) {
    auto shared = std::make_shared<const std::u16string>(std::move(folder));
    std::lock_guard guard(folderMutex_);
    folder_ = std::move(shared);
}

std::u16string ErrorLog::DataFolder() const {
    return *CurrentFolder();
}

std::shared_ptr<const std::u16string> ErrorLog::CurrentFolder() const {
    std::lock_guard guard(folderMutex_);
    return folder_;
}

// Zero-padded fields make the text sort in time order.
std::string ErrorLog::FormatSortableTime(const LocalTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

std::string ErrorLog::FormatLine(const LocalTime& time, std::string_view tag,
                                 std::u16string_view text) {
    std::string line;
    line += '[';
    line += FormatSortableTime(time);
    line += "] ";
    // The tag arrives as UTF-8, but OneLine works on UTF-16, so it is converted there and back.
    line += Utf16ToUtf8(OneLine(Utf8ToUtf16(tag)));
    line += ": ";
    line += Utf16ToUtf8(OneLine(text));
    line += '\n';
    return line;
}

std::string ErrorLog::FormatFatalLine(const LocalTime& time, std::u16string_view text) {
    return FormatLine(time, texts::kFatalLevel, text);
}

std::u16string ErrorLog::DescribeException(const std::exception* error) {
    if (error == nullptr) {
        return u"null";
    }
    std::u16string message = Utf8ToUtf16(error->what());
    if (const auto lineFeed = message.find(u'\n'); lineFeed != std::u16string::npos) {
        message.resize(lineFeed);
    }
    // Masked before the cut, so that a cut cannot leave part of a user name behind.
    message = MaskUserFolders(message);
    if (message.size() > kMaxDescribedLength) {
        std::size_t cut = kMaxDescribedLength;
        // If unit 199 is a high surrogate, its low half sits at 200 and would be cut off, so the
        // cut moves back to 199 and the pair is dropped whole.
        if (message[cut - 1] >= 0xD800 && message[cut - 1] <= 0xDBFF) {
            --cut;  // never split a surrogate pair
        }
        message.resize(cut);
        message += u'\u2026';
    }
    return Utf8ToUtf16(ExceptionTypeName(*error)) + u": " + message;
}

std::u16string ErrorLog::DescribeException(std::exception_ptr error) {
    if (!error) {
        return u"null";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeException(&e);
    } catch (...) {
        // An exception not derived from std::exception gives no type name or text here, so only a
        // bare prefix is returned.
        return u"Exception: ";
    }
}

// The error time and flag are stored before queueing, so GetLastErrorInfo reports the error even
// when the line is never written.
void ErrorLog::LogError(std::string_view tag, const std::exception& error) {
    try {
        const auto now = platform_.UtcNow();
        lastErrorTicks_.store(now.time_since_epoch().count());
        errorSeen_.store(true);
        Queue(FormatLine(platform_.LocalNow(), tag, DescribeException(&error)));
    } catch (...) {
    }
}

void ErrorLog::LogError(std::string_view tag, std::exception_ptr error) {
    try {
        const auto now = platform_.UtcNow();
        lastErrorTicks_.store(now.time_since_epoch().count());
        errorSeen_.store(true);
        Queue(FormatLine(platform_.LocalNow(), tag, DescribeException(error)));
    } catch (...) {
    }
}

void ErrorLog::LogMessage(std::string_view tag, std::u16string_view text) {
    try {
        Queue(FormatLine(platform_.LocalNow(), tag, text));
    } catch (...) {
    }
}

void ErrorLog::LogMessage(std::string_view tag, std::string_view utf8Text) {
    try {
        LogMessage(tag, std::u16string_view(Utf8ToUtf16(utf8Text)));
    } catch (...) {
    }
}

// Drains on the caller's thread under the log lock, so the line has been written or given up on
// when this returns, whatever a background drain is doing.
void ErrorLog::LogMessageNow(std::string_view tag, std::u16string_view text) {
    try {
        LogMessage(tag, text);
        DrainLogQueue();
    } catch (...) {
    }
}

void ErrorLog::LogMessageNow(std::string_view tag, std::string_view utf8Text) {
    try {
        LogMessageNow(tag, std::u16string_view(Utf8ToUtf16(utf8Text)));
    } catch (...) {
    }
}

// Pushes straight onto the stack instead of through Queue, so no background drain is started for
// it.
void ErrorLog::LogFatal(std::u16string_view text) {
    try {
        auto* node = new Node{CurrentFolder(), FormatFatalLine(platform_.LocalNow(), text)};
        node->next = head_.load();
        while (!head_.compare_exchange_weak(node->next, node)) {
        }
        const bool locked = logLock_.try_lock_for(options_.fatalLockWait);
        // Size tracking is guarded by logLock_, so it runs only if the lock was obtained in time;
        // without it, this drain may run beside another one, but each drain takes different nodes
        // from head_.
        DrainQueue(locked);
        if (locked) {
            logLock_.unlock();
        }
    } catch (...) {
    }
}

void ErrorLog::DrainLogQueue() {
    try {
        std::lock_guard guard(logLock_);
        DrainQueue(true);
    } catch (...) {
    }
}

void ErrorLog::RotateLogAtStartup() {
    try {
        std::lock_guard guard(logLock_);
        // Forgetting the tracked folder makes the next tracked write read the file size again,
        // since a rotation here changes it.
        hasTrackedFolder_ = false;
        const auto folder = CurrentFolder();
        const auto size = platform_.FileSize(JoinPath(*folder, Utf8ToUtf16(texts::kLogFileName)));
        if (size >= options_.rotationThreshold) {
            Rotate(*folder);
        }
    } catch (...) {
    }
}

LastErrorInfo ErrorLog::GetLastErrorInfo() const {
    LastErrorInfo info;
    info.errorSeen = errorSeen_.load();
    // The ticks come from system_clock as stored by LogError; the default 0 maps to the clock's
    // epoch.
    info.lastErrorTime = std::chrono::system_clock::time_point(
        std::chrono::system_clock::duration(lastErrorTicks_.load()));
    return info;
}

void ErrorLog::Shutdown() {
    {
        std::unique_lock guard(workMutex_);
        // Once stopped_ is set under workMutex_, later StartBackgroundDrain calls drain on their
        // own thread, so the wait only has to cover drains already counted.
        stopped_ = true;
        workDone_.wait(guard, [this] { return backgroundDrains_ == 0; });
    }
    DrainLogQueue();
}

void ErrorLog::Queue(std::string line) {
    auto* node = new Node{CurrentFolder(), std::move(line)};
    node->next = head_.load();
    // On failure compare_exchange_weak reloads node->next with the current head, so the loop
    // retries linking in front of it.
    while (!head_.compare_exchange_weak(node->next, node)) {
    }
    // Only the queuer that turns the flag from 0 to 1 starts a drain; others rely on that drain to
    // pick up their node.
    if (drainFlag_.exchange(1) == 0) {
        StartBackgroundDrain();
    }
}

void ErrorLog::StartBackgroundDrain() {
    bool background = false;
    {
        std::lock_guard guard(workMutex_);
        if (!stopped_) {
            // Counted before submitting, so Shutdown cannot miss a drain handed to a worker that
            // has not started yet; a failed or throwing submission undoes the count and wakes
            // waiters.
            ++backgroundDrains_;
            background = true;
        }
    }
    if (background) {
        bool submitted = false;
        try {
            submitted = platform_.SubmitWork([this] { BackgroundDrain(); });
        } catch (...) {
        }
        if (submitted) {
            return;
        }
        std::lock_guard guard(workMutex_);
        --backgroundDrains_;
        workDone_.notify_all();
    }
    // No worker (or shutting down): the caller writes its line itself.
    DrainLoop();
}

void ErrorLog::DrainLoop() {
    for (;;) {
        DrainLogQueue();
        drainFlag_.store(0);
        // A line queued while the flag was still 1 must not be left behind.
        if (head_.load() == nullptr || drainFlag_.exchange(1) == 1) {
            return;
        }
    }
}

void ErrorLog::BackgroundDrain() {
    DrainLoop();
    std::lock_guard guard(workMutex_);
    --backgroundDrains_;
    workDone_.notify_all();
}

void ErrorLog::DrainQueue(bool sizeTracking) {
    // The retry budget is shared by all lines of one call, so a stuck file costs at most
    // busyRetriesPerPass sleeps per drain: 20 × 10 ms with the default options.
    int busyRetriesLeft = options_.busyRetriesPerPass;
    for (;;) {
        // Takes the whole stack at once; lines pushed meanwhile form a new stack that the next
        // turn of the loop picks up.
        Node* newestFirst = head_.exchange(nullptr);
        if (newestFirst == nullptr) {
            return;
        }
        Node* oldestFirst = nullptr;
        // Reverses the newest-first chain so the lines of a batch reach the file in queue order.
        while (newestFirst != nullptr) {
            Node* next = newestFirst->next;
            newestFirst->next = oldestFirst;
            oldestFirst = newestFirst;
            newestFirst = next;
        }
        while (oldestFirst != nullptr) {
            // The unique_ptr frees each node after its write attempt, whether that attempt
            // succeeded, failed or threw.
            std::unique_ptr<Node> node(oldestFirst);
            oldestFirst = node->next;
            try {
                // Only lines that were actually appended count toward the tracked size; a line
                // given up on is dropped.
                if (AppendLine(*node->folder, node->line, busyRetriesLeft) && sizeTracking) {
                    TrackAndRotate(*node->folder, static_cast<std::int64_t>(node->line.size()));
                }
            } catch (...) {
            }
        }
    }
}

bool ErrorLog::AppendLine(const std::u16string& folder, const std::string& line,
                          int& busyRetriesLeft) {
    for (;;) {
        try {
            if (!folder.empty() && !platform_.FolderExists(folder)) {
                platform_.CreateFolder(folder);
            }
            platform_.AppendToFile(JoinPath(folder, Utf8ToUtf16(texts::kLogFileName)), line);
            return true;
        } catch (const FileError& e) {
            // Sharing violations and I/O errors are treated as temporary and retried after
            // busyRetryDelay while the budget lasts; any other error gives up at once.
            const bool busy =
                e.Kind() == FileErrorKind::SharingViolation || e.Kind() == FileErrorKind::IoError;
            if (!busy || busyRetriesLeft <= 0) {
                return false;
            }
            --busyRetriesLeft;
            platform_.Sleep(options_.busyRetryDelay);
        } catch (...) {
            return false;
        }
    }
}

void ErrorLog::TrackAndRotate(const std::u16string& folder, std::int64_t lineBytes) {
    // Keeps a running byte count instead of asking for the file size on every line; a change of
    // folder reads the size once.
    if (hasTrackedFolder_ && trackedFolder_ == folder) {
        trackedSize_ += lineBytes;
    } else {
        trackedFolder_ = folder;
        hasTrackedFolder_ = true;
        trackedSize_ = 0;
        try {
            // A file whose size cannot be read counts as empty, and max keeps a negative result at
            // zero.
            trackedSize_ = std::max<std::int64_t>(
                0, platform_.FileSize(JoinPath(folder, Utf8ToUtf16(texts::kLogFileName))));
        } catch (...) {
        }
        threshold_ = options_.rotationThreshold;
    }
    if (trackedSize_ < threshold_) {
        return;
    }
    if (Rotate(folder)) {
        trackedSize_ = 0;
        threshold_ = options_.rotationThreshold;
    } else {
        // Example with the default options: a failed rotation at 5,242,900 bytes makes the next
        // attempt wait until 5,242,900 + 65,536 = 5,308,436 bytes, instead of trying again on
        // every line.
        threshold_ = trackedSize_ + options_.failedRotationStep;
    }
}

bool ErrorLog::Rotate(const std::u16string& folder) {
    try {
        const auto log = JoinPath(folder, Utf8ToUtf16(texts::kLogFileName));
        const auto old = JoinPath(folder, Utf8ToUtf16(texts::kOldLogFileName));
        // The old file is removed first so that the rename has a free target; a failure in either
        // step leaves the log where it is and returns false.
        if (platform_.FileExists(old)) {
            platform_.RemoveFile(old);
        }
        platform_.RenameFile(log, old);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace varlune::shell
