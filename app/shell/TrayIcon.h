#pragma once
// The notification-area pictures (Windows build only): the small icon, the embedded picture
// with its state marks, or the drawn "VL" square when no picture can be had; the large icon
// for balloons. Any thread may ask; the cache of base pictures has its own lock.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/shell/TrayNotifyIcon.h"
#include "app/ui/Win32.h"

namespace varlune::shell {

class TrayIcon {
  public:
    using Pixels = std::vector<std::uint32_t>;
    // The embedded picture drawn stretched to size × size ARGB pixels, or nothing when it
    // cannot be made (no decoder, no picture, a drawing call failing).
    using PictureSource = std::function<std::optional<Pixels>(int size)>;

    // Until one is set, there is no picture and every icon is the drawn fallback. Setting
    // one forgets the pictures cached so far.
    static void SetPictureSource(PictureSource source);

    // Never null: the decorated picture, else the fallback. size <= 0: the small-icon metric,
    // at least 16.
    static HICON Create(bool active, bool capsMark, bool suspendedMark, int size);
    // Cached per size, failures too.
    static std::optional<Pixels> GetBasePixels(int size);
    // The pixels as an icon whose alpha decides transparency; null on failure.
    static HICON ToIcon(std::span<const std::uint32_t> pixels, int size);

    // The plain square: blue or grey, the Caps band, the suspended square, the white label.
    static HICON CreateFallbackIcon(std::u16string_view label, bool active, bool capsMark,
                                    bool suspendedMark, int size);
    static void DrawFallback(HDC dc, std::u16string_view label, bool active, bool capsMark,
                             bool suspendedMark, int size);

    // The picture at the large-icon size for balloons; null without a picture.
    static HICON LoadLargeIcon(int size);
    // LoadLargeIcon at SM_CXICON, else the active fallback at that size. Never null.
    static HICON CreateLargeIcon();
};

// The pictures of the tray's notification icon.
class TrayIconPictures final : public ITrayIconPictures {
  public:
    Icon CreateSmallIcon(bool active, bool capsMark, bool suspendedMark) override {
        return TrayIcon::Create(active, capsMark, suspendedMark, 0);
    }
    Icon CreateLargeIcon() override { return TrayIcon::CreateLargeIcon(); }
    void DestroyIcon(Icon icon) override { ::DestroyIcon(static_cast<HICON>(icon)); }
};

}  // namespace varlune::shell
