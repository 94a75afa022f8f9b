/*
 * Subclasses STATIC controls so they act as links, all through one LinkBehavior whose address is
 * the subclass reference data. Attach records each control with its identifier as the subclass id.
 * Handle drives hover tracking through hovered_, the Enter and Escape keys, focus-ring painting
 * and dialog codes. A control's own WM_NCDESTROY removes its subclass and entry, and DetachAll,
 * also run by the destructor, removes the rest, so no attached procedure keeps the address of a
 * destroyed behaviour. The owning window reads IsHighlighted and TrySetHandCursor while painting
 * and setting the cursor.
 */
#include "app/ui/LinkBehavior.h"

#include <algorithm>
#include <exception>

#include "app/shell/store/ConfigManager.h"
#include "app/ui/DialogNavigation.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/PaperChoice.h"

namespace varlune::ui {

namespace {
// Bit 30 of a key message's lParam is set when the key was already down, that is, on auto-repeat.
constexpr LPARAM kAutoRepeatBit = LPARAM{1} << 30;
}

LinkBehavior::LinkBehavior(CommandTarget commandTarget, EscapeAction escapeAction,
                           bool paintsFocusRing, bool keepsOwnDialogCode, MessageFilter filter)
    : commandTarget_(std::move(commandTarget)),
      escapeAction_(std::move(escapeAction)),
      paintsFocusRing_(paintsFocusRing),
      keepsOwnDialogCode_(keepsOwnDialogCode),
      filter_(std::move(filter)) {}

LinkBehavior::~LinkBehavior() {
    DetachAll();
}

void LinkBehavior::Attach(HWND control, int controlId) {
    if (control == nullptr) {
        return;
    }
    // The entry is kept only when subclassing succeeded, so DetachAll only removes subclasses that
    // were set.
    if (::SetWindowSubclass(control, &Procedure, static_cast<UINT_PTR>(controlId),
                            reinterpret_cast<DWORD_PTR>(this)) != FALSE) {
        links_.emplace_back(control, controlId);
    }
}

void LinkBehavior::DetachAll() {
    // Each subclass is removed with the identifier it was set with, which RemoveWindowSubclass
    // needs to match.
    for (const auto& [control, id] : links_) {
        ::RemoveWindowSubclass(control, &Procedure, static_cast<UINT_PTR>(id));
    }
    links_.clear();
    // Cleared so that a detached control is no longer reported hovered.
    hovered_ = nullptr;
}

bool LinkBehavior::Contains(HWND control) const {
    return control != nullptr &&
           std::any_of(links_.begin(), links_.end(),
                       [control](const auto& link) { return link.first == control; });
}

bool LinkBehavior::IsHighlighted(HWND control) const {
    if (control == nullptr) {
        return false;
    }
    // Keyboard focus counts only while focus cues are shown, the same rule LightButton uses for
    // its ring.
    return control == hovered_ || (::GetFocus() == control && PaperChoice::FocusCuesShown(control));
}

bool LinkBehavior::TrySetHandCursor(HWND control) const {
    if (!Contains(control)) {
        return false;
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return true;
}

void LinkBehavior::Forget(HWND control) {
    // Erase-remove drops every entry for the control.
    links_.erase(std::remove_if(links_.begin(), links_.end(),
                                [control](const auto& link) { return link.first == control; }),
                 links_.end());
    if (hovered_ == control) {
        hovered_ = nullptr;
    }
}

LRESULT CALLBACK LinkBehavior::Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclassId, DWORD_PTR refData) {
    // refData is the behaviour Attach passed in.
    auto* self = reinterpret_cast<LinkBehavior*>(refData);
    // Exceptions must not cross the Win32 callback; one is logged, and the message then gets
    // default processing.
    try {
        return self->Handle(control, message, wParam, lParam, subclassId);
    } catch (...) {
        shell::ConfigManager::LogError("LinkBehavior", std::current_exception());
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}

LRESULT LinkBehavior::Handle(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                             UINT_PTR id) {
    // The filter never keeps a destroyed link in the list.
    if (message != WM_NCDESTROY && filter_ && filter_(message)) {
        // A swallowed message answers 0 and skips DefSubclassProc.
        return 0;
    }
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Focus changes force a repaint only when this behaviour draws the ring.
            if (paintsFocusRing_) {
                ::InvalidateRect(control, nullptr, TRUE);
            }
            break;
        case WM_PAINT:
            if (paintsFocusRing_) {
                // Painting is handed over whole, so DefSubclassProc is not called for WM_PAINT in
                // this case.
                return GdiHelpers::PaintWithFocusRing(control, message, wParam, lParam);
            }
            break;
        case WM_GETDLGCODE: {
            // Controls that keep their own code have it passed on as the base; the others start
            // from 0.
            const LRESULT base =
                keepsOwnDialogCode_ ? ::DefSubclassProc(control, message, wParam, lParam) : 0;
            return DialogNavigation::WantKeysExceptTab(base, lParam);
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                // A held Enter sends one command only; the repeats are eaten.
                if ((lParam & kAutoRepeatBit) != 0) {
                    return 0;
                }
                // Enter acts like a click: WM_COMMAND with the control's id and notification code
                // 0 goes to the target, and nothing is sent when the callback is unset or returns
                // null.
                const HWND target = commandTarget_ ? commandTarget_() : nullptr;
                if (target != nullptr) {
                    const int controlId = ::GetDlgCtrlID(control);
                    ::SendMessageW(target, WM_COMMAND, MAKEWPARAM(controlId, 0),
                                   reinterpret_cast<LPARAM>(control));
                }
                return 0;
            }
            if (wParam == VK_ESCAPE) {
                if (escapeAction_) {
                    escapeAction_();
                }
                // Escape is consumed even without an action, so it never reaches the default
                // procedure.
                return 0;
            }
            break;
        case WM_UPDATEUISTATE: {
            // The default handling runs first so that the repaint sees whether focus cues are now
            // shown.
            const LRESULT result = ::DefSubclassProc(control, message, wParam, lParam);
            if (::GetFocus() == control) {
                ::InvalidateRect(control, nullptr, TRUE);
            }
            return result;
        }
        case WM_MOUSEMOVE:
            // Only the first move over a control marks it and asks TrackMouseEvent for one
            // WM_MOUSELEAVE.
            if (hovered_ != control) {
                // A link left without its WM_MOUSELEAVE yet must not stay drawn highlighted.
                const HWND previous = std::exchange(hovered_, control);
                // Contains skips a previous control that has been forgotten or detached since.
                if (previous != nullptr && Contains(previous)) {
                    ::InvalidateRect(previous, nullptr, TRUE);
                }
                ::InvalidateRect(control, nullptr, TRUE);
                TRACKMOUSEEVENT track{};
                track.cbSize = sizeof(track);
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = control;
                ::TrackMouseEvent(&track);
            }
            break;
        case WM_MOUSELEAVE:
            if (hovered_ == control) {
                // Only the hovered control clears the mark, so a late leave from an earlier link
                // does not unmark the current one.
                hovered_ = nullptr;
                ::InvalidateRect(control, nullptr, TRUE);
            }
            break;
        case WM_NCDESTROY: {
            // A destroyed link leaves the list, so that a handle reused later is no link.
            ::RemoveWindowSubclass(control, &Procedure, id);
            Forget(control);
            return ::DefSubclassProc(control, message, wParam, lParam);
        }
        default:
            break;
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace varlune::ui
