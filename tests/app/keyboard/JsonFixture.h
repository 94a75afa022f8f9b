#pragma once
// JSON fixtures written in the test, handed to the loaders as bytes.
#include <cstdint>
#include <span>
#include <string_view>

namespace varlune::keyboard::testing {

inline std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace varlune::keyboard::testing
