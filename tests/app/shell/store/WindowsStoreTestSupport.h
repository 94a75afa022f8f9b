#pragma once
// Real-disk helpers of the Windows store tests: a fresh folder under the temporary folder, the
// helper program, files read and written directly.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

namespace varlune::shell::testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::u16string& Path() const { return path_; }
    std::u16string File(std::u16string_view name) const;

  private:
    std::u16string path_;
};

// A started helper program; killed and closed when dropped.
class HelperProcess {
  public:
    explicit HelperProcess(const std::wstring& arguments);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    void Kill();
    void WaitForExit();

  private:
    PROCESS_INFORMATION info_{};
};

std::wstring HelperPath();
void WriteBytes(const std::u16string& path, std::string_view bytes);
std::optional<std::string> ReadBytes(const std::u16string& path);
// Polls until the condition holds, at most timeout; true when it held.
template <typename Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        ::Sleep(10);
    }
    return true;
}

inline const wchar_t* Wide(const std::u16string& s) {
    return reinterpret_cast<const wchar_t*>(s.c_str());
}

// A file held open as another program would, with the given sharing, while it lives.
class FileHandle {
  public:
    FileHandle(const std::u16string& path, DWORD share)
        : h_(CreateFileW(Wide(path), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~FileHandle() { Close(); }
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (Valid()) {
            CloseHandle(h_);
            h_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE h_;
};

}  // namespace varlune::shell::testing
