#pragma once
// Clock times of the pause: the next 08:00 and the resume time as the menu and the balloons
// write them.
#include <string>

#include "engine/core/DateText.h"

namespace varlune::shell {

class PauseTimeText {
  public:
    // English "8:00 AM" (en-US "h:mm tt"); French "8 h", or "8 h 30" when the minutes are not 0.
    static std::u16string FormatClockTime(const DateTimeOffset& time);
    // "tomorrow at …" / "demain à …" when end falls on a later date than now, else "at …" / "à …".
    static std::u16string FormatResumeTime(const DateTimeOffset& now, const DateTimeOffset& end);
    // Today at 08:00 when now is before it, otherwise tomorrow at 08:00, at now's offset.
    static DateTimeOffset NextEightOClock(const DateTimeOffset& now);
};

}  // namespace varlune::shell
