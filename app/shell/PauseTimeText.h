#pragma once
// Clock times and resume times of a pause in the interface language.
#include <string>

#include "app/shell/DateText.h"

namespace varlune::shell {

struct PauseTimeText {
    // Today at 08:00 when now is earlier, else tomorrow at 08:00; now's offset is kept.
    static DateTimeOffset NextEightOClock(const DateTimeOffset& now);
    // English "8:05 AM", "12:00 PM"; French "8 h", "8 h 05"; plain spaces.
    static std::u16string FormatClockTime(const DateTimeOffset& time);
    // "tomorrow at …" when end falls on a later date than now, else "at …".
    static std::u16string FormatResumeTime(const DateTimeOffset& now, const DateTimeOffset& end);
};

}  // namespace varlune::shell
