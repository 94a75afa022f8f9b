/*
 * Groups the GDI and GDI+ helpers the UI shares: solid fills, measuring with DT_CALCRECT, and
 * decoding embedded images into GDI+ bitmaps through an HGLOBAL-backed stream. It also turns an
 * image into an icon and paints focus rings for subclassed links. GDI+ start-up and shutdown go
 * through one function-local GdiplusSession, and the bitmap helpers need it to have been started
 * by EnsureGdiplus. Handles are held in owning wrappers, so every early return frees what was
 * already made.
 */
#include "app/ui/GdiHelpers.h"

#include <cstring>
#include <exception>
#include <vector>

#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/GdiplusSession.h"
#include "app/ui/OwnerDrawnControlDrawing.h"
#include "app/ui/PaperChoice.h"
#include "app/ui/PaperPalette.h"
#include "engine/core/EmbeddedResources.h"

namespace varlune::ui {

namespace {

// On Windows, char16_t and wchar_t are both 16-bit UTF-16 units, so the pointer is reinterpreted
// rather than converted.
const wchar_t* WidePointer(std::u16string_view text) {
    return reinterpret_cast<const wchar_t*>(text.data());
}

int Length(std::u16string_view text) {
    return static_cast<int>(text.size());
}

GdiplusSession& Session() {
    // The start lambda stores the GDI+ token only after GdiplusStartup succeeds, and reports
    // failure with false.
    static GdiplusSession session(
        [](std::uintptr_t& token) {
            Gdiplus::GdiplusStartupInput input;  // version 1, no callback, nothing suppressed
            ULONG_PTR started = 0;
            if (Gdiplus::GdiplusStartup(&started, &input, nullptr) != Gdiplus::Ok) {
                return false;
            }
            token = started;
            return true;
        },
        [](std::uintptr_t token) { Gdiplus::GdiplusShutdown(token); });
    return session;
}

}  // namespace

void GdiHelpers::FillSolidRect(HDC dc, const RECT& rect, ColorRef colour) {
    UniqueGdiObject<HBRUSH> brush(::CreateSolidBrush(colour));
    if (brush) {
        ::FillRect(dc, &rect, brush.get());
    }
}

int GdiHelpers::MeasureTextHeight(HDC dc, HFONT font, std::u16string_view text, int width,
                                  UINT format) {
    SelectedObject selected(dc, font);
    // The large bottom leaves room for every wrapped line. DT_CALCRECT then shrinks the box, so
    // its bottom becomes the height.
    RECT box{0, 0, width, 9999};
    ::DrawTextW(dc, WidePointer(text), Length(text), &box, format | DT_CALCRECT);
    return box.bottom;
}

int GdiHelpers::MeasureTextWidth(HDC dc, HFONT font, std::u16string_view text) {
    SelectedObject selected(dc, font);
    RECT box{0, 0, 9999, 9999};
    ::DrawTextW(dc, WidePointer(text), Length(text), &box,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return box.right;
}

gdiplus::UniqueBitmap GdiHelpers::LoadGdipBitmap(std::string_view embeddedName) {
    // Any exception from finding or decoding the image becomes a null bitmap, the same result as a
    // missing resource.
    try {
        const auto bytes = FindEmbeddedResource(embeddedName);
        if (!bytes) {
            return nullptr;
        }
        return DecodeGdipBitmap(*bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
}

gdiplus::UniqueBitmap GdiHelpers::DecodeGdipBitmap(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (block == nullptr) {
        return nullptr;
    }
    // A movable block has to be locked to get a pointer to it, and it is unlocked again before the
    // stream takes it over.
    void* target = ::GlobalLock(block);
    if (target == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    ::GlobalUnlock(block);

    IStream* stream = nullptr;
    // With TRUE, the stream frees the block on its last release. Until the stream exists, the
    // block is freed here by hand.
    if (FAILED(::CreateStreamOnHGlobal(block, TRUE, &stream)) || stream == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    // The stream owns the block from here; GDI+ keeps its own reference while it needs one.
    varlune::win32::ComPtr<IStream> owned(stream);
    gdiplus::GpBitmap* bitmap = nullptr;
    if (gdiplus::GdipCreateBitmapFromStream(owned.Get(), &bitmap) != gdiplus::kOk) {
        return nullptr;
    }
    return gdiplus::UniqueBitmap(bitmap);
}

HICON GdiHelpers::IconFromImage(gdiplus::GpImage* image, int size) {
    if (image == nullptr || size <= 0) {
        return nullptr;
    }
    gdiplus::GpBitmap* raw = nullptr;
    // Asks for a size-by-size 32-bit ARGB bitmap whose pixel memory GDI+ allocates itself, since
    // the scan0 pointer is null.
    if (gdiplus::GdipCreateBitmapFromScan0(size, size, 0, PixelFormat32bppARGB, nullptr, &raw) !=
        gdiplus::kOk) {
        return nullptr;
    }
    gdiplus::UniqueBitmap bitmap(raw);
    {
        gdiplus::GpGraphics* rawGraphics = nullptr;
        if (gdiplus::GdipGetImageGraphicsContext(bitmap.get(), &rawGraphics) != gdiplus::kOk) {
            return nullptr;
        }
        gdiplus::UniqueGraphics graphics(rawGraphics);
        gdiplus::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeAntiAlias);
        gdiplus::GdipSetInterpolationMode(graphics.get(),
                                          Gdiplus::InterpolationModeHighQualityBicubic);
        if (gdiplus::GdipDrawImageRectI(graphics.get(), image, 0, 0, size, size) != gdiplus::kOk) {
            return nullptr;
        }
    }
    HBITMAP rawColour = nullptr;
    if (gdiplus::GdipCreateHBITMAPFromBitmap(bitmap.get(), &rawColour, 0) != gdiplus::kOk) {
        return nullptr;
    }
    UniqueGdiObject<HBITMAP> colour(rawColour);
    // An all-zero monochrome mask lets every pixel show the colour bitmap.
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(ui::MaskByteCount(size, size)),
                                          0);
    UniqueGdiObject<HBITMAP> mask(::CreateBitmap(size, size, 1, 1, zeros.data()));
    if (!mask) {
        return nullptr;
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    // CreateIconIndirect copies both bitmaps, so the wrappers can delete them when the function
    // returns.
    return ::CreateIconIndirect(&info);
}

bool GdiHelpers::EnsureGdiplus() {
    return Session().Ensure();
}

void GdiHelpers::ShutdownGdiplus() {
    Session().Shutdown();
}

LRESULT GdiHelpers::PaintWithFocusRing(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // The ring is drawn only when the control has focus, focus cues are shown and wParam is 0,
    // meaning no device context was handed in.
    const bool ring =
        ::GetFocus() == control && wParam == 0 && PaperChoice::FocusCuesShown(control);
    if (ring) {
        // The whole control repaints, so the ring of an earlier paint goes away.
        ::InvalidateRect(control, nullptr, TRUE);
    }
    // The control paints itself first, and the ring is then drawn over that output.
    const LRESULT result = ::DefSubclassProc(control, message, wParam, lParam);
    if (!ring) {
        return result;
    }
    WindowDc dc(control);
    if (dc.Get() == nullptr) {
        return result;
    }
    RECT client{};
    ::GetClientRect(control, &client);
    wchar_t text[256] = {};
    ::GetWindowTextW(control, text, 256);
    RECT measured{0, 0, client.right, client.bottom};
    {
        // The control's own font is selected so the measured text box matches what the control
        // painted.
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
        SelectedObject selected(dc.Get(), font);
        ::DrawTextW(dc.Get(), text, -1, &measured, DT_CALCRECT | DT_WORDBREAK);
    }
    // When GetDpiForWindow returns 0, the ring is drawn at 96 DPI.
    const UINT dpi = win32::GetDpiForWindow(control);
    GdiCanvas canvas(dc.Get());
    DrawLinkFocusRing(canvas, {client.left, client.top, client.right, client.bottom},
                      {measured.left, measured.top, measured.right, measured.bottom},
                      dpi == 0 ? 96 : static_cast<int>(dpi), PaperPalette::GetCurrent().Accent);
    return result;
}

}  // namespace varlune::ui
