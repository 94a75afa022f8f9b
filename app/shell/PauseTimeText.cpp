#include "app/shell/PauseTimeText.h"

#include "app/ui/AppText.h"

namespace varlune::shell {

namespace {

using namespace std::chrono;

std::u16string Digits(long long value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width) {
        text.insert(text.begin(), '0');
    }
    return std::u16string(text.begin(), text.end());
}

}  // namespace

DateTimeOffset PauseTimeText::NextEightOClock(const DateTimeOffset& now) {
    const auto day = floor<days>(now.local);
    DateTimeOffset eight{day + hours(8), now.offset};
    if (now.local >= eight.local) {
        eight.local += days(1);
    }
    return eight;
}

std::u16string PauseTimeText::FormatClockTime(const DateTimeOffset& time) {
    const auto sinceMidnight = time.local - floor<days>(time.local);
    const long long hour = duration_cast<hours>(sinceMidnight).count();
    const long long minute = duration_cast<minutes>(sinceMidnight).count() % 60;
    std::u16string text;
    if (ui::AppText::IsEnglish()) {
        const long long twelve = hour % 12 == 0 ? 12 : hour % 12;
        text.append(Digits(twelve, 1)).append(u":").append(Digits(minute, 2));
        text.append(hour < 12 ? u" AM" : u" PM");
        return text;
    }
    text.append(Digits(hour, 1)).append(u" h");
    if (minute != 0) {
        text.append(u" ").append(Digits(minute, 2));
    }
    return text;
}

std::u16string PauseTimeText::FormatResumeTime(const DateTimeOffset& now,
                                               const DateTimeOffset& end) {
    const std::u16string time = FormatClockTime(end);
    const bool laterDate = floor<days>(end.local) > floor<days>(now.local);
    return laterDate ? ui::AppText::PauseTomorrowAt(time) : ui::AppText::PauseAt(time);
}

}  // namespace varlune::shell
