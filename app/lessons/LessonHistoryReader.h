#pragma once
// The shape both embedded histories share: an object whose members are arrays, read in file
// order, a later member replacing an earlier one of the same name.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "engine/core/Json.h"

namespace varlune::lessons {

// Calls entry(name, items) for each member. Returns false (after one log line under the tag)
// when the document is not valid JSON, the root is not an object or a value is not an array;
// the caller then drops everything read.
bool ReadHistoryDocument(
    std::span<const std::uint8_t> utf8Json, std::string_view logTag,
    const std::function<void(const std::string&, std::span<const json::Value>)>& entry);

}  // namespace varlune::lessons
