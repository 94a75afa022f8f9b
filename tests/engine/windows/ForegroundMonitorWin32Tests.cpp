// The foreground monitor and the remote-host probe against real Windows (Wine in CI).
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/GameRegistry.h"
#include "engine/windows/RealWin32Api.h"

namespace varlune {
namespace {

// Pumps this thread's messages until the condition holds, at most about five seconds.
template <typename Condition>
bool PumpUntil(Condition condition) {
    for (int i = 0; i < 500; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (condition()) {
            return true;
        }
        Sleep(10);
    }
    return false;
}

class TestWindow {
  public:
    explicit TestWindow(const wchar_t* title) {
        static const ATOM atom = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"Varlune_ForegroundTestWnd";
            return RegisterClassExW(&wc);
        }();
        handle_ =
            CreateWindowExW(0, MAKEINTATOM(atom), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                            320, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow() {
        if (handle_) {
            DestroyWindow(handle_);
        }
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return handle_; }
    WindowHandle Value() const { return reinterpret_cast<WindowHandle>(handle_); }

    // Brings the window to the front and waits until Windows says it is.
    bool BringToFront() const {
        return PumpUntil([&] {
            if (GetForegroundWindow() == handle_) {
                return true;
            }
            SetForegroundWindow(handle_);
            return false;
        });
    }

  private:
    HWND handle_ = nullptr;
};

std::u16string OwnImagePath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::u16string(path.begin(), path.end());
}

constexpr wchar_t kHelperSwitch[] = L"--varlune-foreground-helper";

// Started with kHelperSwitch, this program is another application: it shows a window, takes
// the foreground and waits to be terminated. Runs before the test runner's main.
const bool kIsHelper = [] {
    if (!wcsstr(GetCommandLineW(), kHelperSwitch)) {
        return false;
    }
    {
        TestWindow window(L"Varlune foreground helper");
        SetForegroundWindow(window.Handle());
        // The test takes the foreground back from this process.
        AllowSetForegroundWindow(ASFW_ANY);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageW(&msg);
        }
    }
    ExitProcess(0);
}();

// A running child process, terminated and closed when it goes out of scope.
class ChildProcess {
  public:
    ChildProcess(const std::filesystem::path& image, const std::wstring& arguments, DWORD flags) {
        std::wstring commandLine = L"\"" + image.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(image.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                            nullptr, nullptr, &startup, &info_)) {
            info_ = {};
        }
    }
    ~ChildProcess() {
        if (info_.hProcess) {
            TerminateProcess(info_.hProcess, 0);
            WaitForSingleObject(info_.hProcess, 5000);
            CloseHandle(info_.hThread);
            CloseHandle(info_.hProcess);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    std::int64_t StartTime() const {
        FILETIME created{}, exited{}, kernel{}, user{};
        if (!GetProcessTimes(info_.hProcess, &created, &exited, &kernel, &user)) {
            return 0;
        }
        return static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime);
    }

  private:
    PROCESS_INFORMATION info_{};
};

TEST(ForegroundMonitorWin32Test, PollNoticesTheTestProcessWindows) {
    TestWindow first(L"Varlune foreground test 1");
    ASSERT_NE(first.Handle(), nullptr);
    ASSERT_TRUE(first.BringToFront());

    RealWin32Api api;
    std::int64_t now = 0;
    ForegroundMonitor monitor(api, NullWindowsTypingHost::Instance(), [&] { return now; });
    ASSERT_TRUE(monitor.IsTracking());
    int changes = 0;
    monitor.ForegroundChanged.Add([&] { ++changes; });

    const auto snapshot = monitor.Current();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->Window, first.Value());
    const std::u16string image = OwnImagePath();
    EXPECT_EQ(snapshot->FullPath, image);
    EXPECT_EQ(snapshot->ProcessName, std::filesystem::path(image).filename().u16string());
    EXPECT_EQ(snapshot->Identity.ProcessId, GetCurrentProcessId());
    EXPECT_NE(snapshot->Identity.StartTimeTicks, 0);
    EXPECT_NE(snapshot->Hkl, KeyboardLayoutHandle{0});
    EXPECT_EQ(snapshot->Mode, CompatibilityMode::Native);
    // The program's own window is never the application layers and dead keys belong to.
    EXPECT_FALSE(monitor.IsForeignApplicationInFront());
    EXPECT_EQ(monitor.LastApplicationIdentity(), ForegroundProcessIdentity{});
    EXPECT_FALSE(monitor.NeedsRecompute() && !snapshot->SecureInput);

    // The tray's 250 ms poll: whatever the WinEvents do, NeedsRecompute sees the new window.
    TestWindow second(L"Varlune foreground test 2");
    ASSERT_TRUE(second.BringToFront());
    EXPECT_TRUE(PumpUntil([&] {
        if (monitor.NeedsRecompute()) {
            monitor.Recompute();
        }
        return monitor.Current()->Window == second.Value();
    }));
    EXPECT_GE(changes, 1);
    EXPECT_EQ(monitor.Current()->Identity, snapshot->Identity);
    EXPECT_EQ(monitor.GetLiveLayoutAndMode().Mode, CompatibilityMode::Native);

    monitor.Dispose();
    EXPECT_FALSE(monitor.IsTracking());
}

// Under Wine, EVENT_SYSTEM_FOREGROUND never arrives from another process: the tray's 250 ms
// poll (NeedsRecompute, then Recompute) is what notices another application in front there.
TEST(ForegroundMonitorWin32Test, PollNoticesAnotherApplicationInFront) {
    TestWindow own(L"Varlune foreground test 3");
    ASSERT_TRUE(own.BringToFront());
    RealWin32Api api;
    ForegroundMonitor monitor(api);
    ASSERT_EQ(monitor.Current()->Window, own.Value());

    ChildProcess other(std::filesystem::path(OwnImagePath()), kHelperSwitch, 0);
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(PumpUntil([&] {
        if (monitor.NeedsRecompute()) {
            monitor.Recompute();
        }
        return monitor.Current()->Identity.ProcessId == other.Id();
    }));

    const auto snapshot = monitor.Current();
    const ForegroundProcessIdentity otherRun{other.Id(), other.StartTime()};
    EXPECT_NE(otherRun.StartTimeTicks, 0);
    EXPECT_EQ(snapshot->Identity, otherRun);
    EXPECT_EQ(snapshot->Mode, CompatibilityMode::Native);
    EXPECT_EQ(snapshot->SuspendReason, CompatibilitySuspendReason::None);
    EXPECT_TRUE(monitor.IsForeignApplicationInFront());
    EXPECT_EQ(monitor.LastApplicationIdentity(), otherRun);

    // Back to the program's own window: the last application stays the other one.
    ASSERT_TRUE(own.BringToFront());
    ASSERT_TRUE(PumpUntil([&] {
        if (monitor.NeedsRecompute()) {
            monitor.Recompute();
        }
        return monitor.Current()->Window == own.Value();
    }));
    EXPECT_FALSE(monitor.IsForeignApplicationInFront());
    EXPECT_EQ(monitor.LastApplicationIdentity(), otherRun);
}

TEST(GameRegistryWin32Test, DetectsAHostAgentRunningInThisSession) {
    EXPECT_EQ(GameRegistry::DetectRemoteHost(), std::nullopt);

    // A suspended copy of this test program under a host agent's name stands for the agent.
    wchar_t tempDir[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, tempDir), 0u);
    const std::filesystem::path folder =
        std::filesystem::path(tempDir) /
        ("varlune-remote-host-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path agent = folder / L"TeamViewer_Desktop.exe";
    std::filesystem::copy_file(std::filesystem::path(OwnImagePath()), agent,
                               std::filesystem::copy_options::overwrite_existing);
    {
        ChildProcess running(agent, L"--gtest_list_tests", CREATE_SUSPENDED);
        ASSERT_TRUE(running.Started());
        EXPECT_EQ(GameRegistry::DetectRemoteHost(), std::u16string_view(u"TeamViewer"));
    }
    EXPECT_EQ(GameRegistry::DetectRemoteHost(), std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace varlune
