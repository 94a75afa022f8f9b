// The usage statistics' values, their reading accessors and the counting of typed text.
#include "app/shell/store/UsageStats.h"

#include <limits>

#include "app/shell/store/PolicyManager.h"
#include "app/shell/store/UsageStatsTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

// Days from 0001-01-01 to 1970-01-01, so that minute indexes count from year 1.
constexpr std::int64_t kDaysBeforeEpoch = 719'162;

// Builds the calendar day from the local time's fields without checking them, so impossible fields
// give a day whose ok() is false.
Day DayOf(const LocalTime& t) {
    return Day{std::chrono::year(t.year), std::chrono::month(static_cast<unsigned>(t.month)),
               std::chrono::day(static_cast<unsigned>(t.day))};
}

// Counts whole minutes from year 1 rather than from 1970, so every index is positive. For example,
// 1970-01-01 00:00 gives (0 + 719162) * 1440 + 0 = 1035593280. TrackActivity counts one active
// minute each time this index differs from the last one it saw.
std::int64_t MinuteIndex(const Day& day, const LocalTime& t) {
    const std::int64_t days = std::chrono::sys_days(day).time_since_epoch().count();
    return (days + kDaysBeforeEpoch) * 1440 + t.hour * 60 + t.minute;
}

}  // namespace

// Nothing is read here. The file is loaded lazily by the first call that goes through LoadLocked.
UsageStats::UsageStats(IStorePlatform& platform, ErrorLog& log, UsageStatsOptions options)
    : platform_(platform),
      log_(log),
      quarantine_(platform, log),
      options_(std::move(options)),
      path_(JoinPath(options_.dataFolder, Utf8ToUtf16(stats_texts::kFileName))) {}

// Waiting also sets closing_, so any FlushInBackground request made after destruction begins
// queues no more work.
UsageStats::~UsageStats() {
    WaitForBackgroundSaves();
}

// The option callbacks, when set, replace the policy read and the channel lookup. The check runs
// on every call, so a changed policy takes effect at the next load or flush.
bool UsageStats::IsEnabled() {
    const auto policy =
        options_.policies ? options_.policies().UsageStats : PolicyManager::Read().UsageStats;
    const auto channel = options_.channel ? options_.channel() : CurrentDistributionChannel();
    return PolicyManager::ValueOrStoreDefault(policy, channel);
}

// The first call may read the file with dataLock_ released inside LoadLocked. The member is copied
// out after the lock is taken again.
template <typename T>
T UsageStats::Read(T StatsFile::*member) {
    std::unique_lock data(dataLock_);
    LoadLocked(data);
    return values_.*member;
}

// dirty_ is set even when the count is already at its maximum and stays unchanged.
template <typename T>
void UsageStats::Increment(T StatsFile::*member) {
    std::unique_lock data(dataLock_);
    LoadLocked(data);
    T& value = values_.*member;
    // A hand-edited file may hold the largest count already.
    if (value < std::numeric_limits<T>::max()) {
        ++value;
    }
    dirty_ = true;
}

// The stored day text is parsed on each call, so a missing or malformed text reads as no day.
std::optional<Day> UsageStats::FirstRemapDate() {
    return DateText::ParseDate(Read(&StatsFile::FirstRemapDate));
}
std::optional<Day> UsageStats::LastActiveDate() {
    return DateText::ParseDate(Read(&StatsFile::LastActiveDate));
}
std::optional<Day> UsageStats::LastSpecialCharDate() {
    return DateText::ParseDate(Read(&StatsFile::LastSpecialCharDate));
}
std::int32_t UsageStats::ActiveDaysCount() {
    return Read(&StatsFile::ActiveDaysCount);
}
std::int32_t UsageStats::BestStreak() {
    return Read(&StatsFile::BestStreak);
}
std::int64_t UsageStats::TotalActiveMinutes() {
    return Read(&StatsFile::TotalActiveMinutes);
}
std::int64_t UsageStats::AccentedUppercaseCount() {
    return Read(&StatsFile::AccentedUppercaseCount);
}
std::int64_t UsageStats::FrenchTypographyCount() {
    return Read(&StatsFile::FrenchTypographyCount);
}
std::int64_t UsageStats::InternationalCount() {
    return Read(&StatsFile::InternationalCount);
}
std::int64_t UsageStats::SymbolsCount() {
    return Read(&StatsFile::SymbolsCount);
}
std::int64_t UsageStats::SearchOpenCount() {
    return Read(&StatsFile::SearchOpenCount);
}
std::int64_t UsageStats::VirtualKeyboardOpenCount() {
    return Read(&StatsFile::VirtualKeyboardOpenCount);
}
std::int64_t UsageStats::ChallengesCompletedCount() {
    return Read(&StatsFile::ChallengesCompletedCount);
}

// The stored run is only trusted while it is still unbroken. If the last active day is three days
// back, this returns 0, but values_.CurrentStreak keeps its old number until TrackActivity resets
// it to 1 on the next typing.
std::int32_t UsageStats::CurrentStreak() {
    std::unique_lock data(dataLock_);
    LoadLocked(data);
    const auto last = DateText::ParseDate(values_.LastActiveDate);
    if (!last) {
        return 0;
    }
    const Day today = TodayLocked();
    if (*last >= today || IsDayBefore(values_.LastActiveDate, today)) {
        return values_.CurrentStreak;
    }
    return 0;
}

std::int64_t UsageStats::TotalSpecialCharacters() {
    std::unique_lock data(dataLock_);
    LoadLocked(data);
    return TotalSpecialLocked();
}

// The counts may come from an edited file. On overflow the total stops at the largest value
// instead of wrapping.
std::int64_t UsageStats::TotalSpecialLocked() const {
    std::int64_t total = 0;
    for (const std::int64_t n : {values_.AccentedUppercaseCount, values_.FrenchTypographyCount,
                                 values_.InternationalCount, values_.SymbolsCount}) {
        if (__builtin_add_overflow(total, n, &total)) {
            return std::numeric_limits<std::int64_t>::max();
        }
    }
    return total;
}

bool UsageStats::ReviewSignal() {
    std::lock_guard data(dataLock_);
    return reviewSignal_;
}
void UsageStats::RaiseReviewSignal() {
    std::lock_guard data(dataLock_);
    reviewSignal_ = true;
}
void UsageStats::ClearReviewSignal() {
    std::lock_guard data(dataLock_);
    reviewSignal_ = false;
}

// Uses the monotonic clock, so changes to the wall clock do not shift the result. A negative
// difference is reported as 0.
std::uint64_t UsageStats::GetMillisecondsSinceLastKeystroke() {
    std::lock_guard data(dataLock_);
    if (!lastKeystroke_) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        platform_.MonotonicNow() - *lastKeystroke_);
    return elapsed.count() > 0 ? static_cast<std::uint64_t>(elapsed.count()) : 0;
}

void UsageStats::RecordSearchOpened() {
    Increment(&StatsFile::SearchOpenCount);
}
void UsageStats::RecordVirtualKeyboardOpened() {
    Increment(&StatsFile::VirtualKeyboardOpenCount);
}
void UsageStats::RecordChallengeCompleted() {
    Increment(&StatsFile::ChallengesCompletedCount);
}

// Calls nest: each Suspend needs its own Resume before counting starts again.
void UsageStats::SuspendTextCounting() {
    std::lock_guard data(dataLock_);
    ++suspendDepth_;
}

// A Resume with no matching Suspend is ignored, so the depth never goes below zero.
void UsageStats::ResumeTextCounting() {
    std::lock_guard data(dataLock_);
    if (suspendDepth_ > 0) {
        --suspendDepth_;
    }
}

// Empty text returns before taking the lock, and suspended text returns before TrackActivity. In
// both cases neither the keystroke time nor the active minutes move.
void UsageStats::RecordEmittedText(std::u16string_view text) {
    if (text.empty()) {
        return;
    }
    std::unique_lock data(dataLock_);
    if (suspendDepth_ > 0) {
        return;
    }
    LoadLocked(data);
    // TrackActivity must run first, because it fills cachedDayText_, which is copied into
    // LastSpecialCharDate below.
    bool changed = TrackActivity();
    const std::int64_t before = TotalSpecialLocked();
    // Each UTF-16 unit is classified on its own, so a surrogate pair counts as two.
    for (const char16_t unit : text) {
        const auto found = ClassifyCharacter(unit);
        if (!found.counted) {
            continue;
        }
        std::int64_t* count = nullptr;
        switch (found.kind) {
            case SpecialCharacterKind::AccentedCapital:
                count = &values_.AccentedUppercaseCount;
                break;
            case SpecialCharacterKind::FrenchTypography:
                count = &values_.FrenchTypographyCount;
                break;
            case SpecialCharacterKind::International:
                count = &values_.InternationalCount;
                break;
            case SpecialCharacterKind::Symbol:
                count = &values_.SymbolsCount;
                break;
        }
        if (*count < std::numeric_limits<std::int64_t>::max()) {
            ++*count;
        }
        // Assigning only when the text differs keeps the loop from allocating on every special
        // character.
        if (values_.LastSpecialCharDate != cachedDayText_) {
            values_.LastSpecialCharDate = cachedDayText_;
        }
        changed = true;
    }
    // The signal is raised only when this text crosses the threshold. For example, a total of 18
    // plus three special characters gives 21 and raises it. A store that loads with 25 already
    // does not raise it.
    if (!reviewSignal_ && before < kReviewSignalThreshold &&
        TotalSpecialLocked() >= kReviewSignalThreshold) {
        reviewSignal_ = true;
    }
    if (changed) {
        dirty_ = true;
    }
}

Day UsageStats::TodayLocked() {
    return DayOf(platform_.LocalNow());
}

// Returns whether any stored value changed. The keystroke time and lastMinute_ are session state
// only, so they do not count as a change.
bool UsageStats::TrackActivity() {
    const LocalTime now = platform_.LocalNow();
    lastKeystroke_ = platform_.MonotonicNow();
    bool changed = false;
    const Day today = DayOf(now);
    const std::int64_t minute = MinuteIndex(today, now);
    if (minute != lastMinute_) {
        lastMinute_ = minute;
        if (values_.TotalActiveMinutes < std::numeric_limits<std::int64_t>::max()) {
            ++values_.TotalActiveMinutes;
        }
        changed = true;
    }
    // The day text is formatted again only when the day changes, so this is the one allocation of
    // a new day's first text.
    if (cachedDay_ != today || cachedDayText_.empty()) {
        cachedDay_ = today;
        cachedDayText_ = DateText::FormatDate(today);
    }
    if (!values_.FirstRemapDate) {
        values_.FirstRemapDate = cachedDayText_;
        changed = true;
    }
    // The common case first: a day text equal to today's is not in the future.
    if (values_.LastActiveDate == cachedDayText_) {
        return changed;
    }
    const auto last = DateText::ParseDate(values_.LastActiveDate);
    if (last && *last > today) {
        // The clock was set back: today becomes the last day, the run stays as it was.
        values_.LastActiveDate = cachedDayText_;
        return true;
    }
    // A missing, unparseable or older last day starts a new run of 1. If the last day was
    // yesterday, the run grows. For example, a run of 4 with yesterday as the last day becomes 5,
    // BestStreak becomes at least 5, and ActiveDaysCount rises by one.
    if (!IsDayBefore(values_.LastActiveDate, today)) {
        values_.CurrentStreak = 1;
    } else if (values_.CurrentStreak < std::numeric_limits<std::int32_t>::max()) {
        ++values_.CurrentStreak;
    }
    values_.BestStreak = std::max(values_.BestStreak, values_.CurrentStreak);
    if (values_.ActiveDaysCount < std::numeric_limits<std::int32_t>::max()) {
        ++values_.ActiveDaysCount;
    }
    values_.LastActiveDate = cachedDayText_;
    return true;
}

}  // namespace varlune::shell
