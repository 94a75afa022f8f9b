#pragma once
// IInsertionTargetSystem over the real user32, kernel32 and advapi32 calls, and the
// process-wide text insertion pieces built on it (Windows build only).
#include "engine/windows/IInsertionTargetSystem.h"
#include "engine/windows/TargetIntegrity.h"
#include "engine/windows/TextInsertionService.h"

namespace varlune {

class Win32InsertionTargetSystem final : public IInsertionTargetSystem {
  public:
    static Win32InsertionTargetSystem& Instance();

    bool IsWindow(WindowHandle window) override;
    std::uint32_t CurrentThreadId() override;
    std::uint32_t WindowThreadId(WindowHandle window) override;
    bool AttachThreadInput(std::uint32_t attachFrom, std::uint32_t attachTo, bool attach) override;
    bool SetForegroundWindow(WindowHandle window) override;
    WindowHandle ForegroundWindow() override;
    std::uint32_t CurrentProcessId() override;
    std::uint32_t WindowProcessId(WindowHandle window) override;
    KernelHandle CurrentProcess() override;
    KernelHandle OpenProcess(std::uint32_t access, bool inheritHandle,
                             std::uint32_t processId) override;
    KernelHandle OpenProcessToken(KernelHandle process, std::uint32_t access) override;
    bool GetTokenInformation(KernelHandle token, std::uint32_t informationClass,
                             std::span<std::byte> buffer, std::uint32_t& returnLength) override;
    bool IsValidSid(const void* sid) override;
    std::uint8_t SidSubAuthorityCount(const void* sid) override;
    std::uint32_t SidSubAuthority(const void* sid, std::uint32_t index) override;
    void CloseHandle(KernelHandle handle) override;
};

// The process's one integrity service, over the real system.
TargetIntegrity& ProcessTargetIntegrity();

// A service whose default focus and elevation checks act on the real system.
TextInsertionService MakeWin32TextInsertionService(TextInsertionFunctions functions);

}  // namespace varlune
