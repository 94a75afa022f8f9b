// Start with Windows against the real system: the shell link in the user's Startup folder
// read back through IShellLinkW, the approval value in HKEY_CURRENT_USER, and the start-up
// task's activation, which fails here as on any system without the Windows Runtime class.
#include <gtest/gtest.h>

#include "engine/windows/Win32.h"

#include <objbase.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shell/store/AutoStart.h"
#include "app/shell/store/AutoStartTexts.h"
#include "app/shell/store/InterfaceLanguage.h"
#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/SettingsKeys.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using State = AutoStartWindowsState;
namespace texts = autostart_texts;

// W and U copy text code unit by code unit. On Windows both wchar_t and char16_t hold UTF-16
// units, so the text is not changed.
std::wstring W(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}
std::u16string U(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

std::wstring ModulePath() {
    wchar_t buffer[MAX_PATH * 4];
    // The returned length excludes the terminator, so the string holds exactly the path.
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    return std::wstring(buffer, length);
}

struct LinkContent {
    std::wstring target, workingDirectory, description;
};

// What the shell itself reads from the link file.
std::optional<LinkContent> ReadLink(const std::wstring& path) {
    win32::ComPtr<IShellLinkW> link;
    win32::ComPtr<IPersistFile> file;
    // The short-circuit stops at the first failure. A missing or unreadable link therefore gives
    // nullopt instead of partial content.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Put()))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Put()))) ||
        FAILED(file->Load(path.c_str(), STGM_READ))) {
        return std::nullopt;
    }
    wchar_t target[MAX_PATH * 4] = {};
    wchar_t folder[MAX_PATH * 4] = {};
    wchar_t description[INFOTIPSIZE] = {};
    // SLGP_RAWPATH returns the target as stored, without expanding it, so it can be compared
    // directly with the module path.
    if (FAILED(link->GetPath(target, MAX_PATH * 4, nullptr, SLGP_RAWPATH)) ||
        FAILED(link->GetWorkingDirectory(folder, MAX_PATH * 4)) ||
        FAILED(link->GetDescription(description, INFOTIPSIZE))) {
        return std::nullopt;
    }
    return LinkContent{target, folder, description};
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A folder at the link path does not count as a file. This matters because one test puts a
    // folder there.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The tests share the prefix's one Startup folder and approval key: one runs at a time, and
// each starts and ends with neither the link nor the value.
class AutoStartWindowsTest : public ::testing::Test {
  protected:
    // A named mutex lets only one test at a time, across processes, touch the shared Startup
    // folder and approval key. The destructor releases it last.
    AutoStartWindowsTest()
        : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\VarluneAutoStartWindowsTest")) {
        WaitForSingleObject(mutex_.get(), INFINITE);
        // COM must be initialised on this thread before ReadLink can create the shell link object.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const auto folder = system_->StartupFolder();
        EXPECT_TRUE(folder.has_value());
        // If no Startup folder is reported, folder_ is empty. The failed EXPECT above marks the
        // test, but the setup still continues.
        folder_ = W(folder.value_or(u""));
        link_ = folder_ + L"\\" + W(texts::kShortcutFileName);
        // Cleaning first removes anything left over from an aborted earlier run.
        Clean();
    }
    ~AutoStartWindowsTest() override {
        Clean();
        InterfaceLanguage::Set(u"fr");
        CoUninitialize();
        ReleaseMutex(mutex_.get());
    }

    void Clean() {
        // The directory removal handles the folder that one test creates at the link's name, and
        // DeleteFileW handles a real link. Errors are ignored because either one may be absent.
        RemoveDirectoryW(link_.c_str());
        DeleteFileW(link_.c_str());
        RegDeleteKeyValueW(HKEY_CURRENT_USER, W(texts::kApprovalKeyPath).c_str(),
                           W(texts::kShortcutFileName).c_str());
    }
    // An ASSERT failure here returns only from this helper, not from the test that called it.
    void PutApproval(DWORD type, const std::vector<BYTE>& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, W(texts::kApprovalKeyPath).c_str(), 0, nullptr,
                                  0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, W(texts::kShortcutFileName).c_str(), 0, type, bytes.data(),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    ConfigManager& Config() { return *ProcessStore::Config(); }
    AutoStart Make(bool packaged) { return AutoStart(*system_, Config(), packaged); }
    std::optional<bool> StoredSetting() {
        const auto value = Config().GetValue(keys::AutoStartEnabled.name);
        return value ? std::optional<bool>(value->AsBool()) : std::nullopt;
    }

    win32::UniqueHandle mutex_;
    testing::ProcessLogCapture log_;
    // This is the real Windows implementation, shared by the fixture's helpers and every AutoStart
    // it makes.
    std::unique_ptr<IAutoStartSystem> system_ = CreateAutoStartSystem();
    std::wstring folder_;
    std::wstring link_;
};

TEST_F(AutoStartWindowsTest, ShortcutStartsTheRunningExecutableFromItsFolder) {
    const std::wstring exe = ModulePath();
    // This keeps everything before the last backslash, so "C:\a\b.exe" becomes "C:\a".
    const std::wstring exeFolder = exe.substr(0, exe.find_last_of(L'\\'));
    for (const auto* language : {u"en", u"fr"}) {
        SCOPED_TRACE(W(language));
        InterfaceLanguage::Set(language);
        auto autoStart = Make(false);
        ASSERT_TRUE(autoStart.Set(true));
        ASSERT_TRUE(IsFile(link_));
        const auto content = ReadLink(link_);
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->target, exe);
        EXPECT_EQ(content->workingDirectory, exeFolder);
        EXPECT_EQ(content->description,
                  W(language == std::u16string_view(u"en") ? texts::kShortcutDescriptionEn
                                                           : texts::kShortcutDescriptionFr));
        EXPECT_EQ(autoStart.GetState(), State::Enabled);
        EXPECT_EQ(StoredSetting(), true);
    }
}

TEST_F(AutoStartWindowsTest, ApprovalValueWithBitZeroSetTurnsTheShortcutOff) {
    auto autoStart = Make(false);
    ASSERT_TRUE(autoStart.Set(true));
    // A 100-byte value whose first byte is 0x03 must still read as off, although it is longer than
    // 64 bytes.
    std::vector<BYTE> longOff(100, 0);
    longOff[0] = 0x03;
    struct Case {
        const char* name;
        std::optional<DWORD> type;
        std::vector<BYTE> bytes;
        State expected;
    };
    // Only a REG_BINARY value is read. A REG_DWORD holding 0x03 leaves the link in charge, so the
    // state is Enabled.
    const Case cases[] = {
        {"no value", std::nullopt, {}, State::Enabled},
        {"on", REG_BINARY, {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, State::Enabled},
        {"off", REG_BINARY, {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, State::DisabledByUser},
        {"empty", REG_BINARY, {}, State::Enabled},
        {"longer than 64 bytes", REG_BINARY, longOff, State::DisabledByUser},
        {"not binary", REG_DWORD, {0x03, 0, 0, 0}, State::Enabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is deleted for every case, so that the "no value" case really sees none.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, W(texts::kApprovalKeyPath).c_str(),
                           W(texts::kShortcutFileName).c_str());
        if (c.type) {
            PutApproval(*c.type, c.bytes);
        }
        EXPECT_EQ(autoStart.GetState(), c.expected);
    }
}

TEST_F(AutoStartWindowsTest, TurningOnWhileTheUserKeepsItOffWritesTheLinkAndReportsTheBlock) {
    PutApproval(REG_BINARY, {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    InterfaceLanguage::Set(u"en");
    auto autoStart = Make(false);
    // The link is still written, but Set reports false, stores false and gives the blocked
    // message, because the approval value keeps the feature off.
    EXPECT_FALSE(autoStart.Set(true));
    EXPECT_TRUE(IsFile(link_));
    EXPECT_EQ(autoStart.GetState(), State::DisabledByUser);
    EXPECT_EQ(StoredSetting(), false);
    EXPECT_EQ(autoStart.GetFailureMessage(), texts::kBlockedEn);

    EXPECT_FALSE(autoStart.ApplyMachinePolicy(true));
    EXPECT_TRUE(log_.Has(
        "AutoStartPolicyNotApplied: AutoStartEnabled=1: refused by Windows (DisabledByUser)"));
}

TEST_F(AutoStartWindowsTest, TurningOffRemovesTheLinkAndAMissingStartupFolderIsMadeAgain) {
    auto autoStart = Make(false);
    ASSERT_TRUE(autoStart.Set(true));
    EXPECT_TRUE(autoStart.Set(false));
    EXPECT_FALSE(IsFile(link_));
    EXPECT_EQ(autoStart.GetState(), State::Disabled);
    EXPECT_EQ(StoredSetting(), false);
    // Turning off again, when there is no link, still succeeds.
    EXPECT_TRUE(autoStart.Set(false));

    // The prefix's Startup folder is empty now; without it the creator makes it.
    ASSERT_TRUE(RemoveDirectoryW(folder_.c_str())) << GetLastError();
    EXPECT_EQ(system_->StartupFolder(), U(folder_));
    EXPECT_TRUE(autoStart.Set(true));
    EXPECT_TRUE(IsFile(link_));
    EXPECT_TRUE(autoStart.ApplyMachinePolicy(false));
    EXPECT_FALSE(IsFile(link_));
}

TEST_F(AutoStartWindowsTest, LinkThatCannotBeSavedIsAFailureWithTheFolderMessage) {
    // A folder of the link's name makes IPersistFile::Save fail.
    ASSERT_TRUE(CreateDirectoryW(link_.c_str(), nullptr));
    InterfaceLanguage::Set(u"fr");
    auto autoStart = Make(false);
    EXPECT_FALSE(autoStart.Set(true));
    // Nothing is stored and the state stays Disabled, because no file exists at the link path.
    EXPECT_EQ(StoredSetting(), std::nullopt);
    EXPECT_EQ(autoStart.GetState(), State::Disabled);
    EXPECT_EQ(autoStart.GetFailureMessage(), texts::kRegistrationUnpackagedFr);
}

TEST_F(AutoStartWindowsTest, PackagedTaskFailsCleanlyWhenTheRuntimeClassIsMissing) {
    try {
        // Reading the task state directly has to throw StartupTaskError, which carries the HRESULT
        // of the failed activation.
        system_->ReadStartupTaskState(texts::kStartupTaskId);
        FAIL() << "the start-up task was activated";
    } catch (const StartupTaskError& error) {
        // Wine does not register the class.
        EXPECT_EQ(static_cast<std::uint32_t>(error.HResult()), 0x80040154u) << error.what();
    }
    InterfaceLanguage::Set(u"en");
    auto autoStart = Make(true);
    // Without the class, the state is Unknown and both directions of Set fail without storing
    // anything. The packaged path does not fall back to writing a link. The policy refusal names
    // Unknown as the state.
    EXPECT_EQ(autoStart.GetState(), State::Unknown);
    EXPECT_FALSE(autoStart.Set(true));
    EXPECT_FALSE(autoStart.Set(false));
    EXPECT_EQ(StoredSetting(), std::nullopt);
    EXPECT_FALSE(IsFile(link_));
    EXPECT_EQ(autoStart.GetFailureMessage(), texts::kRegistrationPackagedEn);
    EXPECT_FALSE(autoStart.ApplyMachinePolicy(true));
    EXPECT_TRUE(log_.Has("AutoStart.SetStartupTask"));
    EXPECT_TRUE(log_.Has(
        "RoGetActivationFactory(Windows.ApplicationModel.StartupTask) failed (0x80040154)"));
    EXPECT_TRUE(
        log_.Has("AutoStartPolicyNotApplied: AutoStartEnabled=1: refused by Windows (Unknown)"));
}

}  // namespace
}  // namespace varlune::shell
