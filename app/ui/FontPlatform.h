#pragma once
// The few GDI calls behind fonts: making and deleting a font, and adding a font file from
// memory for this process only. GDI on Windows; elsewhere a platform without fonts.
#include <cstdint>
#include <span>

#include "app/ui/FontRequest.h"

// <windows.h> maps CreateFont to CreateFontW; the members below keep their own names.
#ifdef CreateFont
#undef CreateFont
#endif

namespace varlune::ui {

class IFontPlatform {
  public:
    virtual ~IFontPlatform() = default;
    // CreateFontW for the font; null when GDI cannot make it.
    virtual FontHandle CreateFont(const FontSpec& fontSpec) = 0;
    virtual void DeleteFont(FontHandle font) = 0;
    // Copies the file into memory that lives as long as the process and adds it; returns the
    // number of fonts added. Throws (with the failing call named) when it cannot be added.
    virtual std::uint32_t AddPrivateFont(std::span<const std::uint8_t> file) = 0;
};

// GDI in the Windows build; a platform that adds nothing and makes null fonts elsewhere.
IFontPlatform& SystemFontPlatform();

}  // namespace varlune::ui
