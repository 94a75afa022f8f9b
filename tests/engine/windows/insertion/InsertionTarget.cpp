// A window of another process for the insertion tests.
//   engine_insertion_target MODE NAME
// MODE "plain" or "password": the kind of the one edit control, which holds the focus.
// The window's title is NAME. The program opens the events NAME-ready and NAME-changed that
// the test made: it sets the first once its window is shown with the edit focused, the second
// after each change of the edit's text. It ends on WM_CLOSE, or after two minutes.
#include "engine/windows/Win32.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"Varlune_InsertionTarget";
constexpr UINT kReadyMessage = WM_APP + 1;
constexpr UINT_PTR kLifetimeTimer = 1;
constexpr int kEditId = 100;

HWND edit = nullptr;
HANDLE ready = nullptr;
HANDLE changed = nullptr;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            // Activated from outside: the focus goes back to the edit, as in any editor.
            ::SetFocus(edit);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) {
                ::SetEvent(changed);
            }
            return 0;
        case kReadyMessage:
            ::SetEvent(ready);
            return 0;
        case WM_TIMER:
            ::DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: engine_insertion_target plain|password NAME\n", stderr);
        return 2;
    }
    const bool password = std::wcscmp(argv[1], L"password") == 0;
    const std::wstring name = argv[2];
    ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, (name + L"-ready").c_str());
    changed = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, (name + L"-changed").c_str());
    if (ready == nullptr || changed == nullptr) {
        std::fputs("the test's events are missing\n", stderr);
        return 3;
    }

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
    HWND frame = ::CreateWindowExW(0, kClassName, name.c_str(), WS_OVERLAPPEDWINDOW, 200, 200, 400,
                                   120, nullptr, nullptr, instance, nullptr);
    edit = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (password ? ES_PASSWORD : 0), 10, 10, 360, 30,
        frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance, nullptr);
    if (frame == nullptr || edit == nullptr) {
        std::fputs("the window could not be created\n", stderr);
        return 4;
    }
    ::ShowWindow(frame, SW_SHOW);
    ::SetFocus(edit);
    ::SetTimer(frame, kLifetimeTimer, 120'000, nullptr);
    // Ready once the messages of showing the window are handled.
    ::PostMessageW(frame, kReadyMessage, 0, 0);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
