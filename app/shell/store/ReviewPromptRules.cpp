/*
 * Decides when to ask for a store review. ShouldPrompt runs its checks in order on one snapshot:
 * prompting still possible, lessons quiet, no recent error and a known first remap, then one set
 * of conditions for the first prompt and another for later ones; the smaller methods are those
 * single checks.
 */
#include "app/shell/store/ReviewPromptRules.h"

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/SettingsKeys.h"

namespace varlune::shell {

namespace {

// Whole days from earlier to later (negative when earlier lies after later).
int DaysBetween(const Day& earlier, const Day& later) {
    // Through sys_days the difference is a count of days: a day and the next day give 1.
    return static_cast<int>(
        (std::chrono::sys_days(later) - std::chrono::sys_days(earlier)).count());
}

}  // namespace

ReviewPromptState ReviewPromptRules::ReadPromptState(ConfigManager& config) {
    ReviewPromptState state;
    // The three values are read under the store's lock so they come from the same state.
    auto lock = config.Lock();
    state.count = config.Get(keys::ReviewPromptCount);
    state.lastShown = config.Get(keys::ReviewPromptLastShown);
    state.clicked = config.Get(keys::ReviewPromptClicked);
    return state;
}

bool ReviewPromptRules::PromptStillPossible(bool externalLinksAllowed, bool notificationsOn,
                                            const ReviewPromptState& state) {
    return externalLinksAllowed && notificationsOn && state.count < kMaxPrompts && !state.clicked;
}

bool ReviewPromptRules::ShouldPrompt(ReviewTrigger trigger, const ReviewPromptSnapshot& s,
                                     int& promptNumber) {
    // Set before any check, so a refused call still reports the number the next prompt would
    // carry.
    promptNumber = s.prompt.count + 1;
    if (!PromptStillPossible(s.externalLinksAllowed, s.notificationsOn, s.prompt)) {
        return false;
    }
    if (!LessonsQuietEnough(trigger, s.lessonsWindowOpen, s.msSinceLessonsClosed,
                            s.msSinceKeystroke)) {
        return false;
    }
    if (HadRecentError(s.errorLogged, s.lastErrorUtc, s.nowUtc) || !s.firstRemapDate) {
        return false;
    }
    if (promptNumber == 1) {
        // The first prompt needs the quiet-typing trigger, a last training reminder text that is
        // not today's date and both usage thresholds.
        return FirstPromptVersionReady(trigger, s.today, s.upgradedWithUsage,
                                       s.versionFirstRunDate) &&
               s.lastTrainingReminderText != DateText::FormatDate(s.today) &&
               s.totalSpecialCharacters >= kFirstPromptSpecialCharacters &&
               s.totalActiveMinutes >= kFirstPromptActiveMinutes;
    }
    if (s.activeDays < kSecondPromptActiveDays) {
        return false;
    }
    // A prompt never shown passes this spacing check, but an unknown last active day refuses
    // below.
    if (s.prompt.lastShown && DaysBetween(*s.prompt.lastShown, s.today) < kDaysBetweenPrompts) {
        return false;
    }
    return s.lastActiveDate &&
           DaysBetween(*s.lastActiveDate, s.today) <= kSecondPromptMaxDaysInactive;
}

bool ReviewPromptRules::HadRecentError(bool logged, std::chrono::system_clock::time_point errorTime,
                                       std::chrono::system_clock::time_point now) {
    // An error time after now gives a negative gap, which is below the window and so counts as
    // recent.
    return logged && now - errorTime < kRecentErrorWindow;
}

bool ReviewPromptRules::FirstPromptVersionReady(ReviewTrigger trigger, const Day& today,
                                                bool upgradedWithUsage,
                                                const std::optional<Day>& versionFirstRunDate) {
    if (trigger != ReviewTrigger::QuietTyping) {
        return false;
    }
    // After an upgrade with usage, the version must have first run on an earlier day; an unknown
    // first-run day refuses.
    return !upgradedWithUsage || (versionFirstRunDate && *versionFirstRunDate < today);
}

bool ReviewPromptRules::LessonsQuietEnough(ReviewTrigger trigger, bool lessonsWindowOpen,
                                           std::int64_t msSinceLessonsClosed,
                                           std::uint64_t msSinceKeystroke, std::int64_t quietMs) {
    if (lessonsWindowOpen) {
        return false;
    }
    if (msSinceLessonsClosed == ReviewPromptSnapshot::kNoLessonsClosed) {
        return true;
    }
    // Closed less than quietMs ago refuses; past this point the close lies further back, so for
    // quiet typing the keystroke must be newer: closed 60000 ms ago and typed 5000 ms ago gives
    // 5000 < 60000 and passes.
    if (msSinceLessonsClosed < quietMs) {
        return false;
    }
    // After quiet typing, the typing must have been outside the lessons.
    return trigger != ReviewTrigger::QuietTyping ||
           msSinceKeystroke < static_cast<std::uint64_t>(msSinceLessonsClosed);
}

bool ReviewPromptRules::QuietTypingDue(bool reviewSignal, std::uint64_t msSinceKeystroke,
                                       std::uint64_t quietMs, bool busy) {
    // Busy, no review signal or nothing typed yet refuses; otherwise the quiet time is inclusive,
    // so with quietMs 30000 a gap of 29999 ms refuses and 30000 passes.
    if (busy || !reviewSignal || msSinceKeystroke == ReviewPromptSnapshot::kNothingTyped) {
        return false;
    }
    return msSinceKeystroke >= quietMs;
}

}  // namespace varlune::shell
