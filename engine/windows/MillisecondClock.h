#pragma once
// The engine's clock: monotonic milliseconds. Objects take one at construction so that tests
// can drive time by hand.
#include <chrono>
#include <cstdint>
#include <functional>

namespace varlune {

using MillisecondClock = std::function<std::int64_t()>;

// Monotonic milliseconds of the system's steady clock (on Windows, the performance counter),
// the same scale as GetTickCount64 for every difference the engine takes.
inline std::int64_t SteadyClockMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace varlune
