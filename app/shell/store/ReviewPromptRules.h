#pragma once
// When the program may ask for a review: pure decisions over one snapshot of the settings, the
// statistics and the lessons windows, so that a prompt never interrupts the user.
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/DateText.h"

namespace varlune::shell {

class ConfigManager;

enum class ReviewTrigger {
    StartupOrOnboarding = 0,  // at start-up or when the onboarding closes
    QuietTyping = 1,          // the user just stopped typing
};

struct ReviewPromptState {
    std::int32_t count = 0;
    std::optional<Day> lastShown;
    bool clicked = false;
    friend bool operator==(const ReviewPromptState&, const ReviewPromptState&) = default;
};

struct ReviewPromptSnapshot {
    static constexpr std::int64_t kNoLessonsClosed = std::numeric_limits<std::int64_t>::max();
    static constexpr std::uint64_t kNothingTyped = std::numeric_limits<std::uint64_t>::max();

    std::optional<std::u16string> lastTrainingReminderText;
    std::int64_t msSinceLessonsClosed = kNoLessonsClosed;
    std::uint64_t msSinceKeystroke = kNothingTyped;
    std::int64_t totalSpecialCharacters = 0;
    std::int64_t totalActiveMinutes = 0;
    std::int32_t activeDays = 0;
    bool externalLinksAllowed = false;
    bool notificationsOn = false;
    bool lessonsWindowOpen = false;
    bool upgradedWithUsage = true;  // true when this version's first run is not recorded
    ReviewPromptState prompt;
    bool errorLogged = false;
    std::chrono::system_clock::time_point lastErrorUtc{};
    std::chrono::system_clock::time_point nowUtc{};
    Day today{};
    std::optional<Day> firstRemapDate;
    std::optional<Day> lastActiveDate;
    std::optional<Day> versionFirstRunDate;
};

struct ReviewPromptRules {
    static constexpr std::int32_t kMaxPrompts = 2;
    static constexpr std::int64_t kFirstPromptSpecialCharacters = 20;
    static constexpr std::int64_t kFirstPromptActiveMinutes = 10;
    static constexpr std::int32_t kSecondPromptActiveDays = 10;
    static constexpr int kDaysBetweenPrompts = 7;
    static constexpr int kSecondPromptMaxDaysInactive = 3;
    static constexpr std::int64_t kLessonsQuietMs = 600'000;
    static constexpr std::uint64_t kQuietTypingMs = 15'000;
    static constexpr std::chrono::hours kRecentErrorWindow{48};

    // "reviewPromptCount", "reviewPromptLastShown", "reviewPromptClicked".
    static ReviewPromptState ReadPromptState(ConfigManager& config);

    // Links allowed, notifications on, fewer than two prompts and none clicked.
    static bool PromptStillPossible(bool externalLinksAllowed, bool notificationsOn,
                                    const ReviewPromptState& state);

    // promptNumber is set to the count + 1 whatever the answer.
    static bool ShouldPrompt(ReviewTrigger trigger, const ReviewPromptSnapshot& snapshot,
                             int& promptNumber);
    static bool HadRecentError(bool logged, std::chrono::system_clock::time_point errorTime,
                               std::chrono::system_clock::time_point now);
    // Only after quiet typing; an upgraded user not on the day this version first ran.
    static bool FirstPromptVersionReady(ReviewTrigger trigger, const Day& today,
                                        bool upgradedWithUsage,
                                        const std::optional<Day>& versionFirstRunDate);
    static bool LessonsQuietEnough(ReviewTrigger trigger, bool lessonsWindowOpen,
                                   std::int64_t msSinceLessonsClosed,
                                   std::uint64_t msSinceKeystroke,
                                   std::int64_t quietMs = kLessonsQuietMs);
    static bool QuietTypingDue(bool reviewSignal, std::uint64_t msSinceKeystroke,
                               std::uint64_t quietMs, bool busy);
};

}  // namespace varlune::shell
