/*
 * Tests TrayIconPixels on 32-bit pixels that hold alpha in the top byte and are stored row by row.
 * The checks cover the caps band and suspended dot sizes derived from the icon size, the grey
 * given to an inactive icon, alpha blending, and Decorate's output at 16 pixels. That output is
 * checked with the band, with the dot, and with both on a greyed icon.
 */
#include <gtest/gtest.h>

#include "app/shell/TrayIconPixels.h"

namespace varlune::shell {
namespace {

using P = TrayIconPixels;

// The dot scales as size × 7/32 for its radius and size × 25/32 for its centre: 16 gives 3.5 and
// 12.5, and 20 gives 4.375 and 15.625. The band's height equals that radius rounded (3.5 gives 4,
// 4.375 gives 4). The ring and border stay 1 up to 32 and become 2 at 64.
TEST(TrayIconPixelsTest, MarkSizesFollowTheIconSize) {
    struct Case {
        int size, bandHeight, border;
        double radius, ring, centre;
    };
    const Case cases[] = {
        {16, 4, 1, 3.5, 1.0, 12.5},
        {32, 7, 1, 7.0, 1.0, 25.0},
        {64, 14, 2, 14.0, 2.0, 50.0},
        {20, 4, 1, 4.375, 1.0, 15.625},
    };
    for (const auto& c : cases) {
        const auto band = P::CapsBandFor(c.size);
        EXPECT_EQ(band.height, c.bandHeight) << c.size;
        EXPECT_EQ(band.border, c.border) << c.size;
        const auto dot = P::SuspendedDotFor(c.size);
        EXPECT_DOUBLE_EQ(dot.radius, c.radius) << c.size;
        EXPECT_DOUBLE_EQ(dot.ring, c.ring) << c.size;
        EXPECT_DOUBLE_EQ(dot.centre, c.centre) << c.size;
    }
}

TEST(TrayIconPixelsTest, InactiveGreyKeepsAlphaAndLeavesTransparentPixels) {
    struct Case {
        std::uint32_t in, out;
    };
    // Alpha always survives the grey, and a pixel with alpha 0 keeps even its colour bits.
    const Case cases[] = {
        {0x00FF0000, 0x00FF0000},  // fully transparent: untouched
        {0xFFFF0000, 0xFF6E6E6E},  // 0.6 × 76.245 + 64 = 109.7
        {0x80FFFFFF, 0x80D9D9D9},  // 0.6 × 255 + 64 = 217
        {0xFF000000, 0xFF404040},
    };
    for (const auto& c : cases) {
        const std::uint32_t base[] = {c.in};
        EXPECT_EQ(P::Decorate(base, 1, false, false, false)[0], c.out) << std::hex << c.in;
        // With the active flag set and no marks, Decorate returns the input unchanged.
        EXPECT_EQ(P::Decorate(base, 1, true, false, false)[0], c.in);
    }
}

TEST(TrayIconPixelsTest, BlendCompositesOverTheDestination) {
    // The third argument is the source's coverage: 0 keeps the destination and 1 gives the source.
    EXPECT_EQ(P::Blend(0xFF102030, 0xFFFFFFFF, 0.0), 0xFF102030u);
    EXPECT_EQ(P::Blend(0xFF102030, 0xFFA3261A, 1.0), 0xFFA3261Au);
    EXPECT_EQ(P::Blend(0x00000000, 0xFFFFFFFF, 0.5), 0x80FFFFFFu);  // over nothing: its colour
    EXPECT_EQ(P::Blend(0xFF000000, 0xFFFFFFFF, 0.5), 0xFF808080u);  // 127.5 to even: 128
}

TEST(TrayIconPixelsTest, CapsBandAndSuspendedDotAtSixteenPixels) {
    const int size = 16;
    const std::vector<std::uint32_t> base(size * size, 0xFF0078D4);
    // At 16 pixels the band is 4 rows high, rows 12 to 15, with a one-pixel border around the
    // fill.
    const auto caps = P::Decorate(base, size, true, true, false);
    auto at = [](const std::vector<std::uint32_t>& p, int row, int column) {
        return p[row * size + column];
    };
    EXPECT_EQ(at(caps, 11, 5), 0xFF0078D4u);     // above the band
    EXPECT_EQ(at(caps, 12, 5), P::kCapsBorder);  // the band's first row
    EXPECT_EQ(at(caps, 13, 0), P::kCapsBorder);  // its left border
    EXPECT_EQ(at(caps, 13, 5), P::kCapsFill);
    EXPECT_EQ(at(caps, 14, 15), P::kCapsBorder);
    EXPECT_EQ(at(caps, 15, 5), P::kCapsBorder);

    const auto dot = P::Decorate(base, size, true, false, true);
    EXPECT_EQ(at(dot, 12, 12), P::kDot);      // inside the core
    EXPECT_EQ(at(dot, 8, 8), 0xFF0078D4u);    // outside the ring
    EXPECT_EQ(at(dot, 15, 12), 0xFFFFFFFFu);  // wholly in the ring
    EXPECT_EQ(at(dot, 15, 15), 0xFF0078D4u);  // the corner is outside the dot
    // A pixel only partly covered by the ring is blended with the background yet stays fully
    // opaque.
    const auto edge = at(dot, 12, 9);         // part ring, part background
    EXPECT_NE(edge, 0xFF0078D4u);
    EXPECT_EQ(edge >> 24, 0xFFu);

    // The grey comes first: the marks keep their colours on an inactive icon.
    const auto both = P::Decorate(base, size, false, true, true);
    EXPECT_EQ(at(both, 13, 5), P::kCapsFill);
    // Equal red and green bytes show that a pixel outside the marks was turned grey.
    EXPECT_EQ(at(both, 5, 5) & 0xFF, (at(both, 5, 5) >> 8) & 0xFF);
    EXPECT_EQ(at(both, 12, 12), P::kDot);
}

}  // namespace
}  // namespace varlune::shell
