#pragma once
// The entry point's system calls over Win32 (Windows build only): the last-chance handlers,
// the token's user SID, the named mutexes, the command line, the running instance's window and
// the restart registration, resolved at run time.
#include <optional>
#include <string>

#include "app/shell/Program.h"

namespace varlune::shell {

class Win32ProgramSystem : public IProgramSystem {
  public:
    // Without a data folder the store uses the product's (packaged or beside the program).
    explicit Win32ProgramSystem(std::optional<std::u16string> dataFolder = std::nullopt)
        : dataFolder_(std::move(dataFolder)) {}

    void InstallUnhandledExceptionHandler(
        std::function<void(std::u16string_view description)> handler) override;
    void InstallStore() override;
    void SetPerMonitorDpiAwareness() override;
    std::optional<std::u16string> CurrentUserSid() override;
    MutexCreation CreateOwnedMutex(const std::u16string& name) override;
    std::vector<std::u16string> CommandLine() override;
    bool IsPackaged() override;
    void ShowMessage(std::u16string_view text, std::u16string_view caption,
                     MessageIcon icon) override;
    bool SignalRunningInstance() override;
    RestartRegistration RegisterApplicationRestart(std::u16string_view commandLine,
                                                   std::uint32_t flags) override;

  private:
    std::optional<std::u16string> dataFolder_;
};

// The product's start: Program::Main over Win32ProgramSystem; the process exit code.
int RunWindowsProgram(IApplicationStart& application);

}  // namespace varlune::shell
