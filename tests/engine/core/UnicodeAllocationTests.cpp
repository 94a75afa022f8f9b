/*
 * Checks that the buffer-taking normalization and grapheme boundary functions allocate nothing on
 * a few thousand units of French text, and that their results agree with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GraphemeClusters.h"
#include "engine/core/UnicodeNormalization.h"
#include "tests/support/AllocationCounter.h"

namespace varlune::unicode {
namespace {

// French text of every kind the tutor meets: composed and decomposed accents, ligatures,
// narrow no-break spaces, an emoji sequence and a flag.
std::u16string FrenchText() {
    const std::u16string sentence =
        u"L\u2019\u00E9le\u0300ve na\u00EFf a de\u0301ja\u0300 vu l\u2019\u0153uvre o\u00F9 "
        u"No\u00EBl \u00AB\u00A0\U0001F469\u200D\U0001F4BB\u00A0\u00BB\u202F! "
        u"\U0001F1EB\U0001F1F7\r\n";
    std::u16string text;
    while (text.size() < 4000) {
        text += sentence;
    }
    return text;
}

TEST(UnicodeText, BufferVariantsNeedNoAllocation) {
    const std::u16string text = FrenchText();
    // Twice the input leaves room for NFD to grow, and boundaries can number at most one per unit
    // plus the end.
    std::vector<char16_t> out(text.size() * 2);
    std::vector<std::size_t> boundaries(text.size() + 1);

    const std::size_t before = ::varlune::testing::AllocationCount();
    const auto nfc = ToNfc(text, out);
    const auto nfd = ToNfd(text, out);
    // Ten units cannot hold the text, so this call must report failure as an empty result rather
    // than allocate.
    const auto tooSmall = ToNfc(text, std::span(out.data(), 10));
    const auto clusters = GraphemeBoundaries(text, boundaries);
    std::size_t walked = 0;
    // Walks cluster starts from 0. The count leaves out the end of the text, which
    // GraphemeBoundaries includes, hence walked + 1 below.
    for (std::size_t i = 0; i < text.size(); i = NextGraphemeBoundary(text, i)) {
        walked += IsGraphemeBoundary(text, i) ? 1 : 0;
    }
    const std::size_t back = PreviousGraphemeBoundary(text, text.size());
    const bool composed = IsNfc(u"L\u2019\u00E9l\u00E8ve");
    EXPECT_EQ(::varlune::testing::AllocationCount(), before);

    ASSERT_TRUE(nfc && nfd && clusters);
    // The input holds decomposed accents that NFC composes, so the NFC result is shorter than the
    // input and the NFD result longer than NFC.
    EXPECT_LT(*nfc, text.size());
    EXPECT_GT(*nfd, *nfc);
    EXPECT_FALSE(tooSmall);
    EXPECT_EQ(walked + 1, *clusters);
    // The text ends in \r\n, a single cluster, so the previous boundary lies before the \r.
    EXPECT_LT(back, text.size());
    EXPECT_TRUE(composed);
}

}  // namespace
}  // namespace varlune::unicode
