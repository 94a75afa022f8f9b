/*
 * Implements IStorePlatform on Win32 in a class that CreateWindowsStorePlatform hands out, plus
 * ModulePath. File operations hold handles in the Handle wrapper. They pass strings between
 * std::u16string and wchar_t by reinterpreting the same 16-bit units. Every Win32 failure becomes
 * a FileError through ThrowFileError, whose kind follows the error code and whose message names
 * the path. Process queries, package lookups, clocks, a thread-pool one-shot timer and thread-pool
 * work items complete the interface. The timer and work wrappers drop any exception their callback
 * throws, so none escapes onto a pool thread.
 */
#include "app/shell/store/WindowsStorePlatform.h"

#include <windows.h>

#include <shlobj.h>

#include <cwchar>
#include <optional>
#include <string>
#include <system_error>

#include "app/shell/store/StoreErrors.h"
#include "engine/core/Utf.h"
#include "engine/windows/LateBoundFunction.h"

namespace varlune::shell {

namespace {

// The pointer is valid only while text lives. The cast works because wchar_t is 16 bits on
// Windows, so the same UTF-16 units are read as they are.
const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Copies exactly length units, so text needs no terminator within that range.
std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// Asks the system to allocate and fill a buffer with the error's text, converts it to UTF-8 and
// trims trailing newline, carriage return and space characters, since system messages end with a
// line break. If nothing is left, a generic text is used instead; for error 1234 that is "Win32
// error 1234.".
std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string message;
    if (length > 0 && buffer != nullptr) {
        message = Utf16ToUtf8(FromWide(buffer, length));
        while (!message.empty() &&
               (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
            message.pop_back();
        }
    }
    // The buffer was allocated by FormatMessageW itself, so it has to go back through LocalFree.
    if (buffer != nullptr) {
        LocalFree(buffer);
    }
    if (message.empty()) {
        message = "Win32 error " + std::to_string(error) + ".";
    }
    return message;
}

// The messages read like the ones the log has always shown for these failures.
[[noreturn]] void ThrowFileError(DWORD error, const std::u16string& path) {
    const std::string p = Utf16ToUtf8(path);
    // Error codes fold into FileErrorKind. Two codes each map to FolderNotFound, SharingViolation
    // and AlreadyExists, and one each to FileNotFound and AccessDenied. Every other code becomes
    // IoError, carrying the system text followed by the path.
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            throw FileError(FileErrorKind::FileNotFound, "Could not find file '" + p + "'.");
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            throw FileError(FileErrorKind::FolderNotFound,
                            "Could not find a part of the path '" + p + "'.");
        case ERROR_ACCESS_DENIED:
            throw FileError(FileErrorKind::AccessDenied,
                            "Access to the path '" + p + "' is denied.");
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            throw FileError(FileErrorKind::SharingViolation,
                            "The process cannot access the file '" + p +
                                "' because it is being used by another process.");
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            throw FileError(FileErrorKind::AlreadyExists, "The file '" + p + "' already exists.");
        default:
            throw FileError(FileErrorKind::IoError, SystemMessage(error) + " : '" + p + "'");
    }
}

// Owns one kernel handle and closes it at scope exit. Both nullptr and INVALID_HANDLE_VALUE count
// as no handle: CreateFileW reports failure with the latter, and Close leaves the former behind.
class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (Valid()) {
            CloseHandle(h_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    // Closes now, so that a failure to close is seen.
    bool Close() {
        // The member is cleared before closing, so the destructor will not close it again, whether
        // or not CloseHandle succeeds.
        const HANDLE h = h_;
        h_ = nullptr;
        return CloseHandle(h) != FALSE;
    }

  private:
    HANDLE h_;
};

// WriteFile takes a DWORD count, so data goes out in chunks of at most 1 GiB (1 << 30 bytes). The
// loop advances by the bytes actually written and repeats until none are left; for example, 3 GiB
// takes three calls when each writes fully.
void WriteAll(HANDLE file, const void* data, std::size_t size, const std::u16string& path) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes, chunk, &written, nullptr)) {
            ThrowFileError(GetLastError(), path);
        }
        bytes += written;
        size -= written;
    }
}

// Strips a trailing .exe, compared without case, only when something comes before it.
// C:\Apps\Tool.EXE gives Tool, while a file named just .exe keeps its name.
std::u16string ProcessNameOf(std::u16string_view imagePath) {
    std::u16string name(FileNameOf(imagePath));
    if (name.size() > 4 &&
        EqualsIgnoreCase(std::u16string_view(name).substr(name.size() - 4), u".exe")) {
        name.resize(name.size() - 4);
    }
    return name;
}

// The timer's context is this object's address, which is how the static OnTimer reaches callback_.
// Construction throws std::system_error when the pool cannot create a timer.
class ThreadpoolTimer final : public IOneShotTimer {
  public:
    explicit ThreadpoolTimer(std::function<void()> callback) : callback_(std::move(callback)) {
        timer_ = CreateThreadpoolTimer(&ThreadpoolTimer::OnTimer, this, nullptr);
        if (timer_ == nullptr) {
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "CreateThreadpoolTimer");
        }
    }
    // Stop runs first, so no callback is still using callback_ when the timer is closed and the
    // members are destroyed.
    ~ThreadpoolTimer() override {
        Stop();
        CloseThreadpoolTimer(timer_);
    }
    // Setting the timer again replaces any earlier due time, and a period of 0 makes it fire once.
    // Negative delays are clamped to 0. For example, 250 ms becomes -2,500,000, stored as its
    // two's-complement bit pattern across the two FILETIME halves.
    void Arm(std::chrono::milliseconds delay) override {
        ULARGE_INTEGER due;
        // Negative: relative to now, in 100 ns units.
        due.QuadPart = static_cast<ULONGLONG>(
            -static_cast<LONGLONG>(std::max<std::int64_t>(delay.count(), 0)) * 10'000);
        FILETIME fileTime;
        fileTime.dwLowDateTime = due.LowPart;
        fileTime.dwHighDateTime = due.HighPart;
        SetThreadpoolTimer(timer_, &fileTime, 0, 0);
    }
    // A null due time cancels future firings, and TRUE also cancels queued callbacks, then waits
    // for any that are running. Because of that wait, calling Stop from inside the callback would
    // block on itself.
    void Stop() override {
        SetThreadpoolTimer(timer_, nullptr, 0, 0);
        WaitForThreadpoolTimerCallbacks(timer_, TRUE);
    }

  private:
    // Exceptions are dropped here because nothing above a thread-pool callback can catch them.
    static VOID CALLBACK OnTimer(PTP_CALLBACK_INSTANCE, PVOID context, PTP_TIMER) {
        try {
            static_cast<ThreadpoolTimer*>(context)->callback_();
        } catch (...) {
        }
    }
    std::function<void()> callback_;
    PTP_TIMER timer_ = nullptr;
};

// Takes back ownership of the heap function that SubmitWork allocated, so it is deleted after it
// runs, even when it throws.
VOID CALLBACK RunWork(PTP_CALLBACK_INSTANCE, PVOID context) {
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(context));
    try {
        (*work)();
    } catch (...) {
    }
}

class WindowsStorePlatform final : public IStorePlatform {
  public:
    // Reads the whole file into memory, sharing it only with readers, so a file someone has open
    // for writing fails with SharingViolation. The size from GetFileSizeEx only reserves capacity.
    // Reading goes on in 64 KiB pieces until ReadFile returns 0 bytes, so a file that changes size
    // meanwhile is still read to its actual end.
    std::vector<std::uint8_t> ReadFile(const std::u16string& path) override {
        Handle file(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!file.Valid()) {
            ThrowFileError(GetLastError(), path);
        }
        LARGE_INTEGER size;
        if (!GetFileSizeEx(file.Get(), &size)) {
            ThrowFileError(GetLastError(), path);
        }
        std::vector<std::uint8_t> bytes;
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        std::uint8_t buffer[65536];
        for (;;) {
            DWORD read = 0;
            if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) {
                ThrowFileError(GetLastError(), path);
            }
            if (read == 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + read);
        }
        return bytes;
    }

    // CREATE_ALWAYS creates or truncates the file, and sharing 0 keeps others out while writing.
    // FlushFileBuffers pushes the data to disk before closing. The explicit Close lets a failed
    // close throw, where the destructor would ignore it.
    void WriteFileThrough(const std::u16string& path,
                          std::span<const std::uint8_t> bytes) override {
        Handle file(CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid()) {
            ThrowFileError(GetLastError(), path);
        }
        WriteAll(file.Get(), bytes.data(), bytes.size(), path);
        if (!FlushFileBuffers(file.Get())) {
            ThrowFileError(GetLastError(), path);
        }
        if (!file.Close()) {
            ThrowFileError(GetLastError(), path);
        }
    }

    // OPEN_ALWAYS creates a missing file. FILE_APPEND_DATA without plain write access sends every
    // write to the current end, so no seek is needed. Unlike WriteFileThrough, nothing is flushed.
    void AppendToFile(const std::u16string& path, std::string_view bytes) override {
        // Shared for writing too, so that a last-chance line can still be appended while a
        // drain has the file open.
        Handle file(CreateFileW(Wide(path), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid()) {
            ThrowFileError(GetLastError(), path);
        }
        WriteAll(file.Get(), bytes.data(), bytes.size(), path);
    }

    void ReplaceFileAtomically(const std::u16string& target,
                               const std::u16string& replacement) override {
        // One rename over the target: a crash at any moment leaves the old or the new file.
        // Not ReplaceFileW: under Wine a process killed inside it can leave no target at all.
        if (!MoveFileExW(Wide(replacement), Wide(target),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            // The error names the target, even when it is the replacement that is missing.
            ThrowFileError(GetLastError(), target);
        }
    }

    // Without MOVEFILE_REPLACE_EXISTING an existing destination makes the move fail. That error
    // names the destination; any other failure names the source.
    void RenameFile(const std::u16string& from, const std::u16string& to) override {
        if (!MoveFileExW(Wide(from), Wide(to), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            ThrowFileError(error,
                           error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? to : from);
        }
    }

    // Deleting something already gone counts as success, whether the file or a folder on its path
    // is missing.
    void RemoveFile(const std::u16string& path) override {
        if (!DeleteFileW(Wide(path))) {
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
                ThrowFileError(error, path);
            }
        }
    }

    // Directories do not count as files, and any failure to read attributes, access errors
    // included, reads as absent.
    bool FileExists(const std::u16string& path) override {
        const DWORD attributes = GetFileAttributesW(Wide(path));
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

    // Returns -1 for a missing or unreadable path or a directory. Otherwise the two 32-bit halves
    // are joined; high 1 and low 16 give 4,294,967,312.
    std::int64_t FileSize(const std::u16string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(Wide(path), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return -1;
        }
        return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }

    bool FolderExists(const std::u16string& path) override {
        const DWORD attributes = GetFileAttributesW(Wide(path));
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }

    // Creates missing ancestors first, recursing on ParentFolder until one exists or the parent
    // stops changing, as at a drive root. ERROR_ALREADY_EXISTS, for example from a concurrent
    // creator, is not treated as an error.
    void CreateFolder(const std::u16string& path) override {
        if (path.empty() || FolderExists(path)) {
            return;
        }
        const std::u16string parent(ParentFolder(path));
        if (!parent.empty() && parent != path) {
            CreateFolder(parent);
        }
        if (!CreateDirectoryW(Wide(path), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            ThrowFileError(GetLastError(), path);
        }
    }

    // Lists names of plain files only; directories, including the . and .. entries, are skipped. A
    // search that finds nothing gives an empty list. Any other failure, or an error that ends the
    // enumeration early, throws with the folder as path.
    std::vector<std::u16string> ListFileNames(const std::u16string& folder) override {
        std::vector<std::u16string> names;
        WIN32_FIND_DATAW data;
        const std::u16string pattern = JoinPath(folder, u"*");
        HANDLE find = FindFirstFileW(Wide(pattern), &data);
        if (find == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) {
                return names;
            }
            ThrowFileError(error, folder);
        }
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                names.push_back(FromWide(data.cFileName, wcslen(data.cFileName)));
            }
        } while (FindNextFileW(find, &data));
        // GetLastError is read before FindClose can change it. Only ERROR_NO_MORE_FILES means the
        // loop ended normally.
        const DWORD error = GetLastError();
        FindClose(find);
        if (error != ERROR_NO_MORE_FILES) {
            ThrowFileError(error, folder);
        }
        return names;
    }

    std::u16string ExecutableFolder() override {
        return std::u16string(ParentFolder(ModulePath()));
    }

    // Returns empty when the shell cannot give the folder. CoTaskMemFree runs on every path and
    // accepts a null pointer.
    std::u16string LocalAppDataFolder() override {
        PWSTR path = nullptr;
        std::u16string result;
        if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path)) &&
            path != nullptr) {
            result = FromWide(path, wcslen(path));
        }
        CoTaskMemFree(path);
        return result;
    }

    std::uint32_t CurrentProcessId() override { return GetCurrentProcessId(); }

    std::u16string CurrentProcessName() override { return ProcessNameOf(ModulePath()); }

    // Maps the outcome to three states. ERROR_INVALID_PARAMETER from OpenProcess means no such
    // process id. Any other open failure, or a failed name query, means Inaccessible. An exit code
    // other than STILL_ACTIVE means the process has ended even though its handle still opens. Only
    // Running carries a name: the image name without folder or .exe.
    ProcessInfo QueryProcess(std::uint32_t processId) override {
        Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
        if (!process.Valid()) {
            return ProcessInfo{GetLastError() == ERROR_INVALID_PARAMETER
                                   ? ProcessState::NotRunning
                                   : ProcessState::Inaccessible,
                               {}};
        }
        DWORD exitCode = 0;
        if (GetExitCodeProcess(process.Get(), &exitCode) && exitCode != STILL_ACTIVE) {
            return ProcessInfo{ProcessState::NotRunning, {}};
        }
        // 32768 wide characters covers the longest Windows path. length goes in as the buffer size
        // and comes back as the name's length.
        std::wstring buffer(32768, L'\0');
        DWORD length = static_cast<DWORD>(buffer.size());
        if (!QueryFullProcessImageNameW(process.Get(), 0, buffer.data(), &length)) {
            return ProcessInfo{ProcessState::Inaccessible, {}};
        }
        return ProcessInfo{ProcessState::Running, ProcessNameOf(FromWide(buffer.data(), length))};
    }

    std::uint16_t UserDefaultUiLanguage() override { return GetUserDefaultUILanguage(); }
    std::uint32_t DoubleClickTime() override { return GetDoubleClickTime(); }

    // Computed once per process and kept in a static. The function is bound at run time so the
    // program still loads where it does not exist; in that case CallLateBound yields kNoPackage.
    bool IsPackaged() override {
        static const bool packaged = [] {
            static win32::LateBoundFunction getCurrentPackageFullName{L"kernel32.dll",
                                                                      "GetCurrentPackageFullName"};
            UINT32 length = 0;
            constexpr LONG kNoPackage = 15700;
            // Systems without the call have no packages.
            return win32::CallLateBound<LONG WINAPI(UINT32*, PWSTR)>(
                       getCurrentPackageFullName, kNoPackage, &length, nullptr) != kNoPackage;
        }();
        return packaged;
    }

    // Looks the name up in two calls. The first, with no buffer, asks for the needed length
    // including the terminator, and the second fills a buffer of that size. A missing function or
    // any failure gives nullopt. The name is cut at its first null and copied unit for unit.
    std::optional<std::u16string> PackageFamilyName() override {
        using Fn = LONG(WINAPI*)(UINT32*, PWSTR);
        auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetCurrentPackageFamilyName")));
        if (fn == nullptr) {
            return std::nullopt;
        }
        UINT32 length = 0;
        constexpr LONG kNoPackage = 15700;
        if (fn(&length, nullptr) == kNoPackage || length == 0) {
            return std::nullopt;
        }
        std::wstring name(length, L'\0');
        if (fn(&length, name.data()) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        name.resize(std::wcslen(name.c_str()));
        if (name.empty()) {
            return std::nullopt;
        }
        return std::u16string(name.begin(), name.end());
    }

    LocalTime LocalNow() override {
        SYSTEMTIME t;
        GetLocalTime(&t);
        return LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
    }

    std::chrono::system_clock::time_point UtcNow() override {
        return std::chrono::system_clock::now();
    }

    // UtcNow follows the wall clock and can jump when it is set. MonotonicNow only moves forward,
    // which suits measuring intervals.
    std::chrono::steady_clock::time_point MonotonicNow() override {
        return std::chrono::steady_clock::now();
    }

    // Negative durations become a 0 ms sleep, which only gives up the rest of the time slice.
    void Sleep(std::chrono::milliseconds duration) override {
        ::Sleep(static_cast<DWORD>(std::max<std::int64_t>(duration.count(), 0)));
    }

    std::unique_ptr<IOneShotTimer> CreateTimer(std::function<void()> callback) override {
        return std::make_unique<ThreadpoolTimer>(std::move(callback));
    }

    // The function moves to the heap because the pool passes a single pointer. RunWork frees it
    // after running. When the pool refuses the item, it is freed here, and false tells the caller
    // the work never ran.
    bool SubmitWork(std::function<void()> work) override {
        auto* context = new std::function<void()>(std::move(work));
        if (TrySubmitThreadpoolCallback(&RunWork, context, nullptr)) {
            return true;
        }
        delete context;
        return false;
    }
};

}  // namespace

// Starts at MAX_PATH and doubles the buffer while the result fills it completely, which is how
// GetModuleFileNameW reports truncation. Sizes go 260, 520, 1040 and so on up to 33,280, and a
// result that still fills that last buffer gives empty.
std::u16string ModulePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return FromWide(buffer.data(), length);
        }
        if (buffer.size() >= 32'768) {
            return {};  // longer than any Windows path
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::unique_ptr<IStorePlatform> CreateWindowsStorePlatform() {
    return std::make_unique<WindowsStorePlatform>();
}

}  // namespace varlune::shell
