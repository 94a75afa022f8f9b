#pragma once
// A window's placement as the settings keep it, in screen pixels.
#include <cstdint>

namespace varlune::shell {

struct WindowBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

}  // namespace varlune::shell
