/*
 * Finds an input's output in the composition table, as a pointer into the table.
 */
#include "engine/core/DeadKeyDefinition.h"

namespace varlune {

const std::u16string* DeadKeyDefinition::TryCompose(std::u16string_view input) const {
    const auto it = Table.find(input);
    return it == Table.end() ? nullptr : &it->second;
}

}  // namespace varlune
