#pragma once
// The tray's side of the review prompt: the quiet-typing timer, the prompt itself (toast or
// balloon), what a click on it does, and the menu's and the statistics' rate commands.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "app/shell/TrayNotifyIcon.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/DistributionChannel.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/ReviewPromptRules.h"
#include "app/shell/store/TrayWindowServices.h"
#include "engine/core/DateText.h"

namespace varlune::lessons {
class LessonWindowRegistry;
}

namespace varlune::shell {

class UsageStats;

inline constexpr std::uint32_t kQuietTypingTimer = 9050;
inline constexpr std::uint32_t kQuietTypingTimerMs = 5000;
inline constexpr std::u16string_view kReviewToastStoreArgument = u"action=review&target=store";
inline constexpr std::u16string_view kReviewToastFeedbackArgument =
    u"action=review&target=feedback";
inline constexpr std::u16string_view kReviewFeedbackPath = u"/contact?source=app-notification";
inline constexpr std::u16string_view kReviewFeedbackSource = u"app-notification";

// A review prompt as a toast; false when no toast was shown (not packaged, no activator).
class IReviewToast {
  public:
    virtual ~IReviewToast() = default;
    virtual bool TryShowToast(std::u16string_view title, std::u16string_view text,
                              std::u16string_view button, std::u16string_view argument) = 0;
};

// The review toast through the program's toast path, tried only while toasts can be shown.
class FunctionReviewToast final : public IReviewToast {
  public:
    using ShowToast = std::function<bool(std::u16string_view title, std::u16string_view text,
                                         std::u16string_view button, std::u16string_view argument)>;
    FunctionReviewToast(std::function<bool()> available, ShowToast show)
        : available_(std::move(available)), show_(std::move(show)) {}

    bool TryShowToast(std::u16string_view title, std::u16string_view text,
                      std::u16string_view button, std::u16string_view argument) override {
        return available_ && available_() && show_ && show_(title, text, button, argument);
    }

  private:
    std::function<bool()> available_;
    ShowToast show_;
};

// What the machine policies and the installation say about the review prompt.
struct ReviewPolicyView {
    bool externalLinksAllowed = false;
    bool outboundLinksOff = false;  // the OutboundLinks policy is configured off
    DistributionChannel channel = DistributionChannel::NotPackaged;
};

// What the review prompt needs of the tray application.
class ITrayReviewHost {
  public:
    virtual ~ITrayReviewHost() = default;
    virtual DateTimeOffset Now() = 0;
    virtual void ArmTimer(std::uint32_t id, std::uint32_t milliseconds) = 0;
    virtual void KillTimer(std::uint32_t id) = 0;
    virtual void ShowBalloon(std::u16string_view title, std::u16string_view text,
                             TrayBalloonKind kind) = 0;
    virtual bool SessionAway() = 0;
    virtual bool StartupPromptsHeldBack() = 0;
    virtual bool OnboardingShown() = 0;
    // A lessons window that exists, is shown and has a handle; else null.
    virtual NativeWindowHandle ShownLessonsWindow() = 0;
    virtual NativeWindowHandle TrayHiddenWindow() = 0;
    virtual void OpenLink(std::u16string_view url) = 0;
    virtual void OpenFeedbackLink(std::u16string_view path, std::u16string_view source) = 0;
    // StoreReview::TryShow.
    virtual bool TryShowStoreReview(NativeWindowHandle owner, std::u16string_view address) = 0;
    // Null before the statistics store exists.
    virtual UsageStats* Statistics() = 0;
    virtual ReviewPolicyView ReviewPolicies() = 0;
    virtual LastErrorInfo LastError() = 0;
};

class TrayReviewPrompt {
  public:
    TrayReviewPrompt(ConfigManager& config, ITrayReviewHost& host, IReviewToast& toast,
                     lessons::LessonWindowRegistry& lessonWindows)
        : config_(config), host_(host), toast_(toast), lessonWindows_(lessonWindows) {}

    // The tray's record of this version's first run, made at start; none when that failed.
    void SetCurrentVersionFirstRun(std::optional<CurrentVersionFirstRun> record) {
        firstRun_ = std::move(record);
    }
    const std::optional<CurrentVersionFirstRun>& CurrentVersionFirstRunRecord() const {
        return firstRun_;
    }

    // False on any failure, logged.
    bool ReviewPromptStillPossible();
    // Arms timer 9050 while a prompt is possible, kills it otherwise.
    void SyncReviewTimer();
    void ArmReviewSignalIfAlreadyAboveThreshold();
    // Timer 9050.
    void MaybeShowReviewAfterQuietTyping();
    bool MaybeShowReviewPrompt(ReviewTrigger trigger);
    void SetReviewPromptClicked(bool toStore);
    // A click on the review balloon, with the target stored when it was shown.
    void OnBalloonClicked() { SetReviewPromptClicked(balloonTargetsStore_); }
    // Menu 1031.
    void OnRateStoreFromMenu();
    // The statistics window's rate request; null: the usual owner.
    void OnRateStoreFromStats(NativeWindowHandle owner);
    NativeWindowHandle GetReviewOwnerWindow();
    void OpenStoreReview(NativeWindowHandle owner);

    ReviewPromptSnapshot TakeSnapshot();
    bool TimerArmed() const { return timerArmed_; }

  private:
    bool StillPossible();

    ConfigManager& config_;
    ITrayReviewHost& host_;
    IReviewToast& toast_;
    lessons::LessonWindowRegistry& lessonWindows_;
    std::optional<CurrentVersionFirstRun> firstRun_;
    bool timerArmed_ = false;
    bool balloonTargetsStore_ = false;
};

}  // namespace varlune::shell
