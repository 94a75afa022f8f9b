/*
 * Paints one frame of the notification: fills the client rectangle, outlines it and centres the on
 * or off text in size 14, weight 600, scaled by scale.
 */
#include "app/shell/ToggleNotificationDrawing.h"

#include <algorithm>

#include "app/shell/ToggleNotificationStyle.h"
#include "app/ui/AppFonts.h"
#include "app/ui/AppText.h"

namespace varlune::shell {

void DrawToggleNotification(ui::PaperText& text, const ui::PixelRect& client, bool on,
                            float scale) {
    namespace tn = toggle_notification;
    ui::ICanvas& canvas = text.Canvas();
    canvas.FillRect(client, tn::Background);
    // The outline width is the scale truncated, at least 1: 1.5 gives 1, 2.0 gives 2.
    canvas.FrameRect(client, tn::Border, static_cast<int>(std::max(1.0f, scale)));
    const ui::FontSpec font = ui::FontSpec::Create(std::u16string(ui::kTextFamily), 14, 600,
                                                   ui::ScaledFonts{nullptr, scale});
    text.DrawAligned(
        on ? ui::AppText::ToggleNotificationOn() : ui::AppText::ToggleNotificationOff(), font,
        client, on ? tn::OnInk : tn::OffInk, ui::TextAlignment::Centre);
}

}  // namespace varlune::shell
