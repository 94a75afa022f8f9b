#pragma once
// The later notices as this build has them: the review prompt and the training reminders are
// real, toasts are those of the notices given.
#include <functional>
#include <string_view>

#include "app/shell/TrayNotices.h"
#include "app/shell/TrayReviewPrompt.h"

namespace varlune::shell {

class ConfigManager;
class UsageStats;

class TrayReviewNotices final : public ITrayLaterNotices {
  public:
    struct Sources {
        std::function<UsageStats*()> statistics;
        // Lessons and the daily challenge are both allowed.
        std::function<bool()> lessonsAllowed;
    };

    TrayReviewNotices(ConfigManager& config, TrayReviewPrompt& review, ITrayLaterNotices& toasts,
                      Sources sources)
        : config_(config), review_(review), toasts_(toasts), sources_(std::move(sources)) {}

    bool MaybeShowReviewPrompt(bool fromQuietTypingTimer) override;
    bool AutoStartToastAvailable() override { return toasts_.AutoStartToastAvailable(); }
    bool ShowAutoStartToast(std::u16string_view title, std::u16string_view text,
                            std::u16string_view button, std::u16string_view argument) override {
        return toasts_.ShowAutoStartToast(title, text, button, argument);
    }
    bool TrainingRemindersAvailable() override { return true; }
    void RepairTrainingFutureDates(const Day& today) override;
    bool ShouldRemindTraining(const DateTimeOffset& now, bool sessionAway) override;
    void MarkTrainingReminderShown(const Day& today) override;

  private:
    ConfigManager& config_;
    TrayReviewPrompt& review_;
    ITrayLaterNotices& toasts_;
    Sources sources_;
};

}  // namespace varlune::shell
