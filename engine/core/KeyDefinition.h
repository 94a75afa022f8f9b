#pragma once
// One physical key of the layout and its outputs on the eight layers.
#include <cstdint>
#include <optional>
#include <string>

namespace varlune {

struct KeyDefinition {
    // As the keyboard hook reports it, without the extended flag (0x29 left of 1 on ISO).
    std::uint32_t ScanCode = 0;
    // ISO grid name ("E00", "D01", "A03"); empty until set.
    std::u16string Position;

    // Each output is text to type or a dead-key identifier ("dk_..."); none when absent.
    std::optional<std::u16string> Base;
    std::optional<std::u16string> Shift;
    std::optional<std::u16string> AltGr;
    std::optional<std::u16string> ShiftAltGr;
    std::optional<std::u16string> Caps;
    std::optional<std::u16string> CapsShift;
    std::optional<std::u16string> CapsAltGr;
    std::optional<std::u16string> CapsShiftAltGr;

    // The output on the layer the flags select. With Caps Lock, a Caps member that is none
    // falls back to the same layer without Caps Lock. Called on every key press: no copy.
    const std::optional<std::u16string>& GetOutput(bool shift, bool altGr, bool caps) const;

    friend bool operator==(const KeyDefinition&, const KeyDefinition&) = default;
};

}  // namespace varlune
