/*
 * Skips tooltip texts equal to the last one the setter accepted, and names the three lockable
 * layers in the application's current language.
 */
#include "app/shell/TrayTooltip.h"

#include "app/ui/AppText.h"

namespace varlune::shell {

void TooltipPublisher::Publish(std::u16string_view text, const Setter& set) {
    // Before the first success even an empty text is sent, because published_ is still false.
    if (published_ && text == last_) {
        return;
    }
    if (set(text)) {
        last_ = std::u16string(text);
        published_ = true;
    }
}

std::u16string LockableLayerName(std::u16string_view deadKey) {
    const bool english = ui::AppText::IsEnglish();
    if (deadKey == u"dk_greek") {
        return english ? u"Greek" : u"Grec";
    }
    if (deadKey == u"dk_cyrillic") {
        return english ? u"Cyrillic" : u"Cyrillique";
    }
    if (deadKey == u"dk_scientific") {
        return english ? u"Scientific" : u"Scientifique";
    }
    return u"";
}

}  // namespace varlune::shell
