#pragma once
// The XML document of a toast and the arguments a click hands back, platform-free.
#include <cstdint>
#include <string>
#include <string_view>

namespace varlune::shell {

// What a toast asks for when clicked; the tray turns them into WM_APP+4 commands.
namespace toast_argument {
inline constexpr std::u16string_view ReviewOnStore = u"action=review&target=store";
inline constexpr std::u16string_view ReviewFeedback = u"action=review&target=feedback";
inline constexpr std::u16string_view AutoStart = u"action=autostart";
}  // namespace toast_argument

// "&" first, so that the entities of the other four are not escaped again.
std::u16string EscapeXml(std::u16string_view text);

// One line, no blanks between elements: a generic toast with the title, the text's first line,
// the application logo, the button that activates with the arguments and a dismiss button.
std::u16string BuildToastXml(std::u16string_view title, std::u16string_view text,
                             std::u16string_view button, std::u16string_view arguments);

// "hr=0x" and the HRESULT in eight upper-case hexadecimal digits.
std::u16string HResultLogText(std::uint32_t hresult);

}  // namespace varlune::shell
