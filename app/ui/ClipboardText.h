#pragma once
// Text on the Windows clipboard as CF_UNICODETEXT (Windows build only). Putting a text tries
// a few times to open the clipboard and never loses what the user had on it: when the new
// text cannot be set, the previous content is put back. UI thread.
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/ClipboardSystem.h"
#include "app/ui/Win32.h"

namespace varlune::ui {

class ClipboardText {
  public:
    static constexpr int kOpenAttempts = 4;
    static constexpr DWORD kOpenRetryMs = 25;

    static bool TrySet(HWND owner, std::u16string_view text);
    static bool TrySet(HWND owner, std::u16string_view text, ClipboardSystem& system);
    // With the clipboard already open: its text, read no further than its block; none when
    // it holds no text or a step fails.
    static std::optional<std::u16string> ReadOpenClipboard();
    static std::optional<std::u16string> ReadOpenClipboard(ClipboardSystem& system);
};

}  // namespace varlune::ui
