#pragma once
// The Greek, Cyrillic and scientific layers kept without pressing their dead key before every
// letter: a tap applies the layer to the next key, a hold to the first key pressed during it,
// a quick double tap locks it for one run of the application in front. Pure state on the UI
// thread: it never sends input.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/windows/EngineEvents.h"
#include "engine/windows/ForegroundProcessIdentity.h"
#include "engine/windows/MaintainableLayerState.h"
#include "engine/windows/MillisecondClock.h"

namespace varlune {

class MaintainableLayerManager {
  public:
    static constexpr std::int32_t kMinDoublePressMilliseconds = 150;
    static constexpr std::int32_t kMaxDoublePressMilliseconds = 1000;

    // u"dk_greek", u"dk_cyrillic", u"dk_scientific", in this order.
    static std::span<const std::u16string_view> SupportedLayers();

    // Without a clock the steady system clock is used. Starts disabled, no layer, 500 ms.
    explicit MaintainableLayerManager(MillisecondClock clock = {});

    // Identifiers outside SupportedLayers are ignored; the time is clamped to 150 ... 1000 ms.
    void Configure(bool enabled, const std::vector<std::u16string>& layers,
                   std::int32_t doublePressMilliseconds);

    bool Enabled() const { return enabled_; }
    bool IsAllowed(std::u16string_view layer) const;
    std::int32_t DoublePressMilliseconds() const { return doublePressMilliseconds_; }

    MaintainableLayerState GetState(std::uint32_t processId, std::int64_t startTime) const;
    const ForegroundProcessIdentity& CurrentIdentity() const { return current_; }
    void SetForeground(std::uint32_t processId, std::int64_t startTime, bool secureInput);

    // True when the key was taken as a layer key (its auto-repeat included).
    bool OnLayerKeyDown(std::u16string_view layer, std::uint32_t scanCode);
    bool OnLayerKeyUp(std::uint32_t scanCode);
    // Another key went down while a layer key is held: the layer applies to it.
    void UseHeldLayer();

    struct HeldLayer {
        std::uint32_t ScanCode = 0;
        std::u16string Layer;

        friend bool operator==(const HeldLayer&, const HeldLayer&) = default;
    };
    std::optional<HeldLayer> TryGetHeldLayer() const;

    void ConsumeOneShot();
    // True when a one-shot layer (of any application) was cancelled.
    bool CancelOneShot();
    // Key-down: removes the current application's lock (true: swallow the Escape). Key-up: true
    // when its key-down removed a lock.
    bool UnlockOnEscape(bool keyDown);
    // True when a layer key was held.
    bool ReleaseHeldLayer();
    void ResetTransient();
    // Removes every lock whose (process id, start time) the predicate does not keep.
    void RemoveLocksWhere(const std::function<bool(std::uint32_t, std::int64_t)>& keep);

    // Raised, each subscriber called in turn, whenever an operation changed what GetState
    // reports for the current identity. A subscriber's exception reaches the caller.
    EngineEvent<> Changed;

  private:
    using LayerIndex = int;  // index into SupportedLayers
    using IdentityKey = std::pair<std::uint32_t, std::int64_t>;

    struct Held {
        LayerIndex Layer;
        std::uint32_t ScanCode;
        ForegroundProcessIdentity Identity;
        bool Used;
    };
    struct OneShot {
        LayerIndex Layer;
        ForegroundProcessIdentity Identity;
    };
    struct Candidate {
        LayerIndex Layer;
        ForegroundProcessIdentity Identity;
        std::int64_t ReleaseTime;
    };

    static std::optional<LayerIndex> IndexOf(std::u16string_view layer);
    static IdentityKey KeyOf(const ForegroundProcessIdentity& identity) {
        return {identity.ProcessId, identity.StartTimeTicks};
    }
    bool Allowed(LayerIndex layer) const { return (allowedMask_ & (1u << layer)) != 0; }
    void ClearTransient();
    // Runs the change and raises Changed when the current identity's state differs afterwards.
    template <typename F>
    auto Mutate(F&& change);

    MillisecondClock clock_;
    bool enabled_ = false;
    unsigned allowedMask_ = 0;
    std::int32_t doublePressMilliseconds_ = 500;
    ForegroundProcessIdentity current_;
    bool secureInput_ = false;
    std::map<IdentityKey, LayerIndex> locks_;
    std::optional<Held> held_;
    std::optional<OneShot> oneShot_;
    std::optional<Candidate> candidate_;
    bool escapeSwallowed_ = false;
};

}  // namespace varlune
