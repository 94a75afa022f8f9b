#pragma once
// When the daily-challenge training reminder is due, and how finished challenges count as
// training sessions: the first five sessions follow the introduction's order, later ones count
// once a day.
#include <cstdint>
#include <optional>

#include "engine/core/DateText.h"

namespace varlune::shell {

class ConfigManager;
class UsageStats;

struct TrainingReminderSnapshot {
    bool trainingEnabled = false;
    std::int32_t ignoredCount = 0;
    std::int32_t sequenceIndex = 0;
    std::optional<Day> lastSessionDate;
    std::optional<Day> lastReminderDate;
    std::optional<Day> lastActiveDate;
    std::optional<Day> lastSpecialCharDate;
    std::int32_t currentStreak = 0;
    std::int64_t searchAndKeyboardOpens = 0;
    std::optional<Day> lastReviewPromptDate;
    bool lessonsAllowed = false;
    bool sessionAway = false;  // filled in by the tray: the session is locked or disconnected
};

struct TrainingReminderRules {
    static constexpr std::int32_t kIntroductionSessions = 5;
    static constexpr std::int32_t kMaxIgnoredReminders = 3;
    static constexpr int kReminderHour = 17;
    static constexpr int kDaysWithoutSpecialCharacters = 3;
    static constexpr std::int64_t kOpensBeforeFirstSession = 20;

    // The session-away flag stays false: the tray knows it.
    static TrainingReminderSnapshot TakeSnapshot(ConfigManager& config, UsageStats& statistics,
                                                 bool lessonsAllowed);
    // now: local time.
    static bool ShouldRemind(const DateTimeOffset& now, const TrainingReminderSnapshot& snapshot);
    // "trainingLastReminderDate" and "trainingLastSessionDate" after today become today.
    static void RepairFutureDates(ConfigManager& config, const Day& today);
    static void MarkReminderShown(ConfigManager& config, const Day& today);

    static bool CountsAsSession(std::int32_t sequenceIndex,
                                const std::optional<Day>& lastSessionDate, const Day& today,
                                std::int32_t step);
    // Over "trainingSequenceIndex" and "trainingLastSessionDate".
    static bool CountsAsSession(ConfigManager& config, const Day& today, std::int32_t step);
    // False when it does not count; otherwise dates the session, advances the introduction
    // and counts a completed challenge.
    static bool RecordSession(ConfigManager& config, UsageStats& statistics, const Day& today,
                              std::int32_t step);
};

}  // namespace varlune::shell
