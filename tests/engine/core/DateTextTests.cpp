/*
 * Checks DateText's parsing and formatting of calendar days and of timestamps with a UTC offset.
 * Days parse only from the exact yyyy-MM-dd form. Timestamps round-trip with seven fraction
 * digits, and text without an offset takes the one passed to ParseTimestamp.
 */
#include "engine/core/DateText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf.h"

namespace varlune {
namespace {

using namespace std::chrono;

TEST(DateTextTest, ParsesOnlyTheExactDayForm) {
    struct Case {
        std::u16string_view text;
        std::optional<Day> expected;
    };
    // Accepted: four ASCII digits, then two and two, forming a real day in years 1 to 9999, with
    // nothing before or after; 2024-02-29 is a leap day, while 2025-02-30 is not.
    const Case cases[] = {
        {u"2025-03-07", Day{2025y, March, 7d}},
        {u"2024-02-29", Day{2024y, February, 29d}},
        {u"0001-01-01", Day{1y, January, 1d}},
        {u"9999-12-31", Day{9999y, December, 31d}},
        {u"2025-3-7", std::nullopt},
        {u" 2025-03-07", std::nullopt},
        {u"2025-03-07 ", std::nullopt},
        {u"2025-03-07T00:00", std::nullopt},
        {u"2025-02-30", std::nullopt},
        {u"2025-13-01", std::nullopt},
        {u"0000-01-01", std::nullopt},
        {u"2025/03/07", std::nullopt},
        {u"+025-03-07", std::nullopt},
        {u"\uFF12025-03-07", std::nullopt},  // a full-width digit
        {u"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText::ParseDate(c.text), c.expected) << Utf16ToUtf8(c.text);
    }
    EXPECT_EQ(DateText::ParseDate(std::nullopt), std::nullopt);
}

TEST(DateTextTest, FormatsDaysAndRoundTripsTimestamps) {
    EXPECT_EQ(DateText::FormatDate(Day{2025y, March, 7d}), u"2025-03-07");
    // Years below 1000 are zero-padded to four digits, and a day that does not exist formats as
    // the empty string.
    EXPECT_EQ(DateText::FormatDate(Day{987y, November, 30d}), u"0987-11-30");
    EXPECT_EQ(DateText::FormatDate(Day{2025y, February, 30d}), u"");

    DateTimeOffset time;
    time.local = local_days(Day{2025y, March, 7d}) + hours(14) + minutes(5) + seconds(9) +
                 DateTimeOffset::Ticks(1234567);
    // Local 14:05:09 at −05:30 is 19:35:09 UTC, since Utc() subtracts the offset; the 60 minutes
    // passed to ParseTimestamp go unused because the text carries its own offset.
    time.offset = minutes(-330);
    const std::u16string text = DateText::FormatRoundTrip(time);
    EXPECT_EQ(text, u"2025-03-07T14:05:09.1234567-05:30");
    EXPECT_EQ(DateText::ParseTimestamp(text, minutes(60)), time);
    EXPECT_EQ(time.Utc(), sys_days(Day{2025y, March, 7d}) + hours(19) + minutes(35) + seconds(9) +
                              DateTimeOffset::Ticks(1234567));
}

TEST(DateTextTest, TimestampForms) {
    const auto at = [](int h, int m, int s, std::int64_t ticks, int offsetMinutes) {
        DateTimeOffset t;
        t.local = local_days(Day{2025y, March, 7d}) + hours(h) + minutes(m) + seconds(s) +
                  DateTimeOffset::Ticks(ticks);
        t.offset = minutes(offsetMinutes);
        return t;
    };
    struct Case {
        std::u16string_view text;
        std::optional<DateTimeOffset> expected;
    };
    // One tick is a ten-millionth of a second, so .5 gives 5000000, and at most seven fraction
    // digits are taken. T or a space may separate date and time, seconds may be left out, a bare
    // day means midnight, and Z means offset 0. 24:00, a lone dot, an offset without minutes and
    // trailing text all fail.
    const Case cases[] = {
        {u"2025-03-07T14:05:09.1230000+01:00", at(14, 5, 9, 1230000, 60)},
        {u"2025-03-07T14:05:09.5Z", at(14, 5, 9, 5000000, 0)},
        {u"2025-03-07 14:05:09", at(14, 5, 9, 0, 120)},  // no offset: the assumed one
        {u"2025-03-07T14:05", at(14, 5, 0, 0, 120)},
        {u"2025-03-07", at(0, 0, 0, 0, 120)},
        {u"2025-03-07T24:00", std::nullopt},
        {u"2025-03-07T14:05:09.", std::nullopt},
        {u"2025-03-07T14:05:09.12345678", std::nullopt},
        {u"2025-03-07T14:05:09+01", std::nullopt},
        {u"2025-03-07T14:05:09Zx", std::nullopt},
        {u"2025-03-07x", std::nullopt},
        {u"", std::nullopt},
        {u"not a date", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText::ParseTimestamp(c.text, minutes(120)), c.expected)
            << Utf16ToUtf8(c.text);
    }
}

}  // namespace
}  // namespace varlune
