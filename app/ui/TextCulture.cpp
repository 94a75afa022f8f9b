/*
 * Holds the two fixed cultures, French and English, and grouped integer formatting. Each culture
 * points at constant month tables and a group separator, so the results never depend on the system
 * locale. FormatGrouped builds its output from the ASCII digits of std::to_string, so only the
 * separator string differs between cultures.
 */
#include "app/ui/TextCulture.h"

#include <string>

namespace varlune::ui {

namespace {

// Exactly twelve entries each, January first, because TextCulture reads them through a bare
// pointer with no length.
constexpr std::u16string_view kFrenchMonths[12] = {
    u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
    u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre"};
constexpr std::u16string_view kFrenchAbbreviated[12] = {u"janv.", u"févr.", u"mars",  u"avr.",
                                                        u"mai",   u"juin",  u"juil.", u"août",
                                                        u"sept.", u"oct.",  u"nov.",  u"déc."};
constexpr std::u16string_view kEnglishMonths[12] = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr std::u16string_view kEnglishAbbreviated[12] = {
    u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

}  // namespace

// The function-local static is built once, and C++ makes that first build thread-safe. The
// reference stays valid for the rest of the program, and so do the arrays its pointers decay from.
const TextCulture& TextCulture::French() {
    // Current Windows and ICU group French digits with a narrow no-break space.
    static const TextCulture culture{u"fr-FR", kFrenchMonths, kFrenchAbbreviated, u"\u202F"};
    return culture;
}

const TextCulture& TextCulture::English() {
    static const TextCulture culture{u"en-US", kEnglishMonths, kEnglishAbbreviated, u","};
    return culture;
}

std::u16string TextCulture::FormatGrouped(std::int64_t value) const {
    const bool negative = value < 0;
    // Through unsigned so that the smallest value keeps its digits.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::u16string out;
    if (negative) {
        out.push_back(u'-');
    }
    // A separator goes before each digit whose remaining count is a multiple of three. For
    // -1234567 the digits are "1234567" (size 7), separators go in at i=1 and i=4, and the result
    // is "-1,234,567" in English.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            out.append(groupSeparator);
        }
        out.push_back(static_cast<char16_t>(digits[i]));
    }
    return out;
}

}  // namespace varlune::ui
