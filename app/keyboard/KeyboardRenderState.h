#pragma once
// What a lessons keyboard highlights and which modifiers it shows held; read by the key
// tooltips and copied into the paper keyboard's state.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <string_view>

#include "engine/core/InvariantCase.h"

namespace varlune::keyboard {

// Ordinal order of the upper-case forms: names that differ only by case are one entry.
struct TextLessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
        return ToUpperInvariant(a) < ToUpperInvariant(b);
    }
};
using CaseInsensitiveTextSet = std::set<std::u16string, TextLessIgnoringCase>;

enum class KeyboardRenderProfile : int { Full = 0, Onboarding = 1, Lesson = 2 };

class KeyboardRenderState {
  public:
    // The dead key the key mapper holds pending: tooltips then show compositions.
    std::optional<std::u16string> PendingDeadKey;
    std::set<std::int32_t> HighlightedScanCodes;
    // "ShiftLeft", "ShiftRight"...
    CaseInsensitiveTextSet HeldModifierNames;
    // Keys highlighted by legend: "AltGr", "Verr. Maj.".
    CaseInsensitiveTextSet NamedKeys;
    // The characters (and "dk:" dead keys) the current lesson teaches.
    std::set<std::u16string> Targets;
    // 0 the key itself, 1 the dead key to press first, 2 after a wrong dead key.
    std::int32_t HintStage = 0;
    float Scale = 1.0f;
    bool ShiftHeld = false;
    bool AltGrHeld = false;
    bool CtrlHeld = false;
    bool AltHeld = false;
    bool CapsLockOn = false;
    // Invisible spaces written as short names.
    bool ShowSpaceLabels = true;
    // The lessons window's own values, passed on to the paper keyboard untouched.
    std::optional<std::u16string> CurrentCharacter;
    std::int32_t PressedScanCode = 0;
    std::int32_t ErrorScanCode = 0;
};

}  // namespace varlune::keyboard
