#pragma once
// The tray application's own balloon, notice and error texts in French and English: English
// when the interface language is "en", French otherwise.
#include <string>

namespace varlune::shell::tray_text {

std::u16string HiddenWindowFailedText();
std::u16string SearchSecureInputText();
std::u16string ActiveAgainTitle();
std::u16string ActiveAgainText();
std::u16string NotTrackingNoticeText();
std::u16string RemoteAccessNoticeText();
std::u16string ForceOffNoticeText();
std::u16string UnknownForegroundNoticeText();
std::u16string AntiCheatNoticeText();
std::u16string CantForceCompatibilityTitle();
std::u16string RemoteRefusalText();
std::u16string AntiCheatRefusalText();
std::u16string GameModeRemovedTitle();
std::u16string SearchUnavailableTitle();

}  // namespace varlune::shell::tray_text
