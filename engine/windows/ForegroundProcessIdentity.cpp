/*
 * Renders the identity as one line of text, spelling IsValid as True or False rather than 1 or 0.
 */
#include "engine/windows/ForegroundProcessIdentity.h"

namespace varlune {

std::string ForegroundProcessIdentity::ToString() const {
    return "ForegroundProcessIdentity { ProcessId = " + std::to_string(ProcessId) +
           ", StartTimeTicks = " + std::to_string(StartTimeTicks) +
           ", IsValid = " + (IsValid() ? "True" : "False") + " }";
}

}  // namespace varlune
