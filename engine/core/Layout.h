#pragma once
// The layout: every key by scan code and every dead key by identifier. Read once at start-up
// and shared read-only afterwards.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/DeadKeyDefinition.h"
#include "engine/core/KeyDefinition.h"

namespace varlune {

struct Layout {
    using KeyMap = std::map<std::uint32_t, KeyDefinition>;
    // Identifiers compare ordinally (case matters); transparent for lookups by view.
    using DeadKeyMap = std::map<std::u16string, DeadKeyDefinition, std::less<>>;

    KeyMap Keys;
    DeadKeyMap DeadKeys;

    const KeyDefinition* FindKey(std::uint32_t scanCode) const {
        const auto it = Keys.find(scanCode);
        return it == Keys.end() ? nullptr : &it->second;
    }
    const DeadKeyDefinition* FindDeadKey(std::u16string_view identifier) const {
        const auto it = DeadKeys.find(identifier);
        return it == DeadKeys.end() ? nullptr : &it->second;
    }

    friend bool operator==(const Layout&, const Layout&) = default;
};

}  // namespace varlune
