#pragma once
// The state marks drawn over the small icon's base picture, on size × size ARGB pixels
// (0xAARRGGBB, row by row): grey when not active, the Caps Lock band, the suspended dot.
#include <cstdint>
#include <span>
#include <vector>

namespace varlune::shell {

struct TrayIconPixels {
    using Pixels = std::vector<std::uint32_t>;

    static constexpr std::uint32_t kCapsBorder = 0xFF1B1813;
    static constexpr std::uint32_t kCapsFill = 0xFFFFD43B;
    static constexpr std::uint32_t kDot = 0xFFA3261A;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFF;

    struct CapsBand {
        int height;
        int border;
    };
    struct SuspendedDot {
        double radius;
        double ring;
        double centre;  // both coordinates
    };
    static CapsBand CapsBandFor(int size);
    static SuspendedDot SuspendedDotFor(int size);

    // A decorated copy of base, which holds size × size pixels.
    static Pixels Decorate(std::span<const std::uint32_t> base, int size, bool active,
                           bool capsMark, bool suspendedMark);
    // An opaque source colour over destination with coverage a in [0, 1].
    static std::uint32_t Blend(std::uint32_t destination, std::uint32_t source, double a);
    // Grey of the same lightness, alpha kept.
    static std::uint32_t Grey(std::uint32_t pixel);
};

}  // namespace varlune::shell
