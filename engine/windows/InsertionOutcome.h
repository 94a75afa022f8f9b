#pragma once
// What one attempt to type a chosen text into another window came to.
#include <cstdint>
#include <string_view>

namespace varlune {

enum class InsertionOutcome : std::int32_t {
    Inserted = 0,        // every requested input event was sent
    NotInserted = 1,     // no target, nothing to type, target not in front, or nothing sent
    Partial = 2,         // some but not all events were sent
    Refused = 3,         // the engine may not type now, or the emission was blocked
    ElevatedTarget = 4,  // the target runs higher than we do, or its level cannot be read
};

// "Inserted", "NotInserted"...: for logs and test names.
std::string_view ToString(InsertionOutcome outcome);

}  // namespace varlune
