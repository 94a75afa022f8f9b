#pragma once
// One way of typing a character of the character index.
#include <optional>
#include <string>

namespace varlune::keyboard {

struct MethodData {
    std::u16string Type;  // "direct", "deadkey" or "deadkey_activation", as written
    std::u16string Key;   // W3C key code name ("KeyE")
    std::u16string Layer;
    // Only a method of type exactly "deadkey" has these three; they are "" otherwise.
    std::u16string DeadKey;  // "dk_acute"
    std::u16string ActivationKey;
    std::u16string ActivationLayer;

    // The type is "deadkey" ignoring ASCII case.
    bool IsDeadKey() const;
    // The dead key as the layout names it ("dk_acute" gives "dk:acute"); none when the dead
    // key does not begin with "dk_".
    std::optional<std::u16string> LayoutDeadKeyId() const;

    friend bool operator==(const MethodData&, const MethodData&) = default;
};

}  // namespace varlune::keyboard
