#pragma once
// Bytes from text and digests as lower-case hex, for the hashing tests.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varlune::testing {

inline std::vector<std::uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const auto b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

}  // namespace varlune::testing
