/*
 * Real-disk fixtures for the Windows store tests. TempFolder makes a uniquely named folder under
 * the user's temporary folder, joins file names onto it with File, and empties and removes it on
 * destruction. HelperProcess starts shell_store_helper.exe from the test program's own folder and
 * kills it on destruction. WriteBytes and ReadBytes move raw bytes to and from files through Win32
 * directly, bypassing the store. Paths are held as std::u16string and handed to Win32 through
 * Wide.
 */
#include "tests/app/shell/store/WindowsStoreTestSupport.h"

#include <atomic>
#include <stdexcept>

namespace varlune::shell::testing {

namespace {

// Reinterprets the UTF-16 units in place; wchar_t is 16 bits on Windows, so the length in units
// carries over unchanged.
std::u16string FromWide(const std::wstring& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.c_str()), s.size());
}

}  // namespace

TempFolder::TempFolder() {
    // Process id, boot tick count and this counter together keep two folders made in the same
    // millisecond by one process apart, e.g. varlune-store-4120-98765-0 and
    // varlune-store-4120-98765-1.
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW's result already ends in a backslash, so the folder name is appended with no
    // separator.
    std::wstring path(temp, length);
    path += L"varlune-store-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(counter++);
    // Failure, including a name that already exists, stops the fixture before any test touches the
    // disk.
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
        throw std::runtime_error("cannot create the test folder");
    }
    path_ = FromWide(path);
}

TempFolder::~TempFolder() {
    WIN32_FIND_DATAW data;
    const std::u16string pattern = path_ + u"\\*";
    HANDLE find = FindFirstFileW(Wide(pattern), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // Only plain files are deleted; the "." and ".." entries and any subfolders are
            // skipped.
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                DeleteFileW(Wide(File(FromWide(data.cFileName))));
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(Wide(path_));
}

std::u16string TempFolder::File(std::u16string_view name) const {
    return path_ + u"\\" + std::u16string(name);
}

std::wstring HelperPath() {
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path(module, length);
    // Keeps everything up to and including the last slash or backslash, so C:\t\tests.exe gives
    // C:\t\shell_store_helper.exe.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"shell_store_helper.exe";
}

HelperProcess::HelperProcess(const std::wstring& arguments) {
    // The quoted program path stays one token even when the folder contains spaces; the arguments
    // follow unquoted.
    std::wstring commandLine = L"\"" + HelperPath() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info_)) {
        throw std::runtime_error("cannot start the helper");
    }
    // Only the process handle is needed for waiting and killing, so the thread handle is closed at
    // once.
    CloseHandle(info_.hThread);
    info_.hThread = nullptr;
}

HelperProcess::~HelperProcess() {
    if (info_.hProcess != nullptr) {
        Kill();
        CloseHandle(info_.hProcess);
    }
}

void HelperProcess::Kill() {
    TerminateProcess(info_.hProcess, 1);
    WaitForExit();
}

void HelperProcess::WaitForExit() {
    // Waits at most 30 seconds and ignores the outcome, so a helper that never exits cannot block
    // the run forever.
    WaitForSingleObject(info_.hProcess, 30'000);
}

void WriteBytes(const std::u16string& path, std::string_view bytes) {
    // CREATE_ALWAYS replaces or creates the file, and share mode 0 keeps every other open out
    // during the write.
    HANDLE file = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot write a test file");
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::optional<std::string> ReadBytes(const std::u16string& path) {
    // Sharing read, write and delete lets a test inspect a file the store currently holds open.
    HANDLE file = CreateFileW(Wide(path), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A missing or unopenable file gives nullopt, which the tests read as "absent".
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    // Appends 64 KiB chunks until ReadFile reports zero bytes at end of file or fails.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    CloseHandle(file);
    return bytes;
}

}  // namespace varlune::shell::testing
