/*
 * Shows a small layered popup with the engine's on or off state, then hides it after a timer. The
 * constructor registers the class and creates the hidden window once, sized from the screen DPI.
 * Show places the window top-right on the foreground window's monitor, shows it without activating
 * it and arms the timer. The window procedure hides the window when that timer fires and paints
 * through PaintToggleNotification with the current on_ and scale_.
 */
#include "app/shell/ToggleNotification.h"

#include <optional>
#include <string>

#include "app/shell/ToggleNotificationLayout.h"
#include "app/shell/store/ConfigManager.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/NativeWindow.h"

namespace varlune::shell {

namespace {

namespace tn = toggle_notification;

constexpr std::u16string_view kClassName = u"Varlune_ToggleNotif";
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE;

// Logical pixels per inch of the screen DC over 96, so 144 dpi gives 1.5; no DC or a zero reading
// gives 1.0.
float ScreenScale() {
    const ui::WindowDc screen(nullptr);
    const int dpi = screen.Get() != nullptr ? ::GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
    return dpi > 0 ? static_cast<float>(dpi) / 96.0f : 1.0f;
}

// Empty when there is no monitor or its info cannot be read, and the layout then falls back to the
// screen width.
std::optional<ui::PixelRect> WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) {
        return std::nullopt;
    }
    return ui::PixelRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

}  // namespace

// The procedure lambda captures this, so the object must not move, and copying is deleted. If
// class registration fails, window_ stays null and Show only records the state.
ToggleNotification::ToggleNotification()
    : procedure_("ToggleNotification WndProc",
                 [this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return WndProc(w, m, wp, lp); }),
      scale_(ScreenScale()) {
    const std::u16string className(kClassName);
    registered_ =
        ui::NativeWindow::RegisterClass(className, ui::win32::WindowProcedure::Entry(), 0, false);
    if (!registered_) {
        return;
    }
    // Created hidden at 0,0 with the scaled size; Show moves it into place.
    window_ = ::CreateWindowExW(kExStyle, ui::win32::Wide(className), L"", WS_POPUP, 0, 0,
                                ScaleToggleNotificationLength(tn::Width, scale_),
                                ScaleToggleNotificationLength(tn::Height, scale_), nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), procedure_.CreateParam());
    if (window_ == nullptr) {
        ConfigManager::LogMessage("ToggleNotification",
                                  "CreateWindowExW error=" + std::to_string(::GetLastError()));
        return;
    }
    ::SetLayeredWindowAttributes(window_, 0, tn::Alpha, LWA_ALPHA);
}

void ToggleNotification::Show(bool on) {
    on_ = on;
    if (window_ == nullptr) {
        return;
    }
    const HWND foreground = ::GetForegroundWindow();
    // Follows the foreground window's monitor; with no foreground window, the monitor of its own
    // window or else the primary one.
    const HMONITOR monitor = foreground != nullptr
                                 ? ::MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST)
                                 : ::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY);
    const ui::PixelRect bounds =
        ToggleNotificationBounds(WorkAreaOf(monitor), ::GetSystemMetrics(SM_CXSCREEN), scale_);
    // If SetWindowPos fails, the window is moved and shown without activation in two separate
    // calls.
    if (!::SetWindowPos(window_, HWND_TOPMOST, bounds.Left, bounds.Top, bounds.Width(),
                        bounds.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW)) {
        ::MoveWindow(window_, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), FALSE);
        ::ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    ::InvalidateRect(window_, nullptr, FALSE);
    ::KillTimer(window_, tn::TimerId);
    ::SetTimer(window_, tn::TimerId, tn::ShownMs, nullptr);
}

// window_ and registered_ are cleared before their release, so a second call, such as the
// destructor's after an explicit Dispose, does nothing.
void ToggleNotification::Dispose() {
    if (window_ != nullptr) {
        const HWND window = window_;
        window_ = nullptr;
        ::DestroyWindow(window);
    }
    if (registered_) {
        registered_ = false;
        ::UnregisterClassW(ui::win32::Wide(std::u16string(kClassName)),
                           ::GetModuleHandleW(nullptr));
    }
}

LRESULT ToggleNotification::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Nonzero marks the background as handled; the paint fills the whole client area
            // itself.
            return 1;
        case WM_PAINT:
            PaintToggleNotification(window, on_, scale_);
            return 0;
        case WM_TIMER:
            // Only this timer id hides the window, which is kept for the next Show; other ids go
            // to DefWindowProcW.
            if (wParam == tn::TimerId) {
                ::KillTimer(window, tn::TimerId);
                ::ShowWindow(window, SW_HIDE);
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // The new DPI is in the high word, and zero keeps the old scale. The window takes the
            // rectangle suggested through lParam and repaints at the new scale.
            const int dpi = HIWORD(wParam);
            if (dpi > 0) {
                scale_ = static_cast<float>(dpi) / 96.0f;
            }
            ui::NativeWindow::MoveToSuggestedRect(window, lParam);
            ::InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace varlune::shell
