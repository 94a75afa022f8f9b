#include "engine/windows/InjectionMarker.h"

#include <random>

namespace varlune {

namespace {

// The fixed top nibble; only equality with this run's value matters.
constexpr std::uint32_t kPrefix = 0x5u << 28;

std::uintptr_t DrawMarker() {
    std::random_device device;
    const std::uint32_t low = static_cast<std::uint32_t>(device()) & 0x0FFFFFFFu;
    const auto value = static_cast<std::int32_t>(kPrefix | low);
    // Widened as a signed value, as the hook reads dwExtraInfo.
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value));
}

}  // namespace

std::uintptr_t InjectionMarker() {
    static const std::uintptr_t marker = DrawMarker();
    return marker;
}

}  // namespace varlune
