/*
 * Tests Program's start-up steps one by one, then Program::Main as a whole. The single-instance
 * tests drive AcquireSingleInstance with a MutexWorld that decides, by name, which mutex creations
 * fail and which names another process already holds; they collect its log lines as "tag: text".
 * FakeProgramSystem plays both the system and the application: it records each call in order,
 * installs a FakeStorePlatform-backed store with its policies and any preloaded error.log, and
 * records message boxes instead of showing them. Main tests drain the log queue before reading
 * error.log, and the process-wide store is uninstalled after each run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/shell/Program.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ProcessStore.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

using testing::FakeStorePlatform;
using ui::AppText;
using R = SingleInstanceResult;

// The data folder and its log; rotation moves a full error.log to error.log.old.
constexpr char16_t kFolder[] = u"C:\\Data";
constexpr char16_t kLog[] = u"C:\\Data\\error.log";
constexpr char16_t kOldLog[] = u"C:\\Data\\error.log.old";

// Holds nothing: the tests only check whether a mutex handle is present.
struct FakeMutex final : IOwnedMutex {};

// Named mutexes of the fake system: the names held by "another process", and failures by name.
struct MutexWorld {
    std::map<std::u16string, MutexFailure> failures;
    std::vector<std::u16string> heldElsewhere;

    // A listed failure wins over everything. Otherwise a mutex is handed out, and createdNew is
    // false exactly when the name is listed as held elsewhere, as when opening an existing named
    // mutex.
    MutexCreation Create(const std::u16string& name) const {
        MutexCreation creation;
        if (auto found = failures.find(name); found != failures.end()) {
            creation.failure = found->second;
            return creation;
        }
        creation.mutex = std::make_unique<FakeMutex>();
        creation.createdNew =
            std::find(heldElsewhere.begin(), heldElsewhere.end(), name) == heldElsewhere.end();
        return creation;
    }
};

MutexWorld World(std::map<std::u16string, MutexFailure> failures,
                 std::vector<std::u16string> heldElsewhere = {}) {
    MutexWorld world;
    world.failures = std::move(failures);
    world.heldElsewhere = std::move(heldElsewhere);
    return world;
}

// result is cast to a signed 32-bit value. The 0x80070005 case below still logs hr=0x80070005, so
// the logged form is the hex of those same bits.
RestartRegistration Registration(bool called, std::uint32_t result, std::u16string name = {}) {
    RestartRegistration registration;
    registration.called = called;
    registration.result = static_cast<std::int32_t>(result);
    registration.errorTypeName = std::move(name);
    return registration;
}

// Built once from a sample SID; the tables below name the session and account mutexes through it.
const MutexNames kNames = Program::BuildMutexNames(u"S-1-5-21-1-2-3-1001");

// ---- Mutex names and the single-instance test ----

TEST(ProgramTest, MutexNamesCarryTheSidOrAnon) {
    const struct {
        std::optional<std::u16string> sid;
        std::u16string suffix;
    } cases[] = {
        {u"S-1-5-21-1-2-3-1001", u"S-1-5-21-1-2-3-1001"},
        {std::nullopt, u"anon"},
        {u"", u"anon"},
    };
    for (const auto& c : cases) {
        const auto names = Program::BuildMutexNames(c.sid);
        EXPECT_EQ(names.session, u"Local\\VarluneSingleInstance." + c.suffix);
        EXPECT_EQ(names.account, u"Global\\VarluneSingleInstance." + c.suffix);
    }
}

TEST(ProgramTest, SingleInstanceOutcomes) {
    using F = MutexFailure;
    const struct {
        const char* name;
        MutexWorld world;
        R result;
        bool sessionHeld;
        bool accountHeld;
        std::string log;  // "tag: text" lines
    } cases[] = {
        {"alone", World({}), R::FirstInstance, true, true, ""},
        {"running here", World({}, {kNames.session, kNames.account}), R::RunningInThisSession, true,
         true, ""},
        {"running in another session", World({}, {kNames.account}), R::RunningInOtherSession, true,
         true, ""},
        {"session denied", World({{kNames.session, F::AccessDenied}}), R::RunningInThisSession,
         false, false, "SingleInstanceMutexDenied: UnauthorizedAccessException\n"},
        {"session name taken", World({{kNames.session, F::NameTaken}}), R::FirstInstance, false,
         true, "SingleInstanceMutexNameTaken: WaitHandleCannotBeOpenedException\n"},
        {"session name taken, account held",
         World({{kNames.session, F::NameTaken}}, {kNames.account}), R::RunningInOtherSession, false,
         true, "SingleInstanceMutexNameTaken: WaitHandleCannotBeOpenedException\n"},
        {"account denied", World({{kNames.account, F::AccessDenied}}), R::FirstInstance, true,
         false, "CrossSessionMutexUnavailable: UnauthorizedAccessException\n"},
        {"account I/O", World({{kNames.account, F::Io}}, {kNames.session}), R::RunningInThisSession,
         true, false, "CrossSessionMutexUnavailable: IOException\n"},
        {"account not supported", World({{kNames.account, F::NotSupported}}), R::FirstInstance,
         true, false, "CrossSessionMutexUnavailable: NotSupportedException\n"},
        {"account name taken", World({{kNames.account, F::NameTaken}}), R::FirstInstance, true,
         false, "CrossSessionMutexUnavailable: WaitHandleCannotBeOpenedException\n"},
    };
    // Read across the table: two new names give FirstInstance. An account name held elsewhere
    // gives RunningInOtherSession, unless the session name is also held, which gives
    // RunningInThisSession. A denied session mutex counts as this session running, and the account
    // is not tried. A taken session name is logged and the account alone decides. Any account
    // failure is logged as CrossSessionMutexUnavailable with its exception name, and the session
    // alone decides.
    for (const auto& c : cases) {
        std::string log;
        // Both handles start non-null, so a false sessionHeld or accountHeld shows that
        // AcquireSingleInstance reset that handle.
        std::unique_ptr<IOwnedMutex> session = std::make_unique<FakeMutex>();
        std::unique_ptr<IOwnedMutex> account = std::make_unique<FakeMutex>();
        const auto result = Program::AcquireSingleInstance(
            kNames, [&](const std::u16string& name) { return c.world.Create(name); },
            [&](std::string_view tag, std::u16string_view text) {
                log += std::string(tag) + ": " + Utf16ToUtf8(text) + "\n";
            },
            session, account);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(session != nullptr, c.sessionHeld) << c.name;
        EXPECT_EQ(account != nullptr, c.accountHeld) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST(ProgramTest, UnexpectedSessionMutexFailuresAreNotSwallowed) {
    // Unlike AccessDenied and NameTaken, these two failures on the session mutex are not logged
    // and passed over but thrown as SingleInstanceError.
    for (const auto failure : {MutexFailure::Io, MutexFailure::NotSupported}) {
        MutexWorld world = World({{kNames.session, failure}});
        std::unique_ptr<IOwnedMutex> session;
        std::unique_ptr<IOwnedMutex> account;
        EXPECT_THROW(Program::AcquireSingleInstance(
                         kNames, [&](const std::u16string& name) { return world.Create(name); },
                         [](std::string_view, std::u16string_view) {}, session, account),
                     SingleInstanceError);
    }
}

// ---- Second starts ----

TEST(ProgramTest, ActivationAndUpdateArguments) {
    const struct {
        std::vector<std::u16string> commandLine;
        bool expected;
    } cases[] = {
        {{u"Varlune.exe"}, false},
        {{u"Varlune.exe", u"--apres-maj"}, true},
        {{u"Varlune.exe", u"apres-maj"}, true},
        {{u"Varlune.exe", u"/APRES-MAJ"}, true},
        {{u"Varlune.exe", u"-/-Apres-Maj"}, true},
        {{u"Varlune.exe", u"-Embedding"}, true},
        {{u"Varlune.exe", u"embedding"}, true},
        {{u"Varlune.exe", u"-ToastActivated"}, true},
        {{u"Varlune.exe", u"toastactivated:action=review"}, true},
        {{u"Varlune.exe", u"--apres-maj2"}, false},
        {{u"Varlune.exe", u"Embeddings"}, false},
        {{u"Varlune.exe", u"x-toastactivated"}, false},
        {{u"Varlune.exe", u"--other", u"Embedding"}, true},
        // The program path is never taken for an argument.
        {{u"toastactivated.exe"}, false},
        {{u"--apres-maj"}, false},
        {{}, false},
    };
    // The table shows the matching rules. The first element is skipped as the program path, and
    // any later argument may match. Case is ignored and leading '-' and '/' are stripped, so
    // "-/-Apres-Maj" matches. Otherwise the word must match whole ("--apres-maj2", "Embeddings"
    // and "x-toastactivated" do not), except that "toastactivated" may be followed by ':' and
    // more.
    for (const auto& c : cases) {
        EXPECT_EQ(Program::IsActivationOrUpdateLaunch(c.commandLine), c.expected)
            << (c.commandLine.size() > 1 ? Utf16ToUtf8(c.commandLine[1]) : "(no argument)");
    }
}

TEST(ProgramTest, StartActionByResultInstallAndArguments) {
    const std::vector<std::u16string> bare{u"Varlune.exe"};
    const std::vector<std::u16string> toast{u"Varlune.exe", u"-ToastActivated"};
    const struct {
        R result;
        bool packaged;
        const std::vector<std::u16string>& commandLine;
        StartAction expected;
    } cases[] = {
        {R::FirstInstance, false, toast, StartAction::RunTray},
        {R::FirstInstance, true, bare, StartAction::RunTray},
        {R::RunningInOtherSession, true, bare, StartAction::RefuseOtherSession},
        {R::RunningInOtherSession, false, toast, StartAction::RefuseOtherSession},
        {R::RunningInThisSession, true, toast, StartAction::ExitQuietly},
        {R::RunningInThisSession, true, bare, StartAction::SignalRunningInstance},
        {R::RunningInThisSession, false, toast, StartAction::ShowAlreadyRunning},
        {R::RunningInThisSession, false, bare, StartAction::ShowAlreadyRunning},
    };
    // In this table FirstInstance runs the tray and another session is refused, whatever the
    // install and arguments. For this session: packaged with an activation or update argument
    // exits quietly, packaged without one signals the running instance, and unpackaged shows the
    // already-running message either way.
    for (const auto& c : cases) {
        EXPECT_EQ(Program::DecideStart(c.result, c.packaged, c.commandLine), c.expected)
            << static_cast<int>(c.result) << " packaged=" << c.packaged;
    }
    // The flag is written True or False with a capital, followed by the argument count, which
    // includes the program path.
    EXPECT_EQ(Program::DescribeLaunch(true, 2), u"packaged=True, argCount=2");
    EXPECT_EQ(Program::DescribeLaunch(false, 1), u"packaged=False, argCount=1");
}

// ---- The whole start-up over a fake system ----

class FakeProgramSystem : public IProgramSystem, public IApplicationStart {
  public:
    // Set by InstallStore and owned by ProcessStore afterwards. It is null until then, so Log and
    // OldLog only work once the store is installed.
    FakeStorePlatform* platform = nullptr;
    PolicySet policies;
    MutexWorld mutexes;
    std::vector<std::u16string> commandLine{u"C:\\Program Files\\Varlune\\Varlune.exe"};
    bool packaged = false;
    // These defaults make a plain first start succeed: the signal is reported as posted, and
    // restart registration as called with result 0, which logs nothing.
    bool signalPosted = true;
    RestartRegistration restart{true, 0, {}};
    // When non-empty, written to error.log as the store is installed, so a test can start with a
    // full log.
    std::string bigLog;  // error.log's content before the start

    std::vector<std::string> calls;
    std::vector<std::string> messages;  // "caption|text|icon"
    // Holds the handler Main installs; tests call it to act as an unhandled failure.
    std::function<void(std::u16string_view)> fatal;
    std::function<void()> duringRun;
    // Runs on every policy read, letting a test log a line from inside that read.
    std::function<void()> policyRead;
    std::u16string languageAtTrayStart;

    void InstallUnhandledExceptionHandler(
        std::function<void(std::u16string_view)> handler) override {
        calls.push_back("handler");
        fatal = std::move(handler);
    }
    void InstallStore() override {
        calls.push_back("store");
        auto owned = std::make_unique<FakeStorePlatform>();
        platform = owned.get();
        if (!bigLog.empty()) {
            platform->PutFile(kLog, bigLog);
        }
        ConfigOptions options{kFolder};
        options.policies = [this] {
            if (policyRead) {
                policyRead();
            }
            return policies;
        };
        ProcessStore::Install(std::move(owned), options);
    }
    void SetPerMonitorDpiAwareness() override { calls.push_back("dpi"); }
    std::optional<std::u16string> CurrentUserSid() override {
        calls.push_back("sid");
        return u"S-1-5-21-1-2-3-1001";
    }
    MutexCreation CreateOwnedMutex(const std::u16string& name) override {
        return mutexes.Create(name);
    }
    std::vector<std::u16string> CommandLine() override { return commandLine; }
    bool IsPackaged() override { return packaged; }
    void ShowMessage(std::u16string_view text, std::u16string_view caption,
                     MessageIcon icon) override {
        messages.push_back(Utf16ToUtf8(caption) + "|" + Utf16ToUtf8(text) + "|" +
                           (icon == MessageIcon::Error ? "error" : "information"));
    }
    bool SignalRunningInstance() override {
        calls.push_back("signal");
        return signalPosted;
    }
    RestartRegistration RegisterApplicationRestart(std::u16string_view commandLine,
                                                   std::uint32_t flags) override {
        calls.push_back("restart " + Utf16ToUtf8(commandLine) + " " + std::to_string(flags));
        return restart;
    }
    void RegisterEmbeddedFonts() override { calls.push_back("fonts"); }
    void RunTrayApplication() override {
        calls.push_back("tray");
        // Captures the language AppText holds when the tray starts, after Main has chosen the
        // start-up language.
        languageAtTrayStart = AppText::Language();
        if (duringRun) {
            duringRun();
        }
    }
    void ShutdownGdiplus() override { calls.push_back("gdiplus"); }

    std::string Log() {
        // Drains the queued log lines first, so they reach error.log before it is read.
        ConfigManager::DrainLogQueue();
        return platform->FileText(kLog).value_or("");
    }
    std::string OldLog() { return platform->FileText(kOldLog).value_or(""); }
};

class ProgramMainTest : public ::testing::Test {
  protected:
    // The store and the AppText language are process-wide, so each test resets them: no store, and
    // fr, the language the tests expect when no policy or setting says otherwise.
    void TearDown() override {
        ProcessStore::Uninstall();
        AppText::SetLanguage(u"fr");
    }
    static bool Has(const std::string& text, std::string_view part) {
        return text.find(part) != std::string::npos;
    }
    FakeProgramSystem system;
};

// The unhandled-exception handler comes before the store, and DPI and SID before restart
// registration with "--apres-maj" and 11; then fonts, the tray, and GDI+ shutdown last.
// "--apres-maj" is an argument IsActivationOrUpdateLaunch recognises.
TEST_F(ProgramMainTest, FirstInstanceRunsTheTrayInOrder) {
    EXPECT_EQ(Program::Main(system, system), R::FirstInstance);
    const std::vector<std::string> expected{
        "handler", "store", "dpi", "sid", "restart --apres-maj 11", "fonts", "tray", "gdiplus"};
    EXPECT_EQ(system.calls, expected);
    EXPECT_TRUE(system.messages.empty());
}

TEST_F(ProgramMainTest, RotationComesBeforeTheFirstLine) {
    // A full log, and an account mutex that fails: its line must land in the new log.
    system.bigLog = std::string(5 * 1024 * 1024, 'x');
    system.mutexes.failures[kNames.account] = MutexFailure::AccessDenied;
    Program::Main(system, system);
    // The old log is exactly the filler, so it was moved aside before Main logged anything.
    EXPECT_EQ(system.OldLog().size(), system.bigLog.size());
    EXPECT_TRUE(Has(system.Log(), "CrossSessionMutexUnavailable: UnauthorizedAccessException"));
}

TEST_F(ProgramMainTest, LinesOfThePolicyReadAlsoFollowTheRotation) {
    // Reading the policies for the language logs a bad value.
    system.bigLog = std::string(5 * 1024 * 1024, 'x');
    // The policy read happens during start-up, and this line too must land in the new log, after
    // the rotation.
    system.policyRead = [] { ConfigManager::LogMessage("PolicyValueIgnored", u"Language"); };
    Program::Main(system, system);
    EXPECT_EQ(system.OldLog().size(), system.bigLog.size());
    EXPECT_TRUE(Has(system.Log(), "PolicyValueIgnored: Language"));
}

TEST_F(ProgramMainTest, RefusedStartsLeaveTheRotationToTheRunningInstance) {
    // No start-up rotation: the line joins the full log, which the writer then moves aside.
    system.bigLog = std::string(5 * 1024 * 1024, 'x');
    // Both names are already held elsewhere, which gives RunningInThisSession, so the tray never
    // starts.
    system.mutexes.heldElsewhere = {kNames.session, kNames.account};
    Program::Main(system, system);
    // Called only for its drain: that appends the queued line and lets the writer move the full
    // log aside. The returned text is not needed.
    system.Log();
    const auto old = system.OldLog();
    EXPECT_EQ(old.substr(0, system.bigLog.size()), system.bigLog);
    EXPECT_TRUE(
        Has(old.substr(system.bigLog.size()), "SecondInstance: packaged=False, argCount=1"));
}

TEST_F(ProgramMainTest, SecondStartsByInstallAndArguments) {
    // The already-running box, in English because each case below sets the language policy to en.
    const std::string running = std::string("Varlune|") + "Varlune is already running.|information";
    const struct {
        const char* name;
        bool packaged;
        std::vector<std::u16string> arguments;
        bool signalPosted;
        std::vector<std::string> messages;
        std::vector<std::string> logParts;
        bool signals;
    } cases[] = {
        {"packaged toast click",
         true,
         {u"-ToastActivated"},
         true,
         {},
         {"SecondInstance: packaged=True, argCount=2"},
         false},
        {"packaged after update",
         true,
         {u"--apres-maj"},
         true,
         {},
         {"SecondInstance: packaged=True, argCount=2"},
         false},
        {"packaged plain",
         true,
         {},
         true,
         {},
         {"SecondInstance: packaged=True, argCount=1", "RelaunchSignal: posted"},
         true},
        {"packaged, no running window", true, {}, false, {}, {"RelaunchSignal: not-posted"}, true},
        {"unpackaged toast click",
         false,
         {u"toastactivated"},
         true,
         {running},
         {"SecondInstance: packaged=False, argCount=2"},
         false},
        {"unpackaged plain",
         false,
         {},
         true,
         {running},
         {"SecondInstance: packaged=False, argCount=1"},
         false},
    };
    // Each case uses its own system and store. The command line is the program path plus the
    // case's arguments, so argCount counts both.
    for (const auto& c : cases) {
        FakeProgramSystem s;
        s.mutexes.heldElsewhere = {kNames.session, kNames.account};
        s.policies.Language = u"en";
        s.packaged = c.packaged;
        s.signalPosted = c.signalPosted;
        s.commandLine.insert(s.commandLine.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(Program::Main(s, s), R::RunningInThisSession) << c.name;
        EXPECT_EQ(s.messages, c.messages) << c.name;
        const auto log = s.Log();
        for (const auto& part : c.logParts) {
            EXPECT_TRUE(Has(log, part)) << c.name << ": " << part << " in\n" << log;
        }
        // Only a packaged start without activation arguments signals the running instance, and no
        // case starts the tray.
        EXPECT_EQ(std::count(s.calls.begin(), s.calls.end(), "signal"), c.signals ? 1 : 0)
            << c.name;
        EXPECT_EQ(std::count(s.calls.begin(), s.calls.end(), "tray"), 0) << c.name;
        // A RelaunchSignal line appears only when a signal was attempted: "posted" or
        // "not-posted", as SignalRunningInstance returned.
        EXPECT_FALSE(Has(log, "RelaunchSignal") && !c.signals) << c.name;
        // ProcessStore is process-wide, so each case's store is removed before the next case
        // installs its own.
        ProcessStore::Uninstall();
    }
}

TEST_F(ProgramMainTest, AnotherSessionIsRefusedWithItsMessageEvenWhenPackaged) {
    system.mutexes.heldElsewhere = {kNames.account};
    system.packaged = true;
    system.commandLine.push_back(u"-ToastActivated");
    // Only the account mutex is held, so this is another session; even a packaged start with an
    // activation argument gets the refusal box.
    EXPECT_EQ(Program::Main(system, system), R::RunningInOtherSession);
    ASSERT_EQ(system.messages.size(), 1u);
    // French text, since no language policy is set; the expected string includes a no-break space
    // before the colon, so the match is exact to that character.
    EXPECT_EQ(system.messages[0],
              "Varlune|Varlune est déjà ouvert dans une autre session Windows de ce compte.\n"
              "Fermez-le là-bas avant de le lancer ici\u00A0: les deux écriraient dans les mêmes "
              "paramètres.|information");
    const auto log = system.Log();
    // The refusal line carries only the install kind, with no argument count.
    EXPECT_TRUE(Has(log, "SecondSessionRefused: packaged=True\n"));
    EXPECT_FALSE(Has(log, "argCount"));
}

TEST_F(ProgramMainTest, StartupLanguageByPolicySettingsAndWindows) {
    const struct {
        std::optional<std::u16string> policy;
        std::optional<std::string> config;
        std::uint16_t uiLanguage;
        std::u16string expected;
    } cases[] = {
        {u"en", std::string(R"({"appLanguage":"fr"})"), 0x040C, u"en"},
        {u"fr", std::nullopt, 0x0409, u"fr"},
        {std::nullopt, std::string(R"({"appLanguage":"en"})"), 0x040C, u"en"},
        {std::nullopt, std::string(R"({"appLanguage":"de"})"), 0x0409, u"fr"},
        {std::nullopt, std::nullopt, 0x0409, u"en"},
        {std::nullopt, std::nullopt, 0x040C, u"fr"},
        {std::nullopt, std::string("[1]"), 0x0409, u"en"},
    };
    // Precedence read from the table: a policy wins over config.json, and config.json's
    // appLanguage wins over the Windows UI language. An appLanguage of "de" gives fr rather than
    // the UI language. A file that is not a JSON object ("[1]") is ignored, and the UI language
    // decides.
    for (const auto& c : cases) {
        struct LanguageSystem : FakeProgramSystem {
            std::optional<std::string> config;
            std::uint16_t uiLanguage = 0;
            // The UI language and config file go on the platform only after the base InstallStore
            // has created it.
            void InstallStore() override {
                FakeProgramSystem::InstallStore();
                platform->SetUiLanguage(uiLanguage);
                if (config) {
                    platform->PutFile(u"C:\\Data\\config.json", *config);
                }
            }
        } s;
        s.policies.Language = c.policy;
        s.config = c.config;
        s.uiLanguage = c.uiLanguage;
        // Sets a value none of the cases expects, so the language checked later can only have come
        // from Main.
        AppText::SetLanguage(u"xx");
        Program::Main(s, s);
        EXPECT_EQ(s.languageAtTrayStart, c.expected) << c.config.value_or("(no file)");
        ProcessStore::Uninstall();
    }
}

TEST_F(ProgramMainTest, RestartRegistrationFailuresAreLoggedAndStartUpGoesOn) {
    const struct {
        RestartRegistration registration;
        std::string logged;
    } cases[] = {
        {Registration(true, 0x80070005u), "RestartRegistration: hr=0x80070005"},
        {Registration(true, 1), "RestartRegistration: hr=0x00000001"},
        {Registration(false, 0, u"EntryPointNotFoundException"),
         "RestartRegistration: EntryPointNotFoundException"},
    };
    // A result of 1 is logged too, not only negative results: hr= followed by eight hex digits,
    // here hr=0x00000001. When the call was not made, the error type name is logged instead. In
    // each case the tray still runs once.
    for (const auto& c : cases) {
        FakeProgramSystem s;
        s.restart = c.registration;
        Program::Main(s, s);
        EXPECT_TRUE(Has(s.Log(), c.logged)) << c.logged;
        EXPECT_EQ(std::count(s.calls.begin(), s.calls.end(), "tray"), 1);
        ProcessStore::Uninstall();
    }
    // The default registration (called, result 0) logs no RestartRegistration line.
    FakeProgramSystem quiet;
    Program::Main(quiet, quiet);
    EXPECT_FALSE(Has(quiet.Log(), "RestartRegistration"));
}

TEST_F(ProgramMainTest, UnhandledFailureIsLoggedAsFatalAndShown) {
    system.policies.Language = u"en";
    // Calls the handler Main installed while the tray runs, as an unhandled failure would.
    system.duringRun = [this] { system.fatal(u"InvalidOperationError: broken"); };
    Program::Main(system, system);
    // The detail is logged after "FATAL: ", and the error box is in English because of the
    // language policy.
    EXPECT_TRUE(Has(system.Log(), "FATAL: InvalidOperationError: broken"));
    ASSERT_EQ(system.messages.size(), 1u);
    EXPECT_EQ(system.messages[0],
              "Varlune — Error|Varlune has to close because of an error. Technical details were "
              "recorded in error.log.|error");
}

TEST_F(ProgramMainTest, UnhandledFailureBeforeTheStoreStillShowsTheBox) {
    // No Main and no store here: the handler is installed by hand and called at once, and the
    // error box still appears, in French.
    FakeProgramSystem s;
    s.InstallUnhandledExceptionHandler(
        [&](std::u16string_view d) { Program::OnUnhandledException(s, d); });
    s.fatal(u"early");
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_TRUE(Has(s.messages[0], "Varlune doit se fermer à cause d’une erreur."));
}

}  // namespace
}  // namespace varlune::shell
