/*
 * Gives the result a one-line readable form listing each field and IsComplete, with the flags
 * written as True or False.
 */
#include "engine/windows/TextEmissionResult.h"

namespace varlune {

std::string TextEmissionResult::ToString() const {
    return "TextEmissionResult { RequestedEvents = " + std::to_string(RequestedEvents) +
           ", SentEvents = " + std::to_string(SentEvents) +
           ", Blocked = " + (Blocked ? "True" : "False") +
           ", IsComplete = " + (IsComplete() ? "True" : "False") + " }";
}

}  // namespace varlune
