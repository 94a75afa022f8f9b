/*
 * Decides when the training reminder appears and whether a finished challenge counts as a training
 * session. It reads and writes ConfigManager's training keys under its lock and reads UsageStats'
 * figures. TakeSnapshot gathers both into one value that ShouldRemind judges without touching
 * either store. RecordSession checks CountsAsSession, then dates the session and advances the
 * introduction.
 */
#include "app/shell/store/TrainingReminderRules.h"

#include <chrono>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/UsageStats.h"

namespace varlune::shell {

namespace {

// Turns a Day into sys_days so that days can be subtracted.
std::chrono::sys_days Days(const Day& day) {
    return std::chrono::sys_days(day);
}

}  // namespace

TrainingReminderSnapshot TrainingReminderRules::TakeSnapshot(ConfigManager& config,
                                                             UsageStats& statistics,
                                                             bool lessonsAllowed) {
    TrainingReminderSnapshot s;
    {
        auto lock = config.Lock();
        s.trainingEnabled = config.Get(keys::TrainingEnabled);
        s.ignoredCount = config.Get(keys::TrainingIgnoredCount);
        s.sequenceIndex = config.Get(keys::TrainingSequenceIndex);
        s.lastSessionDate = config.Get(keys::TrainingLastSessionDate);
        s.lastReminderDate = config.Get(keys::TrainingLastReminderDate);
        s.lastReviewPromptDate = config.Get(keys::ReviewPromptLastShown);
    }
    s.lastActiveDate = statistics.LastActiveDate();
    s.lastSpecialCharDate = statistics.LastSpecialCharDate();
    s.currentStreak = statistics.CurrentStreak();
    s.searchAndKeyboardOpens = statistics.SearchOpenCount() + statistics.VirtualKeyboardOpenCount();
    s.lessonsAllowed = lessonsAllowed;
    return s;
}

bool TrainingReminderRules::ShouldRemind(const DateTimeOffset& now,
                                         const TrainingReminderSnapshot& s) {
    if (s.sessionAway || !s.lessonsAllowed || !s.trainingEnabled ||
        s.ignoredCount >= kMaxIgnoredReminders) {
        return false;
    }
    const Day today = now.LocalDay();
    // The time of day floored to whole hours: at 17:45 local time this is 17, which passes the
    // check below, while at 16:59 it is 16 and nothing is shown.
    const auto hour = std::chrono::floor<std::chrono::hours>(
        now.local - std::chrono::floor<std::chrono::days>(now.local));
    // Nothing on a day the review prompt was shown, nothing before the hour, and nothing once a
    // reminder or a session is dated today or later.
    if (s.lastReviewPromptDate == today || hour.count() < kReminderHour ||
        (s.lastReminderDate && *s.lastReminderDate >= today) ||
        (s.lastSessionDate && *s.lastSessionDate >= today)) {
        return false;
    }
    if (s.sequenceIndex < kIntroductionSessions) {
        return true;
    }
    // After the introduction, any one of three cases reminds. The first is a streak above one with
    // activity yesterday. The second is no special character for three days or more, for example
    // last on the 7th with today the 10th. The third is no session ever but 20 or more search and
    // keyboard opens.
    if (s.currentStreak > 1 && s.lastActiveDate &&
        Days(*s.lastActiveDate) == Days(today) - std::chrono::days(1)) {
        return true;
    }
    if (s.lastSpecialCharDate && Days(today) - Days(*s.lastSpecialCharDate) >=
                                     std::chrono::days(kDaysWithoutSpecialCharacters)) {
        return true;
    }
    return !s.lastSessionDate && s.searchAndKeyboardOpens >= kOpensBeforeFirstSession;
}

void TrainingReminderRules::RepairFutureDates(ConfigManager& config, const Day& today) {
    auto lock = config.Lock();
    for (const auto& key : {keys::TrainingLastReminderDate, keys::TrainingLastSessionDate}) {
        if (const auto day = config.Get(key); day && *day > today) {
            config.Set(key, today);
        }
    }
}

void TrainingReminderRules::MarkReminderShown(ConfigManager& config, const Day& today) {
    config.Set(keys::TrainingLastReminderDate, today);
}

bool TrainingReminderRules::CountsAsSession(std::int32_t sequenceIndex,
                                            const std::optional<Day>& lastSessionDate,
                                            const Day& today, std::int32_t step) {
    // Within the introduction, only the step equal to the current index counts. Index 2 with step
    // 2 counts, index 2 with step 3 does not, and index 5 with step 2 does not. After the
    // introduction, one session counts per day.
    if (sequenceIndex < kIntroductionSessions || step < kIntroductionSessions) {
        return sequenceIndex < kIntroductionSessions && step == sequenceIndex;
    }
    return !lastSessionDate || *lastSessionDate < today;
}

bool TrainingReminderRules::CountsAsSession(ConfigManager& config, const Day& today,
                                            std::int32_t step) {
    auto lock = config.Lock();
    return CountsAsSession(config.Get(keys::TrainingSequenceIndex),
                           config.Get(keys::TrainingLastSessionDate), today, step);
}

bool TrainingReminderRules::RecordSession(ConfigManager& config, UsageStats& statistics,
                                          const Day& today, std::int32_t step) {
    {
        auto lock = config.Lock();
        if (!CountsAsSession(config, today, step)) {
            return false;
        }
        config.Set(keys::TrainingLastSessionDate, today);
        if (const std::int32_t index = config.Get(keys::TrainingSequenceIndex);
            index < kIntroductionSessions) {
            config.Set(keys::TrainingSequenceIndex, index + 1);
        }
    }
    // Counted only after the lock is released.
    statistics.RecordChallengeCompleted();
    return true;
}

}  // namespace varlune::shell
