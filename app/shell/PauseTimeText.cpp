/*
 * Formats pause times from a DateTimeOffset's local clock value. It gives the clock text in the
 * current interface language, the resume phrase with a next-day form, and the next 08:00.
 */
#include "app/shell/PauseTimeText.h"

#include "app/ui/AppText.h"

namespace varlune::shell {

using ui::AppText;

namespace {

// Zero-pads on the left up to width; longer values stay whole. E.g. 5 at width 2 gives "05", and
// 123 stays "123".
std::u16string Digits(long long value, std::size_t width) {
    const std::string text = std::to_string(value);
    std::u16string out(text.begin(), text.end());
    if (out.size() < width) {
        out.insert(0, width - out.size(), u'0');
    }
    return out;
}

}  // namespace

std::u16string PauseTimeText::FormatClockTime(const DateTimeOffset& time) {
    using namespace std::chrono;
    // Time since local midnight, so hour runs 0–23 and minute 0–59.
    const auto sinceMidnight = time.local - floor<days>(time.local);
    const auto hour = duration_cast<hours>(sinceMidnight).count();
    const auto minute = duration_cast<minutes>(sinceMidnight).count() % 60;
    if (AppText::IsEnglish()) {
        // Hours 0 and 12 both show as 12: 0:05 gives "12:05 AM" and 13:30 gives "1:30 PM".
        const long long twelve = hour % 12 == 0 ? 12 : hour % 12;
        return Digits(twelve, 1) + u":" + Digits(minute, 2) + (hour < 12 ? u" AM" : u" PM");
    }
    std::u16string text = Digits(hour, 1) + u" h";
    if (minute != 0) {
        // Appended in two steps: GCC 12 warns falsely about the temporary's copy.
        text += u" ";
        text += Digits(minute, 2);
    }
    return text;
}

std::u16string PauseTimeText::FormatResumeTime(const DateTimeOffset& now,
                                               const DateTimeOffset& end) {
    const auto time = FormatClockTime(end);
    // Compares local calendar days, not instants: now at 23:00 and an end at 01:00 the next day
    // gives the "tomorrow" form.
    return std::chrono::sys_days(end.LocalDay()) > std::chrono::sys_days(now.LocalDay())
               ? AppText::PauseTomorrowAt(time)
               : AppText::PauseAt(time);
}

DateTimeOffset PauseTimeText::NextEightOClock(const DateTimeOffset& now) {
    using namespace std::chrono;
    const auto today = floor<days>(now.local);
    DateTimeOffset next = now;
    next.local = today + hours(8);
    // At exactly 08:00 the result moves to tomorrow, since the test is >=.
    if (now.local >= next.local) {
        next.local += days(1);
    }
    return next;
}

}  // namespace varlune::shell
