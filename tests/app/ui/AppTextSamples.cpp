/*
 * Builds the list of sample texts that the typography and translation tests check. AllTextSamples
 * calls each AppText and TrayMenuText function under whatever language is set at call time and
 * records each result with the function's name. A function with a few distinct inputs is called
 * once per input, so one name can appear several times. The calls come in a fixed order, which
 * EveryFunctionHasTwoForms relies on when it pairs a French list with an English one index by
 * index. Explained characters are found by probing every UTF-16 unit and are named by the code
 * ExplainedCode builds.
 */
#include "tests/app/ui/AppTextSamples.h"

#include "app/ui/AppText.h"
#include "app/ui/TrayMenuText.h"

namespace varlune::ui::testing {

namespace {

// Formats c as "U+" followed by exactly four uppercase hex digits, taking 4 bits at a time from
// bit 12 down to bit 0. For 0x202F the nibbles are 2, 0, 2, F, giving "U+202F", and 0xA0 gives
// "U+00A0" with its leading zeros. Bits above 15 are never read, which is enough here because the
// only caller passes values up to 0xFFFF.
std::string ExplainedCode(char32_t c) {
    // Each index is masked with 0xF, so only entries 0 to 15 are read and the terminating null is
    // never used as a digit.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string code = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        code += kHex[(c >> shift) & 0xF];
    }
    return code;
}

}  // namespace

// Starts from an empty vector on each call, so the result reflects only the language set at that
// moment. The calls below do not depend on the language, apart from which characters Explain
// answers for.
std::vector<TextSample> AllTextSamples() {
    using A = AppText;
    using namespace std::chrono;
    // A one-letter argument brings no punctuation or spaces of its own, so any typography fault
    // found in a sample comes from the function's own text around it.
    const std::u16string x = u"x";
    // One-item and three-item lists, so the list-taking functions run on a single item and on
    // several.
    const std::vector<std::u16string> one{u"a"};
    const std::vector<std::u16string> three{u"a", u"b", u"c"};
    // A fixed std::chrono::year_month_day built from chrono literals, so the date-based titles
    // give the same text on every run.
    const auto date = 2025y / March / 5d;
    std::vector<TextSample> s;
    // Captures s by reference and moves both strings into a new TextSample, so samples keep the
    // order of the add calls.
    auto add = [&s](std::string name, std::u16string text) {
        s.push_back({std::move(name), std::move(text)});
    };
    // Each of the three channel values is sampled separately under the same name.
    for (int channel : {0, 1, 2}) {
        add("DistributionChannelName", A::DistributionChannelName(channel));
    }
    add("ErrorTitle", A::ErrorTitle());
    add("LabelValue", A::LabelValue(x, x));
    add("Quote", A::Quote(x));
    add("OnboardingStepCounter", A::OnboardingStepCounter(1, 3));
    // Casts each integer from 0 to 5 to LessonNotation, so six samples share this name.
    for (int n = 0; n <= 5; ++n) {
        add("NotationStyleName", A::NotationStyleName(static_cast<LessonNotation>(n)));
    }
    add("NumberedSteps", A::NumberedSteps(3));
    // Each of these five captions is passed as written to LocalizeKeyCaption; the typography
    // test's shared set allows this name to read the same in both languages.
    for (auto caption : {u"AltGr", u"Entrée", u"Verr. Maj.", u"Maj ⇧", u"Espace"}) {
        add("LocalizeKeyCaption", A::LocalizeKeyCaption(caption));
    }
    add("ChallengeIntroStepTitle", A::ChallengeIntroStepTitle(1, 5));
    add("ChallengeDayTitle", A::ChallengeDayTitle(date));
    add("ChallengeCreditedPassageInstruction", A::ChallengeCreditedPassageInstruction(x));
    add("ChallengeShareTitle", A::ChallengeShareTitle(date));
    add("ChallengeShareWpm", A::ChallengeShareWpm(40));
    add("ChallengeShareAccuracy", A::ChallengeShareAccuracy(97));
    add("ChallengeShareSeconds", A::ChallengeShareSeconds(30));
    add("ChallengeShareTrippedUp", A::ChallengeShareTrippedUp(x));
    add("ChallengeSharePassageCredit", A::ChallengeSharePassageCredit(x));
    add("LockableLayersDelayRaised", A::LockableLayersDelayRaised(150));
    add("LockableLayersDelayLowered", A::LockableLayersDelayLowered(900));
    add("TrayTooltipLayer", A::TrayTooltipLayer(x));
    add("InsertionClipboardBusy", A::InsertionClipboardBusy(x));
    add("InsertionPasteInstead", A::InsertionPasteInstead(x));
    add("InsertionElevatedWindow", A::InsertionElevatedWindow(x));
    for (int n : {2, 3, 4}) {
        add("LessonsPressOrder", A::LessonsPressOrder(n));
    }
    add("LessonsTutorialExerciseCount", A::LessonsTutorialExerciseCount(8));
    add("LessonsBonusTag", A::LessonsBonusTag(x));
    add("LessonsTutorialExerciseCounter", A::LessonsTutorialExerciseCounter(1, 8, true));
    add("LessonsMistakeInsteadOf", A::LessonsMistakeInsteadOf(x, x));
    add("LessonsMistakeExtra", A::LessonsMistakeExtra(x));
    // Each of these five functions is sampled with 1 and with 2, giving two entries per name.
    for (int n : {1, 2}) {
        add("LessonsCharactersToReview", A::LessonsCharactersToReview(n));
        add("LessonsReviewButtonName", A::LessonsReviewButtonName(n));
        add("LessonsSignCount", A::LessonsSignCount(n));
        add("LessonsTimesCount", A::LessonsTimesCount(n));
        add("LessonsAndMoreSigns", A::LessonsAndMoreSigns(n));
    }
    add("LessonsReviewInLessonWords", A::LessonsReviewInLessonWords(x));
    add("LessonsReviewComesLater", A::LessonsReviewComesLater(x));
    add("LessonsPlusCount", A::LessonsPlusCount(3));
    add("LessonsResumeLabel", A::LessonsResumeLabel(u"m", u"l", 1, 2));
    add("LessonsStartLabel", A::LessonsStartLabel(u"m", u"l", 1, 2));
    add("LessonsExerciseSummary", A::LessonsExerciseSummary(u"m", u"l", 1, 2));
    add("LessonsExerciseCounter", A::LessonsExerciseCounter(1, 2));
    add("LessonsExercisesDone", A::LessonsExercisesDone(1, 2));
    add("LessonsLineCounter", A::LessonsLineCounter(1, 2));
    add("LessonsAnalysisRowText", A::LessonsAnalysisRowText(x, x, true, x));
    add("LessonsTypeThisTextSummary", A::LessonsTypeThisTextSummary(3, 1));
    add("LessonsOnlyFirstLines", A::LessonsOnlyFirstLines(20));
    add("LessonsFieldFull", A::LessonsFieldFull(2000));
    add("LessonsKeyTitle", A::LessonsKeyTitle(x));
    add("LessonsPracticeKey", A::LessonsPracticeKey(x));
    // Sampled twice: once with the last two counts at zero, once with all three counts nonzero.
    add("LessonsKeyFollowSummary", A::LessonsKeyFollowSummary(1, 0, 0));
    add("LessonsKeyFollowSummary", A::LessonsKeyFollowSummary(2, 3, 1));
    // Three input shapes under one name: several keys with a value, one key with std::nullopt, and
    // no keys with a value.
    add("LessonsKeySessionPlan", A::LessonsKeySessionPlan(three, x));
    add("LessonsKeySessionPlan", A::LessonsKeySessionPlan(one, std::nullopt));
    add("LessonsKeySessionPlan", A::LessonsKeySessionPlan({}, x));
    for (int layer = 0; layer <= 3; ++layer) {
        add("LessonsLayerName", A::LessonsLayerName(layer));
    }
    add("LessonsThen", A::LessonsThen(x));
    add("LessonsMapSummary", A::LessonsMapSummary(1, 2, 3));
    add("LessonsKeyTypedOf", A::LessonsKeyTypedOf(x, 1, 2));
    add("LessonsKeyTooltipRow", A::LessonsKeyTooltipRow(x, x, true));
    add("LessonsAndMoreTyped", A::LessonsAndMoreTyped(2));
    add("LessonsReviewBox", A::LessonsReviewBox(2));
    add("LessonsWpm", A::LessonsWpm(40));
    add("LessonsResultTimeClean", A::LessonsResultTimeClean(12));
    add("LessonsResultTimeToPractice", A::LessonsResultTimeToPractice(12, x));
    add("LessonsFreeTypingStats", A::LessonsFreeTypingStats(u"40", 200, 60, 3));
    add("LessonsResetProgressQuestion", A::LessonsResetProgressQuestion());
    add("JoinWithAnd", A::JoinWithAnd(three));
    for (int minutes : {30, 120}) {
        add("PauseDurationLabel", A::PauseDurationLabel(minutes));
    }
    add("PauseAt", A::PauseAt(x));
    add("PauseTomorrowAt", A::PauseTomorrowAt(x));
    add("PauseResumes", A::PauseResumes(x));
    add("SearchCopied", A::SearchCopied(x));
    add("SearchResultAnnouncement", A::SearchResultAnnouncement(1, 2, x, x, x));
    add("SearchResultsShownSuffix", A::SearchResultsShownSuffix(57));
    add("SearchEnterInserts", A::SearchEnterInserts(x));
    // Each combination string, plus "other", which matches none of the listed combinations, goes
    // to both gesture functions, giving eight samples per name.
    for (auto layer : {u"Caps", u"Shift", u"AltGr", u"Caps+AltGr", u"Caps+Shift", u"AltGr+Shift",
                       u"Caps+Shift+AltGr", u"other"}) {
        add("LayerGesture", A::LayerGesture(layer, x));
        add("ThenLayerGesture", A::ThenLayerGesture(layer, x));
    }
    add("SettingsAppAdded", A::SettingsAppAdded(x));
    add("SettingsAppRemoved", A::SettingsAppRemoved(x));
    add("SettingsAppUpdated", A::SettingsAppUpdated(x));
    add("SettingsAppBackToAuto", A::SettingsAppBackToAuto(x));
    add("SettingsAppAlreadyListed", A::SettingsAppAlreadyListed(x, x, x));
    add("SettingsModeFor", A::SettingsModeFor(x));
    add("SettingsVersion", A::SettingsVersion(u"1.0"));
    add("SettingsSearchShortcutNote", A::SettingsSearchShortcutNote());
    for (int steps : {0, 3}) {
        add("SettingsWelcomeAtLaunchNote", A::SettingsWelcomeAtLaunchNote(steps));
    }
    add("FormatShortcut", A::FormatShortcut(7, u"K"));
    add("FormatShortcutCompact", A::FormatShortcutCompact(7, u"K"));
    add("ShortcutTakenByVirtualKeyboard", A::ShortcutTakenByVirtualKeyboard(3, u"K"));
    add("ShortcutTakenByCharacterSearch", A::ShortcutTakenByCharacterSearch(3, u"K"));
    // Twelve keys in mixed case, each passed alone to the warning.
    for (auto key : {u"b", u"C", u"f", u"I", u"n", u"P", u"r", u"S", u"t", u"V", u"z", u"q"}) {
        add("ShortcutKeyInUseWarning", A::ShortcutKeyInUseWarning(key));
    }
    add("ShortcutKeyAloneHint", A::ShortcutKeyAloneHint());
    add("ShortcutDefaultRestored", A::ShortcutDefaultRestored(u"W"));
    add("StatsUsingSince", A::StatsUsingSince(x));
    add("StatsDaysOfUse", A::StatsDaysOfUse(3, 1, 2));
    for (int n : {1, 2}) {
        add("StatsDayWord", A::StatsDayWord(n));
    }
    // Sampled once with a second value and once with std::nullopt; StatsShareActiveTyping below is
    // sampled the same way.
    add("StatsActiveTypingTime", A::StatsActiveTypingTime(x, x));
    add("StatsActiveTypingTime", A::StatsActiveTypingTime(x, std::nullopt));
    add("StatsShareUsingSince", A::StatsShareUsingSince(x, 3, x, x));
    add("StatsShareActiveTyping", A::StatsShareActiveTyping(x, x));
    add("StatsShareActiveTyping", A::StatsShareActiveTyping(x, std::nullopt));
    add("StatsShareAccentedCapitals", A::StatsShareAccentedCapitals(5));
    add("StatsShareFrenchTypography", A::StatsShareFrenchTypography(5));
    add("StatsShareInternational", A::StatsShareInternational(5));
    add("StatsShareSymbols", A::StatsShareSymbols(5));
    add("StatsShareIncluding", A::StatsShareIncluding(three));
    // The loop variable is std::int64_t, so 1 and 2 are passed as 64-bit values.
    for (std::int64_t n : {1, 2}) {
        add("StatsShareSpecialCharactersWord", A::StatsShareSpecialCharactersWord(n));
    }
    add("StatsShareSpecialCharacters", A::StatsShareSpecialCharacters(x, 5, x, x));
    add("StartupFailedMessage", A::StartupFailedMessage());
    add("StartupOtherSessionMessage", A::StartupOtherSessionMessage());
    add("StartupAlreadyRunningMessage", A::StartupAlreadyRunningMessage());
    add("FatalErrorMessage", A::FatalErrorMessage());
    add("TrayThisGame", A::TrayThisGame());
    add("TrayPausedAsPrecautionTitle", A::TrayPausedAsPrecautionTitle());
    add("TrayNotTrackingWindowsText", A::TrayNotTrackingWindowsText());
    add("TrayRemoteSessionRefusalText", A::TrayRemoteSessionRefusalText());
    add("TrayAntiCheatRefusalText", A::TrayAntiCheatRefusalText());
    add("TrayForceOffTurnOnText", A::TrayForceOffTurnOnText());
    add("TrayUnknownWindowRefusalText", A::TrayUnknownWindowRefusalText());
    add("TrayPauseRefusedTitle", A::TrayPauseRefusedTitle());
    add("TrayPauseRefusedText", A::TrayPauseRefusedText());
    add("TrayPauseStartedText", A::TrayPauseStartedText());
    add("TrayPauseEndedTitle", A::TrayPauseEndedTitle());
    add("TrayPauseStoppedTitle", A::TrayPauseStoppedTitle());
    add("TrayActiveAgainText", A::TrayActiveAgainText());
    add("TrayForceOffUndoText", A::TrayForceOffUndoText());
    add("TrayPausedTitle", A::TrayPausedTitle());
    add("TrayPausedText", A::TrayPausedText());
    add("TrayOffTitle", A::TrayOffTitle());
    add("TrayOffText", A::TrayOffText());
    add("TrayActiveTitle", A::TrayActiveTitle());
    add("TrayActiveText", A::TrayActiveText());
    add("TrayStatusRemoteSession", A::TrayStatusRemoteSession());
    add("TrayStatusUserRule", A::TrayStatusUserRule());
    add("TrayStatusUnknownWindow", A::TrayStatusUnknownWindow());
    add("TrayStatusAntiCheat", A::TrayStatusAntiCheat());
    add("TrayTooltipCapsLock", A::TrayTooltipCapsLock());
    add("TrayTooltipOff", A::TrayTooltipOff());
    add("ToggleNotificationOn", A::ToggleNotificationOn());
    add("ToggleNotificationOff", A::ToggleNotificationOff());
    add("TrayPausedFor", A::TrayPausedFor(x));
    // Both values of the flag for two functions, giving two samples per name.
    for (bool tomorrow : {false, true}) {
        add("TrayPausedUntil", A::TrayPausedUntil(tomorrow, x));
        add("TrayMenuPauseUntil", A::TrayMenuPauseUntil(tomorrow, x));
    }
    add("TrayCannotTurnOnIn", A::TrayCannotTurnOnIn(x));
    add("TraySuspendedIn", A::TraySuspendedIn(x));
    add("TraySuspendedDuring", A::TraySuspendedDuring(x));
    add("GameModeRemovedNotice", A::GameModeRemovedNotice(x));
    add("TrayTooltipDeadKey", A::TrayTooltipDeadKey(x));
    add("TrayTooltipPausedByUser", A::TrayTooltipPausedByUser(x));
    add("TrayMenuResumeNow", A::TrayMenuResumeNow(x));
    add("TrayMenuHideVirtualKeyboard", A::TrayMenuHideVirtualKeyboard(3, u"K"));
    add("TrayMenuShowVirtualKeyboard", A::TrayMenuShowVirtualKeyboard(3, u"K"));
    add("TrayMenuFindCharacter", A::TrayMenuFindCharacter(3, u"W"));
    add("TrayMenuActiveApp", A::TrayMenuActiveApp(x));
    for (int prompt : {1, 2}) {
        add("ReviewPromptTitle", A::ReviewPromptTitle(prompt));
        add("ReviewPromptStoreBody", A::ReviewPromptStoreBody(prompt));
        add("ReviewPromptFeedbackBody", A::ReviewPromptFeedbackBody(prompt));
    }
    add("VirtualKeyboardDeadKeyWaits", A::VirtualKeyboardDeadKeyWaits(x));
    add("VirtualKeyboardSpaceTypesAlone", A::VirtualKeyboardSpaceTypesAlone(x));
    // Every explained character, found by trying every UTF-16 unit.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        // The counter is char32_t because a char16_t counter would wrap from 0xFFFF to 0, and the
        // loop condition would never fail. The cast back keeps every value, since c stays at or
        // below 0xFFFF. Lone surrogates are tried too; only units that Explain answers for add
        // samples.
        if (const auto explanation = A::Explain(static_cast<char16_t>(c))) {
            // The code goes into the sample name, giving names such as "Explain.Why U+00A0" that
            // the typography test looks up.
            const auto code = ExplainedCode(c);
            add("Explain.Why " + code, explanation->Why);
            // HasRemember is false both for a missing Remember and for an empty one, as the em
            // dash test shows. So a Remember sample is only added, and Remember only dereferenced,
            // when there is text.
            if (explanation->HasRemember()) {
                add("Explain.Remember " + code, *explanation->Remember);
            }
        }
    }
    add("LessonsExplanationFor", A::LessonsExplanationFor(x));
    // The tray menu's texts; 1044 and 1045 read the same in both languages.
    using M = TrayMenuText;
    // Tries each id from 1001 to 1048 and samples only those with a fixed label, all under one
    // name.
    for (int id = 1001; id <= 1048; ++id) {
        if (M::HasFixedLabel(id) && id != 1044 && id != 1045) {
            add("TrayMenuText.Label", M::Label(id));
        }
    }
    for (auto* text :
         {&M::PauseSubmenu, &M::LockableLayersSubmenu, &M::LearnSubmenu,
          &M::AppCompatibilitySubmenu, &M::AboutAndHelpSubmenu, &M::ResourcesSubmenu,
          &M::FeedbackAndSupportSubmenu, &M::PausedStatusLine, &M::OffStatusLine, &M::TurnOn,
          &M::TurnOffEndsPause, &M::TurnOff, &M::LanguageSwitch, &M::CompatibilityExplanationTitle,
          &M::CompatibilityExplanation, &M::SearchUnavailableTitle, &M::SearchUnavailableText}) {
        // The braced list deduces a single function-pointer type, so every listed function must
        // take no arguments and share one return type. Each is called once and recorded as
        // "TrayMenuText".
        add("TrayMenuText", text());
    }
    // The list is not cached, so each call rebuilds it in the current language.
    return s;
}

}  // namespace varlune::ui::testing
