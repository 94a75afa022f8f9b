// Start with Windows over Win32 (the Startup folder's shell link, the approval value) and the
// Windows Runtime (the packaged start-up task).
#include "engine/windows/Win32.h"

#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "app/shell/store/AutoStartSystem.h"
#include "app/shell/store/StartupTaskWinRt.h"
#include "app/shell/store/WindowsStorePlatform.h"

namespace varlune::shell {

namespace {

using win32::ComPtr;

// Long enough for Windows to answer a user's confirmation, short enough not to hang the UI.
constexpr DWORD kStartupTaskTimeoutMs = 30'000;

// Reuses the u16string's buffer as wchar_t, relying on wchar_t being 16-bit as on Windows; the
// pointer is valid only while the string lives.
const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// COM for the calls of one operation: joins the thread's apartment, or enters a
// single-threaded one for the call's length.
class ComApartment {
  public:
    // S_OK and S_FALSE both count as success and are matched by CoUninitialize; RPC_E_CHANGED_MODE
    // fails, so the calls run in the thread's existing apartment and nothing is undone.
    ComApartment() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(hr_)) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    HRESULT hr_;  // RPC_E_CHANGED_MODE: the thread is already in the multithreaded apartment
};

class RegistryKey {
  public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    // Gives RegOpenKeyExW the slot to fill; the destructor closes whatever it holds.
    HKEY* Put() { return &key_; }
    HKEY Get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

class WindowsAutoStartSystem final : public IAutoStartSystem {
  public:
    std::u16string ExecutablePath() override { return ModulePath(); }

    std::optional<std::u16string> StartupFolder() override {
        // The folder may be missing: the shortcut creator makes it.
        PWSTR path = nullptr;
        std::optional<std::u16string> result;
        // KF_FLAG_DONT_VERIFY returns the path even when the folder does not exist; an empty path
        // gives none.
        if (SUCCEEDED(
                SHGetKnownFolderPath(FOLDERID_Startup, KF_FLAG_DONT_VERIFY, nullptr, &path)) &&
            path != nullptr && path[0] != L'\0') {
            result = FromWide(path, wcslen(path));
        }
        // Freed on every path, including failure with a null pointer.
        CoTaskMemFree(path);
        return result;
    }

    bool FolderExists(const std::u16string& path) override {
        const DWORD attributes = GetFileAttributesW(Wide(path));
        // Only a directory counts; FileExists below accepts only non-directories.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool CreateFolder(const std::u16string& path) override {
        // The return code is ignored: the existence check afterwards is the result, so a folder
        // that already existed also counts.
        SHCreateDirectoryExW(nullptr, Wide(path), nullptr);
        return FolderExists(path);
    }

    bool FileExists(const std::u16string& path) override {
        const DWORD attributes = GetFileAttributesW(Wide(path));
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

    bool RemoveFile(const std::u16string& path) override {
        // True also when deletion fails but the file is already gone.
        return DeleteFileW(Wide(path)) || !FileExists(path);
    }

    std::optional<std::vector<std::uint8_t>> ReadBinaryValue(std::u16string_view keyPath,
                                                             std::u16string_view name,
                                                             std::size_t maxBytes) override {
        const std::u16string path(keyPath);
        const std::u16string valueName(name);
        RegistryKey key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(path), 0, KEY_QUERY_VALUE, key.Put()) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        // At least one byte, so a maxBytes of 0 still hands the query a buffer.
        std::vector<std::uint8_t> data(std::max<std::size_t>(maxBytes, 1));
        DWORD type = REG_NONE;
        DWORD size = static_cast<DWORD>(data.size());
        LSTATUS status =
            RegQueryValueExW(key.Get(), Wide(valueName), nullptr, &type, data.data(), &size);
        // A longer value is read whole, then cut; it may grow meanwhile.
        for (int attempt = 0; status == ERROR_MORE_DATA && attempt < 4; ++attempt) {
            data.resize(size);
            size = static_cast<DWORD>(data.size());
            status =
                RegQueryValueExW(key.Get(), Wide(valueName), nullptr, &type, data.data(), &size);
        }
        // Any other failure, or a value type other than REG_BINARY, reads as none.
        if (status != ERROR_SUCCESS || type != REG_BINARY) {
            return std::nullopt;
        }
        // A value shorter than the buffer keeps its own length, so 12 bytes stay 12.
        data.resize(std::min<std::size_t>(size, maxBytes));
        return data;
    }

    bool WriteShortcut(const ShortcutSpec& shortcut) override {
        // COM is set up for this operation only and released when it returns.
        ComApartment apartment;
        ComPtr<IShellLinkW> link;
        // Only exactly S_OK is accepted, so any other success code also fails the write.
        if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                             reinterpret_cast<void**>(link.Put())) != S_OK ||
            !link) {
            return false;
        }
        // Stops at the first refusal, so that no half-made shortcut is saved.
        if (link->SetPath(Wide(shortcut.target)) != S_OK) {
            return false;
        }
        if (!shortcut.workingDirectory.empty() &&
            link->SetWorkingDirectory(Wide(shortcut.workingDirectory)) != S_OK) {
            return false;
        }
        if (link->SetDescription(Wide(shortcut.description)) != S_OK) {
            return false;
        }
        ComPtr<IPersistFile> file;
        if (link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Put())) != S_OK ||
            !file) {
            return false;
        }
        // The .lnk is written at shortcut.path by IPersistFile, and that result decides the whole
        // call.
        return file->Save(Wide(shortcut.path), TRUE) == S_OK;
    }

    StartupTaskState ReadStartupTaskState(std::u16string_view taskId) override {
        ComApartment apartment;
        // The wait for Windows' answer is capped by kStartupTaskTimeoutMs.
        return winrt::ReadState(*winrt::GetStartupTaskStatics().Get(), taskId,
                                kStartupTaskTimeoutMs);
    }

    StartupTaskState RequestEnableStartupTask(std::u16string_view taskId) override {
        ComApartment apartment;
        return winrt::RequestEnable(*winrt::GetStartupTaskStatics().Get(), taskId,
                                    kStartupTaskTimeoutMs);
    }

    void DisableStartupTask(std::u16string_view taskId) override {
        ComApartment apartment;
        winrt::Disable(*winrt::GetStartupTaskStatics().Get(), taskId, kStartupTaskTimeoutMs);
    }
};

}  // namespace

// Windows builds hand out this system.
std::unique_ptr<IAutoStartSystem> CreateAutoStartSystem() {
    return std::make_unique<WindowsAutoStartSystem>();
}

}  // namespace varlune::shell
