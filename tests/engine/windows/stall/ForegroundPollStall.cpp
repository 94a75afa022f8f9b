// Measures how long the foreground poll holds the UI thread, the thread that also runs the
// low-level keyboard hook. A window with one edit control (a password edit unless "plain" is
// given) stays in front; the real foreground monitor is polled every 250 ms on the window's
// thread, as the tray does, while another thread pings the window every 10 ms. Prints the
// worst and the 99th-percentile ping answer time and the cost of the recomputations.
//   ForegroundPollStall [password|plain] [SECONDS]
#include "engine/windows/Win32.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/RealWin32Api.h"

namespace {

using namespace varlune;

// The id of the only timer this window sets; WM_TIMER checks it before polling.
constexpr UINT_PTR kPollTimer = 1;
// A private message that the window answers at once with 1. Its round trip therefore measures only
// how long the UI thread was busy before it could take the message.
constexpr UINT kPing = WM_APP + 1;

// Converts performance-counter ticks to milliseconds, reading the frequency once, on the first
// call. With a frequency of 10,000,000 per second, 25,000 ticks give 2.5 ms.
double Milliseconds(LONGLONG ticks) {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency);
}

LONGLONG Now() {
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// Shared between the window procedure and Run. It holds the monitor to poll, which is null outside
// the run so a timer then does nothing. It also holds the time of each recomputation and how many
// of them ended with a secure-input snapshot.
struct PollState {
    ForegroundMonitor* monitor = nullptr;
    std::vector<double> recomputeMs;
    int secureSnapshots = 0;
};
PollState gPoll;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kPing:
            return 1;
        case WM_TIMER:
            // Only a tick that finds work is timed. A tick with nothing to recompute adds no
            // sample, so the recomputation count can be far below one per 250 ms.
            if (wParam == kPollTimer && gPoll.monitor != nullptr &&
                gPoll.monitor->NeedsRecompute()) {
                const LONGLONG start = Now();
                gPoll.monitor->Recompute();
                gPoll.recomputeMs.push_back(Milliseconds(Now() - start));
                const auto snapshot = gPoll.monitor->Current();
                gPoll.secureSnapshots += snapshot && snapshot->SecureInput ? 1 : 0;
            }
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

// Takes the values by copy because it sorts them. The index is fraction times count, clamped to
// the last element: with 10 values, 0.99 gives index 9 (the largest) and 0.5 gives index 5. An
// empty list gives 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t index =
        std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
    return values[index];
}

int Run(bool password, int seconds) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Varlune_PollStall";
    ::RegisterClassExW(&wc);
    // Created visible, then brought to the front with the edit focused, so the monitor's first
    // snapshot is taken of this window and its edit.
    HWND window = ::CreateWindowExW(0, wc.lpszClassName, L"Varlune poll stall",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 120, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    HWND edit =
        ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | (password ? ES_PASSWORD : 0), 10,
                          10, 300, 30, window, nullptr, wc.hInstance, nullptr);
    ::SetForegroundWindow(window);
    ::SetFocus(edit);

    RealWin32Api api;
    {
        // What a new foreground costs: the owner read once, as the first snapshot does.
        const LONGLONG start = Now();
        ForegroundInfo info;
        std::int64_t startTime = 0;
        std::vector<std::u16string> modules;
        // Only the elapsed time is used; the module count printed shows how much the last read
        // returned.
        api.TryGetForegroundInfo(reinterpret_cast<WindowHandle>(window), info);
        api.TryGetProcessStartTime(info.ProcessId, startTime);
        const LONGLONG modulesStart = Now();
        api.TryGetModuleNames(info.ProcessId, modules);
        std::printf("owner read: %.1f ms, of which %zu module names %.1f ms\n",
                    Milliseconds(Now() - start), modules.size(),
                    Milliseconds(Now() - modulesStart));
    }
    ForegroundMonitor monitor(api);
    // Set once the monitor exists and before the timer starts, so the first WM_TIMER already finds
    // it.
    gPoll.monitor = &monitor;
    const auto first = monitor.Current();
    std::printf("edit %s, in front %s, first snapshot secure %s, tracking %s\n",
                password ? "password" : "plain", ::GetForegroundWindow() == window ? "yes" : "no",
                first && first->SecureInput ? "yes" : "no", monitor.IsTracking() ? "yes" : "no");
    ::SetTimer(window, kPollTimer, 250, nullptr);

    std::vector<double> pings;
    // The pinger keeps its own schedule of one ping per 10 ms for the given seconds. ticksPerMs
    // comes out as frequency / 1000, so at 10,000,000 ticks per second a step is 10,000 ticks.
    std::thread pinger([&] {
        const double ticksPerMs = 1.0 / Milliseconds(1);
        const LONGLONG end = Now() + static_cast<LONGLONG>(seconds * 1000.0 * ticksPerMs);
        const LONGLONG step = static_cast<LONGLONG>(10.0 * ticksPerMs);
        LONGLONG next = Now();
        while (Now() < end) {
            const LONGLONG start = Now();
            DWORD_PTR answer = 0;
            ::SendMessageTimeoutW(window, kPing, 0, 0, SMTO_NORMAL, 5000, &answer);
            pings.push_back(Milliseconds(Now() - start));
            // next moves on a fixed grid, so a slow ping does not shift later ones. When a ping
            // overran its slot, the grid restarts from now instead of firing a burst of catch-up
            // pings.
            next += step;
            const double wait = Milliseconds(next - Now());
            if (wait > 0) {
                ::Sleep(static_cast<DWORD>(wait));
            } else {
                next = Now();
            }
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    });

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // The loop ends once the pinger's WM_CLOSE has destroyed the window. The join must come before
    // pings is read, since the pinger thread writes that vector.
    pinger.join();
    // Cleared before the monitor, a local, goes out of scope.
    gPoll.monitor = nullptr;

    // The worst ping is 0 when no ping was recorded, matching Percentile's answer for an empty
    // list.
    const double worst = pings.empty() ? 0 : *std::max_element(pings.begin(), pings.end());
    std::printf("pings %zu: worst %.1f ms, p99 %.1f ms, median %.2f ms\n", pings.size(), worst,
                Percentile(pings, 0.99), Percentile(pings, 0.5));
    const double worstRecompute =
        gPoll.recomputeMs.empty()
            ? 0
            : *std::max_element(gPoll.recomputeMs.begin(), gPoll.recomputeMs.end());
    std::printf("poll recomputations %zu (secure %d): worst %.1f ms, median %.1f ms\n",
                gPoll.recomputeMs.size(), gPoll.secureSnapshots, worstRecompute,
                Percentile(gPoll.recomputeMs, 0.5));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        // No first argument, or any first argument other than plain, selects the password edit. A
        // missing, zero, negative or unparsable seconds value becomes 10, since wcstol gives 0
        // when there are no digits.
        const bool password = argc < 2 || std::wstring_view(argv[1]) != L"plain";
        const int seconds = argc >= 3 ? static_cast<int>(std::wcstol(argv[2], nullptr, 10)) : 10;
        return Run(password, seconds > 0 ? seconds : 10);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "poll stall: %s\n", e.what());
        return 3;
    }
}
