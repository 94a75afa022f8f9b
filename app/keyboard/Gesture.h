#pragma once
// How a character is typed, as an ordered list of key presses: an optional Caps Lock press,
// the key that arms a dead key, then the key itself, each with its held modifiers. Also the
// names of keys in four forms and the typing instructions, in the interface language.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/keyboard/CharacterIndex.h"
#include "app/keyboard/GestureStep.h"
#include "app/keyboard/MethodData.h"
#include "app/keyboard/OrderedTextMap.h"
#include "app/ui/TextRun.h"

namespace varlune::keyboard {

class Gesture {
  public:
    // Key code → the legend printed on the French key cap at that position ("KeyQ" → "A").
    static const OrderedTextMap<std::u16string>& KeyCapLegends();

    // "Space" and "CapsLock" by name, a code of the legend table by its legend, any other
    // code as it is.
    static std::u16string LabelForKeyCode(std::u16string_view keyCode);
    static std::u16string ShortKeyName(std::u16string_view keyCode, std::u16string_view keyLabel);
    static std::u16string CompactKeyName(std::u16string_view keyCode, std::u16string_view keyLabel);
    // Keys whose cap says little aloud get a description ("the top-left key").
    static std::u16string SpokenKeyName(std::u16string_view keyCode, std::u16string_view keyLabel);

    // The gesture of the character's preferred method; empty when it has none. Without an
    // index, the process-wide one.
    static GestureSteps ForCharacter(std::u16string_view character);
    static GestureSteps ForCharacter(const CharacterIndex& index, std::u16string_view character);

    // The gesture taught in an exercise for the character followed by next. With keepCapsLock,
    // a capital typed with Shift alone is shown as Caps Lock, then the key.
    static GestureSteps ForLessonCharacter(std::u16string_view character,
                                           std::optional<char16_t> next, bool capsLockOn,
                                           bool keepCapsLock);
    static GestureSteps ForLessonCharacter(const CharacterIndex& index,
                                           std::u16string_view character,
                                           std::optional<char16_t> next, bool capsLockOn,
                                           bool keepCapsLock);

    // The key presses of a typing method; a dead-key method without its own activation key
    // takes the dead key's from the index.
    static GestureSteps FromMethod(const MethodData& method);
    static GestureSteps FromMethod(const CharacterIndex& index, const MethodData& method);

    // The character is simply what one key's cap shows (modifiers not looked at).
    static bool IsTypedDirectly(std::u16string_view character, const GestureSteps& steps);

    // The typing instructions, key and modifier names strong.
    static std::vector<ui::TextRun> Describe(const GestureSteps& steps);
    static std::u16string DescribeText(const GestureSteps& steps);

    // The step that presses Caps Lock.
    static GestureStep CapsLockStep();
};

}  // namespace varlune::keyboard
