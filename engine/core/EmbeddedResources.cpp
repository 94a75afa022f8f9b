/*
 * Reads the generated resource table. It offers lookup by exact name, a throwing variant of that
 * lookup and the list of every name. The spans and views it returns point into the table's
 * entries, and nothing is copied.
 */
#include "engine/core/EmbeddedResources.h"

#include "engine/core/EmbeddedResourceTable.h"

namespace varlune {

ResourceNotFoundError::ResourceNotFoundError(std::string_view name)
    : std::runtime_error("Embedded resource not found: " + std::string(name)), name_(name) {}

std::optional<std::span<const std::uint8_t>> FindEmbeddedResource(std::string_view name) {
    // The scan runs in table order, so with duplicate names the first entry wins.
    for (std::size_t i = 0; i < detail::kEmbeddedResourceCount; ++i) {
        const auto& entry = detail::kEmbeddedResourceTable[i];
        if (name == entry.name) {
            return std::span<const std::uint8_t>(entry.begin,
                                                 static_cast<std::size_t>(entry.end - entry.begin));
        }
    }
    return std::nullopt;
}

// Throws ResourceNotFoundError instead of returning an empty value, for resources that must be
// present.
std::span<const std::uint8_t> OpenEmbeddedResource(std::string_view name) {
    auto found = FindEmbeddedResource(name);
    if (!found) {
        throw ResourceNotFoundError(name);
    }
    return *found;
}

std::vector<std::string_view> EmbeddedResourceNames() {
    std::vector<std::string_view> names;
    names.reserve(detail::kEmbeddedResourceCount);
    for (std::size_t i = 0; i < detail::kEmbeddedResourceCount; ++i) {
        names.emplace_back(detail::kEmbeddedResourceTable[i].name);
    }
    return names;
}

}  // namespace varlune
