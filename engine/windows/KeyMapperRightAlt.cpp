// Right Alt on a Windows layout without AltGr. Windows takes it for a plain Alt: Unicode input
// typed under it arrives as WM_SYSCHAR, and lifting it around each text costs injected events
// that all go through the hooks again. So its key-down is withheld from Windows while the
// engine types its AltGr layer, and Windows gets it only when it matters: just before another
// key that reaches Windows, or as a whole tap when it was pressed and released alone.
#include <algorithm>
#include <array>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/KeyMapper.h"

namespace varlune {

using namespace virtual_keys;

namespace {

bool IsRightAlt(std::uint32_t virtualKey, bool extended) {
    return virtualKey == kVkRMenu || (virtualKey == kVkMenu && extended);
}

InputRecord RightAltRecord(bool keyUp) {
    return {kVkRMenu, kScanMenu, KeyEventExtendedKey | (keyUp ? KeyEventKeyUp : 0u), 0,
            InjectionMarker()};
}

}  // namespace

bool KeyMapper::DecideWithRightAlt(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended,
                                   bool keyDown) {
    const KeyIdentity key{scanCode, extended};
    // A key-down with a live record is an auto-repeat of a press Windows already has.
    const bool repeat = keyDown && FindRecord(key) != Record::None &&
                        std::find(fresh_.begin(), fresh_.end(), key) == fresh_.end();
    const bool swallow = Decide(virtualKey, scanCode, extended, keyDown);
    if (IsSuspended()) {
        // Windows gets every key again, the withheld key's key-up too, which it ignores.
        rightAltWithheld_ = false;
        return swallow;
    }
    if (IsRightAlt(virtualKey, extended)) {
        if (keyDown) {
            if (rightAltWithheld_) {
                return true;  // its auto-repeat: Windows keeps it up
            }
            if (!repeat && CanWithholdRightAlt()) {
                rightAltWithheld_ = true;
                rightAltUsed_ = false;
                rightAltKey_ = key;
                return true;
            }
            return swallow;
        }
        if (!rightAltWithheld_) {
            return swallow;
        }
        rightAltWithheld_ = false;
        if (!rightAltUsed_) {
            ReplayRightAltTap();
        }
        return true;
    }
    if (!rightAltWithheld_ || !keyDown) {
        return swallow;
    }
    rightAltUsed_ = true;
    // Modifiers reach Windows as they are; Right Alt follows before the key they go with.
    if (swallow || IsModifierKey(virtualKey)) {
        return swallow;
    }
    return PressRightAltBefore(virtualKey, scanCode, extended);
}

bool KeyMapper::CanWithholdRightAlt() const {
    // The Left Ctrl an AltGr layout adds to Right Alt arrives first: such a layout types its
    // own AltGr characters under Ctrl + Alt. Game mode sends combinations from the held keys.
    return rightAlt_ && !leftAlt_ && !IsCtrlDown() &&
           CurrentForeground().Mode == CompatibilityMode::Native;
}

bool KeyMapper::PressRightAltBefore(std::uint32_t virtualKey, std::uint32_t scanCode,
                                    bool extended) {
    // Input sent from the hook arrives after the key under decision: the key is swallowed and
    // sent again behind Right Alt. Its auto-repeats and key-up then pass as they come. While a
    // repair is pending nothing new is sent: the key passes without Right Alt.
    if (HasPendingRepair()) {
        return false;
    }
    rightAltWithheld_ = false;
    const std::array<InputRecord, 2> records = {
        RightAltRecord(false),
        InputRecord{static_cast<std::uint16_t>(virtualKey), static_cast<std::uint16_t>(scanCode),
                    extended ? KeyEventExtendedKey : 0u, 0, InjectionMarker()}};
    const std::uint32_t sent = SendBatch(records);
    if (sent == 0) {
        // Nothing went out: the key passes, without Right Alt, which stays withheld.
        rightAltWithheld_ = true;
        return false;
    }
    return true;
}

void KeyMapper::ReplayRightAltTap() {
    // Pressed and released alone: Windows gets the whole tap (an Alt tap opens the menu).
    if (HasPendingRepair()) {
        return;
    }
    const std::array<InputRecord, 2> records = {RightAltRecord(false), RightAltRecord(true)};
    SendBatch(records);
}

void KeyMapper::ForgetWithheldRightAlt(const std::function<bool(const KeyIdentity&)>& accept) {
    // Its key-up will never come: Windows already has it up, and the next sweep of stale
    // modifiers may forget it.
    if (rightAltWithheld_ && (!accept || accept(rightAltKey_))) {
        rightAltWithheld_ = false;
    }
}

}  // namespace varlune
