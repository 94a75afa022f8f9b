// The counting and merging rules of the usage statistics, free of any state.
#include <algorithm>
#include <limits>
#include <string_view>

#include "app/shell/store/UsageStats.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::shell {

namespace {

constexpr std::u16string_view kFrenchTypography =
    u"\u00A0\u00AB\u00BB\u00C6\u00E6\u0152\u0153\u2011\u2013\u2014\u2019\u2026\u202F\u2039"
    u"\u203A";
constexpr std::u16string_view kAccentedCapitals =
    u"\u00C0\u00C2\u00C7\u00C8\u00C9\u00CA\u00CB\u00CE\u00CF\u00D4\u00D9\u00DB\u00DC\u0178";
// What an ordinary French keyboard types already: no credit for it.
constexpr std::u16string_view kOrdinaryFrench =
    u"\u00E0\u00E2\u00E7\u00E8\u00E9\u00EA\u00EB\u00EE\u00EF\u00F4\u00F9\u00FB\u00FC\u00FF"
    u"\u20AC\u00B2\u00B5\u00A3\u00A4\u00A7\u00A8\u00B0";

bool Contains(std::u16string_view set, char16_t c) {
    return set.find(c) != std::u16string_view::npos;
}

bool IsInternationalPunctuation(char16_t c) {
    return c == 0x00A1 || c == 0x00BF || c == 0x037E || c == 0x2018 ||
           (c >= 0x201A && c <= 0x201F) || c == 0x2E2E;
}

// The earlier (or later) of two day texts, compared ordinally; a missing one is ignored.
std::optional<std::u16string> Earlier(const std::optional<std::u16string>& a,
                                      const std::optional<std::u16string>& b) {
    if (!a || !b) {
        return a ? a : b;
    }
    return *b < *a ? b : a;
}

std::optional<std::u16string> Later(const std::optional<std::u16string>& a,
                                    const std::optional<std::u16string>& b) {
    if (!a || !b) {
        return a ? a : b;
    }
    return *a < *b ? b : a;
}

// Counts come from a file anyone can edit: sums stop at the ends of their range.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool UsageStats::IsAccentedCapital(char16_t c) {
    return Contains(kAccentedCapitals, c);
}

CharacterClassification UsageStats::ClassifyCharacter(char16_t c) {
    if (c <= 0x7F) {
        return {};
    }
    if (Contains(kFrenchTypography, c)) {
        return {true, SpecialCharacterKind::FrenchTypography};
    }
    if (IsAccentedCapital(c)) {
        return {true, SpecialCharacterKind::AccentedCapital};
    }
    if (Contains(kOrdinaryFrench, c)) {
        return {};
    }
    // Each unit alone: a surrogate is neither a letter nor a mark, so an emoji is 2 symbols.
    if (IsInternationalPunctuation(c) || IsLetter(c) || IsNonSpacingMark(c)) {
        return {true, SpecialCharacterKind::International};
    }
    return {true, SpecialCharacterKind::Symbol};
}

bool UsageStats::IsDayBefore(const std::optional<std::u16string>& text, const Day& day) {
    const auto earlier = DateText::ParseDate(text);
    return earlier && day.ok() &&
           std::chrono::sys_days(*earlier) + std::chrono::days(1) == std::chrono::sys_days(day);
}

StatsFile UsageStats::MergeStats(const StatsFile& file, const StatsFile& session) {
    StatsFile merged;
    merged.FirstRemapDate = Earlier(file.FirstRemapDate, session.FirstRemapDate);
    merged.LastSpecialCharDate = Later(file.LastSpecialCharDate, session.LastSpecialCharDate);
    if (session.FirstRemapDate && session.LastActiveDate) {
        // A day in both is counted once; a session that starts the day after the file's last
        // day, as one unbroken run, extends the file's run.
        const bool same = file.LastActiveDate == session.FirstRemapDate;
        const auto sessionFirst = DateText::ParseDate(session.FirstRemapDate);
        const bool joined =
            same || (sessionFirst && IsDayBefore(file.LastActiveDate, *sessionFirst));
        const std::int32_t overlap = same ? 1 : 0;
        merged.ActiveDaysCount =
            Clamp32(std::int64_t{file.ActiveDaysCount} + session.ActiveDaysCount - overlap);
        merged.CurrentStreak =
            joined && session.CurrentStreak == session.ActiveDaysCount
                ? Clamp32(std::int64_t{file.CurrentStreak} + session.CurrentStreak - overlap)
                : session.CurrentStreak;
        merged.BestStreak = std::max({file.BestStreak, session.BestStreak, merged.CurrentStreak});
        merged.LastActiveDate = Later(file.LastActiveDate, session.LastActiveDate);
    } else {
        merged.ActiveDaysCount = file.ActiveDaysCount;
        merged.CurrentStreak = file.CurrentStreak;
        merged.BestStreak = file.BestStreak;
        merged.LastActiveDate = file.LastActiveDate;
    }
    const auto sum = [&](std::int64_t StatsFile::*member) {
        merged.*member = SaturatingAdd(file.*member, session.*member);
    };
    sum(&StatsFile::TotalActiveMinutes);
    sum(&StatsFile::AccentedUppercaseCount);
    sum(&StatsFile::FrenchTypographyCount);
    sum(&StatsFile::InternationalCount);
    sum(&StatsFile::SymbolsCount);
    sum(&StatsFile::SearchOpenCount);
    sum(&StatsFile::VirtualKeyboardOpenCount);
    sum(&StatsFile::ChallengesCompletedCount);
    merged.UnknownFields = file.UnknownFields;
    return merged;
}

}  // namespace varlune::shell
