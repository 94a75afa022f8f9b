/*
 * Converts text between UTF-8, UTF-16 and UTF-32 without ever failing: malformed or
 * unrepresentable input turns into U+FFFD. Decoding goes through NextUtf8 or the surrogate pairing
 * in Utf16ToUtf8. Output is built only with AppendUtf8 or AppendUtf16, so text leaving these
 * functions is well formed. DecodeTextWithBom picks a decoder from the leading byte-order mark and
 * always answers UTF-8.
 */
#include "engine/core/Utf.h"

namespace varlune {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a scalar value up to 0x10FFFF, and the range tests pick 1 to 4 bytes. For example,
// U+00E9 gives 0xC3 0xA9, that is 0xC0 | 0x03 and 0x80 | 0x29.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Code points above 0xFFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, whose top ten
// bits 0x3D and low ten bits 0x200 give D83D DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

bool IsSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// Reads one code point of UTF-8 at i, advancing i; malformed sequences give U+FFFD and
// consume the bytes that could not start a valid sequence.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // min rejects overlong forms: C0 80 would decode to 0, which is below 0x80, so it yields
    // U+FFFD with both bytes consumed.
    int length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte, or a lead byte of 0xF8 and above, counts as one bad byte.
        ++i;
        return kReplacement;
    }
    std::size_t j = i + 1;
    for (int k = 1; k < length; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed, so it starts the next read: E2 41
            // gives U+FFFD and then 'A'.
            i = j;
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    // Here the whole sequence is consumed even when its value is refused as overlong, above
    // 0x10FFFF or a surrogate.
    if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) {
        return kReplacement;
    }
    return cp;
}

std::string Utf16UnitsToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Pairs bytes in the stated order; a final odd byte is dealt with after the conversion.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto hi = bigEndian ? bytes[i] : bytes[i + 1];
        const auto lo = bigEndian ? bytes[i + 1] : bytes[i];
        units.push_back(static_cast<char16_t>((hi << 8) | lo));
    }
    // Surrogate pairing and the replacement of lone surrogates happen inside Utf16ToUtf8.
    std::string out = Utf16ToUtf8(units);
    if (bytes.size() % 2 != 0) {
        AppendUtf8(out, kReplacement);
    }
    return out;
}

std::string Utf32ToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    // Takes whole four-byte groups only; 1 to 3 leftover bytes become a single U+FFFD below.
    for (; i + 3 < bytes.size(); i += 4) {
        char32_t cp = bigEndian ? (char32_t(bytes[i]) << 24) | (char32_t(bytes[i + 1]) << 16) |
                                      (char32_t(bytes[i + 2]) << 8) | bytes[i + 3]
                                : (char32_t(bytes[i + 3]) << 24) | (char32_t(bytes[i + 2]) << 16) |
                                      (char32_t(bytes[i + 1]) << 8) | bytes[i];
        AppendUtf8(out, (cp > 0x10FFFF || IsSurrogate(cp)) ? kReplacement : cp);
    }
    if (i < bytes.size()) {
        AppendUtf8(out, kReplacement);
    }
    return out;
}

// Decodes and re-encodes, so the result is valid UTF-8 even when the input is not.
std::string NormaliseUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        AppendUtf8(out, NextUtf8(s, i));
    }
    return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Each read yields no more units than the bytes it consumed, so this reserve is never
    // outgrown.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        AppendUtf16(out, NextUtf8(utf8, i));
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3 / 2);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // Only a high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, and the low unit is skipped.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (IsSurrogate(cp)) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// The UTF-32 little-endian mark FF FE 00 00 is tested before the UTF-16 mark FF FE that it begins
// with. As a result, UTF-16 little-endian text whose first character is U+0000 decodes as UTF-32.
std::string DecodeTextWithBom(std::span<const std::uint8_t> b) {
    const auto starts = [&](std::initializer_list<std::uint8_t> mark) {
        if (b.size() < mark.size()) {
            return false;
        }
        std::size_t i = 0;
        for (auto m : mark) {
            if (b[i++] != m) {
                return false;
            }
        }
        return true;
    };
    if (starts({0xEF, 0xBB, 0xBF})) {
        const auto rest = b.subspan(3);
        return NormaliseUtf8(
            std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    }
    if (starts({0xFF, 0xFE, 0x00, 0x00})) {
        return Utf32ToUtf8(b.subspan(4), false);
    }
    if (starts({0x00, 0x00, 0xFE, 0xFF})) {
        return Utf32ToUtf8(b.subspan(4), true);
    }
    if (starts({0xFF, 0xFE})) {
        return Utf16UnitsToUtf8(b.subspan(2), false);
    }
    if (starts({0xFE, 0xFF})) {
        return Utf16UnitsToUtf8(b.subspan(2), true);
    }
    // With no mark the bytes are taken as UTF-8; an empty input gives an empty string.
    return NormaliseUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// Uses the same pairing rule as Utf16ToUtf8, so it is true exactly when that conversion would
// replace a surrogate with U+FFFD.
bool HasLoneSurrogate(std::u16string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF) {
            if (i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                ++i;
                continue;
            }
            return true;
        }
        if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

}  // namespace varlune
