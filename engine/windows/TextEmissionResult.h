#pragma once
// How much of one text's input records Windows accepted.
#include <cstdint>
#include <string>

namespace varlune {

struct TextEmissionResult {
    std::int32_t RequestedEvents = 0;
    std::uint32_t SentEvents = 0;
    bool Blocked = false;  // nothing attempted: engine suspended or a repair still pending

    bool IsComplete() const {
        return !Blocked && RequestedEvents > 0 &&
               SentEvents == static_cast<std::uint32_t>(RequestedEvents);
    }

    // "TextEmissionResult { RequestedEvents = 2, SentEvents = 2, Blocked = False,
    // IsComplete = True }"
    std::string ToString() const;

    friend bool operator==(const TextEmissionResult&, const TextEmissionResult&) = default;
};

}  // namespace varlune
