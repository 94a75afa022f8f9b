#pragma once
// The value every input record the engine sends carries in its extra information, so that the
// keyboard hook recognises the engine's own events and lets them through.
#include <cstdint>

namespace varlune {

// Drawn once per run: 28 random low bits under a fixed 4-bit prefix, widened as a signed
// 32-bit value. Stable for the whole run; safe to call from any thread.
std::uintptr_t InjectionMarker();

inline bool CarriesInjectionMarker(std::uintptr_t extraInfo) {
    return extraInfo == InjectionMarker();
}

}  // namespace varlune
