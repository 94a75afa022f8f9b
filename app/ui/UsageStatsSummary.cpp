// What the statistics window shows and copies: durations and the share text.
#include <string>
#include <vector>

#include "app/shell/store/UsageStats.h"
#include "app/shell/store/UsageStatsTexts.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

namespace t = stats_texts;
using ui::AppText;

// Decimal digits through std::to_string, widened from UTF-8; a negative value keeps its minus
// sign.
std::u16string Number(std::int64_t n) {
    return Utf8ToUtf16(std::to_string(n));
}

// Pads one leading zero below 10, so 7 becomes "07" and 42 stays "42"; it is used for the minutes
// shown after the hours.
std::u16string TwoDigits(std::int64_t n) {
    std::u16string text(n < 10 ? 1 : 0, u'0');
    text += Number(n);
    return text;
}

}  // namespace

// Three ranges: under 60 minutes as minutes, under 100 hours as hours plus two-digit minutes,
// otherwise whole hours with the minutes dropped. Example: 125 minutes gives 2 hours and a
// remainder of 5, shown as "05"; 6000 minutes is 100 hours and takes the hours-only text. Only the
// English form adds a unit after the minutes.
std::u16string UsageStats::FormatMinutes(std::int64_t minutes) {
    const bool english = AppText::IsEnglish();
    if (minutes < 60) {
        return Number(minutes) + Utf8ToUtf16(t::kMinutesUnit);
    }
    const std::int64_t hours = minutes / 60;
    if (hours < 100) {
        return english ? Number(hours) + Utf8ToUtf16(t::kHoursMinutesEn) + TwoDigits(minutes % 60) +
                             Utf8ToUtf16(t::kMinutesAfterHoursEn)
                       : Number(hours) + Utf8ToUtf16(t::kHoursMinutesFr) + TwoDigits(minutes % 60);
    }
    return Number(hours) + Utf8ToUtf16(english ? t::kHoursEn : t::kHoursFr);
}

std::u16string UsageStats::BuildShareSummary() {
    // The lock is held for the whole build, so every count below comes from the same load.
    std::unique_lock data(dataLock_);
    LoadLocked(data);
    const auto first = DateText::ParseDate(values_.FirstRemapDate);
    const std::int32_t days = values_.ActiveDaysCount;
    // Without a parseable first date or with no active day, the just-started text returns before
    // anything is divided by days.
    if (!first || days <= 0) {
        return std::u16string(AppText::IsEnglish() ? t::kJustStartedEn : t::kJustStartedFr);
    }
    const std::int64_t total = TotalSpecialLocked();
    const std::int64_t minutes = values_.TotalActiveMinutes;
    std::u16string activeTyping;
    // Active typing is mentioned only from one hour on; the per-day average also needs two days
    // and 5 minutes a day, e.g. 300 minutes over 3 days gives 100, formatted with 1 hour and "40".
    if (minutes >= 60) {
        const std::int64_t perDay = minutes / days;
        std::optional<std::u16string> perDayText;
        if (perDay >= 5 && days >= 2) {
            perDayText = FormatMinutes(perDay);
        }
        activeTyping = AppText::StatsShareActiveTyping(
            FormatMinutes(minutes),
            perDayText ? std::optional<std::u16string_view>(*perDayText) : std::nullopt);
    }
    const std::u16string start = AppText::StatsShareUsingSince(
        AppText::FormatLongDate(*first), days, AppText::StatsDayWord(days), activeTyping);
    // With no special characters, the sentence ends right after the start.
    if (total == 0) {
        return start + u".";
    }
    // Only non-zero categories are listed, in this fixed order; when none is, the details stay
    // empty although the total is positive.
    std::vector<std::u16string> parts;
    if (values_.AccentedUppercaseCount >= 1) {
        parts.push_back(AppText::StatsShareAccentedCapitals(values_.AccentedUppercaseCount));
    }
    if (values_.FrenchTypographyCount >= 1) {
        parts.push_back(AppText::StatsShareFrenchTypography(values_.FrenchTypographyCount));
    }
    if (values_.InternationalCount >= 1) {
        parts.push_back(AppText::StatsShareInternational(values_.InternationalCount));
    }
    if (values_.SymbolsCount >= 1) {
        parts.push_back(AppText::StatsShareSymbols(values_.SymbolsCount));
    }
    const std::u16string details =
        parts.empty() ? std::u16string() : AppText::StatsShareIncluding(parts);
    return AppText::StatsShareSpecialCharacters(
        start, total, AppText::StatsShareSpecialCharactersWord(total), details);
}

}  // namespace varlune::shell
