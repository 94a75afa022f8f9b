/*
 * Counts consecutive probes in which keys went down while the hook stayed silent. It asks for a
 * re-install when the count reaches the threshold, then starts counting again.
 */
#include "engine/windows/HookSilenceWatchdog.h"

#include <stdexcept>

namespace varlune {

HookSilenceWatchdog::HookSilenceWatchdog(int threshold) : threshold_(threshold) {
    if (threshold < 1) {
        throw std::invalid_argument("HookSilenceWatchdog: the threshold must be at least 1");
    }
}

HookSilenceWatchdog::Verdict HookSilenceWatchdog::Observe(bool keyActivity,
                                                          std::uint64_t lastHookEventTick,
                                                          std::uint64_t probeStartTick) {
    // Example with threshold 3: three silent probes return (false, 1), then (false, 2), then
    // (true, re-installs so far).
    if (!keyActivity || lastHookEventTick >= probeStartTick) {
        consecutiveSilentProbes_ = 0;
        return {};
    }
    ++consecutiveSilentProbes_;
    if (consecutiveSilentProbes_ < threshold_) {
        return {false, consecutiveSilentProbes_};
    }
    consecutiveSilentProbes_ = 0;
    ++reinstalls_;
    return {true, reinstalls_};
}

}  // namespace varlune
