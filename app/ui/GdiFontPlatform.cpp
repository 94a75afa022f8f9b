/*
 * Implements the font platform on GDI: CreateFontW makes fonts, DeleteObject frees them, and
 * AddFontMemResourceEx adds private fonts from memory. Failures are thrown as system_error,
 * carrying GetLastError and the name of the failing call.
 */
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "app/ui/Win32.h"
// After <windows.h>: it undefines the CreateFont macro.
#include "app/ui/FontPlatform.h"

namespace varlune::ui {

namespace {

std::system_error LastError(const char* call) {
    return std::system_error(static_cast<int>(::GetLastError()), std::system_category(), call);
}

class GdiFontPlatform final : public IFontPlatform {
  public:
    FontHandle CreateFont(const FontSpec& fontSpec) override {
        // A negative height makes GDI match the character (em) height instead of the cell height,
        // so a Height of 16 gives a 16-pixel em.
        return ::CreateFontW(-fontSpec.Height, 0, 0, 0, fontSpec.Weight, FALSE, FALSE, FALSE,
                             ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             win32::Wide(fontSpec.Family));
    }

    void DeleteFont(FontHandle font) override { ::DeleteObject(static_cast<HFONT>(font)); }

    std::uint32_t AddPrivateFont(std::span<const std::uint8_t> file) override {
        // AddFontMemResourceEx takes the length as a DWORD, so larger files are refused before the
        // cast.
        if (file.size() > MAXDWORD) {
            throw std::length_error("font file too large");
        }
        const auto length = static_cast<DWORD>(file.size());
        void* block = ::LocalAlloc(LMEM_FIXED, file.size());
        if (block == nullptr) {
            throw LastError("LocalAlloc");
        }
        std::memcpy(block, file.data(), file.size());
        DWORD count = 0;
        if (::AddFontMemResourceEx(block, length, nullptr, &count) == nullptr) {
            // The error is captured before LocalFree, which could overwrite the thread's last
            // error.
            const auto error = LastError("AddFontMemResourceEx");
            ::LocalFree(block);
            throw error;
        }
        // GDI keeps using the block: it stays for the life of the process.
        return count;
    }
};

}  // namespace

IFontPlatform& SystemFontPlatform() {
    static GdiFontPlatform platform;
    return platform;
}

}  // namespace varlune::ui
