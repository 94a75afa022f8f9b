#pragma once
// The shape both embedded histories share: an object whose members are arrays, read in file
// order, a later member replacing an earlier one of the same name.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/EmbeddedResources.h"
#include "engine/core/Json.h"

namespace varlune::lessons {

// Calls entry(name, items) for each member. Returns false (after one log line under the tag)
// when the document is not valid JSON, the root is not an object or a value is not an array;
// the caller then drops everything read.
bool ReadHistoryDocument(
    std::span<const std::uint8_t> utf8Json, std::string_view logTag,
    const std::function<void(const std::string&, std::span<const json::Value>)>& entry);

// The entries filed under the id (exact match) in the history the resource holds, empty when
// none. The table is parsed once, whichever thread asks first, and read-only afterwards; a
// missing resource gives an empty table.
template <typename History>
std::span<const typename History::Table::mapped_type::value_type> FindInEmbeddedHistory(
    std::u16string_view historyId) {
    static const typename History::Table table = [] {
        const auto bytes = FindEmbeddedResource(History::ResourceName);
        return bytes ? History::Parse(*bytes) : typename History::Table{};
    }();
    const auto found = table.find(std::u16string(historyId));
    if (found == table.end()) {
        return {};
    }
    return found->second;
}

}  // namespace varlune::lessons
