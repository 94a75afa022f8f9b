/*
 * Tests link opening, the feedback address, the product address constants and DateText.
 * LinkLauncher is driven through RecordingOpener, which takes the place of ShellExecuteW and
 * records each call, so a test sees what would be opened without launching anything. The DateText
 * tests pin the exact day form, the round trip of timestamps with seven fractional digits and an
 * offset, and timestamps that fall back to an assumed offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/DateText.h"
#include "app/shell/FeedbackLink.h"
#include "app/shell/LinkLauncher.h"
#include "app/shell/ProductAddresses.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using namespace std::chrono;

struct OpenCall {
    bool ownerNull, parametersNull, directoryNull;
    std::u16string verb, file;
    int show;
};

// The lambda captures calls by reference, so the vector must outlive every use of the returned
// function.
ShellExecuteFn RecordingOpener(std::vector<OpenCall>& calls) {
    return [&calls](void* owner, const char16_t* verb, const char16_t* file,
                    const char16_t* parameters, const char16_t* directory, int show) -> void* {
        calls.push_back(
            {owner == nullptr, parameters == nullptr, directory == nullptr, verb, file, show});
        return nullptr;  // a shell failure is not looked at
    };
}

TEST(LinkLauncherTest, OpensWhenAllowedAndLogsTheRefusalOtherwise) {
    // When links are refused, nothing reaches the opener, the result is false, and a log line
    // names the blocking setting.
    for (const bool allowed : {true, false}) {
        testing::ProcessLogCapture log;
        std::vector<OpenCall> calls;
        EXPECT_EQ(LinkLauncher::OpenWith(u"https://varlune.example/a?b=1", RecordingOpener(calls),
                                         allowed),
                  allowed);
        if (allowed) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_TRUE(calls[0].ownerNull && calls[0].parametersNull && calls[0].directoryNull);
            EXPECT_EQ(calls[0].verb, u"open");
            EXPECT_EQ(calls[0].file, u"https://varlune.example/a?b=1");
            // 1 is SW_SHOWNORMAL.
            EXPECT_EQ(calls[0].show, 1);
            EXPECT_FALSE(log.Has("OutboundLinkBlocked"));
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(log.Has("OutboundLinkBlocked: OutboundLinksEnabled: link not opened"));
        }
    }
}

TEST(FeedbackLinkTest, BuildsTheContactAddressWithEncodedValues) {
    const std::u16string site(kProductSiteAddress);
    struct Case {
        std::u16string_view path, version, windows, source;
        std::u16string expected;
    };
    // Values are percent-encoded except letters, digits and - _ . ~, and é becomes its two UTF-8
    // bytes %C3%A9. The query joins with & when the path already has one and with ? otherwise.
    const Case cases[] = {
        {u"/contact?source=bug", u"1.3.0", u"Windows 11 (22631)", u"app",
         site + u"/contact?source=bug&v=1.3.0&os=Windows%2011%20%2822631%29&src=app"},
        {u"/contact", u"1.3.0", u"Windows 10 (19045)", u"tray-menu",
         site + u"/contact?v=1.3.0&os=Windows%2010%20%2819045%29&src=tray-menu"},
        {u"/p", u"a~b_c.d-e", u"\u00E9&=/+", u"s t",
         site + u"/p?v=a~b_c.d-e&os=%C3%A9%26%3D%2F%2B&src=s%20t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FeedbackLink::Build(c.path, c.version, c.windows, c.source), c.expected);
    }
}

TEST(FeedbackLinkTest, WindowsElevenFromBuild22000) {
    // Build 22000 is the first to be reported as Windows 11.
    EXPECT_EQ(FeedbackLink::DescribeWindows(21999), u"Windows 10 (21999)");
    EXPECT_EQ(FeedbackLink::DescribeWindows(22000), u"Windows 11 (22000)");
    EXPECT_EQ(FeedbackLink::DescribeWindows(22631), u"Windows 11 (22631)");
}

TEST(ProductAddressesTest, SecureSchemeAndHostWithoutTrailingSlash) {
    EXPECT_EQ(kProductSiteAddress.substr(0, 8), u"https://");
    // No slash follows the host, so paths such as /contact can be appended directly.
    EXPECT_EQ(kProductSiteAddress.substr(8).find(u'/'), std::u16string_view::npos);
    EXPECT_EQ(kCommunityChatAddress.substr(0, 8), u"https://");
}

TEST(DateTextTest, ParsesOnlyTheExactDayForm) {
    struct Case {
        std::u16string_view text;
        std::optional<Day> expected;
    };
    // Only a four-digit year and two-digit month and day, joined by hyphens with ASCII digits, are
    // accepted. Impossible days such as 30 February and year 0 are rejected, while 2024-02-29
    // passes as a leap day.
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
    // A missing text gives no day.
    EXPECT_EQ(DateText::ParseDate(std::nullopt), std::nullopt);
}

TEST(DateTextTest, FormatsDaysAndRoundTripsTimestamps) {
    EXPECT_EQ(DateText::FormatDate(Day{2025y, March, 7d}), u"2025-03-07");
    EXPECT_EQ(DateText::FormatDate(Day{987y, November, 30d}), u"0987-11-30");
    // An impossible day formats as empty text instead of failing.
    EXPECT_EQ(DateText::FormatDate(Day{2025y, February, 30d}), u"");

    DateTimeOffset time;
    time.local = local_days(Day{2025y, March, 7d}) + hours(14) + minutes(5) + seconds(9) +
                 DateTimeOffset::Ticks(1234567);
    // An offset of −330 minutes prints as −05:30, and Utc adds it back: 14:05 + 5:30 gives 19:35.
    time.offset = minutes(-330);
    const std::u16string text = DateText::FormatRoundTrip(time);
    EXPECT_EQ(text, u"2025-03-07T14:05:09.1234567-05:30");
    // The assumed offset of 60 is ignored because the text carries its own.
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
    // Without an offset, the assumed 120 minutes is used, and missing seconds or time default to
    // zero. The fraction takes 1 to 7 digits, so .5 gives 5000000 ticks. An offset needs both
    // hours and minutes, and 24:00 or trailing text fails.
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
}  // namespace varlune::shell
