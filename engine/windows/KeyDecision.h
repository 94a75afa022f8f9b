#pragma once
// What the key mapper decided for one key-down: swallowed or passed, and the text it typed.
#include <cstdint>
#include <string>

namespace varlune {

struct KeyDecision {
    std::uint32_t ScanCode = 0;
    bool Handled = false;  // the physical key was swallowed
    std::u16string EmittedText;

    // "KeyDecision { ScanCode = 16, Handled = True, EmittedText = a }" (UTF-8).
    std::string ToString() const;

    friend bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

}  // namespace varlune
