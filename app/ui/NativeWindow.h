#pragma once
// The helpers every window uses around its plain Win32 window: its class ("Varlune_" and a
// short name), the class background brush, the caption colours and icons, its DPI and scale,
// monitor work areas, keeping it on screen and window sizes for client sizes (Windows build
// only). A null window makes each helper return 0, false or 96 DPI, or do nothing.
#include <cstdint>
#include <string_view>

#include "app/ui/PixelGeometry.h"
#include "app/ui/Win32.h"
#include "app/ui/WindowPlacement.h"

// <windows.h> maps RegisterClass to its A or W form; the program calls RegisterClassExW.
#undef RegisterClass

namespace varlune::ui {

struct ScrollBarMetrics {
    int verticalWidth = 0;
    int horizontalHeight = 0;
};

class NativeWindow {
  public:
    static constexpr std::u16string_view kClassPrefix = u"Varlune_";

    // Registers the class of the program's module; a class left registered by an earlier
    // window of the same name is unregistered and registered again, once. A failure is
    // logged under "NativeWindow.RegisterClass " and the class name. The procedure must stay
    // alive while the class is registered.
    static bool RegisterClass(std::u16string_view className, WNDPROC procedure, UINT style,
                              bool withArrowCursor);
    // A solid brush of the colour becomes the class background; the brush it replaces is
    // deleted. Null when the class kept its brush.
    static HBRUSH SetBackgroundBrush(HWND window, COLORREF colour);
    static void ApplyWindowChrome(HWND window, bool dark);
    // Palette: the paper theme's PaperPalette (GetCurrent and value equality).
    template <typename Palette>
    static bool RefreshChromeIfPaletteChanged(HWND window, Palette& stored) {
        Palette current = Palette::GetCurrent();
        if (current == stored) {
            return false;
        }
        stored = current;
        ApplyWindowChrome(window, false);
        return true;
    }
    static void RefreshChromeIfHighContrastChanged(HWND window, bool& storedHighContrast);
    static void RedrawAll(HWND window);
    // From a process-wide cache; icons are built once per size and never destroyed.
    static HICON GetAppIcon(int sizePixels);

    static int GetDpi(HWND window);
    static int DpiFromMessage(HWND window, WPARAM wParam);
    static void MoveToSuggestedRect(HWND window, LPARAM suggestedRect);
    static ScaleChange TryGetChangedScale(int dpi, float currentScale) {
        return WindowPlacement::TryGetChangedScale(dpi, currentScale);
    }
    static int VerticalScrollBarWidth(HWND window);
    static int HorizontalScrollBarHeight(HWND window);
    static ScrollBarMetrics ScrollBarSizes(int dpi);

    static RECT GetWorkArea(HWND window);
    static RECT GetWorkAreaForRect(const RECT& rect);
    static bool IsRestorableRect(const RECT& rect);
    static RECT ClampRectInto(const RECT& rect, const RECT& area);
    static bool IsNormalWindow(HWND window);
    static void ClampToWorkArea(HWND window);
    static bool IsWorkAreaChange(UINT message, WPARAM wParam) {
        return WindowPlacement::IsWorkAreaChange(message, wParam);
    }
    static SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle,
                                    int dpi);
    static SIZE NonClientSize(HWND window, DWORD style, DWORD exStyle);
    static POINT CenterIn(const RECT& area, int width, int height);
    // Client size in design units.
    static void SizeAndCenter(HWND window, int clientWidth, int clientHeight, int dpi, DWORD style,
                              DWORD exStyle, const RECT& area);
    // Client size in pixels.
    static void ResizeKeepingCenter(HWND window, int clientWidth, int clientHeight, DWORD style,
                                    DWORD exStyle);
    // The device context keeps the font it had.
    static int MeasureWrappedTextHeight(HDC dc, HFONT font, std::u16string_view text, int width);

    static PixelRect ToPixelRect(const RECT& rect) {
        return {rect.left, rect.top, rect.right, rect.bottom};
    }
    static RECT ToRect(const PixelRect& rect) {
        return {rect.Left, rect.Top, rect.Right, rect.Bottom};
    }
};

}  // namespace varlune::ui
