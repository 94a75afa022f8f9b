// The file side of the usage statistics: reading with its outcomes, the merge after a file
// that could not be read, the save through the temporary file, background and final saves.
#include <algorithm>

#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/UsageStats.h"
#include "app/shell/store/UsageStatsTexts.h"

namespace varlune::shell {

namespace t = stats_texts;

UsageStats::ReadResult UsageStats::ReadFile(const std::u16string& path) {
    ReadResult result;
    try {
        if (!platform_.FileExists(path)) {
            return result;
        }
        result.file = ParseStatsFile(quarantine_.ReadAllText(path));
        result.outcome = ReadOutcome::Read;
    } catch (const std::exception& e) {
        if (IsMissingFileError(e)) {
            // It vanished while being read.
            result.outcome = ReadOutcome::Absent;
            return result;
        }
        if (FileQuarantine::IsIoFailure(e)) {
            result.outcome = ReadOutcome::Unreadable;
        } else if (FileQuarantine::IsCorruptData(e)) {
            result.outcome = ReadOutcome::Corrupt;
        } else {
            throw;
        }
        result.error = std::current_exception();
    }
    return result;
}

void UsageStats::ApplyReadOutcome(ReadResult result) {
    if (!loaded_) {
        loaded_ = true;
        switch (result.outcome) {
            case ReadOutcome::Absent:
                quarantine_.RemoveOrphanTemps(path_);
                break;
            case ReadOutcome::Read:
                values_ = std::move(*result.file);
                quarantine_.RemoveOrphanTemps(path_);
                break;
            case ReadOutcome::Unreadable:
                values_ = StatsFile{};
                rereadPending_ = true;
                log_.LogError(t::kTagEnsureLoaded, result.error);
                break;
            case ReadOutcome::Corrupt:
                values_ = StatsFile{};
                log_.LogError(t::kTagEnsureLoaded, result.error);
                if (!quarantine_.Quarantine(path_, t::kTagQuarantine) &&
                    platform_.FileExists(path_)) {
                    rereadPending_ = true;
                }
                break;
        }
        return;
    }
    if (!rereadPending_) {
        return;
    }
    switch (result.outcome) {
        case ReadOutcome::Read:
            values_ = MergeStats(*result.file, values_);
            log_.LogMessage(t::kReadRecovered, t::kMergedDetail);
            break;
        case ReadOutcome::Unreadable:
            return;
        case ReadOutcome::Corrupt:
            log_.LogError(t::kTagReread, result.error);
            if (!quarantine_.Quarantine(path_, t::kTagQuarantine) && platform_.FileExists(path_)) {
                return;
            }
            break;
        case ReadOutcome::Absent:
            break;
    }
    dirty_ = true;
    rereadPending_ = false;
}

void UsageStats::LoadLocked(std::unique_lock<std::mutex>& data) {
    if (loaded_) {
        return;
    }
    if (!IsEnabled()) {
        // Counts live in memory only; the file is neither read nor written.
        loaded_ = true;
        return;
    }
    // The file is read outside the data lock; another thread may have loaded meanwhile, which
    // the outcome's rules take into account.
    data.unlock();
    ReadResult result = ReadFile(path_);
    data.lock();
    ApplyReadOutcome(std::move(result));
}

void UsageStats::EnsureLoaded() {
    std::unique_lock data(dataLock_);
    LoadLocked(data);
}

void UsageStats::Reread() {
    std::unique_lock data(dataLock_);
    if (loaded_ && !rereadPending_) {
        return;
    }
    if (!IsEnabled()) {
        LoadLocked(data);
        return;
    }
    data.unlock();
    ReadResult result = ReadFile(path_);
    data.lock();
    ApplyReadOutcome(std::move(result));
}

void UsageStats::Flush() {
    std::lock_guard flush(flushLock_);
    std::unique_lock data(dataLock_);
    if (rereadPending_ && IsEnabled()) {
        data.unlock();
        ReadResult result = ReadFile(path_);
        data.lock();
        ApplyReadOutcome(std::move(result));
    }
    LoadLocked(data);
    if (!dirty_) {
        return;
    }
    if (!IsEnabled()) {
        // Nothing is kept on disk while statistics are off.
        dirty_ = false;
        return;
    }
    if (rereadPending_) {
        // The file is still unread and must not be written over: the counts stay unsaved, so
        // the next save tries again and the final save reports them lost if it never can.
        return;
    }
    const std::string text = SerializeStatsFile(values_);
    dirty_ = false;
    data.unlock();
    bool saved = false;
    try {
        saved =
            Save(path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (...) {
        data.lock();
        dirty_ = true;
        throw;
    }
    if (!saved) {
        data.lock();
        dirty_ = true;
    }
}

bool UsageStats::Save(const std::u16string& path, std::span<const std::uint8_t> bytes) {
    try {
        quarantine_.WriteThroughTemporary(path, bytes);
        return true;
    } catch (const FileError& e) {
        log_.LogError(t::kTagSave, e);
        return false;
    }
}

bool UsageStats::HasUnsavedChanges() {
    std::lock_guard data(dataLock_);
    return dirty_;
}

void UsageStats::FlushInBackground() {
    int pending = pendingSaves_.load();
    do {
        if (pending >= 2) {
            return;
        }
    } while (!pendingSaves_.compare_exchange_weak(pending, pending + 1));
    if (pending != 0) {
        // The running worker saves once more for this request.
        return;
    }
    {
        std::lock_guard work(workMutex_);
        if (closing_) {
            pendingSaves_.store(0);
            return;
        }
        ++queuedWork_;
    }
    bool queued = false;
    try {
        queued = platform_.SubmitWork([this] { RunBackgroundSaves(); });
    } catch (const std::exception& e) {
        log_.LogError(t::kTagFlushInBackground, e);
    }
    if (!queued) {
        // The counts stay unsaved for the next request or the final save.
        pendingSaves_.store(0);
        std::lock_guard work(workMutex_);
        --queuedWork_;
        workDone_.notify_all();
    }
}

void UsageStats::RunBackgroundSaves() {
    do {
        try {
            Flush();
        } catch (const std::exception& e) {
            log_.LogError(t::kTagFlushInBackground, e);
        } catch (...) {
            log_.LogError(t::kTagFlushInBackground, std::current_exception());
        }
    } while (pendingSaves_.fetch_sub(1) - 1 > 0);
    std::lock_guard work(workMutex_);
    --queuedWork_;
    workDone_.notify_all();
}

void UsageStats::WaitForBackgroundSaves() {
    std::unique_lock work(workMutex_);
    closing_ = true;
    workDone_.wait(work, [this] { return queuedWork_ == 0; });
}

bool UsageStats::FlushFinal(SleepFunction sleep, int retryCount, std::chrono::milliseconds delay) {
    if (!sleep) {
        sleep = [this](std::chrono::milliseconds d) { platform_.Sleep(d); };
    }
    // Nothing saves behind the final save's back, nor after it.
    WaitForBackgroundSaves();
    const auto attempt = [this] {
        try {
            Flush();
        } catch (const std::exception& e) {
            log_.LogError(t::kTagFlushFinal, e);
        }
    };
    attempt();
    for (int i = 0; i < retryCount && HasUnsavedChanges(); ++i) {
        sleep(delay);
        attempt();
    }
    if (!HasUnsavedChanges()) {
        return true;
    }
    log_.LogMessageNow(t::kFinalWriteLost,
                       std::string(t::kRetriesDetail) + std::to_string(std::max(retryCount, 0)));
    return false;
}

}  // namespace varlune::shell
