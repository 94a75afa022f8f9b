// The input normaliser and the text forms of the editing model's values.
#include <string>

#include "app/ui/EditCommand.h"
#include "app/ui/TextEditBuffer.h"

namespace varlune::ui {

namespace {

std::u16string Decimal(std::int64_t value) {
    const std::string digits = std::to_string(value);
    // to_string gives ASCII digits and an optional minus sign, so widening each char keeps the
    // text.
    return std::u16string(digits.begin(), digits.end());
}

std::u16string_view Bool(bool value) {
    return value ? u"True" : u"False";
}

// This covers U+0000–U+001F and U+007F–U+009F, the range of general category Cc.
bool IsControl(char16_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::u16string TextEditBuffer::NormalizeInput(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A CR swallows one LF right after it, so "a\r\nb" and "a\rb" both give "a\nb", and
        // "\r\r\n" gives "\n\n".
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            out += u'\n';
        } else if (c == u'\t') {
            out += u' ';
        } else if (c == u'\n' || !IsControl(c)) {
            out += c;
        }
    }
    return out;
}

// The text is inserted as is, without quotes or escaping.
std::u16string ToString(const TextEditBuffer::Snapshot& snapshot) {
    std::u16string text = u"Snapshot { Text = ";
    text += snapshot.Text;
    text += u", Caret = ";
    text += Decimal(snapshot.Caret);
    text += u", Anchor = ";
    text += Decimal(snapshot.Anchor);
    text += u" }";
    return text;
}

// CtrlShortcut is derived from the other flags, so it is printed after them.
std::u16string ToString(const EditModifiers& m) {
    std::u16string text = u"EditModifiers { Ctrl = ";
    text += Bool(m.Ctrl);
    text += u", Shift = ";
    text += Bool(m.Shift);
    text += u", Alt = ";
    text += Bool(m.Alt);
    text += u", Win = ";
    text += Bool(m.Win);
    text += u", AltGr = ";
    text += Bool(m.AltGr);
    text += u", CtrlShortcut = ";
    text += Bool(m.CtrlShortcut());
    text += u" }";
    return text;
}

}  // namespace varlune::ui
