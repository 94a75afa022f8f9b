#pragma once
// A physical key as the low-level hook tells keys apart: scan code and extended flag.
#include <cstdint>

namespace varlune {

struct KeyIdentity {
    std::uint32_t ScanCode = 0;
    bool Extended = false;

    friend bool operator==(const KeyIdentity&, const KeyIdentity&) = default;
};

}  // namespace varlune
