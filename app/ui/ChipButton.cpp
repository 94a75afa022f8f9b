/*
 * Paints a BUTTON as a checkable chip through a window subclass. Attach installs Procedure, which
 * passes every message to the shared owner-drawn handler along with the messages that change the
 * chip's look and a callback into Paint. Paint reads the button's current check, enabled, hot,
 * pushed and focus state, its text and its font into a ChipFace. It then draws that face with
 * DrawChip on a GdiCanvas wrapped around the given device context.
 */
#include "app/ui/ChipButton.h"

#include <algorithm>

#include "app/ui/GdiCanvas.h"
#include "app/ui/OwnerDrawnControlDrawing.h"
#include "app/ui/OwnerDrawnSubclass.h"
#include "app/ui/PaperChoice.h"

namespace varlune::ui {

void ChipButton::Attach(HWND button) {
    if (button == nullptr) {
        return;
    }
    ::SetWindowSubclass(button, &Procedure, kSubclassId, 0);
    ::InvalidateRect(button, nullptr, TRUE);
}

void ChipButton::Paint(HWND button, HDC dc) {
    RECT client{};
    ::GetClientRect(button, &client);
    const auto state = static_cast<UINT>(::SendMessageW(button, BM_GETSTATE, 0, 0));
    // GetWindowTextW writes at most 63 units plus the terminator, so a longer label is cut at 63.
    wchar_t text[64] = {};
    const int length = ::GetWindowTextW(button, text, 64);
    ChipFace face;
    face.Client = {client.left, client.top, client.right, client.bottom};
    face.Dpi = static_cast<int>(win32::GetDpiForWindow(button));
    face.Checked = ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    face.Enabled = ::IsWindowEnabled(button) != FALSE;
    face.HotOrPushed = (state & (BST_HOT | BST_PUSHED)) != 0;
    // The focus mark needs both keyboard focus and shown focus cues, so a click with the mouse
    // alone draws no ring.
    face.Focused = (state & BST_FOCUS) != 0 && PaperChoice::FocusCuesShown(button);
    // On Windows, wchar_t and char16_t are both 16-bit UTF-16 units, so the buffer is reused as
    // is. A failed read (length 0 or below) gives an empty text.
    face.Text.assign(reinterpret_cast<const char16_t*>(text),
                     static_cast<std::size_t>(std::max(0, length)));
    face.Font = reinterpret_cast<FontHandle>(::SendMessageW(button, WM_GETFONT, 0, 0));
    GdiCanvas canvas(dc);
    DrawChip(canvas, face);
}

LRESULT CALLBACK ChipButton::Procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR) {
    return detail::HandleOwnerDrawnMessage("ChipButton", &Procedure, kSubclassId,
                                           {WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_SETTEXT,
                                            WM_UPDATEUISTATE, BM_SETCHECK, BM_SETSTATE},
                                           button, message, wParam, lParam,
                                           [button](HDC dc) { Paint(button, dc); });
}

}  // namespace varlune::ui
