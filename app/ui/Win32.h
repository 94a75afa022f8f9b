#pragma once
// The application's Win32 layer (Windows build only). Plain Win32 calls are made directly;
// this adds only what a bare call lacks: UTF-16 at the boundary, the seven calls whose last
// error the caller reads, the DPI and DWM functions that older systems and Wine may lack
// (resolved at first use, so a missing one fails only its own call), fixed-array text copies
// and the dark title bar. Call these qualified (win32::GetDpiForWindow): a handle argument
// would otherwise also find the static import of the same name.
#include "engine/windows/Win32.h"
// After <windows.h>, which they need.
#include <commctrl.h>
#include <shellapi.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "app/ui/TextCut.h"
#include "engine/windows/LateBoundFunction.h"

namespace varlune::ui::win32 {

// On Windows wchar_t and char16_t are both UTF-16 units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}
inline std::u16string FromWide(std::wstring_view text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

// A result with the thread's last error read right after the call; the error is cleared just
// before it, so that a zero result that is not a failure can be told apart.
template <typename T>
struct WithLastError {
    T value;
    DWORD lastError;
};

template <typename Call>
auto KeepingLastError(Call&& call) -> WithLastError<decltype(call())> {
    ::SetLastError(0);
    auto value = call();
    const DWORD error = ::GetLastError();
    return {value, error};
}

// 1410 (ERROR_CLASS_ALREADY_EXISTS) tells a class registered before from other failures.
WithLastError<ATOM> RegisterClassExW(const WNDCLASSEXW& windowClass);
WithLastError<ULONG_PTR> SetClassLongPtrW(HWND window, int index, LONG_PTR value);
WithLastError<int> SetScrollInfo(HWND window, int bar, const SCROLLINFO& info, bool redraw);
WithLastError<bool> GetScrollInfo(HWND window, int bar, SCROLLINFO& info);
WithLastError<bool> ShowScrollBar(HWND window, int bar, bool show);
// WM_TIMER is always posted: no timer procedure.
WithLastError<UINT_PTR> SetTimer(HWND window, UINT_PTR id, UINT periodMs);
WithLastError<bool> WTSRegisterSessionNotification(HWND window, DWORD flags);

// Functions looked up at first use (the engine's own mechanism).
using varlune::win32::CallLateBound;
using varlune::win32::LateBoundFunction;

// Windows 10 1703 and later. -4 is per-monitor aware, version 2.
bool SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT context);
// Windows 10 1607 and later; 0 when missing.
UINT GetDpiForWindow(HWND window);
// dwmapi; failures are the caller's to ignore.
HRESULT DwmSetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size);

inline constexpr DWORD kDwmUseImmersiveDarkMode = 20;
inline constexpr DWORD kDwmCaptionColor = 35;
inline constexpr DWORD kDwmTextColor = 36;
// Attribute 20 as a 32-bit 1 or 0; a null window calls nothing.
void UseImmersiveDarkMode(HWND window, bool dark);

// The whole text of a window (GetWindowTextLengthW, then GetWindowTextW).
std::u16string WindowText(HWND window);

// Copies text into a fixed array such as NOTIFYICONDATAW's szTip: a longer text is cut to
// the array's length less one unit (one more when the cut would split a surrogate pair), and
// the copy always ends with a NUL.
template <std::size_t N>
void CopyToFixed(wchar_t (&destination)[N], std::u16string_view text) {
    static_assert(N > 0);
    const std::u16string_view kept = TextCut::ToLength(text, N - 1);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        destination[i] = static_cast<wchar_t>(kept[i]);
    }
    destination[kept.size()] = L'\0';
}

}  // namespace varlune::ui::win32
