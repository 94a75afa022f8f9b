#pragma once
// What one paper keyboard drawing shows: held modifiers, a pending dead key, hints and step
// numbers, the just-pressed and wrong keys, what a restricted profile keeps and the map face.
// Empty after construction.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/keyboard/KeyboardRenderState.h"

namespace varlune::keyboard {

class PaperKeyboardState {
  public:
    // In the current-layer mode each key shows what it composes with it.
    std::optional<std::u16string> PendingDeadKey;
    // Character keys outlined as hints.
    std::set<std::int32_t> HighlightedScanCodes;
    // Function and modifier keys outlined as hints, by context id, else by label.
    std::set<std::u16string> HighlightedKeyNames;
    std::map<std::int32_t, std::int32_t> StepNumbers;
    std::map<std::u16string, std::int32_t> StepNumbersByName;
    // What a key shows for its step in the current-layer mode.
    std::map<std::int32_t, std::u16string> StepTexts;
    // Outputs a restricted profile keeps.
    std::set<std::u16string> Targets;
    std::optional<std::u16string> Target;
    // Map face: keys whose legend is circled, function keys whose caption is written.
    std::set<std::int32_t> MapScanCodes;
    std::set<std::u16string> MapKeyNames;
    // 0 for none.
    std::int32_t PressedScanCode = 0;
    std::int32_t ErrorScanCode = 0;
    KeyboardRenderProfile Profile = KeyboardRenderProfile::Full;
    bool ShiftHeld = false;
    bool AltGrHeld = false;
    bool CapsLockOn = false;
    bool CtrlHeld = false;
    bool AltHeld = false;
    // In the all-legends mode: the map face instead of the corners.
    bool MapFace = false;
    // In the all-legends mode: the legend the key types now in the accent, the others muted.
    bool ShowActiveLegend = false;
};

}  // namespace varlune::keyboard
