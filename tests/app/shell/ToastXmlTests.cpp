// The toast's XML: escaping, the first line of the text, the whole document; the registration
// failure's log text; and what each known argument asks the tray for.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/ToastXml.h"
#include "app/shell/TrayApplicationRules.h"
#include "engine/core/Utf.h"

namespace varlune::shell {
namespace {

// Each case runs EscapeXml and compares the results after converting both to UTF-8, so a failure
// prints readable text. The empty case checks that nothing is added. The accented and
// no-break-space case checks that only the five special characters are ever replaced.
TEST(ToastXml, EscapesTheFiveSpecialCharacters) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"", u""},
        {u"plain é\u00A0text", u"plain é\u00A0text"},
        {u"&", u"&amp;"},
        {u"<", u"&lt;"},
        {u">", u"&gt;"},
        {u"\"", u"&quot;"},
        {u"'", u"&apos;"},
        // An entity already in the text is escaped once more, never left as it was.
        {u"&amp;", u"&amp;amp;"},
        {u"a<b & c>d \"q\" 'r'", u"a&lt;b &amp; c&gt;d &quot;q&quot; &apos;r&apos;"},
    };
    for (const Case& c : cases) {
        // The streamed input names the failing case, because the expected and actual strings alone
        // may not show which row failed.
        EXPECT_EQ(Utf16ToUtf8(EscapeXml(c.text)), Utf16ToUtf8(c.expected)) << Utf16ToUtf8(c.text);
    }
}

// The expected string shows how BuildToastXml fills its template. The title is escaped into the
// first text element, and only "First line." of the body is kept. The arguments appear twice, in
// the toast's launch attribute and in the first action's arguments. A fixed logo image and a
// second, system "dismiss" action with empty content are always added. Nothing is indented or
// broken onto several lines.
TEST(ToastXml, WholeDocumentOnOneLine) {
    const std::u16string xml = BuildToastXml(u"Launch <now> & later", u"First line.\nSecond line.",
                                             u"Turn on", toast_argument::AutoStart);
    EXPECT_EQ(Utf16ToUtf8(xml),
              "<toast launch=\"action=autostart\" activationType=\"foreground\"><visual>"
              "<binding template=\"ToastGeneric\"><text>Launch &lt;now&gt; &amp; later</text>"
              "<text>First line.</text><image placement=\"appLogoOverride\" "
              "src=\"ms-appx:///Assets/Square150x150Logo.png\" /></binding></visual><actions>"
              "<action content=\"Turn on\" activationType=\"foreground\" "
              "arguments=\"action=autostart\" /><action content=\"\" activationType=\"system\" "
              "arguments=\"dismiss\" /></actions></toast>");
}

TEST(ToastXml, TextAndAttributesOfEachPart) {
    struct Case {
        std::u16string title;
        std::u16string text;
        std::u16string button;
        std::u16string arguments;
        std::string expectedPiece;
    };
    // Each case checks one fragment through find, so a case pins only its own part and is
    // unaffected by the rest of the document.
    const Case cases[] = {
        // Only what precedes the first line feed is shown; no line feed keeps the whole text.
        {u"T", u"one\ntwo\nthree", u"B", u"a", "<text>one</text><image"},
        {u"T", u"whole text", u"B", u"a", "<text>whole text</text><image"},
        {u"T", u"\nafter", u"B", u"a", "<text></text><image"},
        {u"T", u"", u"B", u"a", "<text></text><image"},
        // The arguments' "&" is escaped in both places it goes.
        {u"T", u"x", u"B", std::u16string(toast_argument::ReviewOnStore),
         "<toast launch=\"action=review&amp;target=store\""},
        {u"T", u"x", u"B", std::u16string(toast_argument::ReviewFeedback),
         "arguments=\"action=review&amp;target=feedback\" />"},
        {u"T", u"x", u"Say \"yes\"", u"a", "<action content=\"Say &quot;yes&quot;\""},
        {u"L'été", u"x", u"B", u"a", "<text>L&apos;été</text>"},
    };
    for (const Case& c : cases) {
        // The document is rebuilt for each case from its four inputs.
        const std::string xml = Utf16ToUtf8(BuildToastXml(c.title, c.text, c.button, c.arguments));
        EXPECT_NE(xml.find(c.expectedPiece), std::string::npos) << xml;
        // This holds for every case, including a body with two line feeds, so later lines must be
        // dropped and not merely escaped.
        EXPECT_EQ(xml.find('\n'), std::string::npos) << xml;
    }
}

// The code is written after "hr=" as eight upper-case hex digits. 0x0000000A keeps its seven
// leading zeros, and 0xFFFFFFFF shows that the full unsigned range prints with no sign.
TEST(ToastXml, RegistrationFailureText) {
    EXPECT_EQ(HResultLogText(0x80040154u), u"hr=0x80040154");
    EXPECT_EQ(HResultLogText(0x0000000Au), u"hr=0x0000000A");
    EXPECT_EQ(HResultLogText(0xFFFFFFFFu), u"hr=0xFFFFFFFF");
}

// Each toast_argument constant must map back to its command (1, 2, 3) through
// ToastActivationCommand. A constant changed so that the mapping no longer recognises it fails
// here.
TEST(ToastXml, EachKnownArgumentAsksForItsCommand) {
    struct Case {
        std::u16string_view arguments;
        std::uintptr_t command;
    };
    const Case cases[] = {
        {toast_argument::ReviewOnStore, 1},
        {toast_argument::ReviewFeedback, 2},
        {toast_argument::AutoStart, 3},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ compares an optional result with a plain value, so a nullopt result fails
        // instead of matching.
        EXPECT_EQ(ToastActivationCommand(c.arguments), c.command) << Utf16ToUtf8(c.arguments);
    }
}

}  // namespace
}  // namespace varlune::shell
