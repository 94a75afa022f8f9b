/*
 * Tests the process-wide store and the ConfigManager behind it. The first test installs
 * ProcessStore over a FakeStorePlatform. It checks that logging before Install does nothing, that
 * errors and messages reach error.log after Install, that Flush writes config.json, and that
 * Uninstall clears the accessors. The second test builds a ConfigManager directly and runs four
 * writer threads against one saving thread. It shows that paired changes made under Lock,
 * alongside concurrent Flush calls, lose nothing.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/core/Json.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

using testing::FakeStorePlatform;

const std::u16string kFolder = u"C:\\Data";

// Builds keys such as "k0" or "copy3", so each writer thread owns its own pair of keys.
std::string Key(std::string_view prefix, int n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

TEST(ProcessStore, LogsNothingBeforeInstallAndEverythingAfter) {
    ConfigManager::LogMessage("Early", u"dropped");  // no store yet: nothing happens
    EXPECT_EQ(ProcessStore::Config(), nullptr);

    auto owned = std::make_unique<FakeStorePlatform>();
    FakeStorePlatform& platform = *owned;
    ProcessStore::Install(std::move(owned), ConfigOptions{kFolder});
    ConfigManager::LogError("ConfigManager.Save", FileError(FileErrorKind::IoError, "disk"));
    ConfigManager::LogMessageNow("HookSilentlyDetached", u"x");
    EXPECT_TRUE(ConfigManager::GetLastErrorInfo().errorSeen);
    ConfigManager::Instance()->SetInt("a", 1);
    ConfigManager::Instance()->Flush();
    // The saved file uses CRLF line ends and two-space indents, and keeps appLanguage ahead of the
    // key set here.
    EXPECT_EQ(platform.FileText(kFolder + u"\\config.json"),
              "{\r\n  \"appLanguage\": \"fr\",\r\n  \"a\": 1\r\n}");
    // The IoError kind is written under the name IOException. Both entries carry the same
    // timestamp, and each line ends with a plain newline, unlike the config file.
    EXPECT_EQ(platform.FileText(kFolder + u"\\error.log"),
              "[2025-03-01T14:05:09] ConfigManager.Save: IOException: disk\n"
              "[2025-03-01T14:05:09] HookSilentlyDetached: x\n");
    ProcessStore::Uninstall();
    EXPECT_EQ(ProcessStore::Log(), nullptr);
}

TEST(ConfigManagerThreads, ConcurrentChangesAndSavesLoseNothing) {
    FakeStorePlatform platform;
    ErrorLog log(platform, kFolder);
    platform.PutFile(kFolder + u"\\config.json", "{}");
    ConfigManager config(platform, log, ConfigOptions{kFolder});
    constexpr int kThreads = 4;
    constexpr int kChanges = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 1; i <= kChanges; ++i) {
                // Holding the lock over both SetInt calls keeps a concurrent save from catching
                // one key updated without its copy. After all threads join, both keys of each pair
                // must end at kChanges.
                auto lock = config.Lock();  // two changes as one
                config.SetInt(Key("k", t), i);
                config.SetInt(Key("copy", t), i);
            }
        });
    }
    std::thread saver([&] {
        for (int i = 0; i < 100; ++i) {
            config.Flush();
        }
    });
    for (auto& w : writers) {
        w.join();
    }
    saver.join();
    // A final Flush after every thread has stopped makes the file hold the last values, so no
    // unsaved changes may remain.
    config.Flush();
    const auto saved = json::Parse(*platform.FileText(kFolder + u"\\config.json"));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(saved.Find(Key("k", t))->NumberText(), std::to_string(kChanges));
        EXPECT_EQ(saved.Find(Key("copy", t))->NumberText(), std::to_string(kChanges));
    }
    EXPECT_FALSE(config.HasUnsavedChanges());
}

}  // namespace
}  // namespace varlune::shell
