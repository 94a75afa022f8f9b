/*
 * Formats a key decision as one UTF-8 line, converting the emitted UTF-16 text for logs.
 */
#include "engine/windows/KeyDecision.h"

#include "engine/core/Utf.h"

namespace varlune {

std::string KeyDecision::ToString() const {
    return "KeyDecision { ScanCode = " + std::to_string(ScanCode) +
           ", Handled = " + (Handled ? "True" : "False") +
           ", EmittedText = " + Utf16ToUtf8(EmittedText) + " }";
}

}  // namespace varlune
