// The tray end-to-end test's Windows side. One program, several commands:
//   find CLASS MS            waits for a window of that class; prints its process id
//   gone CLASS MS            waits until no window of that class is left
//   post CLASS MSG W L       posts a message; MSG is a number or a registered message's name
//   send CLASS MSG W L       sends it (at most 5 s) and prints the result
//   memory CLASS             prints the working set and private bytes of the window's process
//   window TITLE             a window with an edit control; ends on WM_CLOSE or after ten minutes
//   ready TITLE MS           waits until that window is in front with its edit focused
//   expect TITLE HEX MS      waits until the edit holds the text (UTF-16 units in hex, "-" for
//                            none); prints what it holds
//   clear TITLE              empties the edit
//   close TITLE              closes the window
//   dialog TITLE MS          waits for a message box of that title and closes it
//   text CLASS MS            waits for a window of that class; prints its edit's text (UTF-8)
//   policy NAME VALUE        sets the program's DWORD machine policy; VALUE "-" removes it
// Exit code 0 on success.
#include <windows.h>
// After <windows.h>, which it needs.
#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr UINT_PTR kLifetimeTimer = 1;
constexpr int kEditId = 100;

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

UINT MessageNumber(const wchar_t* text) {
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text, &end, 0);
    if (end != text && *end == L'\0') {
        return static_cast<UINT>(value);
    }
    return RegisterWindowMessageW(text);
}

HWND FindByClass(const wchar_t* className) {
    return FindWindowW(className, nullptr);
}

HWND WaitFor(const wchar_t* className, int milliseconds, bool present) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        HWND window = FindByClass(className);
        if ((window != nullptr) == present || GetTickCount64() > deadline) {
            return window;
        }
        Sleep(50);
    }
}

HWND TopLevel(const wchar_t* title) {
    return FindWindowW(L"Varlune_TrayTestEdit", title);
}

HWND EditOf(HWND window) {
    return window ? GetDlgItem(window, kEditId) : nullptr;
}

std::wstring EditText(HWND edit) {
    wchar_t buffer[1024] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(edit, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK, 2000,
                        &length);
    return std::wstring(buffer, length);
}

std::string Hex(const std::wstring& text) {
    std::string hex;
    char unit[8];
    for (const wchar_t c : text) {
        std::snprintf(unit, sizeof(unit), "%04x", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex.empty() ? "-" : hex;
}

LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            SetFocus(EditOf(window));
            return 0;
        case WM_TIMER:
            DestroyWindow(window);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RunEditWindow(const wchar_t* title) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = EditWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"Varlune_TrayTestEdit";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                  0, 640, 200, nullptr, nullptr, wc.hInstance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    HWND edit = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 600, 40,
        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), wc.hInstance, nullptr);
    SetFocus(edit);
    SetTimer(window, kLifetimeTimer, 600'000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

bool IsReady(const wchar_t* title) {
    HWND window = TopLevel(title);
    if (window == nullptr || GetForegroundWindow() != window) {
        return false;
    }
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
           info.hwndFocus == EditOf(window);
}

int Memory(const wchar_t* className) {
    HWND window = FindByClass(className);
    DWORD process = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &process) == 0) {
        return 1;
    }
    HANDLE handle =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, process);
    if (handle == nullptr) {
        return 1;
    }
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    const BOOL got = GetProcessMemoryInfo(
        handle, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
    CloseHandle(handle);
    if (!got) {
        return 1;
    }
    Print("workingSet=" + std::to_string(counters.WorkingSetSize) +
          " peakWorkingSet=" + std::to_string(counters.PeakWorkingSetSize) +
          " privateBytes=" + std::to_string(counters.PrivateUsage));
    return 0;
}

// HKLM\SOFTWARE\Policies\Varlune in the 64-bit view, where the program reads its policies.
int SetPolicy(const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Policies\\Varlune", 0, nullptr, 0,
                        KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return 1;
    }
    LSTATUS done;
    if (value == L"-") {
        done = RegDeleteValueW(key, name);
        done = done == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : done;
    } else {
        const DWORD number = std::wcstoul(value.c_str(), nullptr, 0);
        done = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                              sizeof number);
    }
    RegCloseKey(key);
    return done == ERROR_SUCCESS ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        return 2;
    }
    const std::wstring command = argv[1];
    const wchar_t* target = argv[2];
    const int number = argc > 3 ? _wtoi(argv[3]) : 0;
    if (command == L"find" || command == L"gone") {
        const bool present = command == L"find";
        HWND window = WaitFor(target, number, present);
        if ((window != nullptr) != present) {
            return 1;
        }
        DWORD process = 0;
        if (window != nullptr) {
            GetWindowThreadProcessId(window, &process);
        }
        Print(std::to_string(process));
        return 0;
    }
    if (command == L"shown" || command == L"hidden") {
        // A window of that class becomes visible, or hidden (or gone), within the time.
        const bool wanted = command == L"shown";
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(number);
        for (;;) {
            HWND window = FindByClass(target);
            if ((window != nullptr && IsWindowVisible(window)) == wanted) {
                return 0;
            }
            if (GetTickCount64() > deadline) {
                return 1;
            }
            Sleep(20);
        }
    }
    if ((command == L"post" || command == L"send") && argc >= 6) {
        HWND window = FindByClass(target);
        if (window == nullptr) {
            return 1;
        }
        const UINT message = MessageNumber(argv[3]);
        const WPARAM wParam = std::wcstoull(argv[4], nullptr, 0);
        const LPARAM lParam = static_cast<LPARAM>(std::wcstoll(argv[5], nullptr, 0));
        if (command == L"post") {
            return PostMessageW(window, message, wParam, lParam) ? 0 : 1;
        }
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_BLOCK, 5000, &result)) {
            return 1;
        }
        Print(std::to_string(result));
        return 0;
    }
    if (command == L"memory") {
        return Memory(target);
    }
    if (command == L"policy" && argc >= 4) {
        return SetPolicy(target, argv[3]);
    }
    if (command == L"window") {
        return RunEditWindow(target);
    }
    if (command == L"ready") {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(number);
        while (!IsReady(target)) {
            if (GetTickCount64() > deadline) {
                return 1;
            }
            Sleep(50);
        }
        return 0;
    }
    if (command == L"expect" && argc >= 5) {
        const std::wstring wanted = argv[3];
        const int milliseconds = _wtoi(argv[4]);
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
        std::string got;
        for (;;) {
            got = Hex(EditText(EditOf(TopLevel(target))));
            if (std::wstring(got.begin(), got.end()) == wanted || GetTickCount64() > deadline) {
                break;
            }
            Sleep(50);
        }
        Print(got);
        return std::wstring(got.begin(), got.end()) == wanted ? 0 : 1;
    }
    if (command == L"clear") {
        HWND edit = EditOf(TopLevel(target));
        return edit && SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""),
                                           SMTO_BLOCK, 2000, nullptr)
                   ? 0
                   : 1;
    }
    if (command == L"dialog") {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(number);
        HWND box = nullptr;
        while ((box = FindWindowW(L"#32770", target)) == nullptr) {
            if (GetTickCount64() > deadline) {
                return 1;
            }
            Sleep(50);
        }
        return PostMessageW(box, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (command == L"text") {
        HWND window = WaitFor(target, number, true);
        HWND edit = window ? FindWindowExW(window, nullptr, L"Edit", nullptr) : nullptr;
        if (edit == nullptr) {
            return 1;
        }
        const std::wstring text = EditText(edit);
        char utf8[4096] = {};
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8,
                            sizeof(utf8) - 1, nullptr, nullptr);
        Print(utf8);
        return 0;
    }
    if (command == L"close") {
        HWND window = TopLevel(target);
        return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    return 2;
}
