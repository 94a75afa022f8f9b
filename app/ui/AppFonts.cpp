/*
 * Keeps the process-wide font registry. EnsureRegistered walks the embedded file list once and
 * hands each file that passes IsFontFileName to the platform as a private font, adding up the
 * counts the platform reports. GetFont keeps platform-made handles by FontSpec under the same
 * recursive lock. CreateFont always calls EnsureRegistered before asking the platform, so the
 * first font request from either path also triggers registration. FallbackChain, IsFontFileName
 * and IsSymbolCharacter are static and touch no shared state.
 */
#include "app/ui/AppFonts.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "app/shell/store/ConfigManager.h"
#include "engine/core/EmbeddedResources.h"

namespace varlune::ui {

namespace {

// Keeps the request's height, weight and owner and swaps only the family, so a fallback face keeps
// the same owner as the font that asked for it.
FontSpec WithFamily(const FontSpec& fontSpec, std::u16string_view family) {
    return FontSpec{std::u16string(family), fontSpec.Height, fontSpec.Weight, fontSpec.Owner};
}

// max(1, height x factor) with the product in single precision, halves to even.
std::int32_t FallbackHeight(std::int32_t height, float factor) {
    // Worked case: height 20 at factor 0.7 gives 14 and at 1.0 gives 20. A zero or negative height
    // falls below 1 and returns 1, and a NaN product does the same.
    const float rounded = std::nearbyint(static_cast<float>(height) * factor);
    if (std::isnan(rounded) || rounded < 1.0f) {
        return 1;
    }
    // 2147483648.0f is the first float past the int32 range, and casting it would be undefined.
    // Height INT32_MAX at factor 1.0 rounds up to exactly this value in float, so it clamps to the
    // maximum.
    if (rounded >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

EmbeddedFontFiles EmbeddedFontFiles::Program() {
    return EmbeddedFontFiles{
        [] { return EmbeddedResourceNames(); },
        [](std::string_view name) { return FindEmbeddedResource(name); },
    };
}

AppFonts::AppFonts(IFontPlatform& platform, EmbeddedFontFiles files)
    : platform_(platform), files_(std::move(files)) {}

AppFonts& AppFonts::Process() {
    // A function-local static is initialized once even under concurrent first calls. It is never
    // deleted, so references handed out earlier stay valid until the process ends.
    static AppFonts* const instance = new AppFonts(SystemFontPlatform());
    return *instance;
}

bool AppFonts::IsFontFileName(std::string_view name) {
    // The match is byte-exact and the two affixes may share the dot: "font.ttf" itself passes,
    // while "Font.x.TTF" does not.
    return name.size() > 4 && name.starts_with("font.") && name.ends_with(".ttf");
}

void AppFonts::EnsureRegistered() {
    std::lock_guard guard(lock_);
    if (registered_) {
        return;
    }
    // The flag is set before the walk, so the early exits (an empty callback, or Names throwing)
    // also count as done, and a later call returns at once.
    registered_ = true;
    // An EmbeddedFontFiles with either callback empty registers nothing and leaves FontsAdded at
    // 0.
    if (!files_.Names || !files_.Open) {
        return;
    }
    std::vector<std::string_view> names;
    try {
        names = files_.Names();
    } catch (...) {
        shell::ConfigManager::LogError("AppFonts", std::current_exception());
        return;
    }
    for (const std::string_view name : names) {
        if (!IsFontFileName(name)) {
            continue;
        }
        try {
            const auto file = files_.Open(name);
            if (!file) {
                continue;
            }
            // Adds the count AddPrivateFont returns rather than one per file. A file that Open
            // reports as absent is skipped without logging.
            fontsAdded_ += platform_.AddPrivateFont(*file);
        } catch (...) {
            // One file's failure costs only that family; the others still register.
            shell::ConfigManager::LogError("AppFonts " + std::string(name),
                                           std::current_exception());
        }
    }
}

FontHandle AppFonts::GetFont(const FontSpec& fontSpec) {
    std::lock_guard guard(lock_);
    // The lookup and the insert happen under one hold of the lock, so concurrent requests for an
    // equal spec get one handle. Whatever CreateFont returns is stored, a null handle included,
    // and later calls reuse it.
    if (const auto found = cache_.find(fontSpec); found != cache_.end()) {
        return found->second;
    }
    const FontHandle font = CreateFont(fontSpec);
    cache_.emplace(fontSpec, font);
    return font;
}

FontHandle AppFonts::CreateFont(const FontSpec& fontSpec) {
    EnsureRegistered();
    return platform_.CreateFont(fontSpec);
}

void AppFonts::DeleteFont(FontHandle font) {
    // Null is filtered here, so the platform is only asked to delete handles it made.
    if (font != nullptr) {
        platform_.DeleteFont(font);
    }
}

bool AppFonts::Registered() const {
    std::lock_guard guard(lock_);
    return registered_;
}

std::uint32_t AppFonts::FontsAdded() const {
    std::lock_guard guard(lock_);
    return fontsAdded_;
}

std::vector<FontSpec> AppFonts::FallbackChain(const FontSpec& fontSpec) {
    // The default UI face ends every chain, so a request for it yields only itself, and the symbol
    // family falls straight back to it. Any other family gets six entries: for height 20 the emoji
    // face is asked at 14 and the symbol face at 20.
    if (fontSpec.Family == kSegoeUi) {
        return {fontSpec};
    }
    if (fontSpec.Family == kSymbolFamily) {
        return {fontSpec, WithFamily(fontSpec, kSegoeUi)};
    }
    // The emoji and symbol faces have no owner: their handles survive a window's scale change.
    return {
        fontSpec,
        WithFamily(fontSpec, kKeyboardFamily),
        WithFamily(fontSpec, kSymbolFamily),
        FontSpec{std::u16string(kSegoeUiEmoji), FallbackHeight(fontSpec.Height, 0.7f), 400,
                 nullptr},
        FontSpec{std::u16string(kSegoeUiSymbol), FallbackHeight(fontSpec.Height, 1.0f), 400,
                 nullptr},
        WithFamily(fontSpec, kSegoeUi),
    };
}

bool AppFonts::IsSymbolCharacter(char16_t unit) {
    return unit == u'\u2139' || (unit >= u'\u2300' && unit <= u'\u27BF');
}

}  // namespace varlune::ui
