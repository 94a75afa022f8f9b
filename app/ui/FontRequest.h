#pragma once
// A font asked for by value: family, pixel height, weight and the cache that owns its handle.
#include <cstddef>
#include <cstdint>
#include <string>

namespace varlune::ui {

class WindowFonts;

// A GDI font handle (HFONT) seen from platform-free code; null when none could be made.
using FontHandle = void*;

// A window's cache and the scale its fonts are made for, handed around while drawing.
struct ScaledFonts {
    WindowFonts* Fonts = nullptr;
    float Scale = 1.0f;
};

struct FontSpec {
    // The face name handed to CreateFontW.
    std::u16string Family;
    // The em height in pixels (CreateFontW gets -Height); at least 1.
    std::int32_t Height = 1;
    // 400 regular, 500 medium, 600 semibold.
    std::int32_t Weight = 400;
    // None: the process-wide cache of AppFonts.
    WindowFonts* Owner = nullptr;

    // size in 96-DPI pixels; Height = max(1, size x scale), the product in single precision
    // truncated toward zero.
    static FontSpec Create(std::u16string family, std::int32_t size, std::int32_t weight,
                           ScaledFonts fonts);

    // The handle from the owner's cache, or from the process-wide one without an owner.
    FontHandle Handle() const;

    // Family compared by ordinal, the same owner object.
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// max(1, value x scale) truncated toward zero; a product beyond 32 bits saturates.
std::int32_t ScaledFontHeight(std::int32_t size, float scale);

struct FontSpecHash {
    std::size_t operator()(const FontSpec& fontSpec) const noexcept;
};

// "FontSpec { Family = DE Dezir, Height = 16, Weight = 400, Owner = WindowFonts, Handle = 1234 }"
// (Owner empty without one); producing it resolves the handle.
std::u16string ToString(const FontSpec& fontSpec);

}  // namespace varlune::ui
