#pragma once
// The small topmost window that says "on" or "off" for two seconds when the engine is toggled
// (Windows build only). It never takes the focus or the foreground; a second toggle while it
// is shown restarts its two seconds. Made on first use, kept hidden between uses.
#include "app/ui/Win32.h"
#include "app/ui/WindowProcedure.h"

namespace varlune::shell {

class ToggleNotification {
  public:
    ToggleNotification();
    ~ToggleNotification() { Dispose(); }
    ToggleNotification(const ToggleNotification&) = delete;
    ToggleNotification& operator=(const ToggleNotification&) = delete;

    void Show(bool on);
    // Destroys the window and unregisters the class; once.
    void Dispose();

    HWND Window() const { return window_; }
    bool On() const { return on_; }
    float Scale() const { return scale_; }

  private:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    ui::win32::WindowProcedure procedure_;
    float scale_ = 1.0f;
    bool on_ = false;
    bool registered_ = false;
    HWND window_ = nullptr;
};

// The window's WM_PAINT: the frame drawn double-buffered through the toolkit's canvas.
void PaintToggleNotification(HWND window, bool on, float scale);

}  // namespace varlune::shell
