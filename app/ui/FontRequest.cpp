/*
 * Builds FontSpec values from a 96-DPI size and a scale, hashes them for caches and formats them
 * as text. A spec's handle comes from its owner's cache, or from the process-wide AppFonts cache
 * when it has no owner.
 */
#include "app/ui/FontRequest.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "app/ui/AppFonts.h"
#include "app/ui/WindowFonts.h"

namespace varlune::ui {

std::int32_t ScaledFontHeight(std::int32_t size, float scale) {
    const float product = static_cast<float>(size) * scale;
    // NaN, and any product below 1 (including zero or negative sizes and scales), gives the
    // minimum height of 1.
    if (std::isnan(product) || product < 1.0f) {
        return 1;
    }
    // 2^31 is exact in single precision; anything at or above it does not fit.
    if (product >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    // The product is truncated toward zero: size 13 at scale 1.5 gives 19.5, which is stored as
    // 19.
    return static_cast<std::int32_t>(product);
}

FontSpec FontSpec::Create(std::u16string family, std::int32_t size, std::int32_t weight,
                          ScaledFonts fonts) {
    return FontSpec{std::move(family), ScaledFontHeight(size, fonts.Scale), weight, fonts.Fonts};
}

FontHandle FontSpec::Handle() const {
    return Owner != nullptr ? Owner->GetFont(*this) : AppFonts::Process().GetFont(*this);
}

std::size_t FontSpecHash::operator()(const FontSpec& fontSpec) const noexcept {
    std::size_t hash = std::hash<std::u16string>{}(fontSpec.Family);
    auto combine = [&hash](std::size_t value) {
        // Each field is folded into the running hash, so field order matters. Owner is hashed by
        // address, which matches the defaulted equality that compares owner pointers.
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    combine(std::hash<std::int32_t>{}(fontSpec.Height));
    combine(std::hash<std::int32_t>{}(fontSpec.Weight));
    combine(std::hash<const void*>{}(fontSpec.Owner));
    return hash;
}

namespace {

std::u16string Decimal(std::uint64_t value, bool negative) {
    std::u16string digits;
    do {
        // The digits come out least significant first, so each is inserted at the front. The
        // do-while still writes a single 0 when the value is 0.
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    if (negative) {
        digits.insert(digits.begin(), u'-');
    }
    return digits;
}

std::u16string Decimal(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return Decimal(magnitude, negative);
}

}  // namespace

std::u16string ToString(const FontSpec& fontSpec) {
    const FontHandle handle = fontSpec.Handle();
    std::u16string text = u"FontSpec { Family = ";
    text += fontSpec.Family;
    text += u", Height = ";
    text += Decimal(fontSpec.Height);
    text += u", Weight = ";
    text += Decimal(fontSpec.Weight);
    text += u", Owner = ";
    if (fontSpec.Owner != nullptr) {
        text += u"WindowFonts";
    }
    text += u", Handle = ";
    // The handle is printed as its address in decimal, so a null handle shows as 0.
    text += Decimal(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle)), false);
    text += u" }";
    return text;
}

}  // namespace varlune::ui
