/*
 * Implements the program system over Win32. It covers last-chance handlers for C++ terminate and
 * for structured exceptions, the store's installation, the user's SID, a named owned mutex and the
 * command line. It also covers message boxes, signalling an already running instance, and restart
 * registration through a function looked up at run time. Both last-chance paths share one handler
 * and one flag, so at most one failure is reported per process. RunWindowsProgram runs
 * Program::Main over this system, uninstalls the store afterwards and returns 0.
 */
#include "app/shell/Win32ProgramSystem.h"

#include "app/ui/Win32.h"
// After <windows.h>, which it needs.
#include <sddl.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/DataFolder.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/WindowsStorePlatform.h"

namespace varlune::shell {

namespace {

using ui::win32::FromWide;
using ui::win32::Wide;

// Raised by the GCC runtime while it looks for a C++ handler; the runtime's own filter lets
// them go on, so that an uncaught one ends in std::terminate with the exception still known.
constexpr DWORD kGccThrow = 0x20474343;
constexpr DWORD kGccUnwind = 0x21474343;

std::function<void(std::u16string_view)>& FatalHandler() {
    static std::function<void(std::u16string_view)> handler;
    return handler;
}
// Set by the first report; any later report, including one raised while reporting, is dropped.
std::atomic<bool> g_reported{false};
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;

void Report(std::u16string_view description) {
    if (g_reported.exchange(true)) {
        return;  // a failure inside the report itself
    }
    try {
        // Exceptions from the handler are swallowed, so reporting never throws out of a terminate
        // handler or an exception filter.
        if (FatalHandler()) {
            FatalHandler()(description);
        }
    } catch (...) {
    }
}

[[noreturn]] void OnTerminate() {
    // "null" is reported when terminate runs with no current exception.
    std::u16string description = u"null";
    try {
        if (auto error = std::current_exception()) {
            description = ErrorLog::DescribeException(error);
        }
    } catch (...) {
    }
    Report(description);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    std::abort();
}

LONG WINAPI OnStructuredException(EXCEPTION_POINTERS* info) {
    const DWORD code = info != nullptr && info->ExceptionRecord != nullptr
                           ? info->ExceptionRecord->ExceptionCode
                           : 0;
    // The GCC runtime's own codes go to the filter that was installed before ours, or to the next
    // handler when there was none.
    if (code == kGccThrow || code == kGccUnwind) {
        return g_previousFilter != nullptr ? g_previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
    }
    // 32 wide characters hold the prefix, eight hex digits and the terminator: "SEHException:
    // 0x0000ABCD" is 24 characters plus the terminator.
    wchar_t text[32];
    wsprintfW(text, L"SEHException: 0x%08lX", static_cast<unsigned long>(code));
    Report(FromWide(text));
    // Returning EXCEPTION_EXECUTE_HANDLER from the top-level filter ends the process after the
    // report.
    return EXCEPTION_EXECUTE_HANDLER;
}

// The mutex, created with initial ownership, stays open as long as this handle is held.
struct Win32OwnedMutex final : IOwnedMutex {
    explicit Win32OwnedMutex(HANDLE handle) : handle(handle) {}
    varlune::win32::UniqueHandle handle;
};

// Maps CreateMutexW's error codes to the program's failure kinds; any code not listed, including
// 0, becomes Io.
MutexFailure FailureOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return MutexFailure::AccessDenied;
        case ERROR_INVALID_HANDLE:  // the name belongs to an object of another type
            return MutexFailure::NameTaken;
        case ERROR_NOT_SUPPORTED:
            return MutexFailure::NotSupported;
        default:
            return MutexFailure::Io;
    }
}

ui::win32::LateBoundFunction registerApplicationRestart{L"kernel32.dll",
                                                        "RegisterApplicationRestart"};

}  // namespace

void Win32ProgramSystem::InstallUnhandledExceptionHandler(
    std::function<void(std::u16string_view description)> handler) {
    FatalHandler() = std::move(handler);
    std::set_terminate(OnTerminate);
    g_previousFilter = ::SetUnhandledExceptionFilter(OnStructuredException);
}

void Win32ProgramSystem::InstallStore() {
    auto platform = CreateWindowsStorePlatform();
    // A data folder given to the constructor takes precedence over the platform's.
    const std::u16string folder = dataFolder_ ? *dataFolder_ : GetDataFolder(*platform);
    ProcessStore::Install(std::move(platform), ConfigOptions{folder});
}

void Win32ProgramSystem::SetPerMonitorDpiAwareness() {
    ui::win32::SetProcessDpiAwarenessContext(reinterpret_cast<DPI_AWARENESS_CONTEXT>(-4));
}

std::optional<std::u16string> Win32ProgramSystem::CurrentUserSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), MAXIMUM_ALLOWED, &token)) {
        return std::nullopt;
    }
    const varlune::win32::UniqueHandle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) {
        return std::nullopt;
    }
    // Rounded up to whole 8-byte words so that TOKEN_USER is suitably aligned: a size of 44 gives
    // 6 words, which is 48 bytes.
    std::vector<std::uint64_t> buffer((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    if (!::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        return std::nullopt;
    }
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    wchar_t* text = nullptr;
    if (user->User.Sid == nullptr || !::ConvertSidToStringSidW(user->User.Sid, &text)) {
        return std::nullopt;
    }
    std::u16string sid = FromWide(text);
    ::LocalFree(text);
    if (sid.empty()) {
        return std::nullopt;
    }
    return sid;
}

MutexCreation Win32ProgramSystem::CreateOwnedMutex(const std::u16string& name) {
    ::SetLastError(0);
    HANDLE handle = ::CreateMutexW(nullptr, TRUE, Wide(name));
    const DWORD error = ::GetLastError();
    MutexCreation creation;
    if (handle == nullptr) {
        creation.failure = FailureOf(error);
        return creation;
    }
    creation.mutex = std::make_unique<Win32OwnedMutex>(handle);
    // For an existing mutex the initial ownership is not granted, so createdNew false means
    // another process may hold it.
    creation.createdNew = error != ERROR_ALREADY_EXISTS;
    return creation;
}

std::vector<std::u16string> Win32ProgramSystem::CommandLine() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::u16string> result;
    // A failed parse yields an empty list.
    if (arguments == nullptr) {
        return result;
    }
    for (int i = 0; i < count; ++i) {
        result.push_back(FromWide(arguments[i]));
    }
    ::LocalFree(arguments);
    return result;
}

bool Win32ProgramSystem::IsPackaged() {
    auto* config = ConfigManager::Instance();
    // False until the store has installed a configuration manager.
    return config != nullptr && config->Channel() != DistributionChannel::NotPackaged;
}

void Win32ProgramSystem::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                     MessageIcon icon) {
    const std::u16string body(text);
    const std::u16string title(caption);
    const UINT style = MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
    ::MessageBoxW(nullptr, Wide(body), Wide(title), style);
}

bool Win32ProgramSystem::SignalRunningInstance() {
    const std::u16string className(kHiddenWindowClass);
    // The running instance is found by its hidden window class; if none is found, the result is
    // false.
    HWND running = ::FindWindowW(Wide(className), nullptr);
    if (running == nullptr) {
        return false;
    }
    const std::u16string messageName(kRelaunchMessageName);
    const UINT message = ::RegisterWindowMessageW(Wide(messageName));
    if (message == 0) {
        return false;
    }
    ::AllowSetForegroundWindow(ASFW_ANY);
    return ::PostMessageW(running, message, 0, 0) != 0;
}

RestartRegistration Win32ProgramSystem::RegisterApplicationRestart(std::u16string_view commandLine,
                                                                   std::uint32_t flags) {
    RestartRegistration registration;
    auto* entry = registerApplicationRestart.As<HRESULT WINAPI(PCWSTR, DWORD)>();
    // When the export is missing, called stays false and the error type name is recorded.
    if (entry == nullptr) {
        registration.errorTypeName = u"EntryPointNotFoundException";
        return registration;
    }
    const std::u16string text(commandLine);
    registration.called = true;
    registration.result = entry(Wide(text), flags);
    return registration;
}

int RunWindowsProgram(IApplicationStart& application) {
    Win32ProgramSystem system;
    Program::Main(system, application);
    // The store is uninstalled only after Main returns.
    ProcessStore::Uninstall();
    return 0;
}

}  // namespace varlune::shell
