// The policy reader against the real registry (HKEY_LOCAL_MACHINE of the test's prefix).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/shell/store/PolicyManager.h"
#include "app/shell/store/WindowsStorePlatform.h"

namespace varlune::shell {
namespace {

// A policy key of the test's own under HKLM, removed again at the end.
class RegistryKey {
  public:
    // The view flag makes the 64-bit or 32-bit registry view explicit, and the key is opened only
    // for setting values.
    RegistryKey(std::wstring path, REGSAM view) : path_(std::move(path)), view_(view) {
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0,
                                  KEY_SET_VALUE | view_, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    // The handle is closed before the key is deleted. The delete uses the same view as the create,
    // so it removes the key that was made.
    ~RegistryKey() {
        RegCloseKey(key_);
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, path_.c_str(), view_, 0);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    void Put(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }
    void PutDword(const wchar_t* name, DWORD value) { Put(name, REG_DWORD, &value, sizeof(value)); }
    void PutText(const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
        // The size counts the terminating null with the text, so an empty string is stored as one
        // null character.
        Put(name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // Each wchar_t is copied unit for unit into char16_t, giving the path in the form
    // PolicyManager takes; both are 16-bit on Windows.
    std::u16string Path() const { return std::u16string(path_.begin(), path_.end()); }

  private:
    std::wstring path_;
    REGSAM view_;
    HKEY key_ = nullptr;
};

// The process id in the key name keeps concurrent test processes from sharing a key, and each test
// adds its own suffix.
std::wstring TestKeyPath(const wchar_t* suffix, const wchar_t* parent = L"SOFTWARE\\Policies") {
    return std::wstring(parent) + L"\\VarluneTest-" + std::to_wstring(GetCurrentProcessId()) +
           suffix;
}

TEST(PolicyRegistryTest, ValuesReadAsDwordTextOrNothing) {
    RegistryKey key(TestKeyPath(L"-values"), KEY_WOW64_64KEY);
    key.PutDword(L"Zero", 0);
    key.PutDword(L"Two", 2);
    key.PutText(L"TextZero", L"0");
    key.PutText(L"Language", L" EN ");
    key.PutText(L"Empty", L"");
    key.PutText(L"Long63", std::wstring(63, L'x'));
    key.PutText(L"Long64", std::wstring(64, L'x'));
    key.PutText(L"Expand", L"fr", REG_EXPAND_SZ);
    const ULONGLONG wide = 1;
    key.Put(L"Qword", REG_QWORD, &wide, sizeof(wide));
    const DWORD binary = 1;
    key.Put(L"Binary", REG_BINARY, &binary, sizeof(binary));

    struct Case {
        std::u16string_view name;
        PolicyValue expected;
    };
    // DWORD and REG_SZ values come back as stored, with no trimming. Text of 63 characters is read
    // but 64 is not. REG_EXPAND_SZ reads as text. QWORD, binary and missing values all read as an
    // empty PolicyValue.
    const Case cases[] = {
        {u"Zero", std::uint32_t{0}},
        {u"Two", std::uint32_t{2}},
        {u"TextZero", std::u16string(u"0")},
        {u"Language", std::u16string(u" EN ")},
        {u"Empty", std::u16string()},
        {u"Long63", std::u16string(63, u'x')},
        {u"Long64", std::monostate{}},
        {u"Expand", std::u16string(u"fr")},  // expanded, then read as REG_SZ
        {u"Qword", std::monostate{}},
        {u"Binary", std::monostate{}},
        {u"Missing", std::monostate{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PolicyManager::ReadRegistryValue(key.Path(), c.name), c.expected)
            << std::string(c.name.begin(), c.name.end());
    }
    // A key that does not exist gives the same empty value as a missing value rather than an
    // error.
    EXPECT_EQ(PolicyManager::ReadRegistryValue(key.Path() + u"-absent", u"Zero"), PolicyValue{});
}

TEST(PolicyRegistryTest, AKeyOnlyInThe32BitViewIsIgnored) {
    // SOFTWARE\Policies itself is shared by both views, so the check uses a redirected key.
    RegistryKey key(TestKeyPath(L"-wow32", L"SOFTWARE"), KEY_WOW64_32KEY);
    key.PutDword(L"NotificationsEnabled", 0);
    HKEY seen = nullptr;
    // Opening the key through the 32-bit view proves the value really exists there. The empty
    // result that follows therefore comes from the reader looking only at the 64-bit view.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, TestKeyPath(L"-wow32", L"SOFTWARE").c_str(), 0,
                            KEY_QUERY_VALUE | KEY_WOW64_32KEY, &seen),
              ERROR_SUCCESS);
    RegCloseKey(seen);
    EXPECT_EQ(PolicyManager::ReadRegistryValue(key.Path(), u"NotificationsEnabled"), PolicyValue{});
}

TEST(PolicyRegistryTest, TheProgramsPolicyKeyBuildsTheSet) {
    // The only test that writes the real policy key, with values no other test reads.
    RegistryKey key(L"SOFTWARE\\Policies\\Varlune", KEY_WOW64_64KEY);
    // LessonsEnabled 7 reads as on. AutoStartEnabled stored as text stays not configured. Language
    // "En" is lower-cased. UsageStats is never written and stays unset.
    key.PutDword(L"NotificationsEnabled", 0);
    key.PutDword(L"LessonsEnabled", 7);
    key.PutText(L"AutoStartEnabled", L"1");
    key.PutText(L"Language", L"En");
    const PolicySet& set = PolicyManager::Read();
    EXPECT_EQ(set.Notifications, false);
    EXPECT_EQ(set.Lessons, true);
    EXPECT_EQ(set.AutoStart, std::nullopt);
    EXPECT_EQ(set.Language, u"en");
    EXPECT_EQ(set.UsageStats, std::nullopt);
}

TEST(WindowsChannelTest, AnUnpackagedRunHasNoFamilyNameAndDoubleClickTimeIsReal) {
    // A test run is unpackaged, so the platform reports no family name and the channel is
    // NotPackaged. The double-click time must equal the system value.
    const auto platform = CreateWindowsStorePlatform();
    EXPECT_FALSE(platform->IsPackaged());
    EXPECT_EQ(platform->PackageFamilyName(), std::nullopt);
    EXPECT_EQ(ChannelOfPackage(platform->IsPackaged(), std::nullopt),
              DistributionChannel::NotPackaged);
    EXPECT_EQ(platform->DoubleClickTime(), GetDoubleClickTime());
}

}  // namespace
}  // namespace varlune::shell
