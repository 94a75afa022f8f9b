#pragma once
// Reads a layout description embedded in the program ("layout.json") into a Layout.
#include <string>
#include <string_view>

#include "engine/core/EmbeddedResources.h"
#include "engine/core/Layout.h"

namespace varlune {

// The named layout is not embedded in the program.
class LayoutResourceNotFoundError : public ResourceNotFoundError {
  public:
    explicit LayoutResourceNotFoundError(std::string_view name);
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

namespace LayoutLoader {

// Throws LayoutResourceNotFoundError for a name that is not embedded; the reader's
// json::JsonParseError and LayoutFormatException pass to the caller.
Layout Load(std::string_view resourceName);

}  // namespace LayoutLoader

}  // namespace varlune
