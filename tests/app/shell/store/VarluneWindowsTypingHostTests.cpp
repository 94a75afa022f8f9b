/*
 * Tests VarluneWindowsTypingHost over the process-wide ProcessStore on a fake disk. It covers
 * shortcut and debug-log answers read from the settings, compatibility overrides matched by name,
 * and process names turned into salted hashes for the log. It also covers log lines and reported
 * exceptions, and emitted text passed to a counter whose failures are only logged. Start
 * uninstalls any previous store and installs a new one on a new fake disk, so settings carry
 * across runs only through the text Restart hands over. The last test drives the engine's
 * ForegroundMonitor through the host to check its log lines.
 */
#include "app/shell/store/VarluneWindowsTypingHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/windows/ForegroundMonitor.h"
#include "tests/app/shell/store/FakeStorePlatform.h"
#include "tests/engine/windows/ForegroundTestSupport.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune::shell {
namespace {

using testing::FakeStorePlatform;

const std::u16string kFolder = u"C:\\Data";
const std::u16string kConfig = kFolder + u"\\config.json";
const std::u16string kLog = kFolder + u"\\error.log";

// Keeps each text it is given, or rethrows the stored exception instead so a test can make
// counting fail.
class FakeCounter final : public IEmittedTextCounter {
  public:
    void RecordEmittedText(std::u16string_view text) override {
        if (failure) {
            std::rethrow_exception(failure);
        }
        texts.emplace_back(text);
    }
    std::vector<std::u16string> texts;
    std::exception_ptr failure;
};

// The process-wide store over a fake disk, started afresh by each Start: one installation.
class TypingHostTest : public ::testing::Test {
  protected:
    // The store is process-wide, so it is removed after each test.
    ~TypingHostTest() override { ProcessStore::Uninstall(); }

    // Starts the program with this settings file (none when null), on the same disk.
    VarluneWindowsTypingHost& Start(const char* json) {
        // The old host was given the old store's ConfigManager, so it goes before that store is
        // uninstalled.
        host_.reset();
        ProcessStore::Uninstall();
        auto owned = std::make_unique<FakeStorePlatform>();
        // ProcessStore takes ownership; the test keeps a raw pointer to the disk it now owns.
        platform = owned.get();
        // A given text wins; otherwise Restart's carried text is put back; otherwise there is no
        // settings file.
        if (json != nullptr) {
            platform->PutFile(kConfig, json);
        } else if (kept_) {
            platform->PutFile(kConfig, *kept_);
        }
        ConfigOptions options{kFolder};
        options.policies = [] { return PolicySet{}; };
        ProcessStore::Install(std::move(owned), options);
        host_ = std::make_unique<VarluneWindowsTypingHost>(Config(), counter);
        return *host_;
    }
    // Restarts with the settings file the last run left.
    VarluneWindowsTypingHost& Restart() {
        kept_ = Saved();
        return Start(nullptr);
    }

    ConfigManager& Config() { return *ProcessStore::Config(); }
    std::string Saved() {
        // Flush first so changes held in memory, such as a new salt, reach the file.
        Config().Flush();
        return platform->FileText(kConfig).value_or("");
    }
    std::string Log() {
        // Log lines are queued, so the queue is drained before the file is read.
        ConfigManager::DrainLogQueue();
        return platform->FileText(kLog).value_or("");
    }
    std::optional<std::u16string> StoredSalt() { return Config().Get(keys::CompatLogSalt); }

    FakeStorePlatform* platform = nullptr;
    FakeCounter counter;

  private:
    std::unique_ptr<VarluneWindowsTypingHost> host_;
    std::optional<std::string> kept_;
};

TEST_F(TypingHostTest, AnswersFromTheSettings) {
    struct Case {
        const char* json;
        std::uint32_t searchVk;
        std::uint32_t keyboardVk;
        int searchModifiers;
        int keyboardModifiers;
        bool debugLog;
    };
    // Defaults are W and Q with modifiers 3, and modifier text is read ignoring case and spaces.
    // 70 and 112 are the Win32 codes for F and F1. In the third case each setting falls back: 13
    // (Enter) is refused as a shortcut key, "75" is text, and an unknown part or a lone modifier
    // is refused. A quoted "true" isn't a bool.
    const Case cases[] = {
        {"{}", 'W', 'Q', 3, 3, false},
        {R"({"shortcutCharacterSearchVk": 70, "shortcutCharacterSearchModifiers": "ctrl+alt",
             "shortcutVirtualKeyboardVk": 112, "shortcutVirtualKeyboardModifiers": " Shift + ALT ",
             "compatibilityDebugLog": true})",
         'F', 0x70, 5, 6, true},
        // Unknown part, a single modifier, keys that are no shortcut keys, a bool as text.
        {R"({"shortcutCharacterSearchVk": 13, "shortcutCharacterSearchModifiers": "ctrl+hyper",
             "shortcutVirtualKeyboardVk": "75", "shortcutVirtualKeyboardModifiers": "ctrl",
             "compatibilityDebugLog": "true"})",
         'W', 'Q', 3, 3, false},
    };
    for (const auto& c : cases) {
        const auto& host = Start(c.json);
        EXPECT_EQ(host.ShortcutCharacterSearchVk(), c.searchVk) << c.json;
        EXPECT_EQ(host.ShortcutVirtualKeyboardVk(), c.keyboardVk) << c.json;
        EXPECT_EQ(host.ShortcutCharacterSearchModifiers(), c.searchModifiers) << c.json;
        EXPECT_EQ(host.ShortcutVirtualKeyboardModifiers(), c.keyboardModifiers) << c.json;
        EXPECT_EQ(host.CompatibilityDebugLog(), c.debugLog) << c.json;
    }
}

// The host asks the settings on every call instead of caching, so changes show at once.
TEST_F(TypingHostTest, AChangedSettingCountsAtTheNextCall) {
    const auto& host = Start("{}");
    ASSERT_EQ(host.ShortcutCharacterSearchVk(), 'W');
    Config().SetShortcutCharacterSearchModifiers(7);
    Config().SetShortcutCharacterSearchVk('K');
    Config().Set(keys::CompatibilityDebugLog, true);
    EXPECT_EQ(host.ShortcutCharacterSearchVk(), 'K');
    EXPECT_EQ(host.ShortcutCharacterSearchModifiers(), 7);
    EXPECT_TRUE(host.CompatibilityDebugLog());
}

TEST_F(TypingHostTest, CompatibilityRulesByNameIgnoringCase) {
    const auto& host =
        Start(R"({"compatibility": {"Game.exe": "forceOn", "Tool.exe": "forceOff"}})");
    // Names match in any letter case; an empty name matches nothing.
    EXPECT_EQ(host.GetCompatibilityOverride(u"GAME.EXE"), u"forceOn");
    EXPECT_EQ(host.GetCompatibilityOverride(u"tool.exe"), u"forceOff");
    EXPECT_EQ(host.GetCompatibilityOverride(u"other.exe"), std::nullopt);
    EXPECT_EQ(host.GetCompatibilityOverride(u""), std::nullopt);
}

// The salt is made only when a real name is hashed, so logging no name leaves the settings without
// one.
TEST_F(TypingHostTest, NoNameIsNoneAndMakesNoSalt) {
    const auto& host = Start("{}");
    EXPECT_EQ(host.GetProcessNameForLog(std::nullopt), u"<none>");
    EXPECT_EQ(host.GetProcessNameForLog(u""), u"<none>");
    EXPECT_EQ(StoredSalt(), std::nullopt);
}

TEST_F(TypingHostTest, NamesHashUnderTheStoredSaltInAnyLetterCase) {
    // Expected values from an independent HMAC-SHA256 of the lower-cased UTF-8 name.
    const auto& host = Start(R"({"_compat_log_salt": "AAAAAAAAAAAAAAAAAAAAAA=="})");
    EXPECT_EQ(host.GetProcessNameForLog(u"notepad.exe"), u"hash:cdeb5265");
    EXPECT_EQ(host.GetProcessNameForLog(u"NOTEPAD.EXE"), u"hash:cdeb5265");
    // Lower-casing covers non-ASCII letters too, so É and é hash alike.
    EXPECT_EQ(host.GetProcessNameForLog(u"\u00C9diteur.EXE"), u"hash:74c712c3");
    EXPECT_EQ(host.GetProcessNameForLog(u"\u00E9DITEUR.exe"), u"hash:74c712c3");
}

TEST_F(TypingHostTest, AMissingOrShortSaltIsReplacedAndALongEnoughOneKept) {
    // A fresh salt is 22 base64 characters then "==", which encodes 16 bytes.
    const std::regex base64("[A-Za-z0-9+/]{22}==");
    struct Case {
        const char* json;
        bool replaced;
    };
    // A 22-character string is kept; an empty or 21-character string, a number or no salt at all
    // gets a fresh one.
    const Case cases[] = {
        {"{}", true},
        {R"({"_compat_log_salt": ""})", true},
        {R"({"_compat_log_salt": "0123456789abcdefghijk"})", true},  // 21 characters
        {R"({"_compat_log_salt": 12345678901234567890123})", true},  // not a string
        {R"({"_compat_log_salt": "0123456789abcdefghijkl"})", false},
    };
    for (const auto& c : cases) {
        const auto& host = Start(c.json);
        const auto before = StoredSalt();
        // The first hash is what creates or replaces the salt.
        const std::u16string hash = host.GetProcessNameForLog(u"notepad.exe");
        const auto salt = StoredSalt();
        ASSERT_TRUE(salt) << c.json;
        if (c.replaced) {
            const std::string text(salt->begin(), salt->end());
            EXPECT_TRUE(std::regex_match(text, base64)) << c.json << " -> " << text;
            EXPECT_NE(salt, before) << c.json;
        } else {
            EXPECT_EQ(salt, before) << c.json;
            EXPECT_EQ(hash, u"hash:35a73ae5");
        }
        // The salt is saved, and the next start hashes the same way.
        EXPECT_NE(Saved().find("\"_compat_log_salt\""), std::string::npos) << c.json;
        // Restart reloads the saved settings, so the stored salt gives the same hash even for
        // "Notepad.exe".
        EXPECT_EQ(Restart().GetProcessNameForLog(u"Notepad.exe"), hash) << c.json;
        EXPECT_EQ(StoredSalt(), salt) << c.json;
    }
}

TEST_F(TypingHostTest, TwoInstallationsHashTheSameNameDifferently) {
    const std::u16string first = Start("{}").GetProcessNameForLog(u"notepad.exe");
    // Each Start is a new fake disk with no salt, so each makes its own and the hashes differ.
    const std::u16string second = Start("{}").GetProcessNameForLog(u"notepad.exe");
    EXPECT_TRUE(
        std::regex_match(std::string(first.begin(), first.end()), std::regex("hash:[0-9a-f]{8}")));
    EXPECT_NE(first, second);
}

TEST_F(TypingHostTest, TheSaltIsReadOncePerProcess) {
    const auto& host = Start(R"({"_compat_log_salt": "AAAAAAAAAAAAAAAAAAAAAA=="})");
    ASSERT_EQ(host.GetProcessNameForLog(u"notepad.exe"), u"hash:cdeb5265");
    // The salt was read at the first hash; a later change in the settings doesn't alter the hash.
    Config().Set(keys::CompatLogSalt, u"0123456789abcdefghijkl");
    EXPECT_EQ(host.GetProcessNameForLog(u"notepad.exe"), u"hash:cdeb5265");
}

TEST_F(TypingHostTest, ReportsAndLinesGoToTheLogWithoutALevel) {
    auto& host = Start("{}");
    host.LogDebug("CompatMode", u"Native \u2192 Disabled");
    host.LogWarning("HookReinstallFailed", u"error 5");
    // A FileError of kind IoError is named IOException in the log, and reporting sets errorSeen.
    host.ReportException("KeyboardHook.HookCallback",
                         std::make_exception_ptr(FileError(FileErrorKind::IoError, "disk gone")));
    const std::string log = Log();
    EXPECT_NE(log.find("] CompatMode: Native \u2192 Disabled\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] HookReinstallFailed: error 5\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] KeyboardHook.HookCallback: IOException: disk gone\n"), std::string::npos)
        << log;
    EXPECT_TRUE(ConfigManager::GetLastErrorInfo().errorSeen);
}

TEST_F(TypingHostTest, EmittedTextIsCountedAndACountingFailureOnlyLogged) {
    auto& host = Start("{}");
    host.OnTextEmitted(u"\u00C9");
    host.OnTextEmitted(u"\u00AB\u00A0");
    EXPECT_EQ(counter.texts, (std::vector<std::u16string>{u"\u00C9", u"\u00AB\u00A0"}));

    // A standard exception is logged as "Exception:" with its message; the thrown int next is
    // swallowed too.
    counter.failure = std::make_exception_ptr(std::runtime_error("stats broken"));
    EXPECT_NO_THROW(host.OnTextEmitted(u"x"));
    counter.failure = std::make_exception_ptr(42);
    EXPECT_NO_THROW(host.OnTextEmitted(u"y"));
    EXPECT_NE(Log().find("] VarluneWindowsTypingHost.OnTextEmitted: Exception: stats broken\n"),
              std::string::npos);
}

// The foreground monitor's diagnostic lines, written through the host, name no process in
// the clear, and the salt never shows.
TEST_F(TypingHostTest, DiagnosticLinesOfTheEngineCarryOnlyHashedNames) {
    using varlune::testing::ReadableProcess;
    using varlune::testing::ShowWindow;
    using varlune::testing::UnreadableProcess;
    // Debug logging is on, and Tool.exe is forced off, so its window shows as a user override.
    auto& host = Start(R"({"compatibilityDebugLog": true,
                           "compatibility": {"Tool.exe": "forceOff"}})");
    varlune::testing::FakeWin32Api api;
    ShowWindow(api, 0x100, ReadableProcess(u"editor.exe", 7));
    std::int64_t now = 100'000;
    ForegroundMonitor monitor(api, host, [&now] { return now; });
    ShowWindow(api, 0x200, ReadableProcess(u"TOOL.EXE", 8));
    monitor.Recompute();
    EXPECT_EQ(monitor.Current()->SuspendReason, CompatibilitySuspendReason::UserOverride);
    ShowWindow(api, 0x300, ReadableProcess(u"VALORANT.exe", 9));
    monitor.Recompute();
    ShowWindow(api, 0x400, UnreadableProcess(10));
    monitor.Recompute();

    const std::string log = Log();
    // Hashes computed through the same host and salt, to find them in the log.
    const std::u16string tool = host.GetProcessNameForLog(u"tool.exe");
    const std::u16string game = host.GetProcessNameForLog(u"valorant.exe");
    EXPECT_NE(log.find("(process=" + std::string(tool.begin(), tool.end()) + ","),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(process=" + std::string(game.begin(), game.end()) + ","),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(process=<none>,"), std::string::npos) << log;
    std::string lower = log;
    // The log is lower-cased so that a name written in the clear is caught in any letter case.
    for (char& ch : lower) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (const char* clear : {"editor", "tool.exe", "valorant"}) {
        EXPECT_EQ(lower.find(clear), std::string::npos) << clear << " in " << log;
    }
    const auto salt = StoredSalt();
    ASSERT_TRUE(salt);
    // The salt text itself must not appear.
    EXPECT_EQ(log.find(std::string(salt->begin(), salt->end())), std::string::npos);
}

}  // namespace
}  // namespace varlune::shell
