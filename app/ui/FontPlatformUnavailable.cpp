#include "app/ui/FontPlatform.h"

namespace varlune::ui {

namespace {

// Builds without GDI: nothing to register, and every font is the null handle.
class NoFontPlatform final : public IFontPlatform {
  public:
    FontHandle CreateFont(const FontSpec&) override { return nullptr; }
    void DeleteFont(FontHandle) override {}
    std::uint32_t AddPrivateFont(std::span<const std::uint8_t>) override { return 0; }
};

}  // namespace

IFontPlatform& SystemFontPlatform() {
    static NoFontPlatform platform;
    return platform;
}

}  // namespace varlune::ui
