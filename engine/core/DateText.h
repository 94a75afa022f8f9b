#pragma once
// Days as the settings and the statistics store them ("yyyy-MM-dd"), and points in time with
// their offset in the round-trip form ("2025-03-07T14:05:09.1230000+01:00").
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace varlune {

using Day = std::chrono::year_month_day;

// A local wall-clock time and its offset from UTC.
struct DateTimeOffset {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    std::chrono::local_time<Ticks> local;
    std::chrono::minutes offset{0};

    std::chrono::sys_time<Ticks> Utc() const {
        return std::chrono::sys_time<Ticks>(local.time_since_epoch() - offset);
    }
    Day LocalDay() const { return Day(std::chrono::floor<std::chrono::days>(local)); }
    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;
};

struct DateText {
    // Exactly "yyyy-MM-dd" (four-digit year from 0001, a real day, nothing around it).
    static std::optional<Day> ParseDate(std::optional<std::u16string_view> text);
    // Invalid days are not written: an empty text.
    static std::u16string FormatDate(const Day& day);

    static std::u16string FormatRoundTrip(const DateTimeOffset& time);
    // The ISO forms: a day, optionally "T" (or a space) and hh:mm[:ss[.fraction of up to 7
    // digits]], optionally "Z" or an offset ±hh:mm; without an offset, assumedOffset applies.
    static std::optional<DateTimeOffset> ParseTimestamp(std::u16string_view text,
                                                        std::chrono::minutes assumedOffset);
};

}  // namespace varlune
