/*
 * Decides when the tray shows a review prompt and carries out the review commands. StillPossible
 * combines the link policy, the notification setting and the stored prompt state, and
 * SyncReviewTimer arms or kills the quiet-typing timer from that answer. Each timer tick asks
 * ReviewPromptRules whether typing has been quiet long enough, then calls MaybeShowReviewPrompt.
 * That method builds a snapshot for ShouldPrompt, records the showing, and tries a toast before
 * falling back to a tray balloon. The click, menu and statistics commands mark the prompt clicked
 * and open the store review or the feedback link, each inside Guarded.
 */
#include "app/shell/TrayReviewPrompt.h"

#include <chrono>
#include <exception>

#include "app/lessons/LessonWindowRegistry.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/StoreReview.h"
#include "app/shell/store/UsageStats.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

using ui::AppText;

namespace {

// Each operation logs its own failure under its name and then shows nothing.
template <typename Result, typename F>
Result Guarded(std::string_view tag, Result fallback, F&& action) {
    // Returns the action's own result; the fallback comes back only when the action throws, after
    // the error is logged under tag. Callers with nothing to return pass 0 as Result.
    try {
        return action();
    } catch (const std::exception& error) {
        ConfigManager::LogError(tag, error);
    } catch (...) {
        // Exceptions not derived from std::exception are logged through the current exception
        // pointer, so no throw of any kind leaves Guarded.
        ConfigManager::LogError(tag, std::current_exception());
    }
    return fallback;
}

std::u16string_view ReviewToastButton() {
    // Only a language of exactly u"en" gets the English label; every other language gets the
    // French one.
    return AppText::Language() == u"en" ? u"Rate" : u"Noter";
}

}  // namespace

bool TrayReviewPrompt::StillPossible() {
    // Unguarded form: exceptions propagate to the caller, which here is always a Guarded body or
    // ReviewPromptStillPossible.
    return ReviewPromptRules::PromptStillPossible(host_.ReviewPolicies().externalLinksAllowed,
                                                  config_.EffectiveNotificationsEnabled(),
                                                  ReviewPromptRules::ReadPromptState(config_));
}

bool TrayReviewPrompt::ReviewPromptStillPossible() {
    // A throw counts as no prompt possible, so SyncReviewTimer kills the timer rather than leaving
    // it armed.
    return Guarded("ReviewPromptStillPossible", false, [&] { return StillPossible(); });
}

void TrayReviewPrompt::SyncReviewTimer() {
    const bool possible = ReviewPromptStillPossible();
    // timerArmed_ mirrors the last arm or kill, so the host is called only when the answer
    // changes.
    if (possible == timerArmed_) {
        return;
    }
    if (possible) {
        host_.ArmTimer(kQuietTypingTimer, kQuietTypingTimerMs);
    } else {
        host_.KillTimer(kQuietTypingTimer);
    }
    timerArmed_ = possible;
}

void TrayReviewPrompt::ArmReviewSignalIfAlreadyAboveThreshold() {
    // Covers a user who already passed the threshold before any prompt was shown
    // (ReviewPromptCount is 0): the signal that QuietTypingDue waits for is raised at once.
    Guarded("ArmReviewSignalIfAlreadyAboveThreshold", 0, [&] {
        UsageStats* statistics = host_.Statistics();
        if (statistics != nullptr && StillPossible() && config_.Get(keys::ReviewPromptCount) == 0 &&
            statistics->TotalSpecialCharacters() >= UsageStats::kReviewSignalThreshold) {
            statistics->RaiseReviewSignal();
        }
        return 0;
    });
}

void TrayReviewPrompt::MaybeShowReviewAfterQuietTyping() {
    Guarded("MaybeShowReviewAfterQuietTyping", 0, [&] {
        UsageStats* statistics = host_.Statistics();
        // An impossible prompt kills the timer before the statistics check, so a missing
        // statistics store cannot keep it running.
        if (!StillPossible()) {
            SyncReviewTimer();
            return 0;
        }
        if (statistics == nullptr) {
            return 0;
        }
        // Startup hold-back, an away session or a shown onboarding window each count as busy for
        // QuietTypingDue.
        const bool busy =
            host_.StartupPromptsHeldBack() || host_.SessionAway() || host_.OnboardingShown();
        if (!ReviewPromptRules::QuietTypingDue(statistics->ReviewSignal(),
                                               statistics->GetMillisecondsSinceLastKeystroke(),
                                               ReviewPromptRules::kQuietTypingMs, busy)) {
            return 0;
        }
        const bool shown = MaybeShowReviewPrompt(ReviewTrigger::QuietTyping);
        // After a refusal, the signal stays raised while a prompt can still come, so a later tick
        // tries again. It is cleared once a prompt is shown or once none can come.
        if (shown || !StillPossible()) {
            statistics->ClearReviewSignal();
        }
        return 0;
    });
}

ReviewPromptSnapshot TrayReviewPrompt::TakeSnapshot() {
    ReviewPromptSnapshot s;
    const ReviewPolicyView policies = host_.ReviewPolicies();
    s.externalLinksAllowed = policies.externalLinksAllowed;
    s.notificationsOn = config_.EffectiveNotificationsEnabled();
    s.lastTrainingReminderText = config_.GetString(keys::TrainingLastReminderDate.name);
    s.prompt = ReviewPromptRules::ReadPromptState(config_);
    s.lessonsWindowOpen = lessonWindows_.AnyOpen();
    s.msSinceLessonsClosed = lessonWindows_.MillisecondsSinceLastClose();
    // With no statistics store, these fields keep the snapshot's defaults.
    if (UsageStats* statistics = host_.Statistics()) {
        s.msSinceKeystroke = statistics->GetMillisecondsSinceLastKeystroke();
        s.totalSpecialCharacters = statistics->TotalSpecialCharacters();
        s.totalActiveMinutes = statistics->TotalActiveMinutes();
        s.activeDays = statistics->ActiveDaysCount();
        s.firstRemapDate = statistics->FirstRemapDate();
        s.lastActiveDate = statistics->LastActiveDate();
    }
    // Without a first-run record the user counts as upgraded with usage; with one, its own flag
    // decides.
    s.upgradedWithUsage = !firstRun_ || firstRun_->upgradedWithUsage;
    if (firstRun_) {
        s.versionFirstRunDate = firstRun_->firstRunDay;
    }
    const LastErrorInfo error = host_.LastError();
    s.errorLogged = error.errorSeen;
    s.lastErrorUtc = error.lastErrorTime;
    const DateTimeOffset now = host_.Now();
    // Converts the host's UTC instant from DateTimeOffset ticks to a system_clock time point.
    s.nowUtc = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::sys_time<DateTimeOffset::Ticks>(now.Utc()));
    s.today = now.LocalDay();
    return s;
}

bool TrayReviewPrompt::MaybeShowReviewPrompt(ReviewTrigger trigger) {
    return Guarded("MaybeShowReviewPrompt", false, [&] {
        const Day today = host_.Now().LocalDay();
        // Both repairs run before TakeSnapshot, so the rules never see a first-run day later than
        // today.
        config_.RepairFutureReviewDates(today);
        if (firstRun_ && firstRun_->firstRunDay > today) {
            firstRun_->firstRunDay = today;
        }
        int prompt = 0;
        // ShouldPrompt also fills prompt, the index that selects the title and body texts.
        if (!ReviewPromptRules::ShouldPrompt(trigger, TakeSnapshot(), prompt)) {
            return false;
        }
        // The showing is recorded as soon as the rules agree, before either display path runs.
        config_.RecordReviewPromptShown(today);
        const ReviewPolicyView policies = host_.ReviewPolicies();
        const bool store = policies.channel == DistributionChannel::StorePackage;
        const std::u16string title = AppText::ReviewPromptTitle(prompt);
        const std::u16string text = store ? AppText::ReviewPromptStoreBody(prompt)
                                          : AppText::ReviewPromptFeedbackBody(prompt);
        // Unpackaged installs never try the toast. A toast that is refused falls through to the
        // balloon, and OnBalloonClicked later reads balloonTargetsStore_ to choose the store or
        // the feedback link.
        if (policies.channel != DistributionChannel::NotPackaged &&
            toast_.TryShowToast(title, text, ReviewToastButton(),
                                store ? kReviewToastStoreArgument : kReviewToastFeedbackArgument)) {
            return true;
        }
        host_.ShowBalloon(title, text, TrayBalloonKind::ReviewPrompt);
        balloonTargetsStore_ = store;
        return true;
    });
}

void TrayReviewPrompt::SetReviewPromptClicked(bool toStore) {
    Guarded("SetReviewPromptClicked", 0, [&] {
        config_.Set(keys::ReviewPromptClicked, true);
        // The store is opened only for packaged installs; any other case, including a store target
        // when unpackaged, opens the feedback link.
        if (toStore && host_.ReviewPolicies().channel != DistributionChannel::NotPackaged) {
            OpenStoreReview(GetReviewOwnerWindow());
        } else {
            host_.OpenFeedbackLink(kReviewFeedbackPath, kReviewFeedbackSource);
        }
        return 0;
    });
}

void TrayReviewPrompt::OnRateStoreFromMenu() {
    Guarded("OnRateStoreFromMenu", 0, [&] {
        config_.Set(keys::ReviewPromptClicked, true);
        OpenStoreReview(GetReviewOwnerWindow());
        return 0;
    });
}

void TrayReviewPrompt::OnRateStoreFromStats(NativeWindowHandle owner) {
    Guarded("OnRateStoreFromStats", 0, [&] {
        config_.Set(keys::ReviewPromptClicked, true);
        // A null owner falls back to the usual choice: the shown lessons window, else the hidden
        // tray window.
        OpenStoreReview(owner != nullptr ? owner : GetReviewOwnerWindow());
        return 0;
    });
}

NativeWindowHandle TrayReviewPrompt::GetReviewOwnerWindow() {
    // A shown lessons window owns the store review; otherwise the hidden tray window does.
    if (NativeWindowHandle lessons = host_.ShownLessonsWindow()) {
        return lessons;
    }
    return host_.TrayHiddenWindow();
}

void TrayReviewPrompt::OpenStoreReview(NativeWindowHandle owner) {
    // With outbound links off, nothing opens, not even the link fallback; callers have already
    // recorded the click.
    if (host_.ReviewPolicies().outboundLinksOff) {
        return;
    }
    const std::u16string address = StoreReview::Address();
    // The in-app store review is tried first; when the host reports failure, the same address
    // opens as a link.
    if (!host_.TryShowStoreReview(owner, address)) {
        host_.OpenLink(address);
    }
}

}  // namespace varlune::shell
