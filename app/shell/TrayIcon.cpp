/*
 * Builds the tray's icons from a picture source that can be replaced, falling back to a square
 * drawn with GDI. Create takes base pixels from GetBasePixels, which caches each size's result,
 * failures included, in a process-wide map under a mutex. It decorates them with
 * TrayIconPixels::Decorate and turns them into an icon through ToIcon, a 32-bit top-down DIB
 * joined to an all-zero mask. When a step gives nothing, CreateFallbackIcon draws the label on a
 * memory bitmap. GDI objects made here are freed by UniqueGdiObject; the returned HICON belongs to
 * the caller.
 */
#include "app/shell/TrayIcon.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "app/shell/TrayIconPixels.h"

namespace varlune::shell {

namespace {

constexpr COLORREF kActiveFill = 0x00D47800;
constexpr COLORREF kInactiveFill = 0x00808080;
constexpr COLORREF kCapsFill = 0x0000A5FF;
constexpr COLORREF kSuspendedFill = 0x000000FF;
constexpr std::u16string_view kFallbackLabel = u"VL";

// The source and its results share one mutex; a cached nullopt means the source failed at that
// size and is not asked again until a new source is set.
struct PictureCache {
    std::mutex lock;
    TrayIcon::PictureSource source;
    std::map<int, std::optional<TrayIcon::Pixels>> bySize;
};

// A function-local static, built on first use; C++ makes its initialisation thread-safe.
PictureCache& Cache() {
    static PictureCache cache;
    return cache;
}

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept {
        if (object) {
            ::DeleteObject(object);
        }
    }
};
using UniqueGdiObject = std::unique_ptr<void, GdiObjectDeleter>;

// A 1-bit mask of zeros: the colour bitmap's alpha (or its opaque pixels) decides.
UniqueGdiObject ZeroMask(int size) {
    // Monochrome rows are padded to 16-bit words: size 16 gives 2 bytes per row, size 20 gives 4.
    const int rowBytes = ((size + 15) / 16) * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes) * size, 0);
    // CreateBitmap copies the bits, so the vector may be freed when this returns.
    return UniqueGdiObject(::CreateBitmap(size, size, 1, 1, bits.data()));
}

// CreateIconIndirect copies both bitmaps, so the mask is freed on return and the colour bitmap
// stays the caller's.
HICON IconFrom(HBITMAP colour, int size) {
    UniqueGdiObject mask = ZeroMask(size);
    if (!mask || !colour) {
        return nullptr;
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = static_cast<HBITMAP>(mask.get());
    info.hbmColor = colour;
    return ::CreateIconIndirect(&info);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    UniqueGdiObject brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &rect, static_cast<HBRUSH>(brush.get()));
}

}  // namespace

void TrayIcon::SetPictureSource(PictureSource source) {
    auto& cache = Cache();
    std::lock_guard guard(cache.lock);
    cache.source = std::move(source);
    cache.bySize.clear();
}

std::optional<TrayIcon::Pixels> TrayIcon::GetBasePixels(int size) {
    auto& cache = Cache();
    std::lock_guard guard(cache.lock);
    // Returned even when empty, so a failing size costs a single call to the source.
    if (auto found = cache.bySize.find(size); found != cache.bySize.end()) {
        return found->second;
    }
    std::optional<Pixels> pixels;
    if (cache.source) {
        try {
            // Any exception from the source counts as no picture.
            pixels = cache.source(size);
        } catch (...) {
            pixels.reset();
        }
        // A picture with the wrong pixel count is dropped: size 24 needs exactly 576 values.
        if (pixels && pixels->size() != static_cast<std::size_t>(size) * size) {
            pixels.reset();
        }
    }
    cache.bySize.emplace(size, pixels);
    return pixels;
}

HICON TrayIcon::ToIcon(std::span<const std::uint32_t> pixels, int size) {
    // Bad sizes and pixel counts other than size × size are rejected before any GDI call.
    if (size <= 0 || pixels.size() != static_cast<std::size_t>(size) * size) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top-down, as the pixels are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdiObject colour(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour || !bits) {
        return nullptr;
    }
    // 0xAARRGGBB in memory is B, G, R, A: the DIB's own order.
    std::memcpy(bits, pixels.data(), pixels.size_bytes());
    return IconFrom(static_cast<HBITMAP>(colour.get()), size);
}

HICON TrayIcon::Create(bool active, bool capsMark, bool suspendedMark, int size) {
    if (size <= 0) {
        // A metric of 20 gives 20; a metric below 16 gives 16.
        size = std::max(16, ::GetSystemMetrics(SM_CXSMICON));
    }
    if (const auto base = GetBasePixels(size)) {
        const auto decorated =
            TrayIconPixels::Decorate(*base, size, active, capsMark, suspendedMark);
        if (HICON icon = ToIcon(decorated, size)) {
            return icon;
        }
    }
    return CreateFallbackIcon(kFallbackLabel, active, capsMark, suspendedMark, size);
}

void TrayIcon::DrawFallback(HDC dc, std::u16string_view label, bool active, bool capsMark,
                            bool suspendedMark, int size) {
    Fill(dc, RECT{0, 0, size, size}, active ? kActiveFill : kInactiveFill);
    if (capsMark) {
        Fill(dc, RECT{0, size - 5, size, size}, kCapsFill);
    }
    if (suspendedMark) {
        Fill(dc, RECT{size - 12, size - 12, size - 2, size - 2}, kSuspendedFill);
    }
    // Labels of up to two characters get a cell 22/32 of the icon high, longer ones 18/32: at size
    // 16 that is 11 or 9 pixels.
    const int cellHeight = (label.size() <= 2 ? 22 : 18) * size / 32;
    UniqueGdiObject font(::CreateFontW(cellHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Segoe UI"));
    // The old font is selected back before the font is deleted at the end of scope, since a
    // selected GDI object must not be deleted.
    const HGDIOBJ previousFont = ::SelectObject(dc, font.get());
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, TRANSPARENT);
    // With the Caps band, the label is centred in a rectangle 4 pixels shorter.
    RECT textRect{0, 0, size, capsMark ? size - 4 : size};
    // Copied one code unit at a time; char16_t and wchar_t are both UTF-16 on Windows.
    std::wstring text(label.begin(), label.end());
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, previousFont);
}

HICON TrayIcon::CreateFallbackIcon(std::u16string_view label, bool active, bool capsMark,
                                   bool suspendedMark, int size) {
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    // Made compatible with the screen, not with the memory DC, whose initial bitmap is monochrome.
    UniqueGdiObject bitmap(::CreateCompatibleBitmap(screen, size, size));
    HICON icon = nullptr;
    if (memory && bitmap) {
        // The DC's original bitmap is put back before the bitmap becomes an icon and is freed.
        const HGDIOBJ previous = ::SelectObject(memory, bitmap.get());
        DrawFallback(memory, label, active, capsMark, suspendedMark, size);
        ::SelectObject(memory, previous);
        icon = IconFrom(static_cast<HBITMAP>(bitmap.get()), size);
    }
    if (memory) {
        ::DeleteDC(memory);
    }
    ::ReleaseDC(nullptr, screen);
    // Null when the DC or the bitmap could not be made; the screen DC is released on both paths.
    return icon;
}

HICON TrayIcon::LoadLargeIcon(int size) {
    const auto pixels = GetBasePixels(size);
    return pixels ? ToIcon(*pixels, size) : nullptr;
}

HICON TrayIcon::CreateLargeIcon() {
    const int size = ::GetSystemMetrics(SM_CXICON);
    if (HICON icon = LoadLargeIcon(size)) {
        return icon;
    }
    // Drawn as active, with no marks.
    return CreateFallbackIcon(kFallbackLabel, true, false, false, size);
}

}  // namespace varlune::shell
