#pragma once
// Makes STATIC controls act as links: hand cursor, hover highlight, Enter to activate (one
// command per press, not per repeat), Escape for the window's own action and an optional
// focus ring (Windows build only). One per window that has links, owned by the window; UI
// thread.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/ui/Win32.h"

namespace varlune::ui {

class LinkBehavior {
  public:
    using CommandTarget = std::function<HWND()>;
    using EscapeAction = std::function<void()>;
    // True swallows the message (result 0).
    using MessageFilter = std::function<bool(UINT message)>;

    LinkBehavior(CommandTarget commandTarget, EscapeAction escapeAction, bool paintsFocusRing,
                 bool keepsOwnDialogCode, MessageFilter filter = {});
    // Detaches what is still attached: the procedures never outlive the behaviour.
    ~LinkBehavior();
    LinkBehavior(const LinkBehavior&) = delete;
    LinkBehavior& operator=(const LinkBehavior&) = delete;

    // The control identifier is the subclass identifier; nothing for a null handle.
    void Attach(HWND control, int controlId);
    void DetachAll();
    bool Contains(HWND control) const;
    // Hovered, or focused while focus cues are shown: windows colour such links.
    bool IsHighlighted(HWND control) const;
    // For WM_SETCURSOR: the hand over an attached link, and true.
    bool TrySetHandCursor(HWND control) const;

  private:
    static LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR subclassId, DWORD_PTR refData);
    LRESULT Handle(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id);
    void Forget(HWND control);

    CommandTarget commandTarget_;
    EscapeAction escapeAction_;
    bool paintsFocusRing_;
    bool keepsOwnDialogCode_;
    MessageFilter filter_;
    std::vector<std::pair<HWND, int>> links_;
    HWND hovered_ = nullptr;
};

}  // namespace varlune::ui
