#pragma once
// A test program that links AllocationCounter.cpp counts every heap allocation it makes, so
// that a test can show a path needs none (the key path runs inside the low-level hook).
#include <cstddef>

namespace varlune::testing {

std::size_t AllocationCount();

}  // namespace varlune::testing
