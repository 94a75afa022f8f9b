// Window classes, the class background brush and the window chrome.
#include "app/ui/NativeWindow.h"

#include <map>
#include <mutex>
#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/ui/NativeWindowServices.h"
#include "app/ui/Win32Error.h"
#include "app/ui/WindowSizing.h"
#include "engine/core/Utf.h"

namespace varlune::ui {

namespace {

// COLORREF order is 0x00BBGGRR, so the hex in each comment reads reversed.
constexpr DWORD kCaptionColour = 0x00F1F8FA;      // #FAF8F1
constexpr DWORD kCaptionTextColour = 0x004A555B;  // #5B554A
// The value DWM takes to restore its default caption and text colours.
constexpr DWORD kDwmColourDefault = 0xFFFFFFFF;

// An injected service, when set, answers instead of the system.
bool HighContrastIsOn() {
    const auto& services = GetNativeWindowServices();
    return services.highContrastIsOn ? services.highContrastIsOn() : SystemHighContrastIsOn();
}

// Icons by pixel size, shared by all windows for the process's lifetime; the mutex guards the map.
struct IconCache {
    std::mutex lock;
    std::map<int, HICON> icons;
};

IconCache& Icons() {
    static IconCache cache;
    return cache;
}

}  // namespace

bool NativeWindow::RegisterClass(std::u16string_view className, WNDPROC procedure, UINT style,
                                 bool withArrowCursor) {
    // The wide name must outlive both registration attempts, since lpszClassName points into it.
    const std::wstring name = win32::ToWide(className);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    // Without a class cursor the window procedure has to set the cursor itself.
    windowClass.hCursor = withArrowCursor ? ::LoadCursorW(nullptr, IDC_ARROW) : nullptr;
    windowClass.lpszClassName = name.c_str();

    auto attempt = win32::RegisterClassExW(windowClass);
    // A window rebuilt in the same process meets its own class: one unregistration, one retry.
    if (attempt.value == 0 && attempt.lastError == ERROR_CLASS_ALREADY_EXISTS &&
        ::UnregisterClassW(name.c_str(), instance) != FALSE) {
        attempt = win32::RegisterClassExW(windowClass);
    }
    if (attempt.value != 0) {
        return true;
    }
    // The log line names the class in UTF-8, with the last Win32 error of the final attempt.
    shell::ConfigManager::LogError("NativeWindow.RegisterClass " + Utf16ToUtf8(className),
                                   win32::Win32Error(attempt.lastError));
    return false;
}

HBRUSH NativeWindow::SetBackgroundBrush(HWND window, COLORREF colour) {
    if (window == nullptr) {
        return nullptr;
    }
    const HBRUSH brush = ::CreateSolidBrush(colour);
    if (brush == nullptr) {
        return nullptr;
    }
    // The new brush becomes the class background for every window of that class; the old one is
    // deleted unless it is the same handle.
    const auto previous =
        win32::SetClassLongPtrW(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    if (previous.value != 0) {
        const auto old = reinterpret_cast<HBRUSH>(previous.value);
        if (old != brush) {
            ::DeleteObject(old);
        }
        return brush;
    }
    // Zero with no error: the class had no brush yet.
    if (previous.lastError == 0) {
        return brush;
    }
    ::DeleteObject(brush);
    // On failure the new brush is deleted and the class keeps whatever it had.
    return nullptr;
}

void NativeWindow::ApplyWindowChrome(HWND window, bool dark) {
    if (window == nullptr) {
        return;
    }
    win32::UseImmersiveDarkMode(window, dark);
    // Dark mode and high contrast leave caption colours to the system; otherwise the paper tones
    // apply.
    const bool systemColours = dark || HighContrastIsOn();
    const DWORD caption = systemColours ? kDwmColourDefault : kCaptionColour;
    const DWORD text = systemColours ? kDwmColourDefault : kCaptionTextColour;
    win32::DwmSetWindowAttribute(window, win32::kDwmCaptionColor, &caption, sizeof(caption));
    win32::DwmSetWindowAttribute(window, win32::kDwmTextColor, &text, sizeof(text));

    // Small and big icons come at 16 and 32 pixels scaled by WindowSizing for the window's DPI;
    // each is set only when one could be made.
    const int dpi = GetDpi(window);
    const HICON small = GetAppIcon(WindowSizing::Scale(16, dpi));
    const HICON big = GetAppIcon(WindowSizing::Scale(32, dpi));
    if (small != nullptr) {
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
    if (big != nullptr) {
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    }
}

void NativeWindow::RefreshChromeIfHighContrastChanged(HWND window, bool& storedHighContrast) {
    if (window == nullptr) {
        return;
    }
    // storedHighContrast is the caller's own record and is updated only when the state changed, so
    // repeated calls repaint once per change.
    const bool highContrast = HighContrastIsOn();
    if (highContrast == storedHighContrast) {
        return;
    }
    storedHighContrast = highContrast;
    // The chrome is reapplied with dark false, then RedrawAll repaints the frame and children in
    // the new colours.
    ApplyWindowChrome(window, false);
    RedrawAll(window);
}

void NativeWindow::RedrawAll(HWND window) {
    if (window == nullptr) {
        return;
    }
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

HICON NativeWindow::GetAppIcon(int sizePixels) {
    // A zero or negative size is refused before the cache is touched.
    if (sizePixels <= 0) {
        return nullptr;
    }
    IconCache& cache = Icons();
    // The lock spans the make call, so two threads asking for one size build it once.
    std::lock_guard<std::mutex> guard(cache.lock);
    if (const auto found = cache.icons.find(sizePixels); found != cache.icons.end()) {
        return found->second;
    }
    const auto& make = GetNativeWindowServices().makeAppIcon;
    const HICON icon = make ? make(sizePixels) : nullptr;
    // Nothing is kept on failure, so that a later call tries again.
    if (icon != nullptr) {
        // Cached handles stay for the rest of the process; nothing here destroys them.
        cache.icons[sizePixels] = icon;
    }
    return icon;
}

}  // namespace varlune::ui
