#pragma once
// Vertical scrolling of a window whose content is its child controls: the children move, the
// scroll bar follows, and the keyboard, scroll-bar and wheel messages are answered (Windows
// build only). One per scrollable window, owned by it; UI thread.
#include <functional>

#include "app/ui/SettingsScrollState.h"
#include "app/ui/Win32.h"
#include "app/ui/WindowScrollState.h"

namespace varlune::ui {

class WindowScroll {
  public:
    // Run after each change of offset.
    std::function<void()> Scrolled;

    // The layout pass: offset 0, the new heights, the bar shown or hidden. Does not move the
    // children.
    void Reset(HWND window, int contentHeight, int viewHeight);
    int Clamp(int offset) const { return state_.Clamp(offset); }
    void ScrollTo(HWND window, int offset);

    bool HandleMessage(HWND window, UINT message, WPARAM wParam, int lineHeight);
    bool HandleKey(HWND window, UINT virtualKey, int lineHeight);
    bool HandleScrollCode(HWND window, WPARAM wParam, int lineHeight);
    bool HandleWheel(HWND window, WPARAM wParam, int lineHeight);
    // The window's DialogNavigation key filter: Page Up, Page Down, Home and End on a button
    // scroll the window instead of going to IsDialogMessageW.
    bool FilterKey(HWND window, MSG& message, int lineHeight);
    // After Tab moved the focus: brings the control into view with the margin.
    void ScrollIntoView(HWND window, HWND control, int margin);
    void UpdateScrollBar(HWND window);
    static void OffsetChildren(HWND window, int dy);

    int Offset() const { return state_.Offset(); }
    int ContentHeight() const { return state_.ContentHeight(); }
    int ViewHeight() const { return state_.ViewHeight(); }

  private:
    WindowScrollState state_;
    SettingsScrollState wheel_;
};

}  // namespace varlune::ui
