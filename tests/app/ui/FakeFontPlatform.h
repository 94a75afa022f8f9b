#pragma once
// Records the font calls of AppFonts and WindowFonts; each new font is a distinct fake handle.
#include <cstdint>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ui/FontPlatform.h"

namespace varlune::ui::testing {

class FakeFontPlatform final : public IFontPlatform {
  public:
    FontHandle CreateFont(const FontSpec& fontSpec) override {
        created.push_back(fontSpec);
        const auto handle = reinterpret_cast<FontHandle>(static_cast<std::uintptr_t>(nextHandle++));
        live.insert(handle);
        return handle;
    }
    void DeleteFont(FontHandle font) override {
        deleted.push_back(font);
        live.erase(font);
    }
    // The file's first byte tells the fake what to do: 0xEE fails, anything else adds that
    // many fonts.
    std::uint32_t AddPrivateFont(std::span<const std::uint8_t> file) override {
        const std::uint8_t first = file.empty() ? 0 : file[0];
        added.push_back(first);
        if (first == 0xEE) {
            throw std::runtime_error("AddFontMemResourceEx failed");
        }
        return first;
    }

    std::uintptr_t nextHandle = 0x1000;
    std::vector<FontSpec> created;
    std::vector<FontHandle> deleted;
    std::set<FontHandle> live;
    std::vector<std::uint8_t> added;
};

}  // namespace varlune::ui::testing
