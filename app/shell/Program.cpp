/*
 * Runs start-up: it installs error handling, the store and DPI awareness, then claims a
 * per-session and a per-account named mutex to decide whether this process is the first instance.
 * A first instance rotates the log, sets the language, writes the held single-instance log lines,
 * registers for restart and runs the tray. Any other start logs why, may signal the running
 * instance, releases its mutexes, drains the log and may show a message box. All system work goes
 * through IProgramSystem and IApplicationStart.
 */
#include "app/shell/Program.h"

#include <utility>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/StorePlatform.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

using ui::AppText;

namespace {

constexpr std::u16string_view kProductCaption = u"Varlune";

// Log lines of the single-instance test, held until the first instance has rotated the log,
// so that the rotation neither comes after a line nor carries one away.
class HeldLog {
  public:
    // Each line is copied, since the caller's views need not outlive the call. The lambda captures
    // this, so the HeldLog must outlive every use of the returned function.
    ProgramLog Function() {
        return [this](std::string_view tag, std::u16string_view text) {
            lines_.push_back({std::string(tag), std::u16string(text)});
        };
    }
    // Writes the lines in arrival order, then empties the list, so a second call writes nothing.
    void WriteOut() {
        for (const auto& line : lines_) {
            ConfigManager::LogMessage(line.tag, line.text);
        }
        lines_.clear();
    }

  private:
    struct Line {
        std::string tag;
        std::u16string text;
    };
    std::vector<Line> lines_;
};

// Strips every leading '-' or '/', so "--Embedding", "/Embedding" and "-/Embedding" all become
// "Embedding".
std::u16string_view TrimLeadingSwitchMarks(std::u16string_view argument) {
    while (!argument.empty() && (argument.front() == u'-' || argument.front() == u'/')) {
        argument.remove_prefix(1);
    }
    return argument;
}

bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
    // A shorter text never matches; otherwise only its first prefix-length units are compared.
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Always eight upper-case hex digits, filled from the right one nibble at a time: 0xABC gives
// "00000ABC".
std::u16string Hex8(std::uint32_t value) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out(8, u'0');
    for (int i = 7; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return out;
}

std::u16string PackagedFlag(bool packaged) {
    return std::u16string(u"packaged=") + (packaged ? u"True" : u"False");
}

}  // namespace

std::u16string_view MutexFailureTypeName(MutexFailure failure) {
    switch (failure) {
        case MutexFailure::AccessDenied:
            return u"UnauthorizedAccessException";
        case MutexFailure::NameTaken:
            return u"WaitHandleCannotBeOpenedException";
        case MutexFailure::NotSupported:
            return u"NotSupportedException";
        case MutexFailure::Io:
            return u"IOException";
        case MutexFailure::None:
            break;
    }
    // None, and any value the switch does not list, yields an empty name.
    return u"";
}

MutexNames Program::BuildMutexNames(std::optional<std::u16string_view> sid) {
    // A missing or empty SID falls back to kAnonymousSid, so both names are always built from the
    // same id.
    const std::u16string_view id = sid && !sid->empty() ? *sid : kAnonymousSid;
    MutexNames names;
    names.session = std::u16string(kSessionMutexPrefix) + std::u16string(id);
    names.account = std::u16string(kAccountMutexPrefix) + std::u16string(id);
    return names;
}

SingleInstanceResult Program::AcquireSingleInstance(const MutexNames& names,
                                                    const MutexCreator& createMutex,
                                                    const ProgramLog& log,
                                                    std::unique_ptr<IOwnedMutex>& sessionMutex,
                                                    std::unique_ptr<IOwnedMutex>& accountMutex) {
    // Both out-values are cleared first, so mutexes from an earlier call are released before new
    // ones are created.
    sessionMutex.reset();
    accountMutex.reset();

    // Starts true so that a taken name, which leaves no mutex, does not by itself report a running
    // instance; the account mutex then decides.
    bool sessionCreatedNew = true;
    MutexCreation session = createMutex(names.session);
    switch (session.failure) {
        case MutexFailure::None:
            sessionMutex = std::move(session.mutex);
            sessionCreatedNew = session.createdNew;
            break;
        // Denied access ends the test before the account mutex is tried, leaving both out-values
        // empty.
        case MutexFailure::AccessDenied:
            log("SingleInstanceMutexDenied", MutexFailureTypeName(session.failure));
            return SingleInstanceResult::RunningInThisSession;
        // A taken name is only logged; the session test then has no say.
        case MutexFailure::NameTaken:
            log("SingleInstanceMutexNameTaken", MutexFailureTypeName(session.failure));
            break;
        case MutexFailure::Io:
        case MutexFailure::NotSupported:
            // Main does not catch this, so it goes to the handler installed at its start.
            throw SingleInstanceError("the single-instance mutex cannot be created");
    }

    // Any account-mutex failure is only logged and counts as created new, so an unusable Global
    // name never refuses a start.
    bool accountCreatedNew = true;
    MutexCreation account = createMutex(names.account);
    if (account.failure == MutexFailure::None) {
        accountMutex = std::move(account.mutex);
        accountCreatedNew = account.createdNew;
    } else {
        log("CrossSessionMutexUnavailable", MutexFailureTypeName(account.failure));
    }

    // The session result outranks the account one. Session existing gives RunningInThisSession
    // whatever the account says; session new with the account existing gives
    // RunningInOtherSession.
    if (!sessionCreatedNew) {
        return SingleInstanceResult::RunningInThisSession;
    }
    return accountCreatedNew ? SingleInstanceResult::FirstInstance
                             : SingleInstanceResult::RunningInOtherSession;
}

bool Program::IsActivationOrUpdateLaunch(std::span<const std::u16string> commandLine) {
    for (std::size_t i = 1; i < commandLine.size(); ++i) {
        const auto argument = TrimLeadingSwitchMarks(commandLine[i]);
        // Matches the restart argument with its switch marks stripped on both sides, "Embedding"
        // exactly, or any argument beginning with "toastactivated", all ignoring case:
        // "/EMBEDDING" matches, "Embedding2" does not.
        if (EqualsIgnoreCase(argument, TrimLeadingSwitchMarks(kRestartCommandLine)) ||
            EqualsIgnoreCase(argument, u"Embedding") ||
            StartsWithIgnoreCase(argument, u"toastactivated")) {
            return true;
        }
    }
    return false;
}

std::u16string Program::DescribeLaunch(bool packaged, std::size_t argumentCount) {
    const std::string count = std::to_string(argumentCount);
    // E.g. packaged with 3 elements gives "packaged=True, argCount=3"; the count includes the
    // program path.
    return PackagedFlag(packaged) + u", argCount=" + std::u16string(count.begin(), count.end());
}

StartAction Program::DecideStart(SingleInstanceResult result, bool packaged,
                                 std::span<const std::u16string> commandLine) {
    switch (result) {
        case SingleInstanceResult::FirstInstance:
            return StartAction::RunTray;
        case SingleInstanceResult::RunningInOtherSession:
            return StartAction::RefuseOtherSession;
        case SingleInstanceResult::RunningInThisSession:
            break;
    }
    // Only a start in this same session gets here. Unpackaged, it shows the message box whatever
    // the command line holds.
    if (!packaged) {
        return StartAction::ShowAlreadyRunning;
    }
    // Packaged, an activation or restart argument exits silently, and any other launch is handed
    // to the running instance.
    return IsActivationOrUpdateLaunch(commandLine) ? StartAction::ExitQuietly
                                                   : StartAction::SignalRunningInstance;
}

std::u16string Program::StartupLanguage() {
    auto* config = ConfigManager::Instance();
    if (config == nullptr) {
        // Without a store instance the language is the fixed "fr", with no policy read.
        return u"fr";
    }
    const auto policy = config->PolicyLanguage();
    return config->GetStartupLanguage(policy ? std::optional<std::u16string_view>(*policy)
                                             : std::nullopt);
}

void Program::RegisterRestart(IProgramSystem& system) {
    try {
        const auto registration =
            system.RegisterApplicationRestart(kRestartCommandLine, kRestartFlags);
        // Three outcomes: the call could not be made (log the error's type name), it returned a
        // nonzero HRESULT (log "hr=0x" and eight hex digits), or it succeeded (log nothing).
        if (!registration.called) {
            ConfigManager::LogMessage("RestartRegistration", registration.errorTypeName);
        } else if (registration.result != 0) {
            ConfigManager::LogMessage(
                "RestartRegistration",
                u"hr=0x" + Hex8(static_cast<std::uint32_t>(registration.result)));
        }
    } catch (const std::exception& e) {
        // Every exception stops here; a failed registration never stops start-up.
        ConfigManager::LogError("RestartRegistration", e);
    } catch (...) {
        ConfigManager::LogMessage("RestartRegistration", u"Exception");
    }
}

void Program::OnUnhandledException(IProgramSystem& system, std::u16string_view description) {
    try {
        // Logging failures are swallowed so that the message box is still shown.
        ConfigManager::LogFatal(description);
    } catch (...) {
    }
    system.ShowMessage(AppText::FatalErrorMessage(), AppText::ErrorTitle(), MessageIcon::Error);
}

SingleInstanceResult Program::Main(IProgramSystem& system, IApplicationStart& application) {
    // First, so that nothing that fails from here on goes unlogged.
    system.InstallUnhandledExceptionHandler(
        [&system](std::u16string_view description) { OnUnhandledException(system, description); });
    // Installed before any ConfigManager call below, including the log rotation and the language
    // lookup.
    system.InstallStore();
    system.SetPerMonitorDpiAwareness();

    const MutexNames names = BuildMutexNames(system.CurrentUserSid());
    // The single-instance test logs into held, not the store, until the rotation has been done or
    // skipped.
    HeldLog held;
    std::unique_ptr<IOwnedMutex> sessionMutex;
    std::unique_ptr<IOwnedMutex> accountMutex;
    // The mutexes are locals of Main, so a first instance holds them for the whole of
    // RunTrayApplication.
    const SingleInstanceResult result = AcquireSingleInstance(
        names, [&system](const std::u16string& name) { return system.CreateOwnedMutex(name); },
        held.Function(), sessionMutex, accountMutex);

    // A first instance rotates its log before anything is written to it; reading the policies
    // for the language may log already.
    if (result == SingleInstanceResult::FirstInstance) {
        ConfigManager::RotateLogAtStartup();
    }
    AppText::SetLanguage(StartupLanguage());
    // Written after the rotation and the language setting, so a first instance's rotation keeps
    // these lines and a later instance appends them to the running log.
    held.WriteOut();

    // A first instance returns only after the tray has ended and GDI+ is shut down; its mutexes go
    // with Main's locals.
    if (result == SingleInstanceResult::FirstInstance) {
        RegisterRestart(system);
        application.RegisterEmbeddedFonts();
        application.RunTrayApplication();
        application.ShutdownGdiplus();
        return result;
    }

    // A refused start appends to the running instance's log and leaves it as it is.
    const bool packaged = system.IsPackaged();
    std::vector<std::u16string> commandLine;
    // The command line is read only for this session. For another session it stays empty, and
    // DecideStart does not read it for that result.
    if (result == SingleInstanceResult::RunningInThisSession) {
        commandLine = system.CommandLine();
        ConfigManager::LogMessage("SecondInstance", DescribeLaunch(packaged, commandLine.size()));
    } else {
        ConfigManager::LogMessage("SecondSessionRefused", PackagedFlag(packaged));
    }
    const StartAction action = DecideStart(result, packaged, commandLine);
    // Only the packaged hand-over signals the running instance; whether the post went through is
    // logged either way.
    if (action == StartAction::SignalRunningInstance) {
        ConfigManager::LogMessage("RelaunchSignal",
                                  system.SignalRunningInstance() ? u"posted" : u"not-posted");
    }
    // The mutexes are released and the log drained before any message box, so a box left open
    // holds neither the names nor unwritten lines.
    sessionMutex.reset();
    accountMutex.reset();
    ConfigManager::DrainLogQueue();
    // ExitQuietly and SignalRunningInstance show nothing, and RunTray cannot reach here because a
    // first instance has already returned.
    if (action == StartAction::RefuseOtherSession) {
        system.ShowMessage(AppText::StartupOtherSessionMessage(), kProductCaption,
                           MessageIcon::Information);
    } else if (action == StartAction::ShowAlreadyRunning) {
        system.ShowMessage(AppText::StartupAlreadyRunningMessage(), kProductCaption,
                           MessageIcon::Information);
    }
    return result;
}

}  // namespace varlune::shell
