// The saving half of the settings store: the save timer, flushing with its retries, writing
// through the temporary file, and the exit-time save.
#include "app/shell/store/ConfigManager.h"

#include <algorithm>

#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/StoreTexts.h"

namespace varlune::shell {

namespace {

constexpr std::string_view kTagFlushFinal = "ConfigManager.FlushFinal";
constexpr std::string_view kTagArmSaveTimer = "ConfigManager.ArmSaveTimer";

}  // namespace

void ConfigManager::ScheduleSave() {
    // Each change clears the retry count and bumps the change counter. A negative delay arms no
    // timer, so the change waits for an explicit or exit-time flush.
    dirty_ = true;
    retryIndex_ = 0;
    ++changeCounter_;
    if (options_.saveDelay.count() >= 0) {
        ArmSaveTimer(options_.saveDelay);
    }
}

void ConfigManager::ArmSaveTimer(std::chrono::milliseconds delay) {
    // Once closed, no timer is armed, so nothing saves after the final save.
    if (closed_) {
        return;
    }
    try {
        if (!saveTimer_) {
            // The timer is created once, on first use; each time it fires it flushes.
            saveTimer_ = platform_.CreateTimer([this] { FlushInBackground(); });
        }
        saveTimer_->Arm(delay);
    } catch (const std::exception& e) {
        // The change stays unsaved; the next change or the exit-time save writes it.
        log_.LogError(kTagArmSaveTimer, e);
    }
}

std::chrono::milliseconds ConfigManager::RetryDelay(std::uint32_t attempt) const {
    // The attempt is clamped to the table's length. For example, with delays {1 s, 5 s, 30 s},
    // attempt 0 gives 1 s and attempt 5 gives 30 s.
    const std::uint32_t n = std::clamp<std::uint32_t>(attempt, 1, options_.retryDelays.size());
    return options_.retryDelays[n - 1];
}

void ConfigManager::Flush() {
    // Flush takes the data lock itself, so a caller already holding it is refused.
    if (dataLock_.HeldByCurrentThread()) {
        throw InvalidOperationError(std::string(texts::kFlushUnderLockMessage));
    }
    // The save lock keeps writes in order, while the data lock guards the settings state and is
    // held only around reading and updating it.
    std::lock_guard save(saveLock_);
    std::unique_lock data(dataLock_);
    if (rereadPending_) {
        Reread(true);
    }
    if (!dirty_ || !settings_) {
        return;
    }
    // The counter is captured so that changes made during the write can be detected afterwards.
    const std::uint32_t counter = changeCounter_;
    const std::string bytes = SerializeConfigDocument(*settings_, rules_ ? &*rules_ : nullptr,
                                                      unrecognised_ ? &*unrecognised_ : nullptr);
    const bool loadFailed = loadFailed_;
    // Dirty is cleared before unlocking, so a change made during the write sets it again and is
    // not lost.
    dirty_ = false;
    std::optional<std::string> failureTag;
    // A failure tag exists only while retries remain, so failures past the last delay are not
    // logged again. Its text carries the next delay in seconds.
    if (retryIndex_ < options_.retryDelays.size()) {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(RetryDelay(retryIndex_ + 1)).count();
        failureTag = std::string(texts::kSaveRetryTagStart) + std::to_string(seconds) +
                     std::string(texts::kSaveRetryTagEnd);
    }
    // The disk write runs without the data lock, so readers and setters are not blocked by it.
    data.unlock();

    SaveOutcome outcome;
    try {
        outcome = Save(path_, bytes, loadFailed, failureTag);
    } catch (...) {
        // Not a disk failure, but the change is still not on disk: never report it saved.
        data.lock();
        dirty_ = true;
        throw;
    }

    data.lock();
    if (outcome == SaveOutcome::Written) {
        retryIndex_ = 0;
        return;
    }
    dirty_ = true;
    // A skipped save only has a reason to come back while the file may become readable.
    const bool retry = outcome == SaveOutcome::Failed || rereadPending_;
    // A newer change has already armed its own timer, so a retry is only scheduled when nothing
    // changed during the write.
    if (retry && counter == changeCounter_) {
        ++retryIndex_;
        ArmSaveTimer(RetryDelay(retryIndex_));
    }
}

ConfigManager::SaveOutcome ConfigManager::Save(const std::u16string& path, const std::string& bytes,
                                               bool loadFailed,
                                               const std::optional<std::string>& failureTag) {
    // After a failed load an existing file is not overwritten; if no file exists, the write goes
    // ahead.
    if (loadFailed && platform_.FileExists(path)) {
        if (failureTag) {
            log_.LogError(texts::kTagSave, FileError(FileErrorKind::IoError,
                                                     std::string(texts::kSaveSkippedMessage)));
        }
        return SaveOutcome::Skipped;
    }
    try {
        quarantine_.WriteThroughTemporary(
            path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        return SaveOutcome::Written;
    } catch (const FileError& e) {
        if (failureTag) {
            log_.LogError(*failureTag, e);
        }
        return SaveOutcome::Failed;
    }
}

void ConfigManager::FlushInBackground() {
    try {
        Flush();
    } catch (const std::exception& e) {
        log_.LogError(texts::kTagFlushInBackground, e);
    } catch (...) {
        log_.LogError(texts::kTagFlushInBackground, std::current_exception());
    }
}

void ConfigManager::StartBackgroundFlush() {
    {
        // Once stopping, no new background flush starts; the count lets StopWorkers wait for the
        // ones already queued.
        std::lock_guard guard(workMutex_);
        if (stopping_) {
            return;
        }
        ++backgroundFlushes_;
    }
    bool submitted = false;
    try {
        submitted = platform_.SubmitWork([this] {
            FlushInBackground();
            std::lock_guard guard(workMutex_);
            --backgroundFlushes_;
            workDone_.notify_all();
        });
    } catch (...) {
    }
    // When submission fails or throws, the count is undone and the flush runs on the calling
    // thread instead.
    if (!submitted) {
        {
            std::lock_guard guard(workMutex_);
            --backgroundFlushes_;
            workDone_.notify_all();
        }
        FlushInBackground();
    }
}

void ConfigManager::StopWorkers() {
    {
        // Marking closed first stops new timers from being armed; the code then waits for queued
        // flushes before stopping the timer.
        std::lock_guard guard(dataLock_);
        closed_ = true;
    }
    {
        std::unique_lock guard(workMutex_);
        stopping_ = true;
        workDone_.wait(guard, [this] { return backgroundFlushes_ == 0; });
    }
    if (saveTimer_) {
        saveTimer_->Stop();
    }
}

bool ConfigManager::FlushFinal(SleepFunction sleep, int extraAttempts,
                               std::chrono::milliseconds delay) {
    if (!sleep) {
        sleep = [this](std::chrono::milliseconds d) { platform_.Sleep(d); };
    }
    // Nothing may save behind the final save's back, nor after it.
    StopWorkers();
    const auto attempt = [this] {
        try {
            Flush();
        } catch (const std::exception& e) {
            log_.LogError(kTagFlushFinal, e);
        }
    };
    attempt();
    // The first attempt always runs; up to extraAttempts more follow, each after a sleep, only
    // while changes remain unsaved.
    for (int i = 0; i < extraAttempts && HasUnsavedChanges(); ++i) {
        sleep(delay);
        attempt();
    }
    if (!HasUnsavedChanges()) {
        return true;
    }
    // The retry count is logged as the number of failed writes.
    std::uint32_t failedWrites;
    {
        std::lock_guard guard(dataLock_);
        failedWrites = retryIndex_;
    }
    log_.LogMessageNow(texts::kConfigFinalWriteLost,
                       std::string(texts::kFailedWrites) + std::to_string(failedWrites));
    return false;
}

bool ConfigManager::HasUnsavedChanges() {
    std::lock_guard guard(dataLock_);
    // Without loaded settings there is nothing to save, even when marked dirty.
    return dirty_ && settings_.has_value();
}

}  // namespace varlune::shell
