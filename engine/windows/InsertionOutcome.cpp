/*
 * Maps each insertion outcome to its enumerator name for logs and test names.
 */
#include "engine/windows/InsertionOutcome.h"

namespace varlune {

std::string_view ToString(InsertionOutcome outcome) {
    switch (outcome) {
        case InsertionOutcome::Inserted:
            return "Inserted";
        case InsertionOutcome::NotInserted:
            return "NotInserted";
        case InsertionOutcome::Partial:
            return "Partial";
        case InsertionOutcome::Refused:
            return "Refused";
        case InsertionOutcome::ElevatedTarget:
            return "ElevatedTarget";
    }
    // A value cast from an integer outside the enumerators falls through the switch to here.
    return "Unknown";
}

}  // namespace varlune
