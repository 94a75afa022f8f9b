/*
 * Implements an in-memory IStorePlatform for tests. Files, their spellings, folders and locked
 * paths live in maps keyed by a folded path, and reads, writes, appends, replaces, renames,
 * removes and listings first pass CheckLocked, where injected faults and locked paths become
 * FileError. Time is a millisecond counter, now_, laid over a local base: Sleep moves it silently,
 * while Advance moves it and fires the Timer objects that register themselves in timers_.
 * Submitted work runs inline, is queued for RunPendingWork, or gets its own thread, depending on
 * the work mode. One recursive mutex guards all state, and hooks, timer callbacks and queued work
 * are called with it released.
 */
#include "tests/app/shell/store/FakeStorePlatform.h"

#include <algorithm>
#include <thread>

#include "engine/core/Utf.h"

namespace varlune::shell::testing {

// CreateTimer registers each Timer in the owner's timers_. due_ holds the clock time it fires at
// and is empty when disarmed; Advance and NextTimerIn read it under the owner's mutex_.
class FakeStorePlatform::Timer final : public IOneShotTimer {
  public:
    Timer(FakeStorePlatform& owner, std::function<void()> callback)
        : owner_(owner), callback_(std::move(callback)) {}
    // Unregisters itself so that Advance and NextTimerIn never reach a destroyed timer; the owner
    // must therefore outlive every timer it hands out.
    ~Timer() override {
        std::lock_guard guard(owner_.mutex_);
        std::erase(owner_.timers_, this);
    }
    // Re-arming replaces any earlier due time, counted from the fake clock's present. Each delay
    // is also logged in armed_ for ArmedDelays, even if the timer never fires.
    void Arm(std::chrono::milliseconds delay) override {
        std::lock_guard guard(owner_.mutex_);
        due_ = owner_.now_ + delay;
        owner_.armed_.push_back(delay);
    }
    void Stop() override {
        std::lock_guard guard(owner_.mutex_);
        due_.reset();
    }

    std::optional<std::chrono::milliseconds> due_;
    FakeStorePlatform& owner_;
    std::function<void()> callback_;
};

// The clock starts at zero over a fixed local starting time, so names built from LocalNow are
// predictable in tests.
FakeStorePlatform::FakeStorePlatform() {
    using namespace std::chrono;
    localBase_ = sys_days(year(2025) / March / 1) + hours(14) + minutes(5) + seconds(9);
}

// Runs leftover deferred work, then joins every work thread, so no work is still running when the
// members are destroyed.
FakeStorePlatform::~FakeStorePlatform() {
    RunPendingWork();
    JoinWorkThreads();
}

void FakeStorePlatform::JoinWorkThreads() {
    // Threads are moved out under the lock and joined outside it. A work thread that still needs
    // mutex_ can then finish, instead of waiting on a joiner that holds the lock.
    std::vector<std::thread> threads;
    {
        std::lock_guard guard(mutex_);
        threads.swap(workThreads_);
    }
    for (auto& t : threads) {
        t.join();
    }
}

// Builds the common key form: '/' becomes '\\' and every other unit goes through FoldCase. files_,
// names_, folders_, locked_ and fault parts all use this form, so lookups agree.
std::u16string FakeStorePlatform::Key(const std::u16string& path) {
    std::u16string key = path;
    for (auto& c : key) {
        c = c == u'/' ? u'\\' : FoldCase(c);
    }
    return key;
}

// pathPart is folded like a key and later matched as a substring of the folded path; an empty part
// matches every path for that op.
void FakeStorePlatform::FailNext(Op op, int count, FileErrorKind kind, std::u16string pathPart) {
    std::lock_guard guard(mutex_);
    faults_.push_back(Fault{op, count, kind, Key(pathPart)});
}

void FakeStorePlatform::Lock(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    locked_.insert(Key(path));
}

void FakeStorePlatform::Unlock(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    locked_.erase(Key(path));
}

void FakeStorePlatform::SetAppendHook(std::function<void(const std::u16string&)> hook) {
    std::lock_guard guard(mutex_);
    appendHook_ = std::move(hook);
}

void FakeStorePlatform::SetWriteHook(std::function<void(const std::u16string&)> hook) {
    std::lock_guard guard(mutex_);
    writeHook_ = std::move(hook);
}

// Faults are checked before locks, so an injected failure wins over a sharing violation. The first
// matching fault in insertion order fires and loses one use, and at zero it is dropped. Example:
// FailNext(Read, 3, ...) makes three reads throw and the fourth read normally. The throw right
// after the erase ends the loop, so the erased iterator is never advanced.
void FakeStorePlatform::CheckLocked(Op op, const std::u16string& path) {
    const auto key = Key(path);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->op == op &&
            (it->pathPart.empty() || key.find(it->pathPart) != std::u16string::npos)) {
            const auto kind = it->kind;
            if (--it->count <= 0) {
                faults_.erase(it);
            }
            throw FileError(kind, "Injected failure on '" + Utf16ToUtf8(path) + "'.");
        }
    }
    if (locked_.contains(key)) {
        throw FileError(FileErrorKind::SharingViolation,
                        "The process cannot access the file '" + Utf16ToUtf8(path) +
                            "' because it is being used by another process.");
    }
}

// Records every ancestor folder of path in folders_, walking upward through ParentFolder until the
// parent is empty.
void FakeStorePlatform::AddParents(const std::u16string& path) {
    for (auto parent = std::u16string(ParentFolder(path)); !parent.empty();
         parent = std::u16string(ParentFolder(parent))) {
        // An ancestor already present was added together with its own ancestors by an earlier
        // call, so the walk can stop.
        if (!folders_.insert(Key(parent)).second) {
            break;
        }
        // A parent of three characters or fewer, the length of a drive root such as C:\, ends the
        // walk.
        if (parent.size() <= 3) {
            break;
        }
    }
}

// Test setup only: skips faults, locks, hooks and the write count, and creates the parent folders
// that WriteFileThrough and AppendToFile require.
void FakeStorePlatform::PutFile(const std::u16string& path, std::string_view bytes) {
    std::lock_guard guard(mutex_);
    files_[Key(path)] = std::string(bytes);
    // names_ keeps the spelling written last, which FilePaths and ListFileNames return.
    names_[Key(path)] = path;
    AddParents(path);
}

std::optional<std::string> FakeStorePlatform::FileText(const std::u16string& path) const {
    std::lock_guard guard(mutex_);
    const auto it = files_.find(Key(path));
    return it == files_.end() ? std::nullopt : std::optional(it->second);
}

// Paths come back as written, in the order of their folded keys.
std::vector<std::u16string> FakeStorePlatform::FilePaths() const {
    std::lock_guard guard(mutex_);
    std::vector<std::u16string> paths;
    for (const auto& [key, name] : names_) {
        paths.push_back(name);
    }
    return paths;
}

int FakeStorePlatform::WriteCount() const {
    std::lock_guard guard(mutex_);
    return writeCount_;
}

void FakeStorePlatform::SetProcess(std::uint32_t id, ProcessState state, std::u16string name) {
    std::lock_guard guard(mutex_);
    processes_[id] = ProcessInfo{state, std::move(name)};
}

void FakeStorePlatform::SetCurrentProcess(std::uint32_t id, std::u16string name) {
    std::lock_guard guard(mutex_);
    currentId_ = id;
    currentName_ = std::move(name);
}

// Stores the base minus the whole seconds already elapsed, so LocalNow reads the given time right
// away. Example: with now_ at 90500 ms, setting 12:00:00 stores 11:58:30, and LocalNow gives
// 12:00:00 with 500 ms.
void FakeStorePlatform::SetLocalTime(const LocalTime& t) {
    using namespace std::chrono;
    std::lock_guard guard(mutex_);
    localBase_ = sys_days(year(t.year) / month(static_cast<unsigned>(t.month)) /
                          day(static_cast<unsigned>(t.day))) +
                 hours(t.hour) + minutes(t.minute) + seconds(t.second) -
                 duration_cast<seconds>(now_);
}

// Each pass rescans all timers for the earliest one due at or before target. Example: with timers
// due at 10 and 30 ms and Advance(50ms) from zero, the first fires at 10, the second at 30, and
// the clock ends at 50.
void FakeStorePlatform::Advance(std::chrono::milliseconds duration) {
    std::unique_lock guard(mutex_);
    const auto target = now_ + duration;
    for (;;) {
        Timer* next = nullptr;
        for (auto* timer : timers_) {
            // The strict < keeps the earlier-registered timer when two are due at the same time.
            if (timer->due_ && *timer->due_ <= target && (!next || *timer->due_ < *next->due_)) {
                next = timer;
            }
        }
        if (next == nullptr) {
            break;
        }
        // The clock jumps to the timer's due time. The timer is disarmed before its callback so
        // the callback can re-arm it, and a re-arm landing at or before target fires within this
        // same call.
        now_ = *next->due_;
        next->due_.reset();
        // The callback is copied and run with the lock released. Other threads can use the
        // platform meanwhile, and the call survives even if the timer is destroyed inside it.
        auto callback = next->callback_;
        guard.unlock();
        callback();
        guard.lock();
    }
    now_ = std::max(now_, target);  // a sleep inside a callback may have moved past it
}

std::vector<std::chrono::milliseconds> FakeStorePlatform::ArmedDelays() const {
    std::lock_guard guard(mutex_);
    return armed_;
}

// Measured from now_, so a timer whose due time a Sleep has passed reports zero or a negative
// delay.
std::optional<std::chrono::milliseconds> FakeStorePlatform::NextTimerIn() const {
    std::lock_guard guard(mutex_);
    std::optional<std::chrono::milliseconds> next;
    for (const auto* timer : timers_) {
        if (timer->due_ && (!next || *timer->due_ - now_ < *next)) {
            next = *timer->due_ - now_;
        }
    }
    return next;
}

std::vector<std::chrono::milliseconds> FakeStorePlatform::Sleeps() const {
    std::lock_guard guard(mutex_);
    return sleeps_;
}

std::vector<std::uint8_t> FakeStorePlatform::ReadFile(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    CheckLocked(Op::Read, path);
    const auto it = files_.find(Key(path));
    if (it == files_.end()) {
        // FolderExists takes the recursive mutex again. A missing file in a known folder is
        // FileNotFound; one in an unknown folder is FolderNotFound.
        throw FileError(FolderExists(std::u16string(ParentFolder(path)))
                            ? FileErrorKind::FileNotFound
                            : FileErrorKind::FolderNotFound,
                        "Could not find file '" + Utf16ToUtf8(path) + "'.");
    }
    return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
}

// The hook runs before any check, even when the write then fails, and only a completed write
// raises writeCount_. Unlike PutFile, the parent folder must already exist.
void FakeStorePlatform::WriteFileThrough(const std::u16string& path,
                                         std::span<const std::uint8_t> bytes) {
    std::function<void(const std::u16string&)> hook;
    {
        std::lock_guard guard(mutex_);
        hook = writeHook_;
    }
    if (hook) {
        hook(path);
    }
    std::lock_guard guard(mutex_);
    CheckLocked(Op::Write, path);
    if (!FolderExists(std::u16string(ParentFolder(path)))) {
        throw FileError(FileErrorKind::FolderNotFound,
                        "Could not find a part of the path '" + Utf16ToUtf8(path) + "'.");
    }
    files_[Key(path)] = std::string(bytes.begin(), bytes.end());
    names_[Key(path)] = path;
    ++writeCount_;
}

// A missing file is created empty and then appended to. Appends never count toward WriteCount.
void FakeStorePlatform::AppendToFile(const std::u16string& path, std::string_view bytes) {
    std::function<void(const std::u16string&)> hook;
    {
        std::lock_guard guard(mutex_);
        hook = appendHook_;
    }
    if (hook) {
        hook(path);
    }
    std::lock_guard guard(mutex_);
    CheckLocked(Op::Append, path);
    if (!FolderExists(std::u16string(ParentFolder(path)))) {
        throw FileError(FileErrorKind::FolderNotFound,
                        "Could not find a part of the path '" + Utf16ToUtf8(path) + "'.");
    }
    files_[Key(path)] += bytes;
    names_[Key(path)] = path;
}

// Both paths go through Op::Replace checks, so a Replace fault matching either path fires. Both
// files must exist; the target takes the replacement's bytes and the replacement disappears.
void FakeStorePlatform::ReplaceFileAtomically(const std::u16string& target,
                                              const std::u16string& replacement) {
    std::lock_guard guard(mutex_);
    CheckLocked(Op::Replace, target);
    CheckLocked(Op::Replace, replacement);
    const auto source = files_.find(Key(replacement));
    if (source == files_.end() || !files_.contains(Key(target))) {
        throw FileError(FileErrorKind::FileNotFound,
                        "Could not find file '" + Utf16ToUtf8(target) + "'.");
    }
    files_[Key(target)] = source->second;
    files_.erase(Key(replacement));
    names_.erase(Key(replacement));
}

// Only from is checked for faults and locks, and an existing to is refused rather than
// overwritten.
void FakeStorePlatform::RenameFile(const std::u16string& from, const std::u16string& to) {
    std::lock_guard guard(mutex_);
    CheckLocked(Op::Move, from);
    const auto source = files_.find(Key(from));
    if (source == files_.end()) {
        throw FileError(FileErrorKind::FileNotFound,
                        "Could not find file '" + Utf16ToUtf8(from) + "'.");
    }
    if (files_.contains(Key(to))) {
        throw FileError(FileErrorKind::AlreadyExists,
                        "The file '" + Utf16ToUtf8(to) + "' already exists.");
    }
    files_[Key(to)] = source->second;
    names_[Key(to)] = to;
    files_.erase(Key(from));
    names_.erase(Key(from));
}

// Once the checks pass, removing a missing path is not an error.
void FakeStorePlatform::RemoveFile(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    CheckLocked(Op::Delete, path);
    files_.erase(Key(path));
    names_.erase(Key(path));
}

bool FakeStorePlatform::FileExists(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    return files_.contains(Key(path));
}

// -1 marks a missing file.
std::int64_t FakeStorePlatform::FileSize(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    const auto it = files_.find(Key(path));
    return it == files_.end() ? -1 : static_cast<std::int64_t>(it->second.size());
}

bool FakeStorePlatform::FolderExists(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    return folders_.contains(Key(path));
}

// Inserts the folder itself, then its ancestors.
void FakeStorePlatform::CreateFolder(const std::u16string& path) {
    std::lock_guard guard(mutex_);
    folders_.insert(Key(path));
    AddParents(path);
}

// Returns direct children only, found by comparing each file's folded parent with the folder's
// key. Names keep their spelling from names_ and come in folded-key order.
std::vector<std::u16string> FakeStorePlatform::ListFileNames(const std::u16string& folder) {
    std::lock_guard guard(mutex_);
    CheckLocked(Op::List, folder);
    if (!folders_.contains(Key(folder))) {
        throw FileError(FileErrorKind::FolderNotFound,
                        "Could not find a part of the path '" + Utf16ToUtf8(folder) + "'.");
    }
    std::vector<std::u16string> names;
    const auto folderKey = Key(folder);
    for (const auto& [key, name] : names_) {
        if (Key(std::u16string(ParentFolder(name))) == folderKey) {
            names.emplace_back(FileNameOf(name));
        }
    }
    return names;
}

std::uint32_t FakeStorePlatform::CurrentProcessId() {
    std::lock_guard guard(mutex_);
    return currentId_;
}

std::u16string FakeStorePlatform::CurrentProcessName() {
    std::lock_guard guard(mutex_);
    return currentName_;
}

// The current process always reads as Running under its current name, even if SetProcess gave its
// id another state. Unknown ids give a default ProcessInfo.
ProcessInfo FakeStorePlatform::QueryProcess(std::uint32_t processId) {
    std::lock_guard guard(mutex_);
    if (processId == currentId_) {
        return ProcessInfo{ProcessState::Running, currentName_};
    }
    const auto it = processes_.find(processId);
    return it == processes_.end() ? ProcessInfo{} : it->second;
}

// Whole seconds of now_ move the date and the time of day, and the leftover milliseconds fill the
// last field.
LocalTime FakeStorePlatform::LocalNow() {
    using namespace std::chrono;
    std::lock_guard guard(mutex_);
    const auto now = localBase_ + duration_cast<seconds>(now_);
    const auto days = floor<std::chrono::days>(now);
    const year_month_day date(days);
    const hh_mm_ss time(now - days);
    return LocalTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(time.hours().count()),
                     static_cast<int>(time.minutes().count()),
                     static_cast<int>(time.seconds().count()),
                     static_cast<int>(now_.count() % 1000)};
}

// Example: with an offset of +60 minutes, UtcNow is one hour behind the time LocalNow reports.
std::chrono::system_clock::time_point FakeStorePlatform::UtcNow() {
    std::lock_guard guard(mutex_);
    return std::chrono::system_clock::time_point(localBase_) + now_ - utcOffset_;
}

std::chrono::steady_clock::time_point FakeStorePlatform::MonotonicNow() {
    std::lock_guard guard(mutex_);
    // Far from the clock's zero, so that "never" compares as long ago.
    return std::chrono::steady_clock::time_point(std::chrono::hours(1000) + now_);
}

void FakeStorePlatform::Sleep(std::chrono::milliseconds duration) {
    std::lock_guard guard(mutex_);
    sleeps_.push_back(duration);
    now_ += duration;  // timers do not fire during a sleep: only Advance fires them
}

// The timer is registered before it is handed out, and it unregisters itself when destroyed.
std::unique_ptr<IOneShotTimer> FakeStorePlatform::CreateTimer(std::function<void()> callback) {
    auto timer = std::make_unique<Timer>(*this, std::move(callback));
    std::lock_guard guard(mutex_);
    timers_.push_back(timer.get());
    return timer;
}

// Inline runs the work on the caller's thread before returning. Deferred queues it for
// RunPendingWork. Thread starts a thread that JoinWorkThreads or the destructor joins. Every mode
// reports the work as accepted.
bool FakeStorePlatform::SubmitWork(std::function<void()> work) {
    if (workMode_ == WorkMode::Inline) {
        work();
        return true;
    }
    std::lock_guard guard(mutex_);
    if (workMode_ == WorkMode::Deferred) {
        pendingWork_.push_back(std::move(work));
    } else {
        workThreads_.emplace_back(std::move(work));
    }
    return true;
}

// Loops until the queue stays empty, since work may submit more work. Each batch is swapped out
// under the lock and run without it, so the work can call back into the platform.
void FakeStorePlatform::RunPendingWork() {
    for (;;) {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard guard(mutex_);
            work.swap(pendingWork_);
        }
        if (work.empty()) {
            return;
        }
        for (auto& w : work) {
            w();
        }
    }
}

}  // namespace varlune::shell::testing
