/*
 * Builds the layout error. The base message is joined from path and detail before the members move
 * them out, because the base is initialized first.
 */
#include "engine/core/LayoutFormatException.h"

#include <utility>

namespace varlune {

LayoutFormatException::LayoutFormatException(std::string path, std::string detail)
    : std::runtime_error("Layout unreadable at " + path + ": " + detail),
      path_(std::move(path)),
      detail_(std::move(detail)) {}

}  // namespace varlune
