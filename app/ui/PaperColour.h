#pragma once
// Colours of the paper theme as GDI COLORREFs (0x00BBGGRR) and the arithmetic on them.
#include <cstdint>

namespace varlune::ui {

using ColorRef = std::uint32_t;

// #RRGGBB as written in the design, made a COLORREF.
constexpr ColorRef ColourFromHex(std::uint32_t rrggbb) {
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}
constexpr ColorRef ColourFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) |
           (static_cast<ColorRef>(b) << 16);
}
constexpr std::uint8_t RedOf(ColorRef c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(ColorRef c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(ColorRef c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

// The opaque GDI+ colour 0xAARRGGBB of a COLORREF.
constexpr std::uint32_t ColourToArgb(ColorRef c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(c)) << 8) | BlueOf(c);
}

// Per channel a × t + b × (1 − t) in single precision, rounded half to even. A t outside
// [0, 1] is taken as the nearest end (not a number as 0).
ColorRef BlendColours(ColorRef a, ColorRef b, float t);

// Nearest integer, halves to even (the rounding of the design's arithmetic).
int RoundHalfEven(float value);
int RoundHalfEven(double value);

}  // namespace varlune::ui
