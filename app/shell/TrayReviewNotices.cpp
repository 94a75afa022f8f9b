/*
 * Fits the review prompt and the training-reminder rules to ITrayLaterNotices. The quiet-typing
 * flag chooses the ReviewTrigger, training calls pass the settings store to TrainingReminderRules,
 * and toasts go to the given notices.
 */
#include "app/shell/TrayReviewNotices.h"

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/TrainingReminderRules.h"
#include "app/shell/store/UsageStats.h"

namespace varlune::shell {

bool TrayReviewNotices::MaybeShowReviewPrompt(bool fromQuietTypingTimer) {
    return review_.MaybeShowReviewPrompt(fromQuietTypingTimer ? ReviewTrigger::QuietTyping
                                                              : ReviewTrigger::StartupOrOnboarding);
}

void TrayReviewNotices::RepairTrainingFutureDates(const Day& today) {
    TrainingReminderRules::RepairFutureDates(config_, today);
}

bool TrayReviewNotices::ShouldRemindTraining(const DateTimeOffset& now, bool sessionAway) {
    // No statistics source, or a null result, means no reminder. An empty lessons source counts as
    // not allowed.
    UsageStats* statistics = sources_.statistics ? sources_.statistics() : nullptr;
    if (statistics == nullptr) {
        return false;
    }
    TrainingReminderSnapshot snapshot = TrainingReminderRules::TakeSnapshot(
        config_, *statistics, sources_.lessonsAllowed && sources_.lessonsAllowed());
    // The host's away state is put into the snapshot before the rules decide.
    snapshot.sessionAway = sessionAway;
    return TrainingReminderRules::ShouldRemind(now, snapshot);
}

void TrayReviewNotices::MarkTrainingReminderShown(const Day& today) {
    TrainingReminderRules::MarkReminderShown(config_, today);
}

}  // namespace varlune::shell
