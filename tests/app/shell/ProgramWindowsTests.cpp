// The single-instance rules between real processes: a first start owns the mutexes and runs its
// hidden window, later starts find it and are refused the way their install kind says.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/shell/Program.h"
#include "app/shell/Win32ProgramSystem.h"
#include "tests/app/shell/store/WindowsStoreTestSupport.h"

namespace varlune::shell {
namespace {

using testing::PollUntil;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Takes this test executable's full path, cuts it after the last backslash or slash and appends
// the helper's name, so the helper must sit beside the test binary. For example,
// "C:\t\shell_tests.exe" becomes "C:\t\program_startup_helper.exe".
std::wstring ProgramHelperPath() {
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path(module, length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"program_startup_helper.exe";
}

// One start of the helper; killed when dropped.
class Start {
  public:
    // The helper reads its data folder, install kind and mode from environment variables. They are
    // set in this process and inherited because CreateProcessW gets a null environment. Each Start
    // overwrites the values of the one before, and an empty mode is the normal run.
    Start(const TempFolder& data, bool packaged, const std::wstring& arguments = L"",
          const wchar_t* mode = L"") {
        SetEnvironmentVariableW(L"VARLUNE_TEST_DATA",
                                reinterpret_cast<const wchar_t*>(data.Path().c_str()));
        SetEnvironmentVariableW(L"VARLUNE_TEST_PACKAGED", packaged ? L"1" : L"0");
        SetEnvironmentVariableW(L"VARLUNE_TEST_MODE", mode);
        // The path is quoted so that spaces in it stay one argument; arguments follow after one
        // space. CreateProcessW needs the writable buffer that data() gives.
        std::wstring commandLine = L"\"" + ProgramHelperPath() + L"\"";
        if (!arguments.empty()) {
            commandLine += L" " + arguments;
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &info_) != 0;
        if (started_) {
            // Only the process handle is waited on, so the thread handle is closed at once.
            CloseHandle(info_.hThread);
        }
    }
    // A helper still running is killed with code 99 and waited for up to 10 s before its handle is
    // closed. Nothing is closed when CreateProcessW failed.
    ~Start() {
        if (started_) {
            if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) {
                TerminateProcess(info_.hProcess, 99);
                WaitForSingleObject(info_.hProcess, 10'000);
            }
            CloseHandle(info_.hProcess);
        }
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    bool Started() const { return started_; }
    // The exit code, or -1 when it did not end in time.
    int ExitCode(DWORD timeoutMs = 20'000) const {
        if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return static_cast<int>(code);
    }

  private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

class ProgramWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // English texts for every start.
        WriteBytes(data.File(u"config.json"), R"({"appLanguage":"en"})");
    }
    // A missing file reads as "", so FileHas and Count see no match rather than failing while a
    // helper has not yet written it.
    std::string File(const char16_t* name) { return ReadBytes(data.File(name)).value_or(""); }
    bool FileHas(const char16_t* name, std::string_view part) {
        return File(name).find(part) != std::string::npos;
    }
    int Count(const char16_t* name, std::string_view part) {
        const auto text = File(name);
        int n = 0;
        // Each search restarts one character past the last hit, so every occurrence is counted,
        // overlapping ones included.
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    }
    // Closes the first start through its hidden window, as the system would.
    static void CloseRunningInstance() {
        // Finds the first window of that class on the desktop. Posting is asynchronous, so callers
        // wait through ExitCode. With no such window nothing is sent, and ExitCode later returns
        // -1 after its timeout.
        if (HWND window = FindWindowW(L"Varlune_Wnd", nullptr)) {
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }

    TempFolder data;
};

TEST_F(ProgramWindowsTest, TheFirstStartOwnsTheMutexesAndLaterStartsAreRefused) {
    Start first(data, true);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(PollUntil([&] { return FileHas(u"events.txt", "ready"); }));
    // The first instance writes its start steps in this order and ends with "ready".
    EXPECT_EQ(File(u"events.txt"), "fonts\ntray\ndpi awareness 2\nready\n");

    // Packaged, no argument: the running instance is told.
    {
        Start second(data, true);
        EXPECT_EQ(second.ExitCode(), 1);
    }
    // "relaunch" is written by the running instance after the second start has exited, so it is
    // polled for.
    EXPECT_TRUE(PollUntil([&] { return FileHas(u"events.txt", "relaunch"); }));
    EXPECT_TRUE(FileHas(u"error.log", "SecondInstance: packaged=True, argCount=1"));
    EXPECT_TRUE(FileHas(u"error.log", "RelaunchSignal: posted"));

    // Packaged toast click and post-update start: quiet, nothing posted.
    for (const wchar_t* argument : {L"-ToastActivated", L"--apres-maj", L"/Embedding"}) {
        Start quiet(data, true, argument);
        EXPECT_EQ(quiet.ExitCode(), 1);
    }
    // One argCount=2 line is written per quiet argument, three in all, while RelaunchSignal stays
    // at the single line of the plain start.
    EXPECT_EQ(Count(u"error.log", "SecondInstance: packaged=True, argCount=2"), 3);
    EXPECT_EQ(Count(u"error.log", "RelaunchSignal"), 1);

    // Unpackaged, whatever the arguments: the "already running" box.
    {
        Start unpackaged(data, false, L"-ToastActivated");
        EXPECT_EQ(unpackaged.ExitCode(), 1);
    }
    EXPECT_EQ(File(u"messages.txt"), "Varlune|Varlune is already running.|information\n");
    EXPECT_TRUE(FileHas(u"error.log", "SecondInstance: packaged=False, argCount=2"));

    ::Sleep(200);
    // After the pause, a late post would have shown as a second "relaunch".
    EXPECT_EQ(Count(u"events.txt", "relaunch"), 1);
    EXPECT_EQ(Count(u"events.txt", "tray"), 1);

    CloseRunningInstance();
    EXPECT_EQ(first.ExitCode(), 0);
    // "gdiplus" appears here after the normal close; the throwing test checks that it is absent.
    EXPECT_TRUE(FileHas(u"events.txt", "gdiplus"));

    // Once it ended, the next start is a first instance again.
    Start again(data, false);
    // events.txt is shared by every start in this folder, so the second first instance makes
    // "ready" appear twice.
    ASSERT_TRUE(PollUntil([&] { return Count(u"events.txt", "ready") == 2; }));
    CloseRunningInstance();
    EXPECT_EQ(again.ExitCode(), 0);
}

// Both mutexes are held by this test process until the test ends, and no window of the instance
// class exists. The packaged start is refused with code 1, finds nothing to post to and shows no
// box.
TEST_F(ProgramWindowsTest, PackagedStartWithNoRunningWindowLogsNotPosted) {
    // The mutexes are held, as by an instance still building its window.
    Win32ProgramSystem system;
    const auto names = Program::BuildMutexNames(system.CurrentUserSid());
    auto session = system.CreateOwnedMutex(names.session);
    auto account = system.CreateOwnedMutex(names.account);
    ASSERT_NE(session.mutex, nullptr);
    ASSERT_NE(account.mutex, nullptr);
    Start second(data, true);
    EXPECT_EQ(second.ExitCode(), 1);
    EXPECT_TRUE(FileHas(u"error.log", "RelaunchSignal: not-posted"));
    EXPECT_EQ(File(u"messages.txt"), "");
}

TEST_F(ProgramWindowsTest, AnInstanceInAnotherSessionRefusesTheStart) {
    // Only the account-wide mutex held: what a start in another session leaves.
    Win32ProgramSystem system;
    const auto names = Program::BuildMutexNames(system.CurrentUserSid());
    auto account = system.CreateOwnedMutex(names.account);
    ASSERT_EQ(account.failure, MutexFailure::None);
    // createdNew confirms no earlier start still holds the name.
    ASSERT_TRUE(account.createdNew);
    Start refused(data, true);
    // With only the account-wide mutex held, the start exits with 2, shows the other-session box
    // and never reaches its tray.
    EXPECT_EQ(refused.ExitCode(), 2);
    EXPECT_EQ(File(u"messages.txt"),
              "Varlune|Varlune is already open in another Windows session of this account.\n"
              "Close it there before starting it here: both would write to the same settings."
              "|information\n");
    EXPECT_TRUE(FileHas(u"error.log", "SecondSessionRefused: packaged=True\n"));
    EXPECT_FALSE(FileHas(u"events.txt", "tray"));
}

TEST_F(ProgramWindowsTest, MutexCreationOutcomes) {
    Win32ProgramSystem system;
    const auto sid = system.CurrentUserSid();
    ASSERT_TRUE(sid.has_value());
    // The current user's SID has the "S-1-5-" prefix, and the test names below are built from it.
    EXPECT_EQ(sid->rfind(u"S-1-5-", 0), 0u);

    const std::u16string name = u"Local\\VarluneProgramTest." + std::u16string(*sid);
    auto fresh = system.CreateOwnedMutex(name);
    EXPECT_EQ(fresh.failure, MutexFailure::None);
    EXPECT_TRUE(fresh.createdNew);
    auto opened = system.CreateOwnedMutex(name);
    EXPECT_EQ(opened.failure, MutexFailure::None);
    // Opening an existing name is no failure; only createdNew tells the two cases apart.
    EXPECT_FALSE(opened.createdNew);

    // A name held by another kind of object.
    const std::u16string eventName = u"Local\\VarluneProgramTestEvent." + std::u16string(*sid);
    HANDLE event =
        CreateEventW(nullptr, TRUE, FALSE, reinterpret_cast<const wchar_t*>(eventName.c_str()));
    ASSERT_NE(event, nullptr);
    auto taken = system.CreateOwnedMutex(eventName);
    // A name used by an event instead of a mutex gives NameTaken and a null mutex.
    EXPECT_EQ(taken.failure, MutexFailure::NameTaken);
    EXPECT_EQ(taken.mutex, nullptr);
    CloseHandle(event);

    // The session mutex's name taken: the start goes on as a first instance and says so.
    HANDLE squatter = CreateEventW(
        nullptr, TRUE, FALSE,
        reinterpret_cast<const wchar_t*>(Program::BuildMutexNames(sid).session.c_str()));
    ASSERT_NE(squatter, nullptr);
    Start first(data, false);
    EXPECT_TRUE(PollUntil([&] { return FileHas(u"events.txt", "ready"); }));
    CloseRunningInstance();
    EXPECT_EQ(first.ExitCode(), 0);
    // The name clash on the session mutex is only logged; the unpackaged start still ran to
    // "ready" and exited with 0.
    EXPECT_TRUE(
        FileHas(u"error.log", "SingleInstanceMutexNameTaken: WaitHandleCannotBeOpenedException"));
    CloseHandle(squatter);
}

TEST_F(ProgramWindowsTest, AnExceptionThatEscapesTheTrayIsLoggedAsFatal) {
    Start failing(data, false, L"", L"throw");
    // Mode "throw" ends with code 3, a FATAL line, the error box and no "gdiplus" shutdown step.
    EXPECT_EQ(failing.ExitCode(), 3);
    EXPECT_TRUE(FileHas(u"error.log", "FATAL"));
    EXPECT_TRUE(FileHas(u"error.log", "helper tray failure"));
    EXPECT_EQ(File(u"messages.txt"),
              "Varlune — Error|Varlune has to close because of an error. Technical details were "
              "recorded in error.log.|error\n");
    EXPECT_FALSE(FileHas(u"events.txt", "gdiplus"));
}

TEST_F(ProgramWindowsTest, ACrashInTheTrayIsLoggedAsFatal) {
    Start crashing(data, false, L"", L"crash");
    // 0xC0000005 is the access-violation status; the crash is logged as an SEH exception and still
    // shows the error box.
    EXPECT_EQ(static_cast<DWORD>(crashing.ExitCode()), 0xC0000005u);
    EXPECT_TRUE(FileHas(u"error.log", "FATAL: SEHException: 0xC0000005"));
    EXPECT_TRUE(FileHas(u"messages.txt", "Varlune — Error|Varlune has to close"));
}

TEST_F(ProgramWindowsTest, RestartRegistrationIsResolvedAndCalled) {
    Win32ProgramSystem system;
    // Only the fact that the function was resolved and called is checked, not its result.
    const auto registration = system.RegisterApplicationRestart(u"--apres-maj", kRestartFlags);
    // Wine has the function; its answer is logged by the program when it is not S_OK.
    EXPECT_TRUE(registration.called);
}

}  // namespace
}  // namespace varlune::shell
