// Text insertion under a real Windows: the engine's emission typing into an edit control of
// another process (engine_insertion_target), the checks that refuse, and the integrity levels
// the real token calls read.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/windows/EngineTextInsertion.h"
#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/LayoutLoader.h"
#include "engine/windows/RealWin32Api.h"
#include "engine/windows/SecureInputDetector.h"
#include "engine/windows/Win32.h"
#include "engine/windows/Win32InsertionTargetSystem.h"

namespace varlune {
namespace {

constexpr DWORD kWaitMilliseconds = 20'000;

WindowHandle Handle(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Waits for the handle while this thread's messages are handled; false on time-out.
bool WaitFor(HANDLE handle, DWORD milliseconds) {
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    for (;;) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= end) {
            return false;
        }
        const DWORD result = ::MsgWaitForMultipleObjects(
            1, &handle, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) {
            return true;
        }
        if (result != WAIT_OBJECT_0 + 1) {
            return false;
        }
        PumpMessages();
    }
}

std::wstring ThisDirectory() {
    std::array<wchar_t, 32768> path{};
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), path.size());
    std::wstring text(path.data(), length);
    return text.substr(0, text.find_last_of(L"\\/") + 1);
}

// The helper program with its window, in another process.
class TargetProcess {
  public:
    explicit TargetProcess(const wchar_t* mode) {
        static int count = 0;
        name_ = L"Varlune insertion target " + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count);
        ready_.reset(::CreateEventW(nullptr, TRUE, FALSE, (name_ + L"-ready").c_str()));
        changed_.reset(::CreateEventW(nullptr, FALSE, FALSE, (name_ + L"-changed").c_str()));
        std::wstring command = L"\"" + ThisDirectory() + L"engine_insertion_target.exe\" " + mode +
                               L" \"" + name_ + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!ready_ || !changed_ ||
            !::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info)) {
            throw std::runtime_error("the target program could not be started");
        }
        ::CloseHandle(info.hThread);
        process_.reset(info.hProcess);
        processId = info.dwProcessId;
        const HANDLE either[] = {ready_.get(), process_.get()};
        if (::WaitForMultipleObjects(2, either, FALSE, kWaitMilliseconds) != WAIT_OBJECT_0) {
            throw std::runtime_error("the target program did not get ready");
        }
        frame = ::FindWindowW(L"Varlune_InsertionTarget", name_.c_str());
        edit = ::FindWindowExW(frame, nullptr, L"Edit", nullptr);
        if (frame == nullptr || edit == nullptr) {
            throw std::runtime_error("the target window was not found");
        }
    }
    ~TargetProcess() {
        if (process_ && !Close()) {
            ::TerminateProcess(process_.get(), 1);
        }
    }
    TargetProcess(const TargetProcess&) = delete;
    TargetProcess& operator=(const TargetProcess&) = delete;

    std::wstring Text() const {
        std::array<wchar_t, 256> buffer{};
        DWORD_PTR length = 0;
        if (!::SendMessageTimeoutW(edit, WM_GETTEXT, buffer.size(),
                                   reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, 5000,
                                   &length)) {
            return L"<no answer>";
        }
        return std::wstring(buffer.data(), length);
    }

    // Waits for changes of the edit's text until it holds the expected text.
    bool WaitForText(const std::wstring& expected) {
        const ULONGLONG end = ::GetTickCount64() + kWaitMilliseconds;
        while (Text() != expected) {
            const ULONGLONG now = ::GetTickCount64();
            if (now >= end || !WaitFor(changed_.get(), static_cast<DWORD>(end - now))) {
                return false;
            }
        }
        return true;
    }

    // Closes the window and waits for the program to end.
    bool Close() {
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
        const bool ended = WaitFor(process_.get(), kWaitMilliseconds);
        if (ended) {
            process_.reset();
        }
        return ended;
    }

    HANDLE Process() const { return process_.get(); }

    HWND frame = nullptr;
    HWND edit = nullptr;
    DWORD processId = 0;

  private:
    std::wstring name_;
    win32::UniqueHandle ready_;
    win32::UniqueHandle changed_;
    win32::UniqueHandle process_;
};

// A window of this process with a plain edit, to be in front before the target.
class OwnWindow {
  public:
    OwnWindow() {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        window = ::CreateWindowExW(0, L"STATIC", L"Varlune insertion own window",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 100, nullptr,
                                   nullptr, instance, nullptr);
        edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, window,
                                 nullptr, instance, nullptr);
    }
    ~OwnWindow() {
        ::DestroyWindow(window);
        PumpMessages();
    }
    // In front with its edit focused.
    bool BringToFront() {
        if (!::SetForegroundWindow(window) || ::GetForegroundWindow() != window) {
            return false;
        }
        ::SetFocus(edit);
        return ::GetFocus() == edit;
    }
    HWND window = nullptr;
    HWND edit = nullptr;
};

// Pumps messages until the condition holds, for at most the wait limit.
bool PollUntil(const std::function<bool()>& condition) {
    const ULONGLONG end = ::GetTickCount64() + kWaitMilliseconds;
    while (!condition()) {
        if (::GetTickCount64() >= end) {
            return false;
        }
        PumpMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

// The first password-field question of a process may be answered "secure" because the
// automation object is still being created: ask once and wait until that attempt is over,
// so that the tests see the steady answers.
class TextInsertionWin32Test : public ::testing::Test {
  protected:
    void SetUp() override {
        OwnWindow own;
        ASSERT_TRUE(own.BringToFront());
        RealWin32Api api;
        (void)api.IsSecureInputFocused(Handle(own.window));
        ASSERT_TRUE(PollUntil([] { return SecureInputDetector::LastCreateResult() != S_FALSE; }));
    }
};

// The engine as the tray wires insertion, with the calls of its functions counted.
class Engine {
  public:
    Engine() : layout_(LayoutLoader::Load("layout.json")), mapper_(layout_, api_), monitor_(api_) {
        mapper_.SetForegroundMonitor(&monitor_);
        TextInsertionFunctions functions =
            EngineTextInsertionFunctions(mapper_, monitor_, [] { return false; });
        functions.Emit = [this, emit = functions.Emit](std::u16string_view text) {
            ++emits;
            return emit(text);
        };
        functions.CanInsert = [this, canInsert = functions.CanInsert] {
            ++canInsertCalls;
            return canInsert();
        };
        service_ = std::make_unique<TextInsertionService>(
            MakeWin32TextInsertionService(std::move(functions)));
    }
    ~Engine() { mapper_.SetForegroundMonitor(nullptr); }

    InsertionOutcome TryInsert(HWND target, std::u16string_view text) {
        return service_->TryInsert(Handle(target), text);
    }
    void Recompute() { monitor_.Recompute(); }
    std::string Snapshot() const {
        const auto snapshot = monitor_.Current();
        return snapshot ? snapshot->ToString() : "none";
    }

    int emits = 0;
    int canInsertCalls = 0;

  private:
    RealWin32Api api_;
    Layout layout_;
    KeyMapper mapper_;
    ForegroundMonitor monitor_;
    std::unique_ptr<TextInsertionService> service_;
};

std::string Name(InsertionOutcome outcome) {
    return std::string(ToString(outcome));
}

TEST_F(TextInsertionWin32Test, TypesIntoAnEditOfAnotherProcess) {
    OwnWindow own;
    ASSERT_TRUE(own.BringToFront());
    TargetProcess target(L"plain");
    Engine engine;
    engine.Recompute();

    EXPECT_EQ(Name(engine.TryInsert(target.frame, u"\u00E9\u2713\U0001D11E")), "Inserted")
        << engine.Snapshot();
    EXPECT_EQ(::GetForegroundWindow(), target.frame);
    EXPECT_TRUE(target.WaitForText(L"\u00E9\u2713\U0001D11E"))
        << "edit holds: " << target.Text().size();
    EXPECT_EQ(engine.emits, 1);
}

TEST_F(TextInsertionWin32Test, RefusesThePasswordFieldFoundOnceTheTargetIsInFront) {
    OwnWindow own;
    TargetProcess target(L"password");
    ASSERT_TRUE(own.BringToFront());
    Engine engine;
    engine.Recompute();  // our own window is in front: no password field yet

    EXPECT_EQ(Name(engine.TryInsert(target.frame, u"\u00E9")), "Refused");
    EXPECT_EQ(engine.canInsertCalls, 2);  // refused by the check after the refresh
    EXPECT_EQ(engine.emits, 0);
    EXPECT_EQ(::GetForegroundWindow(), target.frame);
    EXPECT_EQ(target.Text(), L"");
}

TEST_F(TextInsertionWin32Test, TargetThatIsGoneIsNotInserted) {
    OwnWindow own;
    ASSERT_TRUE(own.BringToFront());
    Engine engine;
    engine.Recompute();
    HWND gone = nullptr;
    {
        TargetProcess target(L"plain");
        gone = target.frame;
        ASSERT_TRUE(target.Close());
    }
    ASSERT_TRUE(own.BringToFront());

    EXPECT_EQ(Name(engine.TryInsert(gone, u"\u00E9")), "NotInserted");
    EXPECT_EQ(engine.emits, 0);
    EXPECT_EQ(::GetForegroundWindow(), own.window);
}

// A control inside another program's window cannot be the foreground window itself.
TEST_F(TextInsertionWin32Test, TargetThatCannotTakeTheForegroundIsNotInserted) {
    OwnWindow own;
    TargetProcess target(L"plain");
    ASSERT_TRUE(own.BringToFront());
    Engine engine;
    engine.Recompute();

    EXPECT_FALSE(TextInsertionService::FocusTarget(Win32InsertionTargetSystem::Instance(),
                                                   Handle(target.edit)));
    EXPECT_EQ(Name(engine.TryInsert(target.edit, u"\u00E9")), "NotInserted");
    EXPECT_EQ(engine.emits, 0);
    EXPECT_EQ(target.Text(), L"");
}

TEST_F(TextInsertionWin32Test, IntegrityLevelsOfTheTargetAndOfThisProcess) {
    Win32InsertionTargetSystem& system = Win32InsertionTargetSystem::Instance();
    TargetProcess target(L"plain");
    OwnWindow own;

    std::uint32_t ownLevel = 0;
    ASSERT_TRUE(TargetIntegrity::TryGetIntegrityLevel(system, system.CurrentProcess(), ownLevel));
    EXPECT_EQ(ProcessTargetIntegrity().OwnLevel(), ownLevel);
    EXPECT_GE(ownLevel, 0x1000u);  // at least low: a real mandatory label

    const KernelHandle process = system.OpenProcess(
        TargetIntegrity::kProcessQueryLimitedInformation, false, target.processId);
    ASSERT_NE(process, 0u);
    std::uint32_t targetLevel = 0;
    const bool read = TargetIntegrity::TryGetIntegrityLevel(system, process, targetLevel);
    system.CloseHandle(process);
    ASSERT_TRUE(read);
    // Started by this process, the target runs at its level.
    EXPECT_EQ(targetLevel, ownLevel);
    std::printf("integrity levels: this process 0x%X, target 0x%X\n", ownLevel, targetLevel);

    EXPECT_FALSE(ProcessTargetIntegrity().IsElevatedAboveUs(Handle(target.frame)));
    EXPECT_FALSE(ProcessTargetIntegrity().IsElevatedAboveUs(Handle(own.window)));
    EXPECT_FALSE(ProcessTargetIntegrity().IsElevatedAboveUs(0));
}

}  // namespace
}  // namespace varlune
