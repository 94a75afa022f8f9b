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

}  // namespace varlune::shell::testing
