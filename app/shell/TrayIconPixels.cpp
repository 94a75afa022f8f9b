/*
 * Applies the tray icon's state marks to a copy of a size × size ARGB picture. Decorate copies the
 * base and then works in a fixed order. It greys every pixel that is not fully transparent when
 * not active, then overwrites the bottom rows with the Caps band, then blends the suspended dot
 * over whatever is there, so the dot sits above the band. CapsBandFor and SuspendedDotFor supply
 * the geometry, and the dot's edges are smoothed by supersampling and Blend.
 */
#include "app/shell/TrayIconPixels.h"

#include <algorithm>
#include <cmath>

namespace varlune::shell {

namespace {

// Round half to even, as the rest of the drawing rules do.
std::uint32_t RoundChannel(double value) {
    // Clamping after rounding stops out-of-range values from wrapping in the unsigned cast: 300.2
    // gives 255 and -3 gives 0.
    const double rounded = std::nearbyint(value);
    return static_cast<std::uint32_t>(std::clamp(rounded, 0.0, 255.0));
}

// Shifts 24, 16, 8 and 0 pick alpha, red, green and blue out of 0xAARRGGBB.
std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

}  // namespace

// Integer division truncates before the floors apply: size 16 gives height max(4, 3) = 4 and
// border max(1, 0) = 1, while size 32 gives 7 and 1.
TrayIconPixels::CapsBand TrayIconPixels::CapsBandFor(int size) {
    return {std::max(4, size * 7 / 32), std::max(1, size / 32)};
}

// The diameter is 14/32 of the size with a floor of 7 pixels, and the centre sits one radius in
// from the far edge on both axes, so the disc touches the bottom-right corner. Size 16 gives
// radius 3.5, ring 1 and centre 12.5; size 32 gives radius 7, ring 1 and centre 25.
TrayIconPixels::SuspendedDot TrayIconPixels::SuspendedDotFor(int size) {
    const double s = size;
    const double radius = std::max(14.0 * s / 32.0, 7.0) / 2.0;
    const double ring = std::max(s / 32.0, 1.0);
    return {radius, ring, s - radius};
}

std::uint32_t TrayIconPixels::Grey(std::uint32_t pixel) {
    const double lightness =
        0.299 * Channel(pixel, 16) + 0.587 * Channel(pixel, 8) + 0.114 * Channel(pixel, 0);
    // Lightness is squeezed into 64..217, so black becomes 64 and white becomes 0.6 × 255 + 64 =
    // 217, and no greyed pixel is pure black or white.
    const std::uint32_t g = RoundChannel(0.6 * lightness + 64.0);
    return (pixel & 0xFF000000) | (g << 16) | (g << 8) | g;
}

std::uint32_t TrayIconPixels::Blend(std::uint32_t destination, std::uint32_t source, double a) {
    // Zero coverage leaves the destination as it is, which also keeps `out` from being 0 below
    // when the destination alpha is 0.
    if (a <= 0.0) {
        return destination;
    }
    const double d = Channel(destination, 24) / 255.0;
    // This is source-over with non-premultiplied colours: each channel is the coverage-weighted
    // mix divided by the output alpha. Over a transparent pixel with a = 0.25, alpha becomes 64
    // and the colour is the source's own.
    const double out = a + d * (1.0 - a);
    std::uint32_t result = RoundChannel(out * 255.0) << 24;
    for (int shift : {16, 8, 0}) {
        const double value =
            (Channel(source, shift) * a + Channel(destination, shift) * d * (1.0 - a)) / out;
        result |= RoundChannel(value) << shift;
    }
    return result;
}

TrayIconPixels::Pixels TrayIconPixels::Decorate(std::span<const std::uint32_t> base, int size,
                                                bool active, bool capsMark, bool suspendedMark) {
    Pixels pixels(base.begin(), base.end());
    // A short base is padded with zero, fully transparent, pixels and a long one is truncated, so
    // the loops below can always index size × size entries.
    pixels.resize(static_cast<std::size_t>(size) * size);
    auto at = [&pixels, size](int row, int column) -> std::uint32_t& {
        return pixels[static_cast<std::size_t>(row) * size + column];
    };
    if (!active) {
        for (auto& pixel : pixels) {
            // Transparent pixels are skipped, so their colour bits stay as they are.
            if ((pixel >> 24) != 0) {
                pixel = Grey(pixel);
            }
        }
    }
    if (capsMark) {
        const auto band = CapsBandFor(size);
        const int top = size - band.height;
        // The max guards sizes below 4, where the band is taller than the image: size 2 gives top
        // -2, and the band fills rows 0 and 1.
        for (int row = std::max(0, top); row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const bool border = row < top + band.border || row >= size - band.border ||
                                    column < band.border || column >= size - band.border;
                // The band replaces pixels outright with no blending, so greying has no effect
                // under it.
                at(row, column) = border ? kCapsBorder : kCapsFill;
            }
        }
    }
    if (suspendedMark) {
        const auto dot = SuspendedDotFor(size);
        const double inner = dot.radius - dot.ring;
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                int core = 0;
                int ring = 0;
                // Each pixel is tested at a 4 × 4 grid of sample points at quarter-pixel offsets.
                // Samples within the inner radius count as core, and those between inner and
                // radius count as ring.
                for (int k = 0; k < 4; ++k) {
                    for (int l = 0; l < 4; ++l) {
                        const double y = row + (k + 0.5) / 4.0 - dot.centre;
                        const double x = column + (l + 0.5) / 4.0 - dot.centre;
                        const double distance = std::sqrt(x * x + y * y);
                        if (distance <= inner) {
                            ++core;
                        } else if (distance <= dot.radius) {
                            ++ring;
                        }
                    }
                }
                if (core + ring > 0) {
                    auto& pixel = at(row, column);
                    // The white ring is blended first and the dot colour on top, each with its
                    // share of the 16 samples. A pixel wholly inside the inner radius has core 16,
                    // so a = 1 and it becomes opaque kDot.
                    pixel = Blend(Blend(pixel, kWhite, ring / 16.0), kDot, core / 16.0);
                }
            }
        }
    }
    return pixels;
}

}  // namespace varlune::shell
