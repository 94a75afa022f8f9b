#pragma once
// What bringing a target window to the front and reading its integrity level ask of Windows,
// so that both can be tested against a scripted system.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/windows/Win32Types.h"

namespace varlune {

// A kernel handle (process or token) as a pointer-sized integer; 0 is none.
using KernelHandle = std::uintptr_t;

class IInsertionTargetSystem {
  public:
    virtual ~IInsertionTargetSystem() = default;

    // --- Windows and input queues ---
    virtual bool IsWindow(WindowHandle window) = 0;
    virtual std::uint32_t CurrentThreadId() = 0;
    // GetWindowThreadProcessId's thread id; 0 for a window that is gone.
    virtual std::uint32_t WindowThreadId(WindowHandle window) = 0;
    virtual bool AttachThreadInput(std::uint32_t attachFrom, std::uint32_t attachTo,
                                   bool attach) = 0;
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    virtual WindowHandle ForegroundWindow() = 0;

    // --- Processes and tokens ---
    virtual std::uint32_t CurrentProcessId() = 0;
    // GetWindowThreadProcessId's process id; 0 for a window that is gone.
    virtual std::uint32_t WindowProcessId(WindowHandle window) = 0;
    // The pseudo-handle of this process: never closed.
    virtual KernelHandle CurrentProcess() = 0;
    // 0 on failure.
    virtual KernelHandle OpenProcess(std::uint32_t access, bool inheritHandle,
                                     std::uint32_t processId) = 0;
    // 0 on failure.
    virtual KernelHandle OpenProcessToken(KernelHandle process, std::uint32_t access) = 0;
    // GetTokenInformation into the buffer (which may be empty); returnLength receives the size
    // written or, when the buffer is too small, the size needed.
    virtual bool GetTokenInformation(KernelHandle token, std::uint32_t informationClass,
                                     std::span<std::byte> buffer, std::uint32_t& returnLength) = 0;
    virtual bool IsValidSid(const void* sid) = 0;
    // Only for a SID that IsValidSid accepted.
    virtual std::uint8_t SidSubAuthorityCount(const void* sid) = 0;
    virtual std::uint32_t SidSubAuthority(const void* sid, std::uint32_t index) = 0;
    virtual void CloseHandle(KernelHandle handle) = 0;
};

}  // namespace varlune
