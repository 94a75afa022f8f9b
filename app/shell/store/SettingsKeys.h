#pragma once
// Every key of "config.json", with its kind and what an absent or ill-typed value reads as.
// Keys whose value has rules of its own (language, shortcuts, bounds, notation, dates with
// repairs) are read through ConfigManager's named accessors.
#include <string_view>

#include "engine/core/VirtualKeys.h"

namespace varlune::shell {

struct BoolKey {
    std::string_view name;
    bool defaultValue;  // what an absent or non-bool value reads as
};
struct IntKey {  // absent or not a whole 32-bit number reads as 0
    std::string_view name;
};
struct TextKey {  // absent or not a string reads as none
    std::string_view name;
};
struct DayKey {  // "yyyy-MM-dd"; anything else reads as none
    std::string_view name;
};
struct IntListKey {
    std::string_view name;
};
struct TextListKey {
    std::string_view name;
};

namespace keys {

// Start-up, language and notifications.
inline constexpr BoolKey ActivationConsent{"activationConsent", false};
inline constexpr BoolKey ShowOnboardingAtStartup{"showOnboardingAtStartup", true};
inline constexpr BoolKey OnboardingDone{"onboardingDone", false};  // older form; read only
inline constexpr TextKey AppLanguage{"appLanguage"};
inline constexpr BoolKey NotificationsEnabled{"notificationsEnabled", true};
inline constexpr TextKey FirstRunTimestamp{"firstRunTimestamp"};
inline constexpr BoolKey WarnSystemLayout{"warnSystemLayout", true};
inline constexpr BoolKey AutoStartEnabled{"autoStartEnabled", false};
inline constexpr BoolKey AutoStartNudgeDone{"autoStartNudgeDone", false};
inline constexpr BoolKey ChallengeAnnounceDone{"challengeAnnounceDone", false};

// Review prompt and version bookkeeping.
inline constexpr DayKey ReviewPromptLastShown{"reviewPromptLastShown"};
inline constexpr IntKey ReviewPromptCount{"reviewPromptCount"};
inline constexpr int kMaxReviewPrompts = 2;
inline constexpr BoolKey ReviewPromptDone{"reviewPromptDone", false};
inline constexpr BoolKey ReviewPromptClicked{"reviewPromptClicked", false};
inline constexpr TextKey CurrentVersionFirstRunVersion{"currentVersionFirstRunVersion"};
inline constexpr DayKey CurrentVersionFirstRunDate{"currentVersionFirstRunDate"};
inline constexpr BoolKey CurrentVersionUpgradedWithUsage{"currentVersionUpgradedWithUsage", false};

// Getting started, lessons and the daily challenge.
inline constexpr IntKey LearningMaxStepCompleted{"learningMaxStepCompleted"};
inline constexpr IntListKey LearningCompletedExercises{"learningCompletedExercises"};
inline constexpr TextListKey LearningUsages{"learningUsages"};
inline constexpr BoolKey LearningTutorialOpened{"learningTutorialOpened", false};
inline constexpr BoolKey LessonAutoHintsEnabled{"lessonAutoHintsEnabled", false};
inline constexpr BoolKey LessonFreeStatsVisible{"lessonFreeStatsVisible", true};
inline constexpr BoolKey LessonSummaryVisible{"lessonSummaryVisible", true};
inline constexpr BoolKey LessonKeyboardVisible{"lessonKeyboardVisible", true};
inline constexpr BoolKey LessonHideMastered{"lessonHideMastered", true};
inline constexpr BoolKey LessonInvisibleMarkersVisible{"lessonInvisibleMarkersVisible", true};
inline constexpr std::string_view LessonNotationWithKeyboard = "lessonNotationWithKeyboard";
inline constexpr std::string_view LessonNotationWithoutKeyboard = "lessonNotationWithoutKeyboard";
inline constexpr std::string_view LessonsWindowBounds = "lessonsWindowBounds";
inline constexpr BoolKey TrainingEnabled{"trainingEnabled", false};
inline constexpr IntKey TrainingIgnoredCount{"trainingIgnoredCount"};
inline constexpr DayKey TrainingLastReminderDate{"trainingLastReminderDate"};
inline constexpr DayKey TrainingLastSessionDate{"trainingLastSessionDate"};
inline constexpr IntKey TrainingSequenceIndex{"trainingSequenceIndex"};
inline constexpr IntKey TrainingBestWpm{"trainingBestWpm"};

// Keyboard, shortcuts and compatibility.
inline constexpr std::string_view ShortcutCharacterSearchVk = "shortcutCharacterSearchVk";
inline constexpr std::string_view ShortcutCharacterSearchModifiers =
    "shortcutCharacterSearchModifiers";
inline constexpr std::string_view ShortcutVirtualKeyboardVk = "shortcutVirtualKeyboardVk";
inline constexpr std::string_view ShortcutVirtualKeyboardModifiers =
    "shortcutVirtualKeyboardModifiers";
inline constexpr int kDefaultCharacterSearchVk = virtual_keys::kVkW;
inline constexpr int kDefaultVirtualKeyboardVk = virtual_keys::kVkQ;
inline constexpr std::string_view VirtualKeyboardBounds = "virtualKeyboardBounds";
inline constexpr BoolKey MaintainableLayersEnabled{"maintainableLayersEnabled", false};
inline constexpr BoolKey MaintainableGreekEnabled{"maintainableGreekEnabled", true};
inline constexpr BoolKey MaintainableCyrillicEnabled{"maintainableCyrillicEnabled", true};
inline constexpr BoolKey MaintainableScientificEnabled{"maintainableScientificEnabled", true};
inline constexpr BoolKey MaintainableVisualFeedbackEnabled{"maintainableVisualFeedbackEnabled",
                                                           true};
inline constexpr std::string_view MaintainableDoubleTapMilliseconds =
    "maintainableDoubleTapMilliseconds";
inline constexpr int kMinDoubleTapMilliseconds = 150;
inline constexpr int kMaxDoubleTapMilliseconds = 1000;
inline constexpr BoolKey MaintainableTutorialCompleted{"maintainableTutorialCompleted", false};
inline constexpr BoolKey CompatibilityDebugLog{"compatibilityDebugLog", false};
inline constexpr TextKey CompatLogSalt{"_compat_log_salt"};

// Smallest placement a window accepts back.
inline constexpr int kMinBoundsWidth = 100;
inline constexpr int kMinBoundsHeight = 80;

}  // namespace keys

}  // namespace varlune::shell
