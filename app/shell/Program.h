#pragma once
// The entry point: one instance per user account, the interface language at start, the restart
// registration and the last-chance error report, then the tray application. The decisions are
// made here; IProgramSystem carries out the few system calls they need.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varlune::shell {

inline constexpr std::u16string_view kSessionMutexPrefix = u"Local\\VarluneSingleInstance.";
inline constexpr std::u16string_view kAccountMutexPrefix = u"Global\\VarluneSingleInstance.";
inline constexpr std::u16string_view kAnonymousSid = u"anon";
inline constexpr std::u16string_view kRelaunchMessageName = u"Varlune_RelaunchRequested";
inline constexpr std::u16string_view kHiddenWindowClass = u"Varlune_Wnd";
inline constexpr std::u16string_view kRestartCommandLine = u"--apres-maj";
// RESTART_NO_CRASH | RESTART_NO_HANG | RESTART_NO_REBOOT: restarted after an update only.
inline constexpr std::uint32_t kRestartFlags = 1 | 2 | 8;

struct MutexNames {
    std::u16string session;
    std::u16string account;
    friend bool operator==(const MutexNames&, const MutexNames&) = default;
};

// How creating a named mutex failed, in the kinds the single-instance rules tell apart.
enum class MutexFailure {
    None,
    AccessDenied,  // a holder in another security context
    NameTaken,     // the name belongs to another kind of kernel object
    Io,            // any other system failure
    NotSupported,
};

// The log's name of a failure kind, as the program's log has always written it.
std::u16string_view MutexFailureTypeName(MutexFailure failure);

// A held named mutex; dropping it closes the handle.
class IOwnedMutex {
  public:
    virtual ~IOwnedMutex() = default;
};

struct MutexCreation {
    std::unique_ptr<IOwnedMutex> mutex;  // null when the creation failed
    bool createdNew = false;
    MutexFailure failure = MutexFailure::None;
};

using MutexCreator = std::function<MutexCreation(const std::u16string& name)>;
using ProgramLog = std::function<void(std::string_view tag, std::u16string_view text)>;

enum class SingleInstanceResult : int {
    FirstInstance = 0,          // this process owns both mutexes (or the account one is unusable)
    RunningInThisSession = 1,   // the program already runs in this session for this account
    RunningInOtherSession = 2,  // it runs for this account in another Windows session
};

// A session-mutex failure the rules do not expect; it reaches the last-chance handler.
class SingleInstanceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a start does once the single-instance test has answered.
enum class StartAction {
    RunTray,                // first instance
    RefuseOtherSession,     // the cross-session message box
    ExitQuietly,            // a packaged activation or post-update start: nothing to say
    SignalRunningInstance,  // packaged: hand over to the running instance
    ShowAlreadyRunning,     // unpackaged: the "already running" message box
};

enum class MessageIcon { Information, Error };

struct RestartRegistration {
    bool called = false;      // false: the function could not be called at all
    std::int32_t result = 0;  // the HRESULT when called
    std::u16string errorTypeName;
};

// The system calls of the entry point (Win32ProgramSystem in the product).
class IProgramSystem {
  public:
    virtual ~IProgramSystem() = default;
    // The handler receives a one-line description of what escaped; the process then ends.
    virtual void InstallUnhandledExceptionHandler(
        std::function<void(std::u16string_view description)> handler) = 0;
    // The process-wide settings store and log over the product's platform.
    virtual void InstallStore() = 0;
    // Per-monitor aware, version 2; the result is ignored.
    virtual void SetPerMonitorDpiAwareness() = 0;
    // The user SID of the process token in its string form; none when unknown.
    virtual std::optional<std::u16string> CurrentUserSid() = 0;
    virtual MutexCreation CreateOwnedMutex(const std::u16string& name) = 0;
    // The program path first.
    virtual std::vector<std::u16string> CommandLine() = 0;
    virtual bool IsPackaged() = 0;
    // A message box without owner.
    virtual void ShowMessage(std::u16string_view text, std::u16string_view caption,
                             MessageIcon icon) = 0;
    // Lets the running instance take the foreground and posts it the relaunch message; true
    // when posted.
    virtual bool SignalRunningInstance() = 0;
    virtual RestartRegistration RegisterApplicationRestart(std::u16string_view commandLine,
                                                           std::uint32_t flags) = 0;
};

// What a first instance hands control to.
class IApplicationStart {
  public:
    virtual ~IApplicationStart() = default;
    virtual void RegisterEmbeddedFonts() = 0;
    // Constructs the tray application, runs its message loop, then its clean-up.
    virtual void RunTrayApplication() = 0;
    virtual void ShutdownGdiplus() = 0;
};

class Program {
  public:
    // The whole start-up; returns the single-instance result this process found.
    static SingleInstanceResult Main(IProgramSystem& system, IApplicationStart& application);

    static MutexNames BuildMutexNames(std::optional<std::u16string_view> sid);
    // Fills the out-values with the mutexes this process holds. Throws SingleInstanceError for
    // a session-mutex failure other than a refused access or a taken name.
    static SingleInstanceResult AcquireSingleInstance(const MutexNames& names,
                                                      const MutexCreator& createMutex,
                                                      const ProgramLog& log,
                                                      std::unique_ptr<IOwnedMutex>& sessionMutex,
                                                      std::unique_ptr<IOwnedMutex>& accountMutex);
    // The program path (first element) is never tested.
    static bool IsActivationOrUpdateLaunch(std::span<const std::u16string> commandLine);
    static std::u16string DescribeLaunch(bool packaged, std::size_t argumentCount);
    static StartAction DecideStart(SingleInstanceResult result, bool packaged,
                                   std::span<const std::u16string> commandLine);
    // The policy's language when set, else the settings store's start-up choice; "fr" without
    // a store.
    static std::u16string StartupLanguage();
    static void RegisterRestart(IProgramSystem& system);
    // Logs the description as fatal (failures swallowed) and shows the error box.
    static void OnUnhandledException(IProgramSystem& system, std::u16string_view description);
};

}  // namespace varlune::shell
