#pragma once
// Files under resources/ compiled into the program, opened by name ("layout.json").
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varlune {

class ResourceNotFoundError : public std::runtime_error {
  public:
    explicit ResourceNotFoundError(std::string_view name);
    const std::string& Name() const { return name_; }

  private:
    std::string name_;
};

// The bytes of the named resource, or none when the program holds no such resource.
std::optional<std::span<const std::uint8_t>> FindEmbeddedResource(std::string_view name);

// The bytes of the named resource; a missing name throws ResourceNotFoundError.
std::span<const std::uint8_t> OpenEmbeddedResource(std::string_view name);

// Every embedded resource's name, in build order.
std::vector<std::string_view> EmbeddedResourceNames();

}  // namespace varlune
