#include "engine/windows/TargetIntegrity.h"

#include <cstring>
#include <vector>

namespace varlune {

namespace {

// Closes a process or token handle on every path, also when a call throws.
class OwnedHandle {
  public:
    OwnedHandle(IInsertionTargetSystem& system, KernelHandle handle)
        : system_(system), handle_(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() {
        if (handle_ != 0) {
            system_.CloseHandle(handle_);
        }
    }
    KernelHandle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }

  private:
    IInsertionTargetSystem& system_;
    KernelHandle handle_;
};

}  // namespace

bool TargetIntegrity::IsElevatedAboveUs(WindowHandle window) {
    if (window == 0) {
        return false;
    }
    const std::uint32_t processId = system_.WindowProcessId(window);
    if (processId == 0 || processId == system_.CurrentProcessId()) {
        return false;
    }
    // Read before the target, so that it is ready also when the target cannot be read.
    const std::uint32_t own = OwnLevel();
    const OwnedHandle process(
        system_, system_.OpenProcess(kProcessQueryLimitedInformation, false, processId));
    if (!process) {
        return true;
    }
    std::uint32_t level = 0;
    if (!TryGetIntegrityLevel(system_, process.Get(), level)) {
        return true;
    }
    return level > own;
}

bool TargetIntegrity::TryGetIntegrityLevel(IInsertionTargetSystem& system, KernelHandle process,
                                           std::uint32_t& level) {
    level = 0;
    const OwnedHandle token(system, system.OpenProcessToken(process, kTokenQuery));
    if (!token) {
        return false;
    }
    std::uint32_t size = 0;
    system.GetTokenInformation(token.Get(), kTokenIntegrityLevel, {}, size);
    // A label too short to hold its SID's address is as unreadable as none.
    if (size < sizeof(void*)) {
        return false;
    }
    // Pointer-aligned: the label starts with the SID's address.
    std::vector<void*> storage((size + sizeof(void*) - 1) / sizeof(void*));
    const std::span<std::byte> buffer(reinterpret_cast<std::byte*>(storage.data()), size);
    std::uint32_t written = 0;
    if (!system.GetTokenInformation(token.Get(), kTokenIntegrityLevel, buffer, written)) {
        return false;
    }
    const void* sid = nullptr;
    std::memcpy(&sid, buffer.data(), sizeof sid);
    if (sid == nullptr || !system.IsValidSid(sid)) {
        return false;
    }
    const std::uint8_t count = system.SidSubAuthorityCount(sid);
    if (count == 0) {
        return false;
    }
    level = system.SidSubAuthority(sid, count - 1u);
    return true;
}

std::uint32_t TargetIntegrity::OwnLevel() {
    std::call_once(ownLevelOnce_, [this] {
        std::uint32_t level = 0;
        ownLevel_ =
            TryGetIntegrityLevel(system_, system_.CurrentProcess(), level) ? level : kMediumLevel;
    });
    return ownLevel_;
}

}  // namespace varlune
