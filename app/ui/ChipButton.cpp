#include "app/ui/ChipButton.h"

#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/OwnerDrawnButtonGeometry.h"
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
    const bool checked = ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const bool enabled = ::IsWindowEnabled(button) != FALSE;
    wchar_t text[64] = {};
    const int length = ::GetWindowTextW(button, text, 64);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0));
    const int dpi = static_cast<int>(win32::GetDpiForWindow(button));

    GdiHelpers::FillSolidRect(dc, client, kChipPage);
    const ChipLayout layout =
        LayoutChip({client.left, client.top, client.right, client.bottom}, dpi, checked);
    const ChipColours colours =
        ChooseChipColours(enabled, checked, (state & (BST_HOT | BST_PUSHED)) != 0);
    RECT chip{layout.Chip.Left, layout.Chip.Top, layout.Chip.Right, layout.Chip.Bottom};
    PaperChoice::DrawRoundedRect(dc, chip, colours.Fill, colours.Border, layout.Radius,
                                 layout.BorderWidth, PS_SOLID);

    SelectedObject selectedFont(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colours.Text);
    RECT box = chip;
    ::DrawTextW(dc, text, length, &box,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    if ((state & BST_FOCUS) != 0 && PaperChoice::FocusCuesShown(button)) {
        PaperChoice::DrawFocusRing(dc, chip, kChipRing, layout.RingOutset, layout.RingPen,
                                   layout.RingCorner);
    }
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
