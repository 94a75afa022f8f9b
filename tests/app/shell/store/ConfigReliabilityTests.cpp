// A process saving the settings in a loop is killed at random moments: "config.json" must
// always be the previous or the new complete file, never half of one, never gone.
#include <gtest/gtest.h>

#include <windows.h>

#include <random>

#include "app/shell/store/ConfigDocument.h"
#include "app/shell/store/FileQuarantine.h"
#include "engine/core/Json.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/SaveLoopContent.h"
#include "tests/app/shell/store/WindowsStoreTestSupport.h"

namespace varlune::shell {
namespace {

using testing::HelperProcess;
using testing::ReadBytes;
using testing::TempFolder;

// Owns an auto-reset event (second argument FALSE) that starts unsignaled, so each wait consumes
// one ready signal and the next kill waits for the new helper's signal.
class EventHandle {
  public:
    explicit EventHandle(const std::wstring& name)
        : h_(CreateEventW(nullptr, FALSE, FALSE, name.c_str())) {}
    ~EventHandle() { CloseHandle(h_); }
    HANDLE Get() const { return h_; }

  private:
    HANDLE h_;
};

// Lists every entry of the folder, "." and ".." included, separated by spaces; it is used only in
// the failure message when config.json is missing.
std::string FolderListing(const std::u16string& folder) {
    std::string listing;
    WIN32_FIND_DATAW data;
    const std::u16string pattern = folder + u"\\*";
    HANDLE find = FindFirstFileW(testing::Wide(pattern), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            listing +=
                Utf16ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(data.cFileName))) +
                " ";
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    return listing;
}

TEST(ConfigReliability, KilledWhileSavingLeavesACompleteFile) {
    TempFolder folder;
    const auto configPath = folder.File(u"config.json");
    // The process id in the name keeps concurrent test runs from sharing one event.
    const std::wstring eventName =
        L"Local\\VarluneSaveLoopReady-" + std::to_wstring(GetCurrentProcessId());
    EventHandle ready(eventName);
    ASSERT_NE(ready.Get(), nullptr);
    // The event name is published through the environment before any helper is started.
    SetEnvironmentVariableW(L"VARLUNE_SAVE_LOOP_EVENT", eventName.c_str());

    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 random(20250301);
    std::uniform_int_distribution<int> killAfterMs(0, 40);
    const std::wstring arguments = L"loop \"" + std::wstring(testing::Wide(folder.Path())) + L"\"";
    std::int64_t lastCounter = 0;
    constexpr int kKills = 40;
    for (int kill = 0; kill < kKills; ++kill) {
        {
            HelperProcess saver(arguments);
            ASSERT_EQ(WaitForSingleObject(ready.Get(), 30'000), WAIT_OBJECT_0) << "kill " << kill;
            ::Sleep(static_cast<DWORD>(killAfterMs(random)));
            saver.Kill();
        }
        const auto bytes = ReadBytes(configPath);
        ASSERT_TRUE(bytes) << "config.json vanished at kill " << kill
                           << "; the folder holds: " << FolderListing(folder.Path());
        json::Value root;
        ASSERT_NO_THROW(root = json::Parse(*bytes))
            << "kill " << kill << ": " << bytes->substr(0, 200);
        const auto* counter = root.Find("counter");
        const auto* pad = root.Find("pad");
        ASSERT_TRUE(counter && pad) << "kill " << kill;
        const auto value = counter->AsInt64().value_or(-1);
        // The counter must never go down; a lower value would mean an older file replaced a newer
        // one.
        EXPECT_GE(value, lastCounter) << "an older file came back at kill " << kill;
        // The pad must match the counter read from the same file, so the whole file comes from a
        // single save.
        EXPECT_EQ(pad->AsString16(), testing::SaveLoopPad(static_cast<std::int32_t>(value)))
            << "kill " << kill;
        lastCounter = value;
    }
    EXPECT_GT(lastCounter, kKills);  // saves happened between the kills

    // Each run removed the temporaries of the runs before it: at most the last one is left.
    WIN32_FIND_DATAW data;
    // Leftover temporaries are counted with the config.json.*.tmp pattern.
    int temporaries = 0;
    const std::u16string pattern = configPath + u".*.tmp";
    HANDLE find = FindFirstFileW(testing::Wide(pattern), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            ++temporaries;
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    EXPECT_LE(temporaries, 1);
}

}  // namespace
}  // namespace varlune::shell
