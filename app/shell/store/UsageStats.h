#pragma once
// The local usage statistics: days and minutes of typing through the program, the run of
// consecutive days, special characters typed by kind and how often a few features were opened.
// Kept in "usage-stats.json" in the data folder only while statistics are enabled (else
// counted in memory for the session), saved in the background and once more at exit. A file
// that cannot be read is never written over: the session's counts are merged into it once it
// reads. Every operation may be called from any thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/shell/store/DistributionChannel.h"
#include "app/shell/store/EmittedTextCounter.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/FileQuarantine.h"
#include "app/shell/store/PolicySet.h"
#include "app/shell/store/StatsFile.h"
#include "app/shell/store/StorePlatform.h"
#include "engine/core/DateText.h"

namespace varlune::shell {

struct UsageStatsOptions {
    std::u16string dataFolder;
    // What decides whether statistics are on; empty: PolicyManager::Read and the running
    // program's distribution channel.
    std::function<PolicySet()> policies{};
    std::function<DistributionChannel()> channel{};
};

// The four kinds of special characters, in the order of their counts.
enum class SpecialCharacterKind {
    AccentedCapital = 0,
    FrenchTypography = 1,
    International = 2,
    Symbol = 3,
};

struct CharacterClassification {
    bool counted = false;
    SpecialCharacterKind kind = SpecialCharacterKind::Symbol;
    friend bool operator==(const CharacterClassification&,
                           const CharacterClassification&) = default;
};

class UsageStats final : public IEmittedTextCounter {
  public:
    // Reaching this total of special characters raises the review signal.
    static constexpr std::int64_t kReviewSignalThreshold = 20;

    UsageStats(IStorePlatform& platform, ErrorLog& log, UsageStatsOptions options);
    // Waits for a background save that is queued or running; unsaved counts are not written
    // (the exit path calls FlushFinal first).
    ~UsageStats() override;
    UsageStats(const UsageStats&) = delete;
    UsageStats& operator=(const UsageStats&) = delete;

    // The process-wide store, created on first use once ProcessStore is installed; else null.
    static UsageStats* Instance();

    const std::u16string& FilePath() const { return path_; }
    // The UsageStats policy when configured, else true only for the Store package.
    bool IsEnabled();

    // Reading; each loads the store first.
    std::optional<Day> FirstRemapDate();
    std::optional<Day> LastActiveDate();
    std::optional<Day> LastSpecialCharDate();
    std::int32_t ActiveDaysCount();
    // 0 unless the last active day is today or yesterday (a future one counts as today).
    std::int32_t CurrentStreak();
    std::int32_t BestStreak();
    std::int64_t TotalActiveMinutes();
    std::int64_t AccentedUppercaseCount();
    std::int64_t FrenchTypographyCount();
    std::int64_t InternationalCount();
    std::int64_t SymbolsCount();
    std::int64_t SearchOpenCount();
    std::int64_t VirtualKeyboardOpenCount();
    std::int64_t ChallengesCompletedCount();
    std::int64_t TotalSpecialCharacters();
    // The review signal lives for the session only.
    bool ReviewSignal();
    void RaiseReviewSignal();
    void ClearReviewSignal();
    // The largest value when nothing was typed in this session.
    std::uint64_t GetMillisecondsSinceLastKeystroke();

    // Counting. RecordEmittedText runs for every text the engine typed: it never allocates
    // once the store is loaded, except on the first text of a new day.
    void RecordEmittedText(std::u16string_view text) override;
    void RecordSearchOpened();
    void RecordVirtualKeyboardOpened();
    void RecordChallengeCompleted();
    // Lesson typing is not counted: while suspended, typed text changes nothing at all.
    void SuspendTextCounting();
    void ResumeTextCounting();

    // Loading and saving.
    void EnsureLoaded();
    // Reads the file again when it was never loaded or could not be read.
    void Reread();
    // The synchronous save; also reads the file first when it could not be read before.
    void Flush();
    // Asks for a save on a worker; at most one more is kept while one runs.
    void FlushInBackground();
    // The exit-time save: waits for background saves, flushes, then up to retryCount more
    // times delay apart while counts stay unsaved. False, after "UsageStatsFinalWriteLost" is
    // on disk, when they are still unsaved.
    using SleepFunction = std::function<void(std::chrono::milliseconds)>;
    bool FlushFinal(SleepFunction sleep, int retryCount, std::chrono::milliseconds delay);
    // Counts not yet written (or not writable: the file is unread).
    bool HasUnsavedChanges();

    // Presentation, in the current interface language: defined with the interface texts, in
    // app/ui (varlune_usage_stats_text), which the store does not reach.
    static std::u16string FormatMinutes(std::int64_t minutes);
    std::u16string BuildShareSummary();

    // The rules, pure.
    static CharacterClassification ClassifyCharacter(char16_t unit);
    static bool IsAccentedCapital(char16_t unit);
    // True when the text is a day and day is the day after it.
    static bool IsDayBefore(const std::optional<std::u16string>& text, const Day& day);
    // The file's values after a session that could not read it.
    static StatsFile MergeStats(const StatsFile& file, const StatsFile& session);

    struct ReadResult {
        std::optional<StatsFile> file;
        std::exception_ptr error;
        ReadOutcome outcome = ReadOutcome::Absent;
    };
    // Errors other than I/O failures and unreadable content pass on.
    ReadResult ReadFile(const std::u16string& path);
    // Writes through the temporary file; false (logged) on an I/O failure.
    bool Save(const std::u16string& path, std::span<const std::uint8_t> bytes);

  private:
    // All of these run under dataLock_, which `data` holds on entry and on return.
    void LoadLocked(std::unique_lock<std::mutex>& data);
    void ApplyReadOutcome(ReadResult result);
    bool TrackActivity();
    Day TodayLocked();
    std::int64_t TotalSpecialLocked() const;
    template <typename T>
    T Read(T StatsFile::*member);
    template <typename T>
    void Increment(T StatsFile::*member);

    void RunBackgroundSaves();
    void WaitForBackgroundSaves();

    IStorePlatform& platform_;
    ErrorLog& log_;
    FileQuarantine quarantine_;
    UsageStatsOptions options_;
    const std::u16string path_;

    std::mutex dataLock_;
    std::mutex flushLock_;

    // Guarded by dataLock_.
    StatsFile values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool rereadPending_ = false;
    int suspendDepth_ = 0;
    bool reviewSignal_ = false;
    std::int64_t lastMinute_ = -1;
    std::optional<Day> cachedDay_;
    std::u16string cachedDayText_;
    std::optional<std::chrono::steady_clock::time_point> lastKeystroke_;

    std::atomic<int> pendingSaves_{0};
    std::mutex workMutex_;
    std::condition_variable workDone_;
    int queuedWork_ = 0;
    bool closing_ = false;
};

}  // namespace varlune::shell
