#pragma once
// The table that the generated resource source fills; read only through EmbeddedResources.h.
#include <cstddef>

namespace varlune::detail {

struct EmbeddedResourceTableEntry {
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
};

extern const EmbeddedResourceTableEntry kEmbeddedResourceTable[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace varlune::detail
