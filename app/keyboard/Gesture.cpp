/*
 * Turns a character into the ordered key presses that type it, and names keys for display and
 * speech in English or French. ForCharacter and ForLessonCharacter look the character up in a
 * CharacterIndex (the process-wide one by default) and pick a method. FromMethod expands that
 * method into steps: the dead key's activation press if there is one, then the final key. Each
 * press goes through AppendKeySteps, which adds a Caps Lock press and the modifier flags parsed
 * from the layer name. Key labels come from a fixed table of French key-cap legends keyed by
 * physical code, while the short, compact and spoken variants are computed on demand from code and
 * label.
 */
#include "app/keyboard/Gesture.h"

#include <cstddef>
#include <functional>

#include "app/ui/AppText.h"
#include "engine/core/InvariantCase.h"
#include "engine/core/UnicodeCharacters.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {

namespace {

// Key codes that get translated names instead of a cap legend; matched by exact, case-sensitive
// equality.
constexpr std::u16string_view kCapsLock = u"CapsLock";
constexpr std::u16string_view kSpace = u"Space";

// Read on every call, so derived labels follow the current interface language, while a KeyLabel
// stored in a step keeps the language it was built in.
bool English() {
    return ui::AppText::IsEnglish();
}

// The modifiers a layer name stands for ("Caps+Shift+AltGr"), each found by an ordinal
// substring test ignoring case.
struct LayerFlags {
    bool Shift = false;
    bool AltGr = false;
    bool Caps = false;
};

// Plain substring tests, not tokenising. "Caps+Shift" upper-cases to "CAPS+SHIFT" and yields Shift
// and Caps but not AltGr, and "shift" alone matches just as well. An empty or unknown layer gives
// all three false.
LayerFlags ParseLayer(std::u16string_view layer) {
    const std::u16string upper = ToUpperInvariant(layer);
    const auto has = [&](std::u16string_view word) {
        return upper.find(word) != std::u16string::npos;
    };
    return {has(u"SHIFT"), has(u"ALTGR"), has(u"CAPS")};
}

// Caps Lock is pushed first because it must be toggled before the key is pressed; Shift and AltGr
// travel on the key step as held modifiers. A Caps layer with an empty key code still yields a
// lone Caps Lock step.
void AppendKeySteps(GestureSteps& steps, std::u16string_view keyCode, std::u16string_view layer) {
    const LayerFlags flags = ParseLayer(layer);
    if (flags.Caps) {
        steps.push_back(Gesture::CapsLockStep());
    }
    if (!keyCode.empty()) {
        steps.push_back(GestureStep{flags.Shift, flags.AltGr, std::u16string(keyCode),
                                    Gesture::LabelForKeyCode(keyCode)});
    }
}

// One character: a single code point, a surrogate pair included.
bool IsOneUppercaseLetter(std::u16string_view text) {
    // An empty text is rejected before CodePointAt reads index 0.
    if (text.empty()) {
        return false;
    }
    // The whole text must be exactly this one code point: "É" passes, while "Éa" and "é" fail. A
    // code point above 0xFFFF takes two UTF-16 units, hence the length of 2.
    const char32_t c = unicode::CodePointAt(text, 0);
    const std::size_t length = c > 0xFFFF ? 2 : 1;
    return text.size() == length && unicode::GetGeneralCategory(c) == unicode::GeneralCategory::Lu;
}

}  // namespace

std::u16string GestureStep::ShortLabel() const {
    return Gesture::ShortKeyName(KeyCode, KeyLabel);
}

std::u16string GestureStep::CompactLabel() const {
    return Gesture::CompactKeyName(KeyCode, KeyLabel);
}

std::u16string GestureStep::SpokenLabel() const {
    return Gesture::SpokenKeyName(KeyCode, KeyLabel);
}

// The two strings are combined with a factor of 31, then the result is multiplied by 4 to leave
// room for the flags: Shift adds 2 and AltGr adds 1, so steps differing only in modifiers hash
// apart. The arithmetic is unsigned and wraps. It uses the same four fields that the defaulted
// operator== compares.
std::size_t GestureStepHash::operator()(const GestureStep& step) const noexcept {
    const std::hash<std::u16string> text;
    std::size_t h = text(step.KeyCode);
    h = h * 31 + text(step.KeyLabel);
    return h * 4 + (step.Shift ? 2 : 0) + (step.AltGr ? 1 : 0);
}

std::u16string ToString(const GestureStep& step) {
    // Flags are spelled True/False, and the derived labels are recomputed here in the current
    // interface language.
    const auto flag = [](bool value) -> std::u16string_view { return value ? u"True" : u"False"; };
    std::u16string text = u"GestureStep { Shift = ";
    text += flag(step.Shift);
    text += u", AltGr = ";
    text += flag(step.AltGr);
    text += u", KeyCode = " + step.KeyCode + u", KeyLabel = " + step.KeyLabel + u", ShortLabel = " +
            step.ShortLabel() + u", CompactLabel = " + step.CompactLabel() + u", SpokenLabel = " +
            step.SpokenLabel() + u" }";
    return text;
}

std::ostream& operator<<(std::ostream& os, const GestureStep& step) {
    // Converted to UTF-8 because std::ostream takes narrow characters.
    return os << Utf16ToUtf8(ToString(step));
}

const OrderedTextMap<std::u16string>& Gesture::KeyCapLegends() {
    // Filled once by an immediately invoked lambda into a function-local static, with each row set
    // under its physical key code.
    static const OrderedTextMap<std::u16string> legends = [] {
        struct Row {
            std::u16string_view code;
            std::u16string_view legend;
        };
        constexpr Row rows[] = {
            {u"Backquote", u"@"},    {u"Digit1", u"&"},        {u"Digit2", u"\u00E9"},
            {u"Digit3", u"\""},      {u"Digit4", u"'"},        {u"Digit5", u"("},
            {u"Digit6", u"-"},       {u"Digit7", u"\u00E8"},   {u"Digit8", u"_"},
            {u"Digit9", u"\u00E7"},  {u"Digit0", u"\u00E0"},   {u"Minus", u")"},
            {u"Equal", u"="},        {u"KeyQ", u"A"},          {u"KeyW", u"Z"},
            {u"KeyE", u"E"},         {u"KeyR", u"R"},          {u"KeyT", u"T"},
            {u"KeyY", u"Y"},         {u"KeyU", u"U"},          {u"KeyI", u"I"},
            {u"KeyO", u"O"},         {u"KeyP", u"P"},          {u"BracketLeft", u"^"},
            {u"BracketRight", u"$"}, {u"KeyA", u"Q"},          {u"KeyS", u"S"},
            {u"KeyD", u"D"},         {u"KeyF", u"F"},          {u"KeyG", u"G"},
            {u"KeyH", u"H"},         {u"KeyJ", u"J"},          {u"KeyK", u"K"},
            {u"KeyL", u"L"},         {u"Semicolon", u"M"},     {u"Quote", u"\u00B4"},
            {u"Backslash", u"*"},    {u"IntlBackslash", u"<"}, {u"KeyZ", u"W"},
            {u"KeyX", u"X"},         {u"KeyC", u"C"},          {u"KeyV", u"V"},
            {u"KeyB", u"B"},         {u"KeyN", u"N"},          {u"KeyM", u","},
            {u"Comma", u"."},        {u"Period", u"/"},        {u"Slash", u"\u00A7"},
        };
        OrderedTextMap<std::u16string> map;
        for (const Row& row : rows) {
            map.Set(std::u16string(row.code), std::u16string(row.legend));
        }
        return map;
    }();
    return legends;
}

std::u16string Gesture::LabelForKeyCode(std::u16string_view keyCode) {
    if (keyCode == kSpace) {
        return English() ? u"Space" : u"Espace";
    }
    if (keyCode == kCapsLock) {
        return English() ? u"Caps Lock" : u"Verr. Maj.";
    }
    // A code absent from the table comes back unchanged, e.g. "Enter" gives "Enter".
    if (const std::u16string* legend = KeyCapLegends().Find(keyCode)) {
        return *legend;
    }
    return std::u16string(keyCode);
}

std::u16string Gesture::ShortKeyName(std::u16string_view keyCode, std::u16string_view keyLabel) {
    if (keyCode == kSpace) {
        return English() ? u"Spc" : u"Esp";
    }
    if (keyCode == kCapsLock) {
        // The French short form keeps the full "Verr. Maj."; only CompactKeyName shortens it to
        // "VM".
        return English() ? u"Caps" : u"Verr. Maj.";
    }
    return std::u16string(keyLabel);
}

std::u16string Gesture::CompactKeyName(std::u16string_view keyCode, std::u16string_view keyLabel) {
    // Only Caps Lock differs from the short name; Space still becomes "Spc" or "Esp" through
    // ShortKeyName.
    if (keyCode == kCapsLock) {
        return English() ? u"Caps" : u"VM";
    }
    return ShortKeyName(keyCode, keyLabel);
}

std::u16string Gesture::SpokenKeyName(std::u16string_view keyCode, std::u16string_view keyLabel) {
    // The caps of these two keys show "@" and "´", which say little when read aloud, so position
    // descriptions replace them. IsTypedDirectly relies on these names differing from the label.
    if (keyCode == u"Backquote") {
        return English() ? u"the top-left key" : u"la touche en haut \u00E0 gauche";
    }
    if (keyCode == u"Quote") {
        return English() ? u"the key right of M" : u"la touche \u00E0 droite du M";
    }
    return std::u16string(keyLabel);
}

GestureStep Gesture::CapsLockStep() {
    // No modifiers are held, and the label is the full translated name.
    return GestureStep{false, false, std::u16string(kCapsLock), LabelForKeyCode(kCapsLock)};
}

GestureSteps Gesture::ForCharacter(std::u16string_view character) {
    return ForCharacter(CharacterIndex::Instance(), character);
}

GestureSteps Gesture::ForCharacter(const CharacterIndex& index, std::u16string_view character) {
    const CharacterIndex::Entry* entry = index.FindByCharacter(character);
    // An unknown character, or one without a primary method, yields an empty gesture.
    const MethodData* method = entry ? entry->PrimaryMethod() : nullptr;
    return method ? FromMethod(index, *method) : GestureSteps{};
}

GestureSteps Gesture::ForLessonCharacter(std::u16string_view character,
                                         std::optional<char16_t> next, bool capsLockOn,
                                         bool keepCapsLock) {
    return ForLessonCharacter(CharacterIndex::Instance(), character, next, capsLockOn,
                              keepCapsLock);
}

GestureSteps Gesture::ForLessonCharacter(const CharacterIndex& index, std::u16string_view character,
                                         std::optional<char16_t> next, bool capsLockOn,
                                         bool keepCapsLock) {
    const CharacterIndex::Entry* entry = index.FindByCharacter(character);
    // The index entry picks the method from the following character and the Caps Lock state.
    const MethodData* method = entry ? entry->MethodFor(next, capsLockOn) : nullptr;
    GestureSteps steps = method ? FromMethod(index, *method) : GestureSteps{};
    // Only a plain Shift+key gesture for a single upper-case letter is rewritten: with
    // keepCapsLock, {Shift, KeyQ, "A"} for "A" becomes Caps Lock, then {KeyQ, "A"} without Shift.
    // AltGr, dead-key, multi-step and non-letter gestures are returned as computed.
    if (!keepCapsLock || steps.size() != 1 || !steps[0].Shift || steps[0].AltGr ||
        !IsOneUppercaseLetter(character)) {
        return steps;
    }
    GestureStep key = steps[0];
    key.Shift = false;
    return GestureSteps{CapsLockStep(), key};
}

GestureSteps Gesture::FromMethod(const MethodData& method) {
    return FromMethod(CharacterIndex::Instance(), method);
}

GestureSteps Gesture::FromMethod(const CharacterIndex& index, const MethodData& method) {
    GestureSteps steps;
    // A dead-key method uses its own activation key and layer. Only when its key is empty does the
    // index's activation for that dead key replace both key and layer together, so the two sources
    // are never mixed. If neither gives a key, the activation press is left out.
    if (method.IsDeadKey()) {
        std::u16string_view key = method.ActivationKey;
        std::u16string_view layer = method.ActivationLayer;
        if (key.empty()) {
            if (const auto* activation = index.DeadKeyActivations().Find(method.DeadKey)) {
                key = activation->Key;
                layer = activation->Layer;
            }
        }
        if (!key.empty()) {
            AppendKeySteps(steps, key, layer);
        }
    }
    // The final key is appended for every method; an empty key code adds nothing unless its layer
    // asks for Caps Lock.
    AppendKeySteps(steps, method.Key, method.Layer);
    return steps;
}

bool Gesture::IsTypedDirectly(std::u16string_view character, const GestureSteps& steps) {
    if (steps.size() != 1) {
        return false;
    }
    const GestureStep& step = steps[0];
    // True when a single step's label equals the character ignoring case, so "e" on the "E" cap
    // qualifies. Space is excluded because its label is a word. Backquote and Quote are excluded
    // because their spoken names differ from their labels.
    return step.KeyCode != kSpace && step.SpokenLabel() == step.KeyLabel &&
           ToUpperInvariant(step.KeyLabel) == ToUpperInvariant(character);
}

}  // namespace varlune::keyboard
