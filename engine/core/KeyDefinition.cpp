/*
 * Picks a key's output for the current Shift, AltGr and Caps Lock state, returning a reference to
 * a member rather than a copy.
 */
#include "engine/core/KeyDefinition.h"

namespace varlune {

const std::optional<std::u16string>& KeyDefinition::GetOutput(bool shift, bool altGr,
                                                              bool caps) const {
    const std::optional<std::u16string>& plain =
        shift ? (altGr ? ShiftAltGr : Shift) : (altGr ? AltGr : Base);
    if (!caps) {
        return plain;
    }
    const std::optional<std::u16string>& withCaps =
        shift ? (altGr ? CapsShiftAltGr : CapsShift) : (altGr ? CapsAltGr : Caps);
    // An unset Caps layer falls back to the plain one: with Caps and Shift on and CapsShift none,
    // the result is Shift.
    return withCaps ? withCaps : plain;
}

}  // namespace varlune
