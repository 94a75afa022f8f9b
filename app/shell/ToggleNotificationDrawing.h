#pragma once
// One frame of the toggle notification over the toolkit's canvas: the paper background, its
// outline and the one centred line that says whether the engine is on.
#include "app/ui/PaperText.h"

namespace varlune::shell {

// client is the whole client area; the texts come from the current interface language.
void DrawToggleNotification(ui::PaperText& text, const ui::PixelRect& client, bool on, float scale);

}  // namespace varlune::shell
