/*
 * Gives dialog-box keyboard navigation to registered top-level windows through one process-wide
 * table of windows and their optional callbacks. PreTranslate maps a message to its root window.
 * For a registered root, a key-down first goes to the key filter, then the message goes to
 * IsDialogMessageW, and AfterNavigation runs only when the focus actually moved. Exceptions from
 * callbacks are logged and never cross into the message loop. WantKeysExceptTab and
 * FocusedButtonForEnter use no stored state.
 */
#include "app/ui/DialogNavigation.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/shell/store/ConfigManager.h"

namespace varlune::ui {

namespace {

struct NavigationState {
    std::set<HWND> windows;
    std::map<HWND, DialogNavigation::AfterNavigation> afterNavigation;
    std::map<HWND, DialogNavigation::KeyFilter> keyFilters;
};

// Built on first use and never locked, which holds because every call comes from the UI thread.
NavigationState& State() {
    static NavigationState state;
    return state;
}

template <typename Callback>
Callback Find(const std::map<HWND, Callback>& callbacks, HWND window) {
    // A window without an entry gets an empty std::function, which tests false at each call site.
    const auto found = callbacks.find(window);
    return found != callbacks.end() ? found->second : Callback{};
}

}  // namespace

void DialogNavigation::Register(HWND window, AfterNavigation afterNavigation, KeyFilter keyFilter) {
    // A null window is ignored, so the table never holds a null key.
    if (window == nullptr) {
        return;
    }
    NavigationState& state = State();
    state.windows.insert(window);
    if (afterNavigation) {
        state.afterNavigation[window] = std::move(afterNavigation);
    }
    if (keyFilter) {
        state.keyFilters[window] = std::move(keyFilter);
    }
}

void DialogNavigation::Unregister(HWND window) {
    NavigationState& state = State();
    state.windows.erase(window);
    state.afterNavigation.erase(window);
    state.keyFilters.erase(window);
}

bool DialogNavigation::PreTranslate(MSG& message) {
    NavigationState& state = State();
    // Quick exit for the usual case where no window is registered.
    if (state.windows.empty()) {
        return false;
    }
    // GA_ROOT maps a message for a child control to its top-level window, so keys pressed inside
    // controls count for the registered window.
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    if (root == nullptr || !state.windows.contains(root)) {
        return false;
    }
    // Copies: a callback may unregister its window.
    if (message.message == WM_KEYDOWN) {
        const KeyFilter filter = Find(state.keyFilters, root);
        try {
            // A filter that returns true consumes the key. One that throws lets the message skip
            // IsDialogMessageW and be dispatched normally.
            if (filter && filter(message)) {
                return true;
            }
        } catch (...) {
            // The message then takes its ordinary way.
            shell::ConfigManager::LogError("DialogNavigation.KeyFilter", std::current_exception());
            return false;
        }
    }
    // IsDialogMessageW takes nearly every message of the window, key-ups and mouse moves
    // included; only one that moved the focus is a navigation. Calling back for the others
    // would scroll a paged window straight back to the focused control.
    const HWND focusBefore = ::GetFocus();
    if (::IsDialogMessageW(root, &message) == FALSE) {
        return false;
    }
    const HWND focused = ::GetFocus();
    if (focused == focusBefore) {
        // IsDialogMessageW already handled the message, so it still must not be dispatched, even
        // though no navigation happened.
        return true;
    }
    const AfterNavigation after = Find(state.afterNavigation, root);
    try {
        if (after) {
            after(focused);
        }
    } catch (...) {
        shell::ConfigManager::LogError("DialogNavigation.AfterNavigation",
                                       std::current_exception());
    }
    // True even when the callback threw, because the message has already been handled.
    return true;
}

LRESULT DialogNavigation::WantKeysExceptTab(LRESULT dialogCode, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // lParam is null when the dialog manager asks without a message, and then every key is wanted.
    // A Tab key-down, including one with Alt (WM_SYSKEYDOWN), returns the plain code so that Tab
    // can move the focus.
    if (message != nullptr &&
        (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
        message->wParam == VK_TAB) {
        return dialogCode;
    }
    return dialogCode | DLGC_WANTALLKEYS;
}

HWND DialogNavigation::FocusedButtonForEnter(UINT commandId, HWND focused,
                                             std::span<const HWND> buttons) {
    // For example, Enter while a listed Cancel button has the focus returns that button; with the
    // focus in an edit box, or for any command other than IDOK, the result is null.
    if (commandId != IDOK || focused == nullptr) {
        return nullptr;
    }
    return std::find(buttons.begin(), buttons.end(), focused) != buttons.end() ? focused : nullptr;
}

}  // namespace varlune::ui
