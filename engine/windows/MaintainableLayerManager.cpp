/*
 * Runs the tap, hold and double-tap state machine for the three layers. Key events move the
 * optional held, one-shot and candidate records and the per-application lock map. Each public
 * operation that changes state runs inside Mutate, which compares GetState for the current
 * identity before and after and raises Changed when they differ. Layers are kept as indices into a
 * fixed table, and permitted layers as bits of a mask, so Configure must prune any state whose
 * layer lost its bit. Nothing is reported until SetForeground has set a non-zero process as
 * current.
 */
#include "engine/windows/MaintainableLayerManager.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace varlune {
namespace {

// A layer's position here is its LayerIndex and its bit in allowedMask_: u"dk_cyrillic" is index
// 1, so its bit value is 2.
constexpr std::array<std::u16string_view, 3> kSupportedLayers{u"dk_greek", u"dk_cyrillic",
                                                              u"dk_scientific"};

}  // namespace

std::span<const std::u16string_view> MaintainableLayerManager::SupportedLayers() {
    return kSupportedLayers;
}

MaintainableLayerManager::MaintainableLayerManager(MillisecondClock clock)
    : clock_(clock ? std::move(clock) : MillisecondClock(&SteadyClockMilliseconds)) {
    // Runs inside Mutate, but no Changed is raised because GetState reports None both before and
    // after while disabled.
    Configure(false, {}, 500);
}

std::optional<MaintainableLayerManager::LayerIndex> MaintainableLayerManager::IndexOf(
    std::u16string_view layer) {
    // An unknown identifier yields nullopt, which every caller treats as a layer that is not
    // allowed.
    const auto it = std::ranges::find(kSupportedLayers, layer);
    if (it == kSupportedLayers.end()) {
        return std::nullopt;
    }
    return static_cast<LayerIndex>(it - kSupportedLayers.begin());
}

bool MaintainableLayerManager::IsAllowed(std::u16string_view layer) const {
    const auto index = IndexOf(layer);
    return index && Allowed(*index);
}

template <typename F>
auto MaintainableLayerManager::Mutate(F&& change) {
    // before is read for the identity current on entry and the comparison for the identity current
    // on exit, so a SetForeground from a locked application to an unlocked one raises Changed.
    const MaintainableLayerState before = GetState(current_.ProcessId, current_.StartTimeTicks);
    auto raiseIfChanged = [&] {
        if (GetState(current_.ProcessId, current_.StartTimeTicks) != before) {
            // A handler's exception leaves the loop, so later handlers are skipped and the caller
            // never gets the result.
            for (const auto& handler : Changed.Snapshot()) {
                (*handler)();
            }
        }
    };
    // Non-void changes return their result only after the subscribers have run.
    if constexpr (std::is_void_v<decltype(change())>) {
        change();
        raiseIfChanged();
    } else {
        auto result = change();
        raiseIfChanged();
        return result;
    }
}

void MaintainableLayerManager::ClearTransient() {
    held_.reset();
    oneShot_.reset();
    candidate_.reset();
}

void MaintainableLayerManager::Configure(bool enabled, const std::vector<std::u16string>& layers,
                                         std::int32_t doublePressMilliseconds) {
    Mutate([&] {
        enabled_ = enabled;
        // The mask is rebuilt from scratch, so a layer left out of layers becomes disallowed, and
        // a duplicate sets the same bit again.
        allowedMask_ = 0;
        for (const std::u16string& layer : layers) {
            if (const auto index = IndexOf(layer)) {
                allowedMask_ |= 1u << *index;
            }
        }
        // For example, 100 becomes 150 and 5000 becomes 1000.
        doublePressMilliseconds_ = std::clamp(doublePressMilliseconds, kMinDoublePressMilliseconds,
                                              kMaxDoublePressMilliseconds);
        // Disabling also drops every lock, so enabling again starts with no application locked.
        if (!enabled_) {
            ClearTransient();
            locks_.clear();
            return;
        }
        // While enabled, only state whose layer lost its permission is dropped; everything else
        // survives the reconfiguration.
        std::erase_if(locks_, [&](const auto& lock) { return !Allowed(lock.second); });
        if (held_ && !Allowed(held_->Layer)) {
            held_.reset();
        }
        if (oneShot_ && !Allowed(oneShot_->Layer)) {
            oneShot_.reset();
        }
        if (candidate_ && !Allowed(candidate_->Layer)) {
            candidate_.reset();
        }
    });
}

MaintainableLayerState MaintainableLayerManager::GetState(std::uint32_t processId,
                                                          std::int64_t startTime) const {
    const ForegroundProcessIdentity identity{processId, startTime};
    // Locks of background applications are kept but reported only while their identity is current.
    if (!enabled_ || secureInput_ || processId == 0 || identity != current_) {
        return MaintainableLayerState::None();
    }
    // A one-shot outranks a lock: with dk_greek locked and a one-shot dk_cyrillic, the state reads
    // OneShot dk_cyrillic until it is consumed.
    if (oneShot_ && oneShot_->Identity == identity && Allowed(oneShot_->Layer)) {
        return {std::u16string(kSupportedLayers[oneShot_->Layer]), MaintainableLayerMode::OneShot,
                identity};
    }
    const auto lock = locks_.find(KeyOf(identity));
    if (lock != locks_.end() && Allowed(lock->second)) {
        return {std::u16string(kSupportedLayers[lock->second]), MaintainableLayerMode::Locked,
                identity};
    }
    return MaintainableLayerState::None();
}

void MaintainableLayerManager::SetForeground(std::uint32_t processId, std::int64_t startTime,
                                             bool secureInput) {
    Mutate([&] {
        const ForegroundProcessIdentity identity{processId, startTime};
        // Transient state is cleared on an identity change or when secure input begins, but not
        // when it ends; locks are kept per identity.
        if (identity != current_ || (secureInput && !secureInput_)) {
            ClearTransient();
        }
        current_ = identity;
        secureInput_ = secureInput;
    });
}

bool MaintainableLayerManager::OnLayerKeyDown(std::u16string_view layer, std::uint32_t scanCode) {
    return Mutate([&] {
        const auto index = IndexOf(layer);
        // False lets the caller pass the key through as an ordinary key.
        if (secureInput_ || current_.ProcessId == 0 || !enabled_ || !index || !Allowed(*index)) {
            return false;
        }
        if (held_) {
            // The held key's auto-repeat is swallowed; a second layer key types as a dead key.
            return held_->ScanCode == scanCode;
        }
        // A new hold records the identity at press time and cancels a pending one-shot, so a hold
        // never stacks on a tap.
        held_ = Held{*index, scanCode, current_, false};
        oneShot_.reset();
        return true;
    });
}

void MaintainableLayerManager::UseHeldLayer() {
    Mutate([&] {
        // Only the first key pressed during a hold gets the layer, and only while the same
        // application is in front.
        if (!held_ || held_->Identity != current_ || secureInput_ || held_->Used) {
            return;
        }
        held_->Used = true;
        oneShot_ = OneShot{held_->Layer, held_->Identity};
        candidate_.reset();
    });
}

bool MaintainableLayerManager::OnLayerKeyUp(std::uint32_t scanCode) {
    return Mutate([&] {
        // A key-up that is not the held key returns false.
        if (!held_ || held_->ScanCode != scanCode) {
            return false;
        }
        const Held released = *held_;
        held_.reset();
        // A used hold ends its one-shot and never counts toward a double tap.
        if (released.Used) {
            if (oneShot_ && oneShot_->Layer == released.Layer &&
                oneShot_->Identity == released.Identity) {
                oneShot_.reset();
            }
            candidate_.reset();
            return true;
        }
        // The key is still swallowed, but after a switch or in secure input it neither locks nor
        // arms a one-shot.
        if (released.Identity != current_ || secureInput_) {
            return true;
        }
        const IdentityKey key = KeyOf(released.Identity);
        const auto lock = locks_.find(key);
        // Tapping the layer locked for this application unlocks it.
        if (lock != locks_.end() && lock->second == released.Layer) {
            locks_.erase(lock);
            candidate_.reset();
            return true;
        }
        const std::int64_t now = clock_();
        if (candidate_ && candidate_->Layer == released.Layer &&
            candidate_->Identity == released.Identity) {
            // Measured from release to release: with a 500 ms window, a tap released at 1000 and
            // another at 1400 give 400 and lock; a second release at 1600 gives 600 and arms a new
            // one-shot. A negative value, from a clock that went back, never locks.
            const std::int64_t elapsed = now - candidate_->ReleaseTime;
            if (elapsed >= 0 && elapsed <= doublePressMilliseconds_) {
                locks_[key] = released.Layer;
                oneShot_.reset();
                candidate_.reset();
                return true;
            }
        }
        // A plain tap arms the layer for the next key and starts the double-tap window from this
        // release.
        oneShot_ = OneShot{released.Layer, released.Identity};
        candidate_ = Candidate{released.Layer, released.Identity, now};
        return true;
    });
}

std::optional<MaintainableLayerManager::HeldLayer> MaintainableLayerManager::TryGetHeldLayer()
    const {
    if (!held_) {
        return std::nullopt;
    }
    return HeldLayer{held_->ScanCode, std::u16string(kSupportedLayers[held_->Layer])};
}

void MaintainableLayerManager::ConsumeOneShot() {
    Mutate([&] {
        // A one-shot set for another identity is left in place.
        if (oneShot_ && oneShot_->Identity == current_) {
            oneShot_.reset();
            // Typing after a tap also clears the candidate, so a later tap arms a new one-shot
            // instead of locking.
            candidate_.reset();
        }
    });
}

bool MaintainableLayerManager::CancelOneShot() {
    return Mutate([&] {
        if (!oneShot_) {
            return false;
        }
        oneShot_.reset();
        // Clearing the candidate means no double tap can complete after a cancel.
        candidate_.reset();
        return true;
    });
}

bool MaintainableLayerManager::UnlockOnEscape(bool keyDown) {
    return Mutate([&] {
        if (!keyDown) {
            // Reports and clears the flag set by the matching key-down, so both halves of the
            // Escape are swallowed together.
            return std::exchange(escapeSwallowed_, false);
        }
        const auto lock = locks_.find(KeyOf(current_));
        if (current_.ProcessId == 0 || lock == locks_.end() || secureInput_) {
            return false;
        }
        locks_.erase(lock);
        // Escape also drops any hold, one-shot and candidate.
        ClearTransient();
        escapeSwallowed_ = true;
        return true;
    });
}

bool MaintainableLayerManager::ReleaseHeldLayer() {
    return Mutate([&] {
        if (!held_) {
            return false;
        }
        // Same cleanup as a used hold in OnLayerKeyUp, but without needing the scan code.
        if (held_->Used && oneShot_ && oneShot_->Layer == held_->Layer &&
            oneShot_->Identity == held_->Identity) {
            oneShot_.reset();
        }
        held_.reset();
        candidate_.reset();
        return true;
    });
}

void MaintainableLayerManager::ResetTransient() {
    Mutate([&] { ClearTransient(); });
}

void MaintainableLayerManager::RemoveLocksWhere(
    const std::function<bool(std::uint32_t, std::int64_t)>& keep) {
    Mutate([&] {
        // Runs inside Mutate, so removing the current application's lock raises Changed.
        std::erase_if(locks_,
                      [&](const auto& lock) { return !keep(lock.first.first, lock.first.second); });
    });
}

}  // namespace varlune
