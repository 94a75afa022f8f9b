#pragma once
// Whether a window belongs to a process running at a higher integrity level than this one:
// Windows silently drops synthetic input sent to such a window. Every doubt counts as higher.
#include <cstdint>
#include <mutex>

#include "engine/windows/IInsertionTargetSystem.h"
#include "engine/windows/Win32Types.h"

namespace varlune {

class TargetIntegrity {
  public:
    static constexpr std::uint32_t kProcessQueryLimitedInformation = 0x1000;
    static constexpr std::uint32_t kTokenQuery = 0x0008;
    static constexpr std::uint32_t kTokenIntegrityLevel = 25;
    // SECURITY_MANDATORY_MEDIUM_RID: our own level when our token cannot be read.
    static constexpr std::uint32_t kMediumLevel = 0x2000;

    // The system must outlive the service.
    explicit TargetIntegrity(IInsertionTargetSystem& system) : system_(system) {}
    TargetIntegrity(const TargetIntegrity&) = delete;
    TargetIntegrity& operator=(const TargetIntegrity&) = delete;

    // False for no window, a window that is gone and a window of this process; true when the
    // target's process cannot be opened or its level read.
    bool IsElevatedAboveUs(WindowHandle window);

    // Reads the mandatory label of the process's token; false when any step fails.
    static bool TryGetIntegrityLevel(IInsertionTargetSystem& system, KernelHandle process,
                                     std::uint32_t& level);

    // Read from this process's token once, on first use, from any thread.
    std::uint32_t OwnLevel();

  private:
    IInsertionTargetSystem& system_;
    std::once_flag ownLevelOnce_;
    std::uint32_t ownLevel_ = kMediumLevel;
};

}  // namespace varlune
