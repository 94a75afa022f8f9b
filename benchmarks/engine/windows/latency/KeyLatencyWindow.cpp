// The Windows side of the key-latency measurement (driven by key_latency.py). Commands:
//   window TITLE   a window that prints, for every WM_CHAR and WM_SYSCHAR it gets, the message,
//                  the character (hex) and the performance counter in 100 ns units, and
//                  "menu" for each Alt tap that would open the window's menu; ends on Escape.
//   hook bare|engine TITLE   a hidden program holding a low-level keyboard hook: one that
//                  passes every key, or the engine (hook, key mapper, emitter, foreground
//                  monitor); ends when the window of that title has come and gone.
//   clock          prints the performance counter once.
#include "engine/windows/Win32.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/KeyboardHook.h"
#include "engine/windows/LayoutLoader.h"
#include "engine/windows/RealWin32Api.h"
#include "engine/windows/Win32KeyboardHookSystem.h"

namespace {

using namespace varlune;

constexpr wchar_t kClassName[] = L"Varlune_KeyLatency";
constexpr UINT_PTR kPollTimer = 1;

using QueryCounter = LONG(WINAPI*)(LARGE_INTEGER*, LARGE_INTEGER*);

// Wine's NtQueryPerformanceCounter counts CLOCK_MONOTONIC_RAW in 100 ns units, the clock the
// driver stamps its X events with; QueryPerformanceCounter may take another source.
long long Now() {
    static const auto query = reinterpret_cast<QueryCounter>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryPerformanceCounter")));
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    if (query != nullptr) {
        query(&counter, &frequency);
    } else {
        ::QueryPerformanceCounter(&counter);
    }
    return counter.QuadPart;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
        case WM_SYSCHAR: {
            const long long now = Now();
            if (wParam == VK_ESCAPE) {
                ::DestroyWindow(window);
                return 0;
            }
            std::printf("%s %04x %lld\n", message == WM_CHAR ? "char" : "syschar",
                        static_cast<unsigned>(wParam & 0xFFFF), now);
            std::fflush(stdout);
            return 0;
        }
        case WM_SYSCOMMAND:
            // An Alt tap opens the menu: counted, and not entered, so that typing goes on.
            if ((wParam & 0xFFF0) == SC_KEYMENU) {
                std::printf("menu\n");
                std::fflush(stdout);
                return 0;
            }
            return ::DefWindowProcW(window, message, wParam, lParam);
        case WM_SETFOCUS:
            std::printf("focus\n");
            std::fflush(stdout);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void RunMessageLoop() {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

int RunWindow(const wchar_t* title) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &WindowProcedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
    HWND window = ::CreateWindowExW(0, kClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    400, 200, nullptr, nullptr, wc.hInstance, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "the window could not be created\n");
        return 3;
    }
    RunMessageLoop();
    return 0;
}

// Ends the hook program once the measured window has appeared and gone again.
struct WindowWatch {
    const wchar_t* title;
    bool seen = false;
    bool Gone() {
        const bool present = ::FindWindowW(kClassName, title) != nullptr;
        seen = seen || present;
        return seen && !present;
    }
};
WindowWatch* g_watch = nullptr;
ForegroundMonitor* g_monitor = nullptr;

void CALLBACK OnPollTimer(HWND, UINT, UINT_PTR, DWORD) {
    try {
        if (g_monitor != nullptr && g_monitor->NeedsRecompute()) {
            g_monitor->Recompute();
        }
        if (g_watch != nullptr && g_watch->Gone()) {
            ::PostQuitMessage(0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "poll: %s\n", e.what());
    }
}

LRESULT CALLBACK PassEverything(int code, WPARAM wParam, LPARAM lParam) {
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

int RunBareHook(const wchar_t* title) {
    WindowWatch watch{title};
    g_watch = &watch;
    HHOOK hook =
        ::SetWindowsHookExW(WH_KEYBOARD_LL, &PassEverything, ::GetModuleHandleW(nullptr), 0);
    if (hook == nullptr) {
        std::fprintf(stderr, "no hook\n");
        return 3;
    }
    ::SetTimer(nullptr, kPollTimer, 100, &OnPollTimer);
    std::printf("hook ready\n");
    std::fflush(stdout);
    RunMessageLoop();
    ::UnhookWindowsHookEx(hook);
    return 0;
}

int RunEngineHook(const wchar_t* title) {
    WindowWatch watch{title};
    g_watch = &watch;
    RealWin32Api api;
    const Layout layout = LayoutLoader::Load("layout.json");
    KeyMapper mapper(layout, api);
    ForegroundMonitor monitor(api, NullWindowsTypingHost::Instance());
    g_monitor = &monitor;
    monitor.ForegroundChanged.Add([&mapper] { mapper.OnForegroundChanged(); });
    mapper.SetForegroundMonitor(&monitor);
    mapper.OnForegroundChanged();
    Win32KeyboardHookSystem hookSystem;
    KeyboardHook hook(mapper, hookSystem);
    mapper.Resynchronize(false);
    hook.Install();
    ::SetTimer(nullptr, kPollTimer, 100, &OnPollTimer);
    std::printf("hook ready\n");
    std::fflush(stdout);
    RunMessageLoop();
    g_monitor = nullptr;
    mapper.SetForegroundMonitor(nullptr);
    return 0;
}

int Main(int argc, wchar_t** argv) {
    const std::wstring_view mode = argc >= 2 ? argv[1] : L"";
    if (mode == L"clock") {
        std::printf("%lld\n", Now());
        return 0;
    }
    if (mode == L"window" && argc >= 3) {
        return RunWindow(argv[2]);
    }
    if (mode == L"hook" && argc >= 4) {
        const std::wstring_view kind = argv[2];
        if (kind == L"bare") {
            return RunBareHook(argv[3]);
        }
        if (kind == L"engine") {
            return RunEngineHook(argv[3]);
        }
    }
    std::fprintf(stderr, "usage: clock | window TITLE | hook bare|engine TITLE\n");
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "key latency: %s\n", e.what());
        return 3;
    }
}
