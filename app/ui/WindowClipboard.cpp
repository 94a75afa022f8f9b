/*
 * Gives an editor clipboard access tied to an owner window, asked for anew on each call, through
 * an injectable ClipboardSystem.
 */
#include "app/ui/WindowClipboard.h"

#include "app/ui/ClipboardText.h"

namespace varlune::ui {

WindowClipboard::WindowClipboard(OwnerFunction owner, ClipboardSystem& system)
    : owner_(std::move(owner)), system_(system) {}

void* WindowClipboard::OwnerWindow() const {
    // Without an owner function, the clipboard is opened with a null owner.
    return owner_ ? owner_() : nullptr;
}

std::optional<std::u16string> WindowClipboard::ReadText() {
    // One attempt: the editor's paste does not wait for a busy clipboard.
    if (!system_.Open(static_cast<HWND>(OwnerWindow()))) {
        return std::nullopt;
    }
    auto text = ClipboardText::ReadOpenClipboard(system_);
    // Closed once the read is done, whether or not any text was found.
    system_.Close();
    return text;
}

bool WindowClipboard::SetText(std::u16string_view text) {
    return ClipboardText::TrySet(static_cast<HWND>(OwnerWindow()), text, system_);
}

}  // namespace varlune::ui
