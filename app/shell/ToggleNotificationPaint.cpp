// Kept apart from the window: the canvas and the window helpers each bring their own
// rectangle type.
#include "app/shell/ToggleNotification.h"
#include "app/shell/ToggleNotificationDrawing.h"
#include "app/ui/GdiCanvas.h"
#include "app/ui/PaintBuffer.h"

namespace varlune::shell {

void PaintToggleNotification(HWND window, bool on, float scale) {
    ui::PaintBuffer buffer(window);
    {
        ui::GdiCanvas canvas(buffer.DrawingDc());
        ui::PaperText text(canvas, ui::ScreenTextMeasurer::Instance());
        const RECT& client = buffer.ClientRect();
        DrawToggleNotification(text, {client.left, client.top, client.right, client.bottom}, on,
                               scale);
    }
    buffer.Dispose();
}

}  // namespace varlune::shell
