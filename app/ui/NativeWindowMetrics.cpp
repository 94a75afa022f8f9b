// DPI, scroll-bar metrics, monitor work areas and window sizes.
#include "app/ui/NativeWindow.h"

#include "app/ui/CursorPosition.h"
#include "app/ui/WindowSizing.h"

namespace varlune::ui {

namespace {

// Windows 10 1607 and later.
win32::LateBoundFunction getSystemMetricsForDpi{L"user32.dll", "GetSystemMetricsForDpi"};
// This is bound by name in user32.dll like the function above it, and WindowSizeForClient falls
// back to AdjustWindowRectEx when this call does not succeed.
win32::LateBoundFunction adjustWindowRectExForDpi{L"user32.dll", "AdjustWindowRectExForDpi"};

// A result of zero or less falls back to GetSystemMetrics, which gives the metric at the system
// DPI rather than the requested one.
int SystemMetricForDpi(int index, int dpi) {
    const int value = win32::CallLateBound<int WINAPI(int, UINT)>(getSystemMetricsForDpi, 0, index,
                                                                  static_cast<UINT>(dpi));
    return value > 0 ? value : ::GetSystemMetrics(index);
}

// Fails on a null monitor as well as on a failed query, so callers can pass the result of
// MonitorFromPoint with MONITOR_DEFAULTTONULL directly.
bool WorkAreaOf(HMONITOR monitor, RECT& workArea) {
    if (monitor == nullptr) {
        return false;
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(monitor, &info) == FALSE) {
        return false;
    }
    workArea = info.rcWork;
    return true;
}

RECT FallbackWorkArea() {
    return NativeWindow::ToRect(WindowPlacement::kFallbackWorkArea);
}

POINT CentreOf(const RECT& rect) {
    const PixelPoint centre = WindowPlacement::Centre(NativeWindow::ToPixelRect(rect));
    return {centre.x, centre.y};
}

// The DPI the frame adjustment uses: the window's own, or 0 (DPI-unaware) when unknown.
int FrameDpi(HWND window) {
    // Unlike GetDpi, this returns 0 rather than 96 when the DPI is unknown, so that
    // WindowSizeForClient skips the per-DPI adjustment and uses AdjustWindowRectEx instead.
    if (window == nullptr) {
        return 0;
    }
    const auto dpi = static_cast<int>(win32::GetDpiForWindow(window));
    return dpi > 0 ? dpi : 0;
}

}  // namespace

int NativeWindow::GetDpi(HWND window) {
    if (window == nullptr) {
        return 96;
    }
    const auto dpi = static_cast<int>(win32::GetDpiForWindow(window));
    return dpi > 0 ? dpi : 96;
}

int NativeWindow::DpiFromMessage(HWND window, WPARAM wParam) {
    // Only a wParam with a non-zero high word is handed to DpiFromWParam, with 96 as its default,
    // and anything smaller reads the window's current DPI instead.
    return wParam >= 0x10000 ? WindowPlacement::DpiFromWParam(wParam, 96) : GetDpi(window);
}

void NativeWindow::MoveToSuggestedRect(HWND window, LPARAM suggestedRect) {
    // The lParam is read as a pointer to the suggested RECT, and the window is moved and resized
    // to it and repainted.
    const auto* rect = reinterpret_cast<const RECT*>(suggestedRect);
    if (window == nullptr || rect == nullptr) {
        return;
    }
    ::MoveWindow(window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 TRUE);
}

int NativeWindow::VerticalScrollBarWidth(HWND window) {
    return SystemMetricForDpi(SM_CXVSCROLL, GetDpi(window));
}

int NativeWindow::HorizontalScrollBarHeight(HWND window) {
    return SystemMetricForDpi(SM_CYHSCROLL, GetDpi(window));
}

ScrollBarMetrics NativeWindow::ScrollBarSizes(int dpi) {
    const int at = dpi > 0 ? dpi : 96;
    return {SystemMetricForDpi(SM_CXVSCROLL, at), SystemMetricForDpi(SM_CYHSCROLL, at)};
}

RECT NativeWindow::GetWorkArea(HWND window) {
    HMONITOR monitor =
        window != nullptr ? ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST) : nullptr;
    // A null window, or a window with no monitor, takes the monitor nearest the cursor, and when
    // that fails too the fixed fallback work area is used.
    if (monitor == nullptr) {
        POINT cursor{};
        if (CursorPosition::TryGet(cursor)) {
            monitor = ::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST);
        }
    }
    RECT workArea{};
    return WorkAreaOf(monitor, workArea) ? workArea : FallbackWorkArea();
}

RECT NativeWindow::GetWorkAreaForRect(const RECT& rect) {
    RECT workArea{};
    // The monitor is chosen by the rectangle's centre, so a rectangle that spans two monitors gets
    // the work area of the one holding its middle.
    const HMONITOR monitor = ::MonitorFromPoint(CentreOf(rect), MONITOR_DEFAULTTONEAREST);
    return WorkAreaOf(monitor, workArea) ? workArea : FallbackWorkArea();
}

bool NativeWindow::IsRestorableRect(const RECT& rect) {
    RECT workArea{};
    // MONITOR_DEFAULTTONULL makes a rectangle whose centre lies on no monitor unrestorable,
    // instead of snapping it to the nearest monitor.
    if (!WorkAreaOf(::MonitorFromPoint(CentreOf(rect), MONITOR_DEFAULTTONULL), workArea)) {
        return false;
    }
    return WindowPlacement::IsRestorableIn(ToPixelRect(rect), ToPixelRect(workArea));
}

RECT NativeWindow::ClampRectInto(const RECT& rect, const RECT& area) {
    return ToRect(WindowPlacement::ClampRectInto(ToPixelRect(rect), ToPixelRect(area)));
}

bool NativeWindow::IsNormalWindow(HWND window) {
    return window != nullptr && ::IsIconic(window) == FALSE && ::IsZoomed(window) == FALSE;
}

void NativeWindow::ClampToWorkArea(HWND window) {
    RECT rect{};
    // Minimised and maximised windows are left alone, because their window rectangle is not the
    // restored position to clamp.
    if (!IsNormalWindow(window) || ::GetWindowRect(window, &rect) == FALSE) {
        return;
    }
    const RECT workArea = GetWorkArea(window);
    const PixelPoint position =
        WindowPlacement::ClampPositionInto(ToPixelRect(rect), ToPixelRect(workArea));
    // Only the position changes and the size is kept, and the window is not moved at all when the
    // clamped position equals the current one.
    if (position.x != rect.left || position.y != rect.top) {
        ::MoveWindow(window, position.x, position.y, rect.right - rect.left, rect.bottom - rect.top,
                     TRUE);
    }
}

SIZE NativeWindow::WindowSizeForClient(int clientWidth, int clientHeight, DWORD style,
                                       DWORD exStyle, int dpi) {
    RECT rect{0, 0, clientWidth, clientHeight};
    bool adjusted = false;
    // The menu flag is always FALSE, so the sizes assume no menu bar.
    if (dpi > 0) {
        adjusted = win32::CallLateBound<BOOL WINAPI(LPRECT, DWORD, BOOL, DWORD, UINT)>(
                       adjustWindowRectExForDpi, FALSE, &rect, style, FALSE, exStyle,
                       static_cast<UINT>(dpi)) != FALSE;
    }
    if (!adjusted) {
        // The rectangle is reset first, because a failed per-DPI call may have already changed it.
        rect = {0, 0, clientWidth, clientHeight};
        ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

SIZE NativeWindow::NonClientSize(HWND window, DWORD style, DWORD exStyle) {
    // The frame is measured around a 100×100 client, so a window of 116×139 gives a non-client
    // size of 16×39.
    const SIZE outer = WindowSizeForClient(100, 100, style, exStyle, FrameDpi(window));
    return {outer.cx - 100, outer.cy - 100};
}

POINT NativeWindow::CenterIn(const RECT& area, int width, int height) {
    const PixelPoint point = WindowPlacement::CenterIn(ToPixelRect(area), width, height);
    return {point.x, point.y};
}

void NativeWindow::SizeAndCenter(HWND window, int clientWidth, int clientHeight, int dpi,
                                 DWORD style, DWORD exStyle, const RECT& area) {
    if (window == nullptr) {
        return;
    }
    // The design units are scaled here, and the window is moved without repainting it.
    const SIZE outer =
        WindowSizeForClient(WindowSizing::Scale(clientWidth, dpi),
                            WindowSizing::Scale(clientHeight, dpi), style, exStyle, dpi);
    const POINT topLeft = CenterIn(area, outer.cx, outer.cy);
    ::MoveWindow(window, topLeft.x, topLeft.y, outer.cx, outer.cy, FALSE);
}

void NativeWindow::ResizeKeepingCenter(HWND window, int clientWidth, int clientHeight, DWORD style,
                                       DWORD exStyle) {
    RECT current{};
    if (window == nullptr || ::GetWindowRect(window, &current) == FALSE) {
        return;
    }
    // The client size is already in pixels, so only the frame uses the window's DPI.
    const SIZE outer =
        WindowSizeForClient(clientWidth, clientHeight, style, exStyle, FrameDpi(window));
    const PixelPoint topLeft =
        WindowPlacement::KeepCentre(ToPixelRect(current), outer.cx, outer.cy);
    ::MoveWindow(window, topLeft.x, topLeft.y, outer.cx, outer.cy, TRUE);
}

int NativeWindow::MeasureWrappedTextHeight(HDC dc, HFONT font, std::u16string_view text,
                                           int width) {
    if (dc == nullptr) {
        return 0;
    }
    // The width is at least 1, and DT_CALCRECT rewrites the box's bottom to the height of the
    // wrapped text, which is the value returned.
    RECT box{0, 0, width > 1 ? width : 1, 9999};
    const HGDIOBJ previous = ::SelectObject(dc, font);
    const std::wstring wide = win32::ToWide(text);
    ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The previous font is restored only when the selection returned a real object.
    if (previous != nullptr && previous != HGDI_ERROR) {
        ::SelectObject(dc, previous);
    }
    return box.bottom - box.top;
}

}  // namespace varlune::ui
