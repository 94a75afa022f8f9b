#pragma once
// The text editor's access to the clipboard: reading its text and setting a text on behalf of
// the owner window. WindowClipboard implements it on the Windows clipboard; tests use fakes.
#include <optional>
#include <string>
#include <string_view>

namespace varlune::ui {

class ITextClipboard {
  public:
    virtual ~ITextClipboard() = default;
    // The window the clipboard is opened for (an HWND on Windows); may be null.
    virtual void* OwnerWindow() const = 0;
    // None when the clipboard holds no text or cannot be opened.
    virtual std::optional<std::u16string> ReadText() = 0;
    // False when the clipboard refused; the previous content is then kept.
    virtual bool SetText(std::u16string_view text) = 0;
};

}  // namespace varlune::ui
