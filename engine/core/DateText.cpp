/*
 * Converts days and timestamps to and from text. Digits reads fixed-width ASCII digit fields, and
 * AppendPadded writes zero-padded numbers. Parsing starts with DayAt on the first ten units.
 * ParseDate then demands nothing more, while ParseTimestamp goes on reading an optional time and
 * offset and rejects anything left over.
 */
#include "engine/core/DateText.h"

#include <cstdlib>

namespace varlune {

namespace {

using namespace std::chrono;

// Reads exactly count ASCII digits at pos.
std::optional<int> Digits(std::u16string_view text, std::size_t pos, std::size_t count) {
    // The bounds check comes first, so a short text gives no value instead of reading past its
    // end.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

// Pads with zeros on the left up to width and never truncates, so 7 at width 2 gives "07". A
// longer number is written in full.
void AppendPadded(std::u16string& out, long long value, int width) {
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width) {
        digits.insert(digits.begin(), '0');
    }
    out.append(digits.begin(), digits.end());
}

// The day at the start of the text: "yyyy-MM-dd".
std::optional<Day> DayAt(std::u16string_view text) {
    // The separators are checked before the digits. A text longer than ten units passes here,
    // which lets ParseTimestamp read on past the day.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') {
        return std::nullopt;
    }
    const auto y = Digits(text, 0, 4);
    const auto m = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    // Year 0 is refused, and day.ok() then rejects impossible days such as 2025-02-30 or a month
    // of 13.
    if (!y || !m || !d || *y < 1) {
        return std::nullopt;
    }
    const Day day{year(*y), month(static_cast<unsigned>(*m)),
                  std::chrono::day(static_cast<unsigned>(*d))};
    return day.ok() ? std::optional(day) : std::nullopt;
}

}  // namespace

std::optional<Day> DateText::ParseDate(std::optional<std::u16string_view> text) {
    // The length must be exact, so "2025-03-07T10:00" fails here although DayAt would accept its
    // start.
    if (!text || text->size() != 10) {
        return std::nullopt;
    }
    return DayAt(*text);
}

std::u16string DateText::FormatDate(const Day& day) {
    // A year past 9999 would need a fifth digit, so such days, and invalid ones, give an empty
    // text.
    if (!day.ok() || int(day.year()) < 1 || int(day.year()) > 9999) {
        return {};
    }
    std::u16string out;
    AppendPadded(out, int(day.year()), 4);
    out += u'-';
    AppendPadded(out, unsigned(day.month()), 2);
    out += u'-';
    AppendPadded(out, unsigned(day.day()), 2);
    return out;
}

std::u16string DateText::FormatRoundTrip(const DateTimeOffset& time) {
    const auto dayStart = floor<days>(time.local);
    std::u16string out = FormatDate(Day(dayStart));
    const auto inDay = time.local - dayStart;
    const hh_mm_ss<DateTimeOffset::Ticks> clock(inDay);
    out += u'T';
    AppendPadded(out, clock.hours().count(), 2);
    out += u':';
    AppendPadded(out, clock.minutes().count(), 2);
    out += u':';
    AppendPadded(out, clock.seconds().count(), 2);
    out += u'.';
    // The fraction is seven digits of 100 ns ticks, so 0.123 s is 1,230,000 ticks, written
    // "1230000".
    AppendPadded(out, clock.subseconds().count(), 7);
    const auto offset = time.offset.count();
    out += offset < 0 ? u'-' : u'+';
    // The offset in minutes is split into hours and minutes, so -90 is written "-01:30".
    AppendPadded(out, std::abs(offset) / 60, 2);
    out += u':';
    AppendPadded(out, std::abs(offset) % 60, 2);
    return out;
}

std::optional<DateTimeOffset> DateText::ParseTimestamp(std::u16string_view text,
                                                       std::chrono::minutes assumedOffset) {
    const auto day = DayAt(text);
    if (!day) {
        return std::nullopt;
    }
    DateTimeOffset result;
    result.local = local_days(*day);
    result.offset = assumedOffset;
    // pos marks the next unread unit. Each optional part advances it, and any unit left at the end
    // fails the parse.
    std::size_t pos = 10;
    if (pos < text.size() && (text[pos] == u'T' || text[pos] == u' ')) {
        const auto h = Digits(text, pos + 1, 2);
        const auto m = pos + 3 < text.size() && text[pos + 3] == u':' ? Digits(text, pos + 4, 2)
                                                                      : std::nullopt;
        if (!h || !m || *h > 23 || *m > 59) {
            return std::nullopt;
        }
        result.local += hours(*h) + minutes(*m);
        // Six units: the separator plus "hh:mm".
        pos += 6;
        if (pos < text.size() && text[pos] == u':') {
            const auto s = Digits(text, pos + 1, 2);
            if (!s || *s > 59) {
                return std::nullopt;
            }
            result.local += seconds(*s);
            pos += 3;
            if (pos < text.size() && text[pos] == u'.') {
                ++pos;
                std::int64_t ticks = 0;
                int count = 0;
                // At most seven fraction digits are read. An eighth digit stays unread and fails
                // the final check.
                while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && count < 7) {
                    ticks = ticks * 10 + (text[pos] - u'0');
                    ++pos;
                    ++count;
                }
                if (count == 0) {
                    return std::nullopt;
                }
                // The value is scaled to seven digits, so ".5" reads 5 and becomes 5,000,000
                // ticks, half a second.
                for (int i = count; i < 7; ++i) {
                    ticks *= 10;
                }
                result.local += DateTimeOffset::Ticks(ticks);
            }
        }
    }
    // "Z" counts only as the very last unit, and it replaces assumedOffset with zero.
    if (pos < text.size() && text[pos] == u'Z' && pos + 1 == text.size()) {
        result.offset = minutes(0);
        pos = text.size();
    } else if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        const auto h = Digits(text, pos + 1, 2);
        const auto m = pos + 3 < text.size() && text[pos + 3] == u':' ? Digits(text, pos + 4, 2)
                                                                      : std::nullopt;
        // Offset hours may go up to 14, and the offset must end the text exactly.
        if (!h || !m || *h > 14 || *m > 59 || pos + 6 != text.size()) {
            return std::nullopt;
        }
        const minutes offset = hours(*h) + minutes(*m);
        result.offset = text[pos] == u'-' ? -offset : offset;
        pos = text.size();
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    return result;
}

}  // namespace varlune
