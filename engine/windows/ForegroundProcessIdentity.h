#pragma once
// One run of an application: its process id and creation time, so that a reused process id
// never counts as the same application.
#include <cstdint>
#include <string>

namespace varlune {

struct ForegroundProcessIdentity {
    std::uint32_t ProcessId = 0;
    std::int64_t StartTimeTicks = 0;  // creation time as IWin32Api::TryGetProcessStartTime reads it

    bool IsValid() const { return ProcessId != 0; }

    // "ForegroundProcessIdentity { ProcessId = 12, StartTimeTicks = 34, IsValid = True }"
    std::string ToString() const;

    friend bool operator==(const ForegroundProcessIdentity&,
                           const ForegroundProcessIdentity&) = default;
};

}  // namespace varlune
