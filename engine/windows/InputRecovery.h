#pragma once
// The one pending repair of a batch that Windows took only in part: the keys of the batch may
// be left down in the system, so they are released (and the modifiers the user still holds
// pressed again) before anything else is typed.
#include <functional>
#include <span>
#include <vector>

#include "engine/windows/IWin32Api.h"
#include "engine/windows/Win32Types.h"

namespace varlune {

class InputRecovery {
  public:
    static constexpr int kMaxAttempts = 8;

    // numLockOn: the Num Lock toggle when the batch was sent.
    InputRecovery(std::span<const InputRecord> records, bool numLockOn);

    // The whole batch, sent and unsent records alike.
    const std::vector<InputRecord>& Inputs() const { return inputs_; }

    int Attempts = 0;
    bool Attempted = false;
    bool NumLockTracked = false;
    // The Num Lock state the whole batch would have left.
    bool ExpectedNumLock = false;

    // The user pressed Num Lock meanwhile: the state the batch assumed no longer holds.
    void ForgetNumLock() {
        NumLockTracked = false;
        ExpectedNumLock = false;
    }

    // Releases of the batch's keys, then presses of the modifiers that should stay down.
    // isModifierDown: the engine's tracking for the two Windows keys and the left and right
    // Shift, Ctrl and Alt.
    std::vector<InputRecord> BuildRepair(IWin32Api& win32,
                                         const std::function<bool(int)>& isModifierDown) const;

  private:
    std::vector<InputRecord> inputs_;
};

}  // namespace varlune
