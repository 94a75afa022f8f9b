#pragma once
// What the save loop of the reliability test writes for each counter value: a text whose
// length follows the counter, so that a file mixing two saves is recognised.
#include <cstdint>
#include <string>

namespace varlune::shell::testing {

inline std::u16string SaveLoopPad(std::int32_t counter) {
    return std::u16string(static_cast<std::size_t>(2000 + counter % 997), u'\u00e9');
}

}  // namespace varlune::shell::testing
