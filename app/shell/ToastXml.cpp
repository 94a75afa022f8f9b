/*
 * Builds the toast XML text and the hex form of an HRESULT used in log messages. EscapeXml turns
 * the five XML-special characters into entities, so caller text can sit in element content and in
 * double-quoted attributes; BuildToastXml escapes every caller value with it.
 */
#include "app/shell/ToastXml.h"

namespace varlune::shell {

std::u16string EscapeXml(std::u16string_view text) {
    std::u16string escaped;
    // Only a lower bound: each escaped character grows the string further.
    escaped.reserve(text.size());
    for (const char16_t unit : text) {
        switch (unit) {
            case u'&':
                escaped += u"&amp;";
                break;
            case u'<':
                escaped += u"&lt;";
                break;
            case u'>':
                escaped += u"&gt;";
                break;
            case u'"':
                escaped += u"&quot;";
                break;
            case u'\'':
                escaped += u"&apos;";
                break;
            default:
                escaped += unit;
                break;
        }
    }
    return escaped;
}

std::u16string BuildToastXml(std::u16string_view title, std::u16string_view text,
                             std::u16string_view button, std::u16string_view arguments) {
    // Balloons show every line; a toast shows the first one only.
    const std::u16string_view firstLine = text.substr(0, text.find(u'\n'));
    const std::u16string escapedArguments = EscapeXml(arguments);
    std::u16string xml;
    // The same escaped arguments go into launch and into the button, so clicking body or button
    // delivers one string.
    xml += u"<toast launch=\"" + escapedArguments + u"\" activationType=\"foreground\">";
    xml += u"<visual><binding template=\"ToastGeneric\">";
    xml += u"<text>" + EscapeXml(title) + u"</text>";
    xml += u"<text>" + EscapeXml(firstLine) + u"</text>";
    xml +=
        u"<image placement=\"appLogoOverride\" "
        u"src=\"ms-appx:///Assets/Square150x150Logo.png\" />";
    xml += u"</binding></visual><actions>";
    xml += u"<action content=\"" + EscapeXml(button) +
           u"\" activationType=\"foreground\" arguments=\"" + escapedArguments + u"\" />";
    // A second, system-handled button that dismisses the toast.
    xml += u"<action content=\"\" activationType=\"system\" arguments=\"dismiss\" />";
    xml += u"</actions></toast>";
    return xml;
}

std::u16string HResultLogText(std::uint32_t hresult) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text = u"hr=0x";
    // Eight nibbles, most significant first and zero-padded: 0x5 gives "hr=0x00000005".
    for (int shift = 28; shift >= 0; shift -= 4) {
        text += kDigits[(hresult >> shift) & 0xF];
    }
    return text;
}

}  // namespace varlune::shell
