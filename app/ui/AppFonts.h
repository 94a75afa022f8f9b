#pragma once
// The program's embedded font families, registered once per process, and the process-wide
// font cache for requests without a window cache. Its handles live until the process ends.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/ui/FontPlatform.h"
#include "app/ui/FontRequest.h"

namespace varlune::ui {

inline constexpr std::u16string_view kSegoeUi = u"Segoe UI";
inline constexpr std::u16string_view kSegoeUiEmoji = u"Segoe UI Emoji";
inline constexpr std::u16string_view kSegoeUiSymbol = u"Segoe UI Symbol";
inline constexpr std::u16string_view kTextFamily = u"DE Dezir";
inline constexpr std::u16string_view kTitleFamily = u"VL Titre";
inline constexpr std::u16string_view kMonoFamily = u"VL Mono";
inline constexpr std::u16string_view kKeyboardFamily = u"VL Clavier";
inline constexpr std::u16string_view kSymbolFamily = u"VL Symboles";

// The files registration walks: the program's embedded files, in the order the module lists
// them; a test's own list otherwise.
struct EmbeddedFontFiles {
    std::function<std::vector<std::string_view>()> Names;
    std::function<std::optional<std::span<const std::uint8_t>>(std::string_view)> Open;

    static EmbeddedFontFiles Program();
};

class AppFonts {
  public:
    explicit AppFonts(IFontPlatform& platform,
                      EmbeddedFontFiles files = EmbeddedFontFiles::Program());
    AppFonts(const AppFonts&) = delete;
    AppFonts& operator=(const AppFonts&) = delete;

    // The process's instance over the system's fonts, made on first use and never destroyed.
    static AppFonts& Process();

    // Registers every embedded "font.*.ttf" once; a failed registration is not tried again.
    void EnsureRegistered();
    // The cached handle for the font, or a new one, cached; under the lock.
    FontHandle GetFont(const FontSpec& fontSpec);
    // Registers first, then makes a new font the caller owns.
    FontHandle CreateFont(const FontSpec& fontSpec);
    // For caches that own their handles (WindowFonts).
    void DeleteFont(FontHandle font);

    bool Registered() const;
    std::uint32_t FontsAdded() const;

    // The requests that text drawing tries, in order, for characters a font cannot show.
    static std::vector<FontSpec> FallbackChain(const FontSpec& fontSpec);
    // U+2139 or a unit from U+2300 to U+27BF: left to Windows' symbol faces.
    static bool IsSymbolCharacter(char16_t unit);
    // Whether registration takes the file: longer than 4, "font." ... ".ttf" by ordinal.
    static bool IsFontFileName(std::string_view name);

  private:
    IFontPlatform& platform_;
    EmbeddedFontFiles files_;
    // Re-entrant: GetFont makes fonts, which registers, under the same lock.
    mutable std::recursive_mutex lock_;
    bool registered_ = false;
    std::uint32_t fontsAdded_ = 0;
    std::unordered_map<FontSpec, FontHandle, FontSpecHash> cache_;
};

}  // namespace varlune::ui
