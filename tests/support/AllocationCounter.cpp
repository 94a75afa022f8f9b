/*
 * Replaces the program's global operator new and delete. Every new form, throwing or nothrow,
 * single or array, adds one to a file-level counter and takes memory from malloc, and every delete
 * form hands the memory to free. AllocationCount reads the counter, so a test can compare it
 * before and after a call.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t gAllocations = 0;

void* CountedAllocation(std::size_t size) {
    ++gAllocations;
    // A zero-byte request asks malloc for one byte, so a size of zero does not end in bad_alloc.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return CountedAllocation(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace varlune::testing {

std::size_t AllocationCount() {
    return gAllocations;
}

}  // namespace varlune::testing
