/*
 * Custom-draws a paper-themed check box or radio button. On the prepaint stage it reads the
 * button's type, check state, enabled state, focus and text, and paints them into an off-screen
 * buffer when one can be made. It then copies that buffer to the item rectangle and returns
 * CDRF_SKIPDEFAULT, so the control draws nothing itself. Draw paints the same face directly onto a
 * given device context.
 */
#include "app/ui/PaperChoice.h"

#include <algorithm>

#include "app/ui/GdiCanvas.h"
#include "app/ui/PaintBuffer.h"
#include "app/ui/PaperChoiceDrawing.h"

namespace varlune::ui {

namespace {

PixelRect ToPixelRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

void DrawOn(GdiCanvas& canvas, const PixelRect& rect, std::u16string_view label,
            const FontSpec& labelFont, bool radio, bool checked, bool enabled, float scale,
            bool focused, const PaperPalette& palette) {
    PaperText text(canvas, ScreenTextMeasurer::Instance());
    DrawPaperChoice(text, rect, label, labelFont, radio, checked, enabled, scale, focused, palette);
}

}  // namespace

bool PaperChoice::FocusCuesShown(HWND control) {
    const LRESULT state = ::SendMessageW(control, WM_QUERYUISTATE, 0, 0);
    // Focus cues are hidden while UISF_HIDEFOCUS is set, for example before keyboard use.
    return (state & UISF_HIDEFOCUS) == 0;
}

LRESULT PaperChoice::OnCustomDraw(const NMCUSTOMDRAW* record, const FontSpec& labelFont,
                                  const PaperPalette& palette, float scale) {
    // Stages other than prepaint are left to the control.
    if (record == nullptr || record->dwDrawStage != CDDS_PREPAINT) {
        return CDRF_DODEFAULT;
    }
    const RECT& item = record->rc;
    const int width = item.right - item.left;
    const int height = item.bottom - item.top;
    if (width <= 0 || height <= 0) {
        // An empty item is skipped without drawing.
        return CDRF_SKIPDEFAULT;
    }
    ScopedOffscreenBuffer buffer(width, height);
    const HDC target = buffer ? buffer.Dc() : record->hdc;
    // The buffer is painted from its own origin, while direct drawing uses the item's place on the
    // control.
    const RECT area = buffer ? RECT{0, 0, width, height} : item;
    // The buffer is copied both after success and before an exception is rethrown, so whatever was
    // drawn still reaches the screen.
    auto present = [&] {
        if (buffer) {
            ::BitBlt(record->hdc, item.left, item.top, width, height, buffer.Dc(), 0, 0, SRCCOPY);
        }
    };
    try {
        GdiCanvas canvas(target);
        const PixelRect pixels = ToPixelRect(area);
        canvas.FillRect(pixels, palette.Paper);
        const HWND button = record->hdr.hwndFrom;
        // The low four style bits hold the button type, so both manual and automatic radio buttons
        // draw as radio buttons.
        const LONG type = ::GetWindowLongW(button, GWL_STYLE) & 0xF;
        const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        const bool checked = ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        const bool enabled = ::IsWindowEnabled(button) && (record->uItemState & CDIS_DISABLED) == 0;
        const bool focused = (record->uItemState & CDIS_FOCUS) != 0 && FocusCuesShown(button);
        wchar_t text[256] = {};
        // Labels longer than 255 characters are cut off, and a negative length becomes an empty
        // label.
        const int length = ::GetWindowTextW(button, text, 256);
        const std::u16string_view label(reinterpret_cast<const char16_t*>(text),
                                        static_cast<std::size_t>(std::max(0, length)));
        DrawOn(canvas, pixels, label, labelFont, radio, checked, enabled, scale, focused, palette);
    } catch (...) {
        present();
        throw;
    }
    present();
    return CDRF_SKIPDEFAULT;
}

void PaperChoice::Draw(HDC dc, const RECT& rect, std::u16string_view label,
                       const FontSpec& labelFont, bool radio, bool checked, bool enabled,
                       float scale, bool focused, const PaperPalette& palette) {
    GdiCanvas canvas(dc);
    DrawOn(canvas, ToPixelRect(rect), label, labelFont, radio, checked, enabled, scale, focused,
           palette);
}

}  // namespace varlune::ui
