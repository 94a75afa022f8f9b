/*
 * Paints push buttons as light buttons through a window subclass. Attach installs Procedure with
 * the paper choice as reference data. Procedure hands each message to the shared owner-drawn
 * handler, naming the state messages that change the button's look, and that handler calls Paint
 * with a device context. Paint reads the button's state, style, text, font and DPI into a
 * LightButtonFace and draws it on a GdiCanvas.
 */
#include "app/ui/LightButton.h"

#include <algorithm>
#include <optional>

#include "app/ui/GdiCanvas.h"
#include "app/ui/OwnerDrawnButtonGeometry.h"
#include "app/ui/OwnerDrawnControlDrawing.h"
#include "app/ui/OwnerDrawnSubclass.h"
#include "app/ui/PaperChoice.h"

namespace varlune::ui {

namespace {

// The colour of the parent's background brush when it answers WM_CTLCOLORSTATIC with a
// solid one.
std::optional<ColorRef> ParentSolidBackground(HWND button, HDC dc) {
    const HWND parent = ::GetParent(button);
    if (parent == nullptr) {
        return std::nullopt;
    }
    // Asking the parent as it would be asked for a static control gives the background the button
    // sits on; a missing or non-solid brush gives none.
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
    LOGBRUSH description{};
    if (brush == nullptr || ::GetObjectW(brush, sizeof(description), &description) == 0 ||
        description.lbStyle != BS_SOLID) {
        return std::nullopt;
    }
    return static_cast<ColorRef>(description.lbColor);
}

}  // namespace

void LightButton::Attach(HWND button, bool paper) {
    if (button == nullptr) {
        return;
    }
    ::SetWindowSubclass(button, &Procedure, kSubclassId, paper ? 1 : 0);
    ::InvalidateRect(button, nullptr, TRUE);
}

void LightButton::Paint(HWND button, HDC dc, bool paper) {
    RECT client{};
    ::GetClientRect(button, &client);
    // BM_GETSTATE carries the hot, pushed and focus bits read below.
    const auto state = static_cast<UINT>(::SendMessageW(button, BM_GETSTATE, 0, 0));
    // The low four bits of the style are the button type, so only BS_DEFPUSHBUTTON marks the
    // default button as primary.
    const auto type = static_cast<UINT>(::GetWindowLongW(button, GWL_STYLE)) & 0xF;
    // Text beyond 255 units is cut; a failed read gives 0, and max keeps any negative length out
    // of the size.
    wchar_t text[256] = {};
    const int length = ::GetWindowTextW(button, text, 256);
    LightButtonFace face;
    face.Client = {client.left, client.top, client.right, client.bottom};
    face.Dpi = static_cast<int>(win32::GetDpiForWindow(button));
    face.Primary = type == BS_DEFPUSHBUTTON;
    face.Hovered = (state & BST_HOT) != 0;
    face.Pressed = (state & BST_PUSHED) != 0;
    face.Enabled = ::IsWindowEnabled(button) != FALSE;
    // The focus ring is drawn only while the window shows focus cues, not merely whenever the
    // button has focus.
    face.Focused = (state & BST_FOCUS) != 0 && PaperChoice::FocusCuesShown(button);
    face.Paper = paper;
    face.Background = LightButtonBackground(ParentSolidBackground(button, dc), paper);
    face.Text.assign(reinterpret_cast<const char16_t*>(text),
                     static_cast<std::size_t>(std::max(0, length)));
    // A button with no font set passes a null handle on as is.
    face.Font = reinterpret_cast<FontHandle>(::SendMessageW(button, WM_GETFONT, 0, 0));
    GdiCanvas canvas(dc);
    DrawLightButton(canvas, face);
}

LRESULT CALLBACK LightButton::Procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR refData) {
    // Attach stores 1 for paper, so any other value means the standard colours.
    const bool paper = refData == 1;
    // The shared handler is given this procedure and identifier, the messages that change the
    // look, and a lambda that captures the handle and paper flag by value.
    return detail::HandleOwnerDrawnMessage("LightButton", &Procedure, kSubclassId,
                                           {WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_SETTEXT,
                                            BM_SETSTATE, BM_SETSTYLE, WM_UPDATEUISTATE},
                                           button, message, wParam, lParam,
                                           [button, paper](HDC dc) { Paint(button, dc, paper); });
}

}  // namespace varlune::ui
