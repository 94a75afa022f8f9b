/*
 * Answers two questions about a typing method: whether its type is "deadkey" ignoring ASCII case,
 * and what the layout calls its "dk_" dead key.
 */
#include "app/keyboard/MethodData.h"

#include <string_view>

namespace varlune::keyboard {

namespace {

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

}  // namespace

bool MethodData::IsDeadKey() const {
    constexpr std::u16string_view kDeadKey = u"deadkey";
    if (Type.size() != kDeadKey.size()) {
        return false;
    }
    // Only A–Z are folded, so "DeadKey" matches. "deadkey_activation" fails on length before any
    // character is compared.
    for (std::size_t i = 0; i < Type.size(); ++i) {
        if (AsciiLower(Type[i]) != kDeadKey[i]) {
            return false;
        }
    }
    return true;
}

std::optional<std::u16string> MethodData::LayoutDeadKeyId() const {
    // A bare "dk_" passes and gives "dk:".
    if (DeadKey.size() < 3 || !DeadKey.starts_with(u"dk_")) {
        return std::nullopt;
    }
    return u"dk:" + DeadKey.substr(3);
}

}  // namespace varlune::keyboard
