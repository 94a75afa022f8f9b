/*
 * Hands out the single shared host, a function-local static built on first use; its log name
 * passes a given name through unchanged.
 */
#include "engine/windows/NullWindowsTypingHost.h"

namespace varlune {

NullWindowsTypingHost& NullWindowsTypingHost::Instance() {
    static NullWindowsTypingHost instance;
    return instance;
}

std::u16string NullWindowsTypingHost::GetProcessNameForLog(
    std::optional<std::u16string_view> processName) const {
    return processName ? std::u16string(*processName) : std::u16string(u"unknown");
}

}  // namespace varlune
