/*
 * Holds, as compile-time string views that own no storage, the text used for usage statistics.
 * This covers the stats file name, log tags of the form UsageStats.<step>, event names with their
 * key=value details, the sentence and duration pieces in English and French, and the JSON member
 * names of the file. Each value is the literal text written out, so editing one changes the file
 * or log content itself, not only a label.
 */
#pragma once
// Texts the usage statistics write to their file and to the log, exactly as the program has
// always written them.
#include <string_view>

namespace varlune::shell::stats_texts {

inline constexpr std::string_view kFileName = "usage-stats.json";
// French wording with no English twin, unlike the English and French pairs further down.
inline constexpr std::string_view kRootNotObjectMessage = "Racine JSON inattendue (objet requis).";
inline constexpr std::string_view kTagEnsureLoaded = "UsageStats.EnsureLoaded";
inline constexpr std::string_view kTagQuarantine = "UsageStats.Quarantine";
inline constexpr std::string_view kTagReread = "UsageStats.Reread";
inline constexpr std::string_view kTagSave = "UsageStats.Save";
inline constexpr std::string_view kTagFlushInBackground = "UsageStats.FlushInBackground";
// Event names carry no UsageStats. prefix, unlike the tags above. kMergedDetail is a complete
// key=value, while kRetriesDetail stops at the equals sign, so its value is written right after
// it.
inline constexpr std::string_view kReadRecovered = "UsageStatsReadRecovered";
inline constexpr std::string_view kMergedDetail = "merged=1";
inline constexpr std::string_view kFinalWriteLost = "UsageStatsFinalWriteLost";
inline constexpr std::string_view kRetriesDetail = "retries=";
// These two are UTF-16 views, unlike the narrow views around them. Their non-ASCII characters are
// written as escapes, so the source stays plain ASCII.
inline constexpr std::u16string_view kJustStartedEn = u"I\u2019ve only just started using Varlune.";
inline constexpr std::u16string_view kJustStartedFr =
    u"Je viens tout juste de commencer \u00E0 utiliser Varlune.";
// Each duration piece carries its own spaces, so numbers go straight against it. kMinutesUnit and
// kMinutesAfterHoursEn hold the same text under two names, and the English hour pieces use hr
// where the French ones use h.
inline constexpr std::string_view kMinutesUnit = " min";
inline constexpr std::string_view kHoursMinutesEn = " hr ";
inline constexpr std::string_view kMinutesAfterHoursEn = " min";
inline constexpr std::string_view kHoursMinutesFr = " h ";
inline constexpr std::string_view kHoursEn = " hr";
inline constexpr std::string_view kHoursFr = " h";
inline constexpr std::string_view kStatsFileName = "StatsFile";
// Opens a brace with a space on each side, so whatever follows starts one space in.
inline constexpr std::string_view kRecordOpen = " { ";

// The exit-time save's tag for a failure that is not the disk's.
inline constexpr std::string_view kTagFlushFinal = "UsageStats.FlushFinal";

// File members, in the order they are written.
inline constexpr std::string_view kFirstRemapDate = "firstRemapDate";
inline constexpr std::string_view kLastActiveDate = "lastActiveDate";
inline constexpr std::string_view kActiveDaysCount = "activeDaysCount";
inline constexpr std::string_view kCurrentStreak = "currentStreak";
inline constexpr std::string_view kBestStreak = "bestStreak";
inline constexpr std::string_view kTotalActiveMinutes = "totalActiveMinutes";
inline constexpr std::string_view kAccentedUppercaseCount = "accentedUppercaseCount";
inline constexpr std::string_view kFrenchTypographyCount = "frenchTypographyCount";
inline constexpr std::string_view kInternationalCount = "internationalCount";
inline constexpr std::string_view kSymbolsCount = "symbolsCount";
inline constexpr std::string_view kSearchOpenCount = "searchOpenCount";
inline constexpr std::string_view kVirtualKeyboardOpenCount = "virtualKeyboardOpenCount";
inline constexpr std::string_view kChallengesCompletedCount = "challengesCompletedCount";
inline constexpr std::string_view kLastSpecialCharDate = "lastSpecialCharDate";

}  // namespace varlune::shell::stats_texts
