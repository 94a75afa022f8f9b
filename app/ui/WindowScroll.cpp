/*
 * Drives vertical scrolling of a window whose child controls are its content. Every input path
 * ends in ScrollTo: keys, WM_VSCROLL codes, the wheel, page keys taken from buttons, and focus
 * changes. ScrollTo clamps and stores the new offset in state_, moves every child by the
 * difference, then refreshes the bar and calls Scrolled. Reset must run on each layout first,
 * because it sets the heights that Clamp and Fits use; it does not move the children. wheel_ only
 * turns raw wheel deltas into notches.
 */
#include "app/ui/WindowScroll.h"

#include <optional>

#include "engine/windows/AsciiCase.h"

namespace varlune::ui {

namespace {

// Reads at most 15 characters into a zero-filled buffer, so a longer class name is cut short and
// cannot equal Button. A failed call returns 0, which makes the result false.
bool IsButtonClass(HWND window) {
    wchar_t name[16] = {};
    const int length = ::GetClassNameW(window, name, 16);
    return length > 0 &&
           EqualsIgnoreCase(win32::FromWide(std::wstring_view(name, length)), u"Button");
}

// Up and Down are not in this list, so FilterKey leaves those keys to the dialog's own handling.
bool IsPageKey(WPARAM key) {
    return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME;
}

}  // namespace

void WindowScroll::Reset(HWND window, int contentHeight, int viewHeight) {
    state_.Reset(contentHeight, viewHeight);
    UpdateScrollBar(window);
}

void WindowScroll::ScrollTo(HWND window, int offset) {
    // The clamped target is compared with the current offset so nothing runs when nothing would
    // move, such as a wheel turn up at offset 0. This keeps Scrolled to real changes.
    if (state_.Clamp(offset) == state_.Offset()) {
        return;
    }
    // MoveTo returns old minus new: going from 0 to 120 gives dy = -120, so every child moves up
    // 120 pixels.
    const int dy = state_.MoveTo(offset);
    OffsetChildren(window, dy);
    UpdateScrollBar(window);
    // Scrolled may be empty, and calling an empty std::function would throw bad_function_call.
    if (Scrolled) {
        Scrolled();
    }
}

// Returns true only when the message scrolled the window. Other messages, keys without a scroll
// code and content that fits all return false, so the caller can pass them on.
bool WindowScroll::HandleMessage(HWND window, UINT message, WPARAM wParam, int lineHeight) {
    switch (message) {
        case WM_KEYDOWN:
            return HandleKey(window, static_cast<UINT>(wParam), lineHeight);
        case WM_VSCROLL:
            return HandleScrollCode(window, wParam, lineHeight);
        case WM_MOUSEWHEEL:
            return HandleWheel(window, wParam, lineHeight);
        default:
            return false;
    }
}

bool WindowScroll::HandleKey(HWND window, UINT virtualKey, int lineHeight) {
    const auto code = WindowScrollState::CodeForKey(virtualKey);
    if (!code) {
        return false;
    }
    // A key's scroll code is passed as a WM_VSCROLL wParam with a zero high word, so keys share
    // the scroll-bar path; no key yields ThumbTrack, which is the only code that reads more.
    return HandleScrollCode(window, static_cast<WPARAM>(*code), lineHeight);
}

bool WindowScroll::HandleScrollCode(HWND window, WPARAM wParam, int lineHeight) {
    // With all content visible there is nothing to scroll, so the message stays unhandled.
    if (state_.Fits()) {
        return false;
    }
    const auto code = static_cast<std::uint16_t>(LOWORD(wParam));
    std::optional<std::int32_t> track;
    // Only ThumbTrack reads the live thumb position. If that read fails, track stays empty and
    // TargetForCode keeps the current offset. ThumbPosition and EndScroll fall to its default
    // case, which also keeps the offset.
    if (code == static_cast<std::uint16_t>(ScrollCode::ThumbTrack)) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (win32::GetScrollInfo(window, SB_VERT, info).value) {
            track = info.nTrackPos;
        }
    }
    ScrollTo(window, state_.TargetForCode(code, lineHeight, track));
    return true;
}

bool WindowScroll::HandleWheel(HWND window, WPARAM wParam, int lineHeight) {
    if (state_.Fits()) {
        return false;
    }
    // TargetForWheel subtracts, so a positive delta (wheel turned away from the user) scrolls
    // toward the top.
    const int notches = wheel_.AddWheelDelta(GET_WHEEL_DELTA_WPARAM(wParam));
    ScrollTo(window, state_.TargetForWheel(notches, lineHeight));
    return true;
}

// Taken only for a WM_KEYDOWN of a page key aimed at a Button child, not the window itself, while
// there is something to scroll. Everything else returns false and goes on to dialog handling. The
// class lookup comes last because it is a system call.
bool WindowScroll::FilterKey(HWND window, MSG& message, int lineHeight) {
    if (message.message != WM_KEYDOWN || !IsPageKey(message.wParam) || message.hwnd == nullptr ||
        message.hwnd == window || state_.Fits() || !IsButtonClass(message.hwnd)) {
        return false;
    }
    return HandleKey(window, static_cast<UINT>(message.wParam), lineHeight);
}

void WindowScroll::ScrollIntoView(HWND window, HWND control, int margin) {
    if (control == nullptr || control == window || state_.Fits()) {
        return;
    }
    RECT rect{};
    if (::GetWindowRect(control, &rect) == FALSE) {
        return;
    }
    // The control's screen rectangle is converted into the window's client coordinates, so its top
    // and bottom are measured from the visible area.
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    if (::ScreenToClient(window, &topLeft) == FALSE ||
        ::ScreenToClient(window, &bottomRight) == FALSE) {
        return;
    }
    ScrollTo(window, SettingsScrollState::ScrollIntoView(state_.Offset(), topLeft.y, bottomRight.y,
                                                         state_.ViewHeight(), margin));
}

void WindowScroll::UpdateScrollBar(HWND window) {
    // The range is 0..content-1 with a page of view height, so the highest position Windows allows
    // is content - view, the same as Clamp's maximum. Example: content 1000, view 400 gives nMax
    // 999, page 400, top position 600.
    const ScrollBarState bar = state_.Bar();
    win32::ShowScrollBar(window, SB_VERT, bar.shown);
    if (!bar.shown) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = bar.maximum;
    info.nPage = static_cast<UINT>(bar.page);
    info.nPos = bar.position;
    win32::SetScrollInfo(window, SB_VERT, info, true);
}

void WindowScroll::OffsetChildren(HWND window, int dy) {
    // Walks the direct children in order. Each child's current position is read back and shifted
    // by dy, so the shifts add up across calls. Size, Z order and activation stay unchanged.
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        if (::GetWindowRect(child, &rect) == FALSE) {
            continue;
        }
        POINT topLeft{rect.left, rect.top};
        if (::ScreenToClient(window, &topLeft) == FALSE) {
            continue;
        }
        ::SetWindowPos(child, nullptr, topLeft.x, topLeft.y + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace varlune::ui
