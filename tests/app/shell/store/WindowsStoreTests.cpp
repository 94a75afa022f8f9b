// The store over the real Win32 platform, on a real disk.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/DataFolder.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/FileQuarantine.h"
#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/WindowsStorePlatform.h"
#include "engine/core/Json.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/WindowsStoreTestSupport.h"

namespace varlune::shell {
namespace {

using namespace std::chrono_literals;
using testing::FileHandle;
using testing::HelperProcess;
using testing::PollUntil;
using testing::ReadBytes;
using testing::TempFolder;
using testing::Wide;
using testing::WriteBytes;

// The real platform, seen from a process named like the helper program.
class HelperNamedPlatform final : public IStorePlatform {
  public:
    explicit HelperNamedPlatform(IStorePlatform& real) : real_(real) {}
    std::vector<std::uint8_t> ReadFile(const std::u16string& p) override {
        return real_.ReadFile(p);
    }
    void WriteFileThrough(const std::u16string& p, std::span<const std::uint8_t> b) override {
        real_.WriteFileThrough(p, b);
    }
    void AppendToFile(const std::u16string& p, std::string_view b) override {
        real_.AppendToFile(p, b);
    }
    void ReplaceFileAtomically(const std::u16string& t, const std::u16string& r) override {
        real_.ReplaceFileAtomically(t, r);
    }
    void RenameFile(const std::u16string& f, const std::u16string& t) override {
        real_.RenameFile(f, t);
    }
    void RemoveFile(const std::u16string& p) override { real_.RemoveFile(p); }
    bool FileExists(const std::u16string& p) override { return real_.FileExists(p); }
    std::int64_t FileSize(const std::u16string& p) override { return real_.FileSize(p); }
    bool FolderExists(const std::u16string& p) override { return real_.FolderExists(p); }
    void CreateFolder(const std::u16string& p) override { real_.CreateFolder(p); }
    std::vector<std::u16string> ListFileNames(const std::u16string& f) override {
        return real_.ListFileNames(f);
    }
    std::u16string ExecutableFolder() override { return real_.ExecutableFolder(); }
    std::u16string LocalAppDataFolder() override { return real_.LocalAppDataFolder(); }
    std::uint32_t CurrentProcessId() override { return real_.CurrentProcessId(); }
    // The only member that differs from the wrapped platform; the tests below expect name matching
    // to ignore case and the .exe extension, so this counts as the helper's name.
    std::u16string CurrentProcessName() override { return u"Shell_Store_Helper"; }
    ProcessInfo QueryProcess(std::uint32_t id) override { return real_.QueryProcess(id); }
    std::uint16_t UserDefaultUiLanguage() override { return real_.UserDefaultUiLanguage(); }
    std::uint32_t DoubleClickTime() override { return real_.DoubleClickTime(); }
    bool IsPackaged() override { return real_.IsPackaged(); }
    std::optional<std::u16string> PackageFamilyName() override { return real_.PackageFamilyName(); }
    LocalTime LocalNow() override { return real_.LocalNow(); }
    std::chrono::system_clock::time_point UtcNow() override { return real_.UtcNow(); }
    std::chrono::steady_clock::time_point MonotonicNow() override { return real_.MonotonicNow(); }
    void Sleep(std::chrono::milliseconds d) override { real_.Sleep(d); }
    std::unique_ptr<IOneShotTimer> CreateTimer(std::function<void()> c) override {
        return real_.CreateTimer(std::move(c));
    }
    bool SubmitWork(std::function<void()> w) override { return real_.SubmitWork(std::move(w)); }

  private:
    // Not owned; the wrapped platform must outlive this object.
    IStorePlatform& real_;
};

class WindowsStoreTest : public ::testing::Test {
  protected:
    // Config and error.log both live in the fixture's own temporary folder.
    std::u16string ConfigPath() const { return folder.File(u"config.json"); }
    std::string LogText() {
        // The log writes through a queue; draining first makes every pending line reach error.log
        // before it is read.
        log->DrainLogQueue();
        return ReadBytes(folder.File(u"error.log")).value_or("");
    }
    // Tests that keep the default -1ms save only through explicit Flush calls; the timer test
    // passes 50ms instead.
    std::unique_ptr<ConfigManager> MakeConfig(std::chrono::milliseconds saveDelay = -1ms) {
        ConfigOptions options{folder.Path()};
        options.saveDelay = saveDelay;
        return std::make_unique<ConfigManager>(*platform, *log, options);
    }
    // A missing file is handed to the parser as an empty string.
    json::Value ParsedConfig() { return json::Parse(ReadBytes(ConfigPath()).value_or("")); }

    // Declared first, so it is constructed before and destroyed after the platform and log that
    // write into it.
    TempFolder folder;
    std::unique_ptr<IStorePlatform> platform = CreateWindowsStorePlatform();
    std::unique_ptr<ErrorLog> log = std::make_unique<ErrorLog>(*platform, folder.Path());
};

TEST_F(WindowsStoreTest, FileHeldOpenWithoutSharingIsAnIoFailureAndStaysInPlace) {
    const std::string original = "{\"keep\": \"me\", \"n\": 1}";
    WriteBytes(ConfigPath(), original);
    // Share mode 0: every other open of config.json, the store's included, fails with a sharing
    // violation while holder lives.
    FileHandle holder(ConfigPath(), 0);
    ASSERT_TRUE(holder.Valid());
    {
        FileQuarantine quarantine(*platform, *log);
        try {
            quarantine.ReadAllText(ConfigPath());
            FAIL();
        } catch (const FileError& e) {
            EXPECT_TRUE(FileQuarantine::IsIoFailure(e));
            EXPECT_EQ(e.Kind(), FileErrorKind::SharingViolation);
        }
    }
    // The locked file makes the load fail, so defaults apply and "n" reads 0 rather than 1.
    auto config = MakeConfig();
    EXPECT_EQ(config->GetInt("n"), 0);
    EXPECT_TRUE(config->LoadFailed());
    config->SetInt("n", 2);
    config->SetBool("added", true);
    // This flush must not overwrite the unreadable original; the bytes are compared after the
    // holder closes.
    config->Flush();
    holder.Close();
    EXPECT_EQ(ReadBytes(ConfigPath()), original);
    EXPECT_NE(LogText().find(
                  "ConfigManager.EnsureLoaded: IOException: The process cannot access the file"),
              std::string::npos);

    // Readable again: the next save reads it and carries the changes over.
    config->Flush();
    // The second flush can read the file and merges the two pending changes over it: "keep"
    // survives, "n" becomes 2, "added" is new, and the log counts changesKept=2.
    const auto saved = ParsedConfig();
    EXPECT_EQ(saved.Find("keep")->AsString(), "me");
    EXPECT_EQ(saved.Find("n")->NumberText(), "2");
    EXPECT_TRUE(saved.Find("added")->AsBool());
    EXPECT_NE(LogText().find("ConfigReadRecovered: changesKept=2"), std::string::npos);
    EXPECT_FALSE(config->HasUnsavedChanges());
}

TEST_F(WindowsStoreTest, TargetOpenByAReaderMakesTheSaveFailAndKeepsTheOldFile) {
    WriteBytes(ConfigPath(), "{\"n\": 1}");
    auto config = MakeConfig();
    EXPECT_EQ(config->GetInt("n"), 1);
    {
        // The reader shares only reading, so the store cannot replace the file while this handle
        // is open.
        FileHandle reader(ConfigPath(), FILE_SHARE_READ);
        ASSERT_TRUE(reader.Valid());
        config->SetInt("n", 2);
        config->Flush();
        // A failed save keeps the change pending for a later attempt.
        EXPECT_TRUE(config->HasUnsavedChanges());
    }
    EXPECT_EQ(ReadBytes(ConfigPath()), "{\"n\": 1}");
    // No temporary from this process's failed save is left behind.
    EXPECT_FALSE(ReadBytes(FileQuarantine::TemporaryPath(ConfigPath(), GetCurrentProcessId())));
    EXPECT_NE(LogText().find("ConfigManager.Save (nouvel essai dans 1 s): "), std::string::npos);
    // With the reader closed, an explicit flush writes the pending value.
    config->Flush();
    EXPECT_EQ(ParsedConfig().Find("n")->NumberText(), "2");
}

TEST_F(WindowsStoreTest, DamagedFileIsMovedAsideAndReplacedByDefaults) {
    // Truncated JSON leaves the file unparseable.
    WriteBytes(ConfigPath(), "{\"broken\": ");
    auto config = MakeConfig();
    EXPECT_EQ(config->GetBool("broken"), false);
    // The reset notice is set once defaults have replaced a damaged file.
    EXPECT_TRUE(config->TakeSettingsResetNotice());
    config->Flush();
    const auto names = platform->ListFileNames(folder.Path());
    int quarantined = 0;
    for (const auto& name : names) {
        if (name.starts_with(u"config.json.illisible-")) {
            ++quarantined;
            // Only the length is compared, so any timestamp of the form YYYYMMDD-HHMMSS passes.
            EXPECT_EQ(name.size(), std::u16string(u"config.json.illisible-20250301-140509").size());
            EXPECT_EQ(ReadBytes(folder.File(name)), "{\"broken\": ");
        }
    }
    EXPECT_EQ(quarantined, 1);
    // The rewritten file holds defaults, among them a string appLanguage.
    EXPECT_TRUE(ParsedConfig().Find("appLanguage")->IsString());
}

TEST_F(WindowsStoreTest, ChangeIsSavedByTheThreadPoolTimer) {
    WriteBytes(ConfigPath(), "{}");
    // With a 50 ms delay the change is saved by the platform's timer, not by a Flush call.
    auto config = MakeConfig(50ms);
    config->SetString("appLanguage", u"en");
    // Rereads the file until the new value appears, for up to PollUntil's 20 s default.
    EXPECT_TRUE(PollUntil(
        [&] { return ReadBytes(ConfigPath()).value_or("").find("\"en\"") != std::string::npos; }));
    // The final flush must still succeed after the timer's save.
    EXPECT_TRUE(config->FlushFinal(nullptr, 3, 250ms));
}

TEST_F(WindowsStoreTest, OrphanTemporariesOfLiveAndDeadProcesses) {
    HelperProcess live(L"wait");
    HelperProcess dead(L"exit");
    // Waiting makes the id belong to a finished process before its temporary is judged.
    dead.WaitForExit();
    const auto liveTemp = FileQuarantine::TemporaryPath(ConfigPath(), live.Id());
    const auto deadTemp = FileQuarantine::TemporaryPath(ConfigPath(), dead.Id());
    // One temporary per owner: the live helper, the exited helper and this test program.
    const auto ownTemp = FileQuarantine::TemporaryPath(ConfigPath(), GetCurrentProcessId());
    for (const auto& path : {liveTemp, deadTemp, ownTemp}) {
        WriteBytes(path, "half");
    }
    FileQuarantine quarantine(*platform, *log);
    // Matching ignores case and the .exe extension; another name fails even for a live process,
    // and an exited process fails whatever the name.
    EXPECT_TRUE(quarantine.IsSameAppProcessAlive(live.Id(), u"SHELL_STORE_HELPER"));
    EXPECT_FALSE(quarantine.IsSameAppProcessAlive(live.Id(), u"other"));
    EXPECT_FALSE(quarantine.IsSameAppProcessAlive(dead.Id(), u"shell_store_helper"));

    // Seen from a process of the helper's name, the live helper's file stays.
    HelperNamedPlatform helperNamed(*platform);
    FileQuarantine asHelper(helperNamed, *log);
    // Seen as helper-named, only the exited helper's temporary counts as an orphan.
    asHelper.RemoveOrphanTemps(ConfigPath());
    EXPECT_FALSE(ReadBytes(deadTemp));
    EXPECT_TRUE(ReadBytes(liveTemp));
    // This test program has another name: for it the helper's file is an orphan.
    quarantine.RemoveOrphanTemps(ConfigPath());
    EXPECT_FALSE(ReadBytes(liveTemp));
    EXPECT_TRUE(ReadBytes(ownTemp));
}

TEST_F(WindowsStoreTest, LogLinesRotationAndAFileHeldOpen) {
    // A 5 MiB log is rotated at startup and replaces error.log.old, whose earlier content is
    // dropped.
    WriteBytes(folder.File(u"error.log"), std::string(5'242'880, 'x'));
    WriteBytes(folder.File(u"error.log.old"), "older");
    log->RotateLogAtStartup();
    EXPECT_EQ(ReadBytes(folder.File(u"error.log.old"))->size(), 5'242'880u);
    // The é must reach the file as the UTF-8 bytes C3 A9.
    log->LogMessage("Line", u"caf\u00e9");
    // The error line names the exception kind and replaces the user's profile folder with
    // <UserDir>.
    log->LogError("Tag", FileError(FileErrorKind::AccessDenied, "C:\\Users\\anne\\x denied"));
    EXPECT_TRUE(
        PollUntil([&] { return ReadBytes(folder.File(u"error.log")).value_or("").size() > 60; }));
    const std::string text = LogText();
    EXPECT_NE(text.find("] Line: caf\xC3\xA9\n"), std::string::npos);
    EXPECT_NE(text.find("] Tag: UnauthorizedAccessException: <UserDir>\\x denied\n"),
              std::string::npos);

    // While error.log is held without sharing, the immediate write is dropped rather than retried
    // later.
    FileHandle holder(folder.File(u"error.log"), 0);
    ASSERT_TRUE(holder.Valid());
    log->LogMessageNow("Dropped", u"held");
    holder.Close();
    // Once the handle is closed, the next immediate write lands.
    log->LogMessageNow("After", u"free");
    const std::string after = LogText();
    EXPECT_EQ(after.find("Dropped"), std::string::npos);
    EXPECT_NE(after.find("] After: free\n"), std::string::npos);
}

}  // namespace
}  // namespace varlune::shell

namespace varlune::shell {
namespace {

// Wine answers "no package" (15700): an unpackaged run keeps its data beside the program.
TEST(WindowsStorePlatform, UnpackagedRunKeepsItsDataBesideTheProgram) {
    auto platform = CreateWindowsStorePlatform();
    EXPECT_FALSE(platform->IsPackaged());
    // With no package identity, the data folder is the executable's own folder.
    EXPECT_EQ(GetDataFolder(*platform), platform->ExecutableFolder());
}

}  // namespace
}  // namespace varlune::shell
