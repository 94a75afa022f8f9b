// The language, dates and numbers of the text table.
#include "app/shell/store/InterfaceLanguage.h"
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"
#include "app/ui/TextCulture.h"

namespace varlune::ui {

using namespace text_fragments;

namespace {

// Zero-pads on the left up to width but never truncates: Padded(7, 2) gives "07", and
// Padded(12345, 4) stays "12345".
std::u16string Padded(unsigned value, std::size_t width) {
    std::u16string digits = Num(value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), u'0');
    }
    return digits;
}

// "yyyy-MM-dd" in the invariant culture: the fallback for a date no culture can write.
std::u16string InvariantDate(AppText::Date date) {
    const int year = static_cast<int>(date.year());
    // The sign is taken off before padding, so the year -44 comes out as "-0044" rather than zeros
    // padded around a minus sign.
    const auto digits = Padded(static_cast<unsigned>(year < 0 ? -year : year), 4);
    return Cat({year < 0 ? u"-" : u"", digits, u"-", Padded(static_cast<unsigned>(date.month()), 2),
                u"-", Padded(static_cast<unsigned>(date.day()), 2)});
}

bool Writable(AppText::Date date) {
    const int year = static_cast<int>(date.year());
    // ok() rejects impossible dates such as February 30. The year bound keeps every date that
    // reaches the culture path within the four-digit yyyy form.
    return date.ok() && year >= 1 && year <= 9999;
}

}  // namespace

std::u16string AppText::Language() {
    return shell::InterfaceLanguage::Code();
}

void AppText::SetLanguage(std::u16string_view code) {
    shell::InterfaceLanguage::Set(code);
}

bool AppText::IsEnglish() {
    return shell::InterfaceLanguage::IsEnglish();
}

const TextCulture& AppText::GetCulture() {
    return IsEnglish() ? TextCulture::English() : TextCulture::French();
}

std::u16string AppText::FormatGroupedNumber(std::int64_t value) {
    return GetCulture().FormatGrouped(value);
}

std::u16string AppText::FormatLongDate(Date date) {
    if (!Writable(date)) {
        return InvariantDate(date);
    }
    const auto& culture = GetCulture();
    // Writable has already passed, so month() is between 1 and 12, and subtracting one gives a
    // 0-based index into the culture's month names.
    const auto month = culture.monthNames[static_cast<unsigned>(date.month()) - 1];
    const auto day = Num(static_cast<unsigned>(date.day()));
    const auto year = Padded(static_cast<unsigned>(static_cast<int>(date.year())), 4);
    if (IsEnglish()) {
        return Cat({month, u" ", day, u", ", year});
    }
    return Cat({day, u" ", month, u" ", year});
}

std::u16string AppText::FormatShortDate(Date date) {
    if (!IsEnglish()) {
        return FormatLongDate(date);
    }
    if (!Writable(date)) {
        return InvariantDate(date);
    }
    const auto month =
        TextCulture::English().abbreviatedMonths[static_cast<unsigned>(date.month()) - 1];
    return Cat({month, u" ", Num(static_cast<unsigned>(date.day())), u", ",
                Padded(static_cast<unsigned>(static_cast<int>(date.year())), 4)});
}

std::u16string AppText::JoinWithAnd(Texts items) {
    if (items.empty()) {
        return {};
    }
    std::u16string out;
    // Every item except the last goes in separated by ", ", and the last is joined with " and " or
    // " et " with no serial comma. For example, {a, b} gives "a and b" in English, and {a, b, c}
    // gives "a, b et c" in French.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (i != 0) {
            out.append(u", ");
        }
        out.append(items[i]);
    }
    if (items.size() > 1) {
        out.append(IsEnglish() ? u" and " : u" et ");
    }
    out.append(items.back());
    return out;
}

}  // namespace varlune::ui
