/*
 * Loads the embedded application picture through GDI+, either as an icon or as a square ARGB pixel
 * array, and installs both as sources for the window chrome and the tray icon before running the
 * tray application. RunTrayApplication builds the tray from the collaborator source when one was
 * given, and from default collaborators otherwise. It then runs the tray's loop and cleans up.
 */
#include "app/shell/VarluneApplicationStart.h"

#include "app/ui/AppFonts.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/Gdiplus.h"
#include "app/ui/HighContrast.h"
#include "app/ui/NativeWindowServices.h"

namespace varlune::shell {

namespace {

constexpr char kAppPicture[] = "favicon-varlune.png";

HICON MakeAppIcon(int size) {
    // GDI+ is ensured on each call; if it cannot start, no icon is made.
    if (!ui::GdiHelpers::EnsureGdiplus()) {
        return nullptr;
    }
    const ui::gdiplus::UniqueBitmap bitmap = ui::GdiHelpers::LoadGdipBitmap(kAppPicture);
    return bitmap ? ui::GdiHelpers::IconFromImage(bitmap.get(), size) : nullptr;
}

}  // namespace

std::optional<TrayIcon::Pixels> DrawAppPicture(int size) {
    namespace gdip = ui::gdiplus;
    if (size <= 0 || !ui::GdiHelpers::EnsureGdiplus()) {
        return std::nullopt;
    }
    const gdip::UniqueBitmap source = ui::GdiHelpers::LoadGdipBitmap(kAppPicture);
    if (!source) {
        return std::nullopt;
    }
    gdip::GpBitmap* raw = nullptr;
    // A fresh size × size 32-bit ARGB bitmap with stride 0 and no caller buffer, so GDI+ allocates
    // its pixels.
    if (gdip::GdipCreateBitmapFromScan0(size, size, 0, PixelFormat32bppARGB, nullptr, &raw) !=
        gdip::kOk) {
        return std::nullopt;
    }
    const gdip::UniqueBitmap target(raw);
    gdip::GpGraphics* rawGraphics = nullptr;
    if (gdip::GdipGetImageGraphicsContext(target.get(), &rawGraphics) != gdip::kOk) {
        return std::nullopt;
    }
    {
        const gdip::UniqueGraphics graphics(rawGraphics);
        gdip::GdipSetInterpolationMode(graphics.get(),
                                       Gdiplus::InterpolationModeHighQualityBicubic);
        gdip::GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHighQuality);
        // Stretches the whole source onto the target, whatever the source's own size.
        if (gdip::GdipDrawImageRectI(graphics.get(), source.get(), 0, 0, size, size) != gdip::kOk) {
            return std::nullopt;
        }
    }
    // Row-major order: pixel (x, y) is at y × size + x, so for size 16 pixel (3, 2) is index 35.
    TrayIcon::Pixels pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Gdiplus::ARGB colour = 0;
            if (gdip::GdipBitmapGetPixel(target.get(), x, y, &colour) != gdip::kOk) {
                return std::nullopt;
            }
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x)] = colour;
        }
    }
    return pixels;
}

void VarluneApplicationStart::RegisterEmbeddedFonts() {
    ui::AppFonts::Process().EnsureRegistered();
}

void VarluneApplicationStart::RunTrayApplication() {
    // Before any window: the chrome's services and the icon's picture.
    ui::SetNativeWindowServices({&ui::HighContrast::IsOn, &MakeAppIcon});
    TrayIcon::SetPictureSource(&DrawAppPicture);
    TrayApplication tray(collaborators_ ? collaborators_() : TrayApplication::Collaborators{});
    tray.Run();
    tray.Cleanup();
}

void VarluneApplicationStart::ShutdownGdiplus() {
    ui::GdiHelpers::ShutdownGdiplus();
}

}  // namespace varlune::shell
