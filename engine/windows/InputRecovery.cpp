/*
 * Builds the repair for a batch Windows took only in part. The constructor copies the batch and
 * counts its Num Lock key-downs to know the toggle state the batch would have left. BuildRepair
 * walks the copy once: it releases each distinct key, presses again the modifiers still held, and
 * taps Num Lock when its toggle differs.
 */
#include "engine/windows/InputRecovery.h"

#include <algorithm>
#include <tuple>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/InjectionMarker.h"

namespace varlune {

using namespace virtual_keys;

namespace {

// The two Windows keys and the six sided codes from left Shift to right Alt; generic Shift, Ctrl
// and Alt records are always released.
bool IsRepairModifier(std::uint16_t virtualKey) {
    return virtualKey == kVkLWin || virtualKey == kVkRWin ||
           (virtualKey >= kVkLShift && virtualKey <= kVkRMenu);
}

InputRecord WithFlags(InputRecord record, std::uint32_t flags) {
    record.Flags = flags;
    return record;
}

}  // namespace

InputRecovery::InputRecovery(std::span<const InputRecord> records, bool numLockOn)
    : inputs_(records.begin(), records.end()) {
    int numLockPresses = 0;
    for (const InputRecord& record : inputs_) {
        if (record.VirtualKey == kVkNumLock && (record.Flags & KeyEventKeyUp) == 0) {
            ++numLockPresses;
        }
    }
    if (numLockPresses > 0) {
        NumLockTracked = true;
        // Each key-down flips the toggle: with numLockOn true, three presses expect off and two
        // expect on.
        ExpectedNumLock = (numLockPresses % 2 == 1) ? !numLockOn : numLockOn;
    }
}

std::vector<InputRecord> InputRecovery::BuildRepair(
    IWin32Api& win32, const std::function<bool(int)>& isModifierDown) const {
    std::vector<InputRecord> releases;
    std::vector<InputRecord> presses;
    std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> seen;
    for (const InputRecord& record : inputs_) {
        // Num Lock is settled after the loop, from its toggle state.
        if (record.VirtualKey == kVkNumLock) {
            continue;
        }
        // The down and up records of one key share an identity, so each key is released once; the
        // scan code counts only for records without a virtual key.
        const auto identity = std::make_tuple(
            record.VirtualKey, record.VirtualKey == 0 ? record.ScanCode : std::uint16_t{0},
            record.Flags & ~KeyEventKeyUp);
        if (std::find(seen.begin(), seen.end(), identity) != seen.end()) {
            continue;
        }
        seen.push_back(identity);
        const std::uint32_t down = record.Flags & ~KeyEventKeyUp;
        if (!IsRepairModifier(record.VirtualKey)) {
            releases.push_back(WithFlags(record, down | KeyEventKeyUp));
            continue;
        }
        // Once a repair was tried, only what Windows still holds down is pressed again.
        const bool shouldBeDown =
            isModifierDown && isModifierDown(record.VirtualKey) &&
            (!Attempted || (win32.GetAsyncKeyState(record.VirtualKey) & 0x8000) != 0);
        if (shouldBeDown) {
            presses.push_back(WithFlags(record, down));
        } else {
            releases.push_back(WithFlags(record, down | KeyEventKeyUp));
        }
    }
    if (NumLockTracked) {
        const auto first = std::find_if(inputs_.begin(), inputs_.end(), [](const InputRecord& r) {
            return r.VirtualKey == kVkNumLock;
        });
        // The first Num Lock record is released with its own scan code and flags.
        if (first != inputs_.end()) {
            releases.push_back(WithFlags(*first, (first->Flags & ~KeyEventKeyUp) | KeyEventKeyUp));
        }
        const bool numLockOn = (win32.GetKeyState(kVkNumLock) & 1) != 0;
        // One injected down-up pair flips the toggle to the state the full batch would have left.
        if (numLockOn != ExpectedNumLock) {
            releases.push_back({kVkNumLock, 0, 0, 0, InjectionMarker()});
            releases.push_back({kVkNumLock, 0, KeyEventKeyUp, 0, InjectionMarker()});
        }
    }
    releases.insert(releases.end(), presses.begin(), presses.end());
    return releases;
}

}  // namespace varlune
