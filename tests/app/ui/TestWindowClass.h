#pragma once
// Test support (Windows build): what the tests that make real windows share: the module, one
// window class whose procedure is the WindowProcedure trampoline, the message pump and a
// control's place in its parent.
#include <gtest/gtest.h>

#include "app/ui/Win32.h"
#include "app/ui/WindowProcedure.h"

namespace varlune::ui::testing {

inline HINSTANCE TestInstance() {
    return ::GetModuleHandleW(nullptr);
}

// "Varlune_TestWindow" with the arrow cursor, registered on first use.
inline const wchar_t* TestWindowClass() {
    static const wchar_t* name = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = win32::WindowProcedure::Entry();
        windowClass.hInstance = TestInstance();
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = L"Varlune_TestWindow";
        EXPECT_NE(::RegisterClassExW(&windowClass), 0);
        return L"Varlune_TestWindow";
    }();
    return name;
}

// A control's rectangle in its parent's client coordinates.
inline RECT ChildRect(HWND parent, HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Handles what is queued, the way the program's message loop does when given a filter.
template <typename Filter>
void Pump(Filter&& preTranslate) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!preTranslate(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

inline void Pump() {
    Pump([](MSG&) { return false; });
}

}  // namespace varlune::ui::testing
