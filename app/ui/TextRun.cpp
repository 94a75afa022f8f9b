/*
 * Gives a TextRun a readable text form, in UTF-16 and as UTF-8 for output streams.
 */
#include "app/ui/TextRun.h"

#include "engine/core/Utf.h"

namespace varlune::ui {

std::u16string ToString(const TextRun& run) {
    return u"TextRun { Text = " + run.Text + u", Strong = " + (run.Strong ? u"True" : u"False") +
           u" }";
}

std::ostream& operator<<(std::ostream& os, const TextRun& run) {
    return os << Utf16ToUtf8(ToString(run));
}

}  // namespace varlune::ui
