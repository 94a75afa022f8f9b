/*
 * Applies the simple Unicode lowercase and uppercase mappings to single code points and, through
 * MapText, to UTF-16 strings. MapText decodes each surrogate pair into one code point, maps it and
 * re-encodes the result.
 */
#include "engine/core/InvariantCase.h"

#include "engine/core/UnicodeProperties.h"

namespace varlune::unicode {

namespace {

void Append(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // For example, U+1F600 leaves 0xF600, which gives the high unit 0xD83D and the low unit
        // 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

template <typename Mapping>
std::u16string MapText(std::u16string_view text, Mapping map) {
    std::u16string out;
    // Only a size hint: a mapped code point may need a different number of units than its source.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            Append(out, map(c));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out.push_back(unit);
        } else {
            Append(out, map(unit));
        }
    }
    return out;
}

}  // namespace

char32_t ToLowerInvariant(char32_t c) {
    return GetSimpleLowercase(c);
}

char32_t ToUpperInvariant(char32_t c) {
    return GetSimpleUppercase(c);
}

std::u16string ToLowerInvariant(std::u16string_view text) {
    // The lambda selects the char32_t overload, which the overloaded name alone could not give the
    // template.
    return MapText(text, [](char32_t c) { return ToLowerInvariant(c); });
}

std::u16string ToUpperInvariant(std::u16string_view text) {
    return MapText(text, [](char32_t c) { return ToUpperInvariant(c); });
}

}  // namespace varlune::unicode
