#include "engine/windows/Win32KeyboardHookSystem.h"

#include "engine/windows/Win32.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace varlune {

namespace {

// The entry of the hooks set, and who set them. Touched on the UI thread only: hook calls
// arrive on the thread that set the hook.
struct HookSlot {
    const Win32KeyboardHookSystem* owner = nullptr;
    std::shared_ptr<const KeyboardHookEntry> entry;
};

HookSlot& Slot() {
    static HookSlot slot;
    return slot;
}

LRESULT CALLBACK LowLevelKeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
    // Hold the entry for the call: it may unhook, and so clear the slot, from inside.
    const std::shared_ptr<const KeyboardHookEntry> entry = Slot().entry;
    if (entry != nullptr && *entry) {
        LowLevelKeyEvent event;
        if (code >= 0 && lParam != 0) {
            const auto* data = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
            event.VirtualKey = data->vkCode;
            event.ScanCode = data->scanCode;
            event.Flags = data->flags;
            event.Time = data->time;
            event.ExtraInfo = data->dwExtraInfo;
        }
        bool swallow = false;
        try {
            swallow = (*entry)(code, static_cast<std::uint64_t>(wParam), event);
        } catch (...) {
            swallow = false;  // a fault never blocks the keyboard
        }
        if (swallow && code >= 0) {
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

Win32KeyboardHookSystem::~Win32KeyboardHookSystem() {
    while (!hooks_.empty()) {
        Unhook(hooks_.back());
    }
}

KeyboardHookHandle Win32KeyboardHookSystem::SetHook(const KeyboardHookEntry& entry) {
    HookSlot& slot = Slot();
    if (slot.owner != nullptr && slot.owner != this) {
        throw std::logic_error("Win32KeyboardHookSystem: another owner holds the keyboard hook");
    }
    const auto previous = slot.entry;
    slot.owner = this;
    slot.entry = std::make_shared<const KeyboardHookEntry>(entry);
    HHOOK hook =
        ::SetWindowsHookExW(WH_KEYBOARD_LL, LowLevelKeyboardProc, ::GetModuleHandleW(nullptr), 0);
    if (hook == nullptr) {
        lastError_ = ::GetLastError();
        if (hooks_.empty()) {
            slot = HookSlot{};
        } else {
            slot.entry = previous;
        }
        return 0;
    }
    const auto handle = reinterpret_cast<KeyboardHookHandle>(hook);
    hooks_.push_back(handle);
    return handle;
}

bool Win32KeyboardHookSystem::Unhook(KeyboardHookHandle hook) {
    const auto it = std::find(hooks_.begin(), hooks_.end(), hook);
    if (it == hooks_.end()) {
        return false;
    }
    hooks_.erase(it);
    const bool removed = ::UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook)) != FALSE;
    if (!removed) {
        lastError_ = ::GetLastError();
    }
    if (hooks_.empty()) {
        Slot() = HookSlot{};
    }
    return removed;
}

void Win32KeyboardHookSystem::DeliverPendingHookCalls() {
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

std::uint64_t Win32KeyboardHookSystem::TickCount64() {
    return ::GetTickCount64();
}

}  // namespace varlune
