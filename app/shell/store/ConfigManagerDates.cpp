// The dated settings: first run, review prompts and the current version's first run.
#include <algorithm>

#include "app/shell/store/ConfigManager.h"

namespace varlune::shell {

namespace {

using namespace std::chrono;

// Builds the local time from the platform's date and time fields, then takes the offset as local
// ticks minus UTC ticks, rounded to the nearest minute. For example, local 10:00:00.004 against
// UTC 08:00:00.001 differs by 2 h 3 ms, which rounds to an offset of 120 minutes.
DateTimeOffset NowWithOffset(IStorePlatform& platform) {
    const LocalTime t = platform.LocalNow();
    const auto utc = platform.UtcNow();
    const Day day{year(t.year), month(static_cast<unsigned>(t.month)),
                  std::chrono::day(static_cast<unsigned>(t.day))};
    DateTimeOffset now;
    now.local = local_time<DateTimeOffset::Ticks>(local_days(day)) + hours(t.hour) +
                minutes(t.minute) + seconds(t.second) + milliseconds(t.millisecond);
    // The two clocks are read a moment apart; offsets are whole minutes.
    now.offset = round<minutes>(now.local.time_since_epoch() -
                                duration_cast<DateTimeOffset::Ticks>(utc.time_since_epoch()));
    return now;
}

}  // namespace

Day ConfigManager::Today() {
    const LocalTime t = platform_.LocalNow();
    return Day{year(t.year), month(static_cast<unsigned>(t.month)),
               std::chrono::day(static_cast<unsigned>(t.day))};
}

// A stored value that is present, not empty and parses is returned unchanged; the current offset
// is handed to the parser with it. A missing, empty or unparsable value is replaced by now, so
// every later call returns that same moment. The lock keeps two callers from writing two different
// first runs.
DateTimeOffset ConfigManager::FirstRunTimestamp() {
    auto lock = Lock();
    const DateTimeOffset now = NowWithOffset(platform_);
    if (const auto text = Get(keys::FirstRunTimestamp); text && !text->empty()) {
        if (const auto parsed = DateText::ParseTimestamp(*text, now.offset)) {
            return *parsed;
        }
    }
    Set(keys::FirstRunTimestamp, DateText::FormatRoundTrip(now));
    return now;
}

std::optional<Day> ConfigManager::ReviewPromptLastShown() {
    return Get(keys::ReviewPromptLastShown);
}

void ConfigManager::RecordReviewPromptShown(std::optional<Day> day) {
    {
        auto lock = Lock();
        // The count is widened to 64 bits, so a stored 2147483647 plus one cannot overflow; the
        // result is then capped at kMaxReviewPrompts before narrowing back.
        const std::int64_t count = std::int64_t{Get(keys::ReviewPromptCount)} + 1;
        Set(keys::ReviewPromptCount,
            static_cast<std::int32_t>(std::min<std::int64_t>(count, keys::kMaxReviewPrompts)));
        // With no day given, today's local date is stored.
        Set(keys::ReviewPromptLastShown, day.value_or(Today()));
        Set(keys::ReviewPromptDone, true);
    }
    // The lock scope ends first because Flush throws if this thread still holds the data lock; a
    // failed flush only logs, since the changes stay marked unsaved.
    try {
        Flush();
    } catch (...) {
        // Still dirty: the save timer writes it later.
        LogError("ConfigManager.RecordReviewPromptShown", std::current_exception());
    }
}

// A clock that was set back can leave stored dates after today. Each of the two keys holding a
// later date is pulled back to today; missing or unparsable dates are left as they are.
void ConfigManager::RepairFutureReviewDates(const Day& today) {
    auto lock = Lock();
    for (const auto& key : {keys::ReviewPromptLastShown, keys::CurrentVersionFirstRunDate}) {
        if (const auto day = Get(key); day && sys_days(*day) > sys_days(today)) {
            Set(key, today);
        }
    }
}

// The stored record is kept only when its version equals the given one and its date reads back. In
// that case a future date is clamped to today, and the stored upgraded-with-usage flag is returned
// while hadUsage is ignored. A new version, or a missing or unreadable date, starts a fresh record
// dated today with hadUsage.
CurrentVersionFirstRun ConfigManager::EnsureCurrentVersionFirstRun(std::u16string_view version,
                                                                   const Day& today,
                                                                   bool hadUsage) {
    auto lock = Lock();
    const auto storedVersion = Get(keys::CurrentVersionFirstRunVersion);
    if (const auto day = Get(keys::CurrentVersionFirstRunDate); day && storedVersion == version) {
        Day firstRun = *day;
        if (sys_days(firstRun) > sys_days(today)) {
            firstRun = today;
            Set(keys::CurrentVersionFirstRunDate, today);
        }
        return {std::u16string(version), firstRun, Get(keys::CurrentVersionUpgradedWithUsage)};
    }
    Set(keys::CurrentVersionFirstRunVersion, version);
    Set(keys::CurrentVersionUpgradedWithUsage, hadUsage);
    Set(keys::CurrentVersionFirstRunDate, today);
    return {std::u16string(version), today, hadUsage};
}

}  // namespace varlune::shell
