#include "engine/windows/Win32InsertionTargetSystem.h"

#include "engine/windows/Win32.h"

#include <utility>

namespace varlune {

namespace {

HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

HANDLE ToHandle(KernelHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

KernelHandle FromHandle(HANDLE handle) {
    return reinterpret_cast<KernelHandle>(handle);
}

PSID ToSid(const void* sid) {
    return const_cast<PSID>(sid);
}

}  // namespace

Win32InsertionTargetSystem& Win32InsertionTargetSystem::Instance() {
    static Win32InsertionTargetSystem instance;
    return instance;
}

bool Win32InsertionTargetSystem::IsWindow(WindowHandle window) {
    return window != 0 && ::IsWindow(ToHwnd(window)) != FALSE;
}

std::uint32_t Win32InsertionTargetSystem::CurrentThreadId() {
    return ::GetCurrentThreadId();
}

std::uint32_t Win32InsertionTargetSystem::WindowThreadId(WindowHandle window) {
    return window == 0 ? 0 : ::GetWindowThreadProcessId(ToHwnd(window), nullptr);
}

bool Win32InsertionTargetSystem::AttachThreadInput(std::uint32_t attachFrom, std::uint32_t attachTo,
                                                   bool attach) {
    return ::AttachThreadInput(attachFrom, attachTo, attach ? TRUE : FALSE) != FALSE;
}

bool Win32InsertionTargetSystem::SetForegroundWindow(WindowHandle window) {
    return ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

WindowHandle Win32InsertionTargetSystem::ForegroundWindow() {
    return reinterpret_cast<WindowHandle>(::GetForegroundWindow());
}

std::uint32_t Win32InsertionTargetSystem::CurrentProcessId() {
    return ::GetCurrentProcessId();
}

std::uint32_t Win32InsertionTargetSystem::WindowProcessId(WindowHandle window) {
    DWORD processId = 0;
    return window != 0 && ::GetWindowThreadProcessId(ToHwnd(window), &processId) != 0 ? processId
                                                                                      : 0;
}

KernelHandle Win32InsertionTargetSystem::CurrentProcess() {
    return FromHandle(::GetCurrentProcess());
}

KernelHandle Win32InsertionTargetSystem::OpenProcess(std::uint32_t access, bool inheritHandle,
                                                     std::uint32_t processId) {
    return FromHandle(::OpenProcess(access, inheritHandle ? TRUE : FALSE, processId));
}

KernelHandle Win32InsertionTargetSystem::OpenProcessToken(KernelHandle process,
                                                          std::uint32_t access) {
    HANDLE token = nullptr;
    return ::OpenProcessToken(ToHandle(process), access, &token) ? FromHandle(token) : 0;
}

bool Win32InsertionTargetSystem::GetTokenInformation(KernelHandle token,
                                                     std::uint32_t informationClass,
                                                     std::span<std::byte> buffer,
                                                     std::uint32_t& returnLength) {
    DWORD length = 0;
    const BOOL ok = ::GetTokenInformation(
        ToHandle(token), static_cast<TOKEN_INFORMATION_CLASS>(informationClass),
        buffer.empty() ? nullptr : buffer.data(), static_cast<DWORD>(buffer.size()), &length);
    returnLength = length;
    return ok != FALSE;
}

bool Win32InsertionTargetSystem::IsValidSid(const void* sid) {
    return sid != nullptr && ::IsValidSid(ToSid(sid)) != FALSE;
}

std::uint8_t Win32InsertionTargetSystem::SidSubAuthorityCount(const void* sid) {
    const PUCHAR count = ::GetSidSubAuthorityCount(ToSid(sid));
    return count == nullptr ? 0 : *count;
}

std::uint32_t Win32InsertionTargetSystem::SidSubAuthority(const void* sid, std::uint32_t index) {
    const PDWORD authority = ::GetSidSubAuthority(ToSid(sid), index);
    return authority == nullptr ? 0 : *authority;
}

void Win32InsertionTargetSystem::CloseHandle(KernelHandle handle) {
    ::CloseHandle(ToHandle(handle));
}

TargetIntegrity& ProcessTargetIntegrity() {
    static TargetIntegrity integrity(Win32InsertionTargetSystem::Instance());
    return integrity;
}

TextInsertionService MakeWin32TextInsertionService(TextInsertionFunctions functions) {
    return TextInsertionService(std::move(functions), Win32InsertionTargetSystem::Instance(),
                                ProcessTargetIntegrity());
}

}  // namespace varlune
