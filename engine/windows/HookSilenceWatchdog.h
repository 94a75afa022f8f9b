#pragma once
// Tells when keys are being pressed while the keyboard hook hears nothing: Windows detaches a
// low-level hook that was too slow without telling its owner.
#include <cstdint>

namespace varlune {

class HookSilenceWatchdog {
  public:
    struct Verdict {
        bool Reinstall = false;
        // The silent probes so far, or, when Reinstall is set, the re-installs so far.
        int Count = 0;

        friend bool operator==(const Verdict&, const Verdict&) = default;
    };

    // threshold: consecutive silent probes that call for a re-install; at least 1.
    explicit HookSilenceWatchdog(int threshold);

    // keyActivity: a key went down since the previous probe; lastHookEventTick: when the hook
    // was last called; probeStartTick: when the previous probe ran (all GetTickCount64 ms).
    Verdict Observe(bool keyActivity, std::uint64_t lastHookEventTick,
                    std::uint64_t probeStartTick);

    int Threshold() const { return threshold_; }
    int ConsecutiveSilentProbes() const { return consecutiveSilentProbes_; }
    int Reinstalls() const { return reinstalls_; }

  private:
    int threshold_;
    int consecutiveSilentProbes_ = 0;
    int reinstalls_ = 0;
};

}  // namespace varlune
