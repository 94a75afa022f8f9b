/*
 * Declares one class of static functions, each returning a newly built UTF-16 interface text;
 * callers choose the message by function and pass only the variable parts, such as counts, names,
 * dates and shortcut modifiers. The class keeps no language of its own: Language, SetLanguage and
 * IsEnglish hand off to shell::InterfaceLanguage, and GetCulture turns that answer into the
 * TextCulture that number and date formatting read. The date functions fall back to an invariant
 * year-month-day form for dates they cannot write, and Explain answers from a fixed table of
 * characters. Which language a caller receives depends on the last SetLanguage before the call.
 */
#pragma once
// Every interface text in French and English, one function per message. A text is English
// when the current language is exactly "en" and French for any other value; texts are built
// from literal pieces and parameters, never from format strings, and keep nothing, so a text
// shown for a long time is asked for again after a language change.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/store/LessonNotation.h"
#include "app/ui/CharacterExplanation.h"
#include "app/ui/TextCulture.h"

namespace varlune::ui {

// The lessons model owns the notation styles; the texts only name them.
using shell::LessonNotation;

// Every member is static and the class has no data members, so it is reached only through
// qualified calls such as AppText::FormatLongDate. Date is a calendar year_month_day with no time
// of day. Texts is a non-owning span, so the strings it views must outlive the call that reads
// them.
class AppText {
  public:
    using Date = std::chrono::year_month_day;
    using Texts = std::span<const std::u16string>;

    // ---- Language, culture and dates ----
    // "fr" until the entry point sets the start-up language. Any thread.
    static std::u16string Language();
    // Forwards the code to shell::InterfaceLanguage::Set and stores nothing here. Texts a caller
    // already holds keep their old language until the caller asks for them again.
    static void SetLanguage(std::u16string_view code);
    // Forwards to shell::InterfaceLanguage::IsEnglish on every call and never caches the answer.
    // FormatLongDate reads it twice: once through GetCulture for the month names, and once more to
    // choose the word order.
    static bool IsEnglish();
    // en-US when the language is English, else fr-FR.
    static const TextCulture& GetCulture();
    // "#,0" in the current culture: fr-FR groups with U+202F, en-US with ",".
    static std::u16string FormatGroupedNumber(std::int64_t value);
    // A date that fails ok(), or a year outside 1 to 9999, comes back in the invariant
    // "yyyy-MM-dd" form in both languages. Otherwise French writes day, month name, year, and
    // English writes month name, day, comma, year. The day is unpadded and the year is padded to
    // four digits, so the year 987 is written "0987".
    static std::u16string FormatLongDate(Date date);
    // In French it simply returns FormatLongDate. In English it uses the culture's abbreviated
    // month names in the same month, day, comma, year order, with the same invariant fallback:
    // 2024-03-05 gives the third abbreviated name followed by "5, 2024".
    static std::u16string FormatShortDate(Date date);

    // ---- General ----
    static std::u16string DistributionChannelName(int channel);
    static std::u16string ErrorTitle();
    static std::u16string LabelValue(std::u16string_view label, std::u16string_view value);
    static std::u16string Quote(std::u16string_view text);
    static std::u16string OnboardingStepCounter(int i, int n);
    // LessonNotation is the shell's enum, brought into this namespace by the using-declaration
    // above the class.
    static std::u16string NotationStyleName(LessonNotation notation);
    static std::u16string NumberedSteps(int n);
    static std::u16string LocalizeKeyCaption(std::u16string_view caption);

    // ---- Daily challenge ----
    static std::u16string ChallengeIntroStepTitle(int step, int count);
    static std::u16string ChallengeDayTitle(Date date);
    static std::u16string ChallengeCreditedPassageInstruction(std::u16string_view credit);
    static std::u16string ChallengeShareTitle(Date date);
    static std::u16string ChallengeShareWpm(int n);
    static std::u16string ChallengeShareAccuracy(int n);
    static std::u16string ChallengeShareSeconds(int n);
    static std::u16string ChallengeShareTrippedUp(std::u16string_view chars);
    static std::u16string ChallengeSharePassageCredit(std::u16string_view credit);

    // ---- Lockable layers, tray tooltip and insertion balloons ----
    static std::u16string LockableLayersDelayRaised(int ms);
    static std::u16string LockableLayersDelayLowered(int ms);
    static std::u16string TrayTooltipLayer(std::u16string_view name);
    static std::u16string InsertionClipboardBusy(std::u16string_view text);
    static std::u16string InsertionPasteInstead(std::u16string_view text);
    static std::u16string InsertionElevatedWindow(std::u16string_view text);

    // ---- Lessons, home pages and key map ----
    static std::u16string LessonsPressOrder(int n);
    static std::u16string LessonsTutorialExerciseCount(int n);
    static std::u16string LessonsBonusTag(std::u16string_view title);
    static std::u16string LessonsTutorialExerciseCounter(int i, int n, bool bonus);
    static std::u16string LessonsMistakeInsteadOf(std::u16string_view typed,
                                                  std::u16string_view expected);
    static std::u16string LessonsMistakeExtra(std::u16string_view typed);
    static std::u16string LessonsCharactersToReview(int n);
    static std::u16string LessonsReviewInLessonWords(std::u16string_view chars);
    static std::u16string LessonsReviewComesLater(std::u16string_view chars);
    static std::u16string LessonsReviewButtonName(int n);
    static std::u16string LessonsPlusCount(int n);
    static std::u16string LessonsResumeLabel(std::u16string_view module, std::u16string_view lesson,
                                             int i, int n);
    static std::u16string LessonsStartLabel(std::u16string_view module, std::u16string_view lesson,
                                            int i, int n);
    static std::u16string LessonsExerciseSummary(std::u16string_view module,
                                                 std::u16string_view lesson, int i, int n);
    static std::u16string LessonsExerciseCounter(int i, int n);
    static std::u16string LessonsExercisesDone(int done, int total);
    static std::u16string LessonsLineCounter(int i, int n);
    static std::u16string LessonsSignCount(int n);
    static std::u16string LessonsTimesCount(int n);
    static std::u16string LessonsAnalysisRowText(std::u16string_view a, std::u16string_view b,
                                                 bool toReview, std::u16string_view c);
    static std::u16string LessonsTypeThisTextSummary(int gestureCount, int skipped);
    static std::u16string LessonsOnlyFirstLines(int n);
    static std::u16string LessonsFieldFull(int max);
    static std::u16string LessonsKeyTitle(std::u16string_view name);
    static std::u16string LessonsPracticeKey(std::u16string_view name);
    static std::u16string LessonsKeyFollowSummary(int followed, int typed, int reviewCount);
    static std::u16string LessonsKeySessionPlan(Texts seen,
                                                std::optional<std::u16string_view> newSign);
    static std::u16string LessonsLayerName(int layer);
    static std::u16string LessonsThen(std::u16string_view x);
    static std::u16string LessonsAndMoreSigns(int n);
    static std::u16string LessonsMapSummary(int worked, int total, int reviewCount);
    static std::u16string LessonsKeyTypedOf(std::u16string_view name, int typed, int total);
    static std::u16string LessonsKeyTooltipRow(std::u16string_view character,
                                               std::u16string_view status, bool toReview);
    static std::u16string LessonsAndMoreTyped(int n);
    static std::u16string LessonsReviewBox(int n);
    static std::u16string LessonsWpm(int n);
    static std::u16string LessonsResultTimeClean(int s);
    static std::u16string LessonsResultTimeToPractice(int s, std::u16string_view chars);
    static std::u16string LessonsFreeTypingStats(std::u16string_view wpm, int cpm, int s,
                                                 int corrections);
    static std::u16string LessonsResetProgressQuestion();
    // No item: empty; one: itself; more: "a, b et c" (English "and").
    static std::u16string JoinWithAnd(Texts items);

    // ---- Character explanations ----
    // For the 29 characters the lessons explain, by exact code; none for any other.
    static std::optional<CharacterExplanation> Explain(char16_t c);
    // The heading of the explanation card.
    static std::u16string LessonsExplanationFor(std::u16string_view x);

    // ---- Pause dialog ----
    static std::u16string PauseDurationLabel(int minutes);
    static std::u16string PauseAt(std::u16string_view time);
    static std::u16string PauseTomorrowAt(std::u16string_view time);
    static std::u16string PauseResumes(std::u16string_view when);

    // ---- Character search ----
    static std::u16string SearchCopied(std::u16string_view text);
    static std::u16string SearchResultAnnouncement(int i, int n, std::u16string_view character,
                                                   std::u16string_view name,
                                                   std::u16string_view method);
    static std::u16string SearchResultsShownSuffix(int total);
    static std::u16string SearchEnterInserts(std::u16string_view text);
    static std::u16string LayerGesture(std::u16string_view layer, std::u16string_view key);
    static std::u16string ThenLayerGesture(std::u16string_view layer, std::u16string_view key);

    // ---- Settings window ----
    static std::u16string SettingsAppAdded(std::u16string_view app);
    static std::u16string SettingsAppRemoved(std::u16string_view app);
    static std::u16string SettingsAppUpdated(std::u16string_view app);
    static std::u16string SettingsAppBackToAuto(std::u16string_view app);
    static std::u16string SettingsAppAlreadyListed(std::u16string_view app,
                                                   std::u16string_view oldMode,
                                                   std::u16string_view newMode);
    static std::u16string SettingsModeFor(std::u16string_view app);
    static std::u16string SettingsVersion(std::u16string_view version);
    static std::u16string SettingsSearchShortcutNote();
    // Reads "learningMaxStepCompleted" from the process-wide settings store (none: 0).
    static std::u16string SettingsWelcomeAtLaunchNote();
    // The overload that takes the step count as an argument; the parameterless one above gets it
    // from the settings store.
    static std::u16string SettingsWelcomeAtLaunchNote(int maxStepCompleted);

    // ---- Shortcuts ----
    static std::vector<std::u16string> ShortcutModifierNames(int modifiers);
    static std::u16string FormatShortcut(int modifiers, std::u16string_view key);
    static std::u16string FormatShortcutCompact(int modifiers, std::u16string_view key);
    static std::u16string ShortcutTakenByVirtualKeyboard(int modifiers, std::u16string_view key);
    static std::u16string ShortcutTakenByCharacterSearch(int modifiers, std::u16string_view key);
    static std::u16string ShortcutKeyInUseWarning(std::u16string_view key);
    static std::u16string ShortcutKeyAloneHint();
    static std::u16string ShortcutDefaultRestored(std::u16string_view key);
    // What Ctrl + Shift + key already does in common programs, if known.
    static std::optional<std::u16string> KnownCtrlShiftUse(std::u16string_view key);

    // ---- Usage statistics and share text ----
    static std::u16string StatsUsingSince(std::u16string_view date);
    static std::u16string StatsDaysOfUse(int days, int streak, int record);
    static std::u16string StatsDayWord(int n);
    static std::u16string StatsActiveTypingTime(std::u16string_view total,
                                                std::optional<std::u16string_view> perDay);
    static std::u16string StatsShareUsingSince(std::u16string_view date, int n,
                                               std::u16string_view unit,
                                               std::u16string_view suffix);
    static std::u16string StatsShareActiveTyping(std::u16string_view total,
                                                 std::optional<std::u16string_view> perDay);
    // These counts are std::int64_t, the type FormatGroupedNumber takes, while most other counts
    // in the class are int.
    static std::u16string StatsShareAccentedCapitals(std::int64_t n);
    static std::u16string StatsShareFrenchTypography(std::int64_t n);
    static std::u16string StatsShareInternational(std::int64_t n);
    static std::u16string StatsShareSymbols(std::int64_t n);
    static std::u16string StatsShareIncluding(Texts parts);
    static std::u16string StatsShareSpecialCharactersWord(std::int64_t n);
    static std::u16string StatsShareSpecialCharacters(std::u16string_view start, std::int64_t total,
                                                      std::u16string_view unit,
                                                      std::u16string_view details);

    // ---- Start-up failure ----
    static std::u16string StartupFailedMessage();

    // ---- Entry point: refused second starts and the last-chance error box ----
    static std::u16string StartupOtherSessionMessage();
    static std::u16string StartupAlreadyRunningMessage();
    static std::u16string FatalErrorMessage();

    // ---- Toggle, pause, state balloons and tray tooltip ----
    static std::u16string TrayThisGame();
    static std::u16string TrayPausedAsPrecautionTitle();
    static std::u16string TrayNotTrackingWindowsText();
    static std::u16string TrayRemoteSessionRefusalText();
    static std::u16string TrayAntiCheatRefusalText();
    static std::u16string TrayForceOffTurnOnText();
    static std::u16string TrayUnknownWindowRefusalText();
    static std::u16string TrayPauseRefusedTitle();
    static std::u16string TrayPauseRefusedText();
    static std::u16string TrayPauseStartedText();
    static std::u16string TrayPauseEndedTitle();
    static std::u16string TrayPauseStoppedTitle();
    static std::u16string TrayActiveAgainText();
    static std::u16string TrayForceOffUndoText();
    static std::u16string TrayPausedTitle();
    static std::u16string TrayPausedText();
    static std::u16string TrayOffTitle();
    static std::u16string TrayOffText();
    static std::u16string TrayActiveTitle();
    static std::u16string TrayActiveText();
    static std::u16string TrayStatusRemoteSession();
    static std::u16string TrayStatusUserRule();
    static std::u16string TrayStatusUnknownWindow();
    static std::u16string TrayStatusAntiCheat();
    static std::u16string TrayTooltipCapsLock();
    static std::u16string TrayTooltipOff();
    // The toggle notification window's one line.
    static std::u16string ToggleNotificationOn();
    static std::u16string ToggleNotificationOff();

    // ---- Tray balloons, tooltip and menu ----
    static std::u16string TrayPausedFor(std::u16string_view duration);
    static std::u16string TrayPausedUntil(bool tomorrow, std::u16string_view time);
    static std::u16string TrayCannotTurnOnIn(std::u16string_view app);
    static std::u16string TraySuspendedIn(std::u16string_view app);
    static std::u16string TraySuspendedDuring(std::u16string_view client);
    static std::u16string GameModeRemovedNotice(std::u16string_view games);
    static std::u16string TrayTooltipDeadKey(std::u16string_view name);
    static std::u16string TrayTooltipPausedByUser(std::u16string_view time);
    static std::u16string TrayMenuResumeNow(std::u16string_view when);
    static std::u16string TrayMenuPauseUntil(bool tomorrow, std::u16string_view time);
    static std::u16string TrayMenuHideVirtualKeyboard(int modifiers, std::u16string_view key);
    static std::u16string TrayMenuShowVirtualKeyboard(int modifiers, std::u16string_view key);
    static std::u16string TrayMenuFindCharacter(int modifiers, std::u16string_view key);
    static std::u16string TrayMenuActiveApp(std::u16string_view exe);

    // ---- Tray notices: lesson progress and settings reset, challenge, start with Windows ----
    static std::u16string TrayLessonProgressResetTitle();
    static std::u16string TrayLessonProgressResetText();
    static std::u16string TrayChallengeAnnouncementTitle();
    static std::u16string TrayChallengeAnnouncementText();
    static std::u16string TrayAutoStartNudgeTitle();
    static std::u16string TrayAutoStartNudgeText();
    static std::u16string TrayAutoStartNudgeButton();
    static std::u16string TrayAutoStartEnabledTitle();
    static std::u16string TrayAutoStartEnabledText();
    static std::u16string TrayTrainingReminderTitle();
    static std::u16string TrayTrainingReminderText();
    static std::u16string TraySettingsResetTitle();
    static std::u16string TraySettingsResetText();

    // ---- Review prompt ----
    static std::u16string ReviewPromptTitle(int prompt);
    static std::u16string ReviewPromptStoreBody(int prompt);
    static std::u16string ReviewPromptFeedbackBody(int prompt);

    // ---- On-screen keyboard status line ----
    static std::u16string VirtualKeyboardDeadKeyWaits(std::u16string_view name);
    static std::u16string VirtualKeyboardSpaceTypesAlone(std::u16string_view x);

    // English dead-key names by exact identifier; the French ones belong to the on-screen
    // keyboard.
    static const std::map<std::u16string, std::u16string, std::less<>>& DeadKeyEnglishNames();
    // The optional result lets a caller tell an unknown identifier from a known one. The
    // std::less<> comparator of DeadKeyEnglishNames allows lookups keyed by a string_view without
    // building a std::u16string.
    static std::optional<std::u16string> DeadKeyEnglishName(std::u16string_view id);
};

}  // namespace varlune::ui
