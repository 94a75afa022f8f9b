/*
 * Tests conversion between UTF-8 and UTF-16, the replacement of malformed input by U+FFFD, the
 * decoding of byte buffers whose byte-order mark selects the encoding, and the detection of
 * unpaired surrogates. Bytes builds a byte vector from int literals so the test data can mix
 * characters and raw byte values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Utf.h"

namespace varlune {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) {
        // The cast keeps the low 8 bits, and every value passed here is below 256.
        out.push_back(static_cast<std::uint8_t>(b));
    }
    return out;
}

TEST(Utf, RoundTripsEveryPlane) {
    const std::u16string text = u"é\u00A0\u202F€ 𝄞 ✓";
    // The text contains characters needing two, three and four UTF-8 bytes, so one round trip
    // covers every sequence length.
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"𝄞"), "\xF0\x9D\x84\x9E");
}

TEST(Utf, InvalidInputBecomesReplacementCharacter) {
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},                    // byte that starts nothing
        {"\xC3", u"\uFFFD"},              // truncated sequence
        {"\xC0\xAF", u"\uFFFD"},          // overlong slash
        {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
    };
    // Each malformed sequence is expected to give one U+FFFD, not one per byte. The overlong and
    // encoded-surrogate cases map two and three bytes to a single replacement.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.utf8;
    }
    // A lone surrogate cannot be encoded, so it comes out as the UTF-8 bytes of U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(Utf, ByteOrderMarksSelectTheEncoding) {
    const std::string expected = "{\"é\":1}";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The result is UTF-8 text in every case, and with no mark the bytes are read as UTF-8. The
    // utf-32le bytes begin FF FE like UTF-16LE, followed by two zero bytes, so the decoder must
    // look past the first two bytes before choosing UTF-16.
    const Case cases[] = {
        {"none", Bytes({'{', '"', 0xC3, 0xA9, '"', ':', '1', '}'})},
        {"utf-8", Bytes({0xEF, 0xBB, 0xBF, '{', '"', 0xC3, 0xA9, '"', ':', '1', '}'})},
        {"utf-16le", Bytes({0xFF, 0xFE, '{', 0, '"', 0, 0xE9, 0, '"', 0, ':', 0, '1', 0, '}', 0})},
        {"utf-16be", Bytes({0xFE, 0xFF, 0, '{', 0, '"', 0, 0xE9, 0, '"', 0, ':', 0, '1', 0, '}'})},
        {"utf-32le", Bytes({0xFF, 0xFE, 0, 0, '{', 0, 0, 0, '"', 0, 0, 0, 0xE9, 0, 0, 0,
                            '"',  0,    0, 0, ':', 0, 0, 0, '1', 0, 0, 0, '}',  0, 0, 0})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeTextWithBom(c.bytes), expected) << c.name;
    }
    // An odd byte count under a UTF-16LE mark leaves one dangling byte, which decodes to a single
    // U+FFFD.
    EXPECT_EQ(DecodeTextWithBom(Bytes({0xFF, 0xFE, 'a'})), "\xEF\xBF\xBD") << "odd UTF-16 length";
}

TEST(Utf, FindsLoneSurrogates) {
    EXPECT_FALSE(HasLoneSurrogate(u"a𝄞b"));
    EXPECT_TRUE(HasLoneSurrogate(std::u16string{u'a', u'\xD834'}));
    EXPECT_TRUE(HasLoneSurrogate(std::u16string{u'\xDD1E', u'a'}));
}

}  // namespace
}  // namespace varlune
