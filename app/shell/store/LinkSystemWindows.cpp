// The shell's opener and the running Windows build. Windows only.
#include <windows.h>

#include <shellapi.h>

#include "app/shell/store/FeedbackLink.h"
#include "app/shell/store/LinkLauncher.h"

namespace varlune::shell {

ShellExecuteFn LinkLauncher::SystemShellExecute() {
    return [](void* owner, const char16_t* verb, const char16_t* file, const char16_t* parameters,
              const char16_t* directory, int showCommand) -> void* {
        const auto wide = [](const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); };
        return ShellExecuteW(static_cast<HWND>(owner), wide(verb), wide(file), wide(parameters),
                             wide(directory), showCommand);
    };
}

std::uint32_t FeedbackLink::RunningWindowsBuild() {
    // RtlGetVersion tells the real build whatever the manifest says; resolved at run time.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) {
        return 0;
    }
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (rtlGetVersion == nullptr || rtlGetVersion(&info) != 0) {
        return 0;
    }
    return info.dwBuildNumber;
}

}  // namespace varlune::shell
