/*
 * Filters every low-level keyboard event before the key mapper sees it. The engine's own marked
 * input, Unicode packets and injected input pass untouched, unless the remote host agent flag is
 * set for injected input. Each key event then updates the physical-key list, the held-key table
 * and the mapper's modifiers, in that order. After that comes the Ctrl + Shift + Caps Lock toggle,
 * then the two shortcuts, then the raw key-down events, and last the mapper decides whether to
 * swallow the key. `ReleaseHeldKeys` reads the times recorded by this path, and `Reinstall` relies
 * on `OnHookCall` dropping duplicate events while two hooks exist.
 */
#include "engine/windows/KeyboardHook.h"

#include <limits>
#include <stdexcept>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/ShortcutModifiers.h"

namespace varlune {

using namespace virtual_keys;

namespace {

// Guards indexing into the 256-entry `held_` and `swallowed_` tables. A larger virtual key is
// never a first press and is never swallowed.
constexpr bool InTable(std::uint32_t vk) {
    return vk < 256;
}

}  // namespace

// `entry_` captures `this`, so the hook calls back into this object. Reserving `physical_` up
// front keeps key presses from allocating in the usual case.
KeyboardHook::KeyboardHook(KeyMapper& mapper, IKeyboardHookSystem& system, IWindowsTypingHost& host)
    : mapper_(mapper), system_(system), host_(host) {
    lastEventTick_.store(system_.TickCount64());
    physical_.reserve(32);
    entry_ = [this](int code, std::uint64_t message, const LowLevelKeyEvent& event) {
        return OnHookCall(code, message, event);
    };
    RefreshShortcuts();
}

KeyboardHook::~KeyboardHook() {
    Dispose();
}

// Idempotent: a second call returns the existing handle and installs nothing.
KeyboardHookHandle KeyboardHook::Install() {
    if (current_ != 0) {
        return current_;
    }
    current_ = system_.SetHook(entry_);
    if (current_ == 0) {
        throw std::runtime_error("Impossible d'installer le hook clavier.");
    }
    return current_;
}

// The new hook is set before the old one is removed, so no event falls in a gap. `retiring_` stays
// nonzero only while pending calls drain, which is the window in which `OnHookCall` deduplicates.
// The result is false only when `SetHook` failed and no earlier hook existed.
bool KeyboardHook::Reinstall() {
    const KeyboardHookHandle fresh = system_.SetHook(entry_);
    if (fresh == 0) {
        host_.LogWarning("HookReinstallFailed",
                         current_ != 0 ? u"SetWindowsHookEx returned NULL; keeping previous hook"
                                       : u"SetWindowsHookEx returned NULL; no hook installed");
        return current_ != 0;
    }
    retiring_ = current_;
    current_ = fresh;
    if (retiring_ != 0) {
        // Calls already queued on the old hook arrive now; the filter drops their copies that
        // the new hook delivers as well.
        try {
            system_.DeliverPendingHookCalls();
        } catch (...) {
            // The old hook goes in any case.
        }
        system_.Unhook(retiring_);
    }
    retiring_ = 0;
    lastSeen_.reset();
    return true;
}

void KeyboardHook::Dispose() {
    if (current_ != 0) {
        system_.Unhook(current_);
        current_ = 0;
    }
}

// An invalid modifier set falls back to `ShortcutModifiers::Default`. When both shortcuts are
// enabled and equal, for example both F12 with the same modifiers, the virtual keyboard shortcut
// is disabled so the search shortcut wins.
void KeyboardHook::RefreshShortcuts() {
    search_.VirtualKey = host_.ShortcutCharacterSearchVk();
    virtualKeyboard_.VirtualKey = host_.ShortcutVirtualKeyboardVk();
    const int searchSet = host_.ShortcutCharacterSearchModifiers();
    const int keyboardSet = host_.ShortcutVirtualKeyboardModifiers();
    search_.Modifiers =
        ShortcutModifiers::IsValid(searchSet) ? searchSet : ShortcutModifiers::Default;
    virtualKeyboard_.Modifiers =
        ShortcutModifiers::IsValid(keyboardSet) ? keyboardSet : ShortcutModifiers::Default;
    if (search_.VirtualKey != 0 && search_ == virtualKeyboard_) {
        virtualKeyboard_.VirtualKey = 0;
    }
    // Caps Lock belongs to the toggle.
    for (Shortcut* shortcut : {&search_, &virtualKeyboard_}) {
        if (shortcut->VirtualKey == kVkCapital) {
            shortcut->VirtualKey = 0;
        }
    }
}

void KeyboardHook::ReleaseHeldKeys(std::optional<std::uint32_t> eventTime) {
    // Wrap-safe "at or before": event times are 32-bit milliseconds.
    const auto atOrBefore = [&](std::uint32_t keyTime) {
        // The subtraction is done in 32 bits and read as signed. For a key at time 5 and an event
        // at 0xFFFFFFF0, the difference is 21, which is positive, so that key went down after the
        // wrap and is kept.
        return !eventTime || static_cast<std::int32_t>(keyTime - *eventTime) <= 0;
    };
    for (auto& held : held_) {
        if (held && atOrBefore(*held)) {
            held.reset();
        }
    }
    mapper_.ReleaseKeys([&](const KeyIdentity& key) {
        const std::optional<std::uint32_t> time = PhysicalKeyTime(key);
        // A key the physical list does not know counts as old enough and is released.
        return !time || atOrBefore(*time);
    });
}

bool KeyboardHook::AnyKeyPressedSinceLastCheck(IWin32Api& win32) {
    bool any = false;
    // No early exit: each call to `GetAsyncKeyState` consumes that key's low bit, so stopping at
    // the first hit would leave stale bits for the next check.
    for (int vk = kVkBack; vk <= static_cast<int>(kVkOemClear); ++vk) {
        if ((win32.GetAsyncKeyState(vk) & 1) != 0) {
            any = true;
        }
    }
    return any;
}

bool KeyboardHook::OnHookCall(int code, std::uint64_t message,
                              const LowLevelKeyEvent& event) noexcept {
    try {
        // Deduplication compares only against the single previous event. Two identical consecutive
        // events are treated as one event seen by both hooks.
        if (retiring_ != 0 && code >= 0) {
            if (lastSeen_ && lastSeen_->Event == event && lastSeen_->Message == message) {
                return false;  // the same event, delivered by the second hook
            }
            lastSeen_ = SeenEvent{event, message};
        }
        return Callback(code, message, event);
    } catch (...) {
        EngineEvents::detail::Report(host_, "KeyboardHook.HookCallback", std::current_exception());
        // On a failure the event is handed on rather than swallowed.
        return false;
    }
}

bool KeyboardHook::Callback(int code, std::uint64_t message, const LowLevelKeyEvent& event) {
    // The tick is stamped before the `code` check, so calls with a negative code also count as
    // activity.
    lastEventTick_.exchange(system_.TickCount64());
    if (code < 0) {
        return false;
    }
    if (message > std::numeric_limits<std::uint32_t>::max()) {
        // The exception is caught in `OnHookCall`, so the event passes to Windows.
        throw std::out_of_range("KeyboardHook: the message code does not fit in 32 bits");
    }
    if (CarriesInjectionMarker(event.ExtraInfo)) {
        return false;  // the engine's own input
    }
    const std::uint32_t vk = event.VirtualKey;
    if (vk == kVkPacket) {
        return false;  // Unicode input of other programs
    }
    if ((event.Flags & LowLevelInjected) != 0 && !remoteHostAgentActive_.load()) {
        return false;
    }
    const bool keyDown = message == WindowMessageKeyDown || message == WindowMessageSysKeyDown;
    const bool keyUp = message == WindowMessageKeyUp || message == WindowMessageSysKeyUp;
    const bool isKeyMessage = keyDown || keyUp;
    if (isKeyMessage) {
        // Runs before the suspension check, so key-down times stay current for `ReleaseHeldKeys`
        // even while suspended.
        TrackPhysicalKey(event, keyDown);
    }
    if (suspended_ && !keepShortcutsWhileSuspended_) {
        return WhileSuspended(isKeyMessage, keyDown, event);
    }
    if (!isKeyMessage) {
        return false;
    }
    if (keyDown && !mapper_.HasPendingRepair()) {
        mapper_.SweepStaleModifiers();
    }

    // Example: press Ctrl, press Shift, release Shift raises `LayoutMayHaveChanged`. Ctrl, Shift,
    // C, then a release raises nothing, because C set `chordUsed_`.
    const bool was = mapper_.IsCtrlShiftOnly();
    mapper_.UpdateModifiers(vk, event.ScanCode, event.Flags, keyDown, true);
    const bool now = mapper_.IsCtrlShiftOnly();
    if (!was && now) {
        chordUsed_ = false;
    }
    if (keyDown && now && !IsModifierKey(vk)) {
        chordUsed_ = true;
    }
    if (was && !now && !chordUsed_) {
        EngineEvents::Raise(LayoutMayHaveChanged, host_, "KeyboardHook.LayoutMayHaveChanged");
    }

    const bool firstPress = TrackFirstPress(vk, keyDown, event.Time);
    // `TakeSwallowed` runs first so the repeats and key-up of a consumed Caps Lock or shortcut key
    // never reach the toggle or the mapper.
    if (TakeSwallowed(vk, keyDown, firstPress) || TryToggle(vk, keyDown, firstPress)) {
        return true;
    }
    // Shortcuts fire only on the first key-down of a press. The search shortcut is tried first,
    // and its success short-circuits the other.
    if (keyDown && firstPress &&
        (TryShortcut(search_, SearchRequested, "KeyboardHook.SearchRequested", event) ||
         TryShortcut(virtualKeyboard_, VirtualKeyboardRequested,
                     "KeyboardHook.VirtualKeyboardRequested", event))) {
        return true;
    }
    // This is reached while suspended only when shortcuts are kept, and the raw events are then
    // withheld.
    if (keyDown && !suspended_ && !mapper_.IsSecureInput()) {
        EngineEvents::Raise(RawKeyDown, host_, "KeyboardHook.RawKeyDown", event.ScanCode);
        EngineEvents::Raise(RawKeyDownDetailed, host_, "KeyboardHook.RawKeyDownDetailed",
                            event.ScanCode, (event.Flags & LowLevelExtended) != 0);
    }
    if (remappingEnabled_) {
        return mapper_.HandleKey(vk, event.ScanCode, event.Flags, keyDown);
    }
    // Lets the mapper drop any state it holds for this key while the event passes unchanged.
    mapper_.ForgetKey(event.ScanCode, event.Flags, keyDown);
    return false;
}

bool KeyboardHook::WhileSuspended(bool isKeyMessage, bool keyDown, const LowLevelKeyEvent& event) {
    if (!isKeyMessage) {
        return false;
    }
    const std::uint32_t vk = event.VirtualKey;
    // Modifier and Num Lock state keeps being tracked, so the chord test below and the state after
    // resuming start from the real keys.
    if (IsModifierKey(vk) || vk == kVkNumLock) {
        mapper_.UpdateModifiers(vk, event.ScanCode, event.Flags, keyDown, false);
    }
    // A user's pause must be able to end with the toggle chord; every other suspension
    // leaves the keys alone.
    if (mapper_.SuspendedByApplication()) {
        const bool firstPress = TrackFirstPress(vk, keyDown, event.Time);
        if (TakeSwallowed(vk, keyDown, firstPress)) {
            return true;
        }
        if (vk == kVkCapital && keyDown && firstPress && mapper_.IsCtrlShiftOnly()) {
            // A Ctrl or Shift released while the hook was not watching must not fake the chord.
            mapper_.SweepStaleModifiers();
            if (TryToggle(vk, keyDown, firstPress)) {
                return true;
            }
        }
    }
    mapper_.ForgetKey(event.ScanCode, event.Flags, keyDown);
    return false;
}

// The time stored here is what `ReleaseHeldKeys` compares against. A key-down while an entry
// already exists is an auto-repeat.
bool KeyboardHook::TrackFirstPress(std::uint32_t vk, bool keyDown, std::uint32_t time) {
    if (IsModifierKey(vk) || !InTable(vk)) {
        return false;
    }
    if (!keyDown) {
        held_[vk].reset();
        return false;
    }
    if (held_[vk]) {
        return false;
    }
    held_[vk] = time;
    return true;
}

bool KeyboardHook::TakeSwallowed(std::uint32_t vk, bool keyDown, bool firstPress) {
    if (!InTable(vk) || !swallowed_[vk]) {
        return false;
    }
    if (!keyDown) {
        swallowed_[vk] = false;
        return true;
    }
    if (!firstPress) {
        return true;  // auto-repeat of a consumed key
    }
    // A fresh first press arrives when the key-up was missed, for example after `ReleaseHeldKeys`
    // cleared `held_`. The stale flag is dropped and the event is processed normally.
    swallowed_[vk] = false;
    return false;
}

bool KeyboardHook::TryToggle(std::uint32_t vk, bool keyDown, bool firstPress) {
    if (vk != kVkCapital || !keyDown || !firstPress || !mapper_.IsCtrlShiftOnly()) {
        return false;
    }
    // Marking Caps Lock as swallowed keeps its repeats and key-up from Windows, so the Caps Lock
    // state does not change with the toggle.
    swallowed_[kVkCapital] = true;
    mapper_.RaiseToggleRequested();
    return true;
}

bool KeyboardHook::TryShortcut(const Shortcut& shortcut, const EngineEvent<>& event,
                               const char* tag, const LowLevelKeyEvent& key) {
    if (!mapper_.ModifiersMatch(shortcut.Modifiers) || mapper_.SnapshotReportsSecureInput() ||
        shortcut.VirtualKey == 0 ||
        !mapper_.IsShortcutKey(shortcut.VirtualKey, key.VirtualKey, key.ScanCode)) {
        return false;
    }
    if (InTable(key.VirtualKey)) {
        swallowed_[key.VirtualKey] = true;
    }
    // The pending dead key and one-shot state are cancelled before the event is raised, so they
    // cannot apply to whatever the handler opens.
    mapper_.CancelDeadKeyAndOneShot();
    EngineEvents::Raise(event, host_, tag);
    return true;
}

void KeyboardHook::TrackPhysicalKey(const LowLevelKeyEvent& event, bool keyDown) {
    // Keys are identified by scan code and extended flag. An auto-repeat moves the stored time to
    // the latest key-down, and a key-up for an unknown key changes nothing.
    const KeyIdentity key{event.ScanCode, (event.Flags & LowLevelExtended) != 0};
    for (auto it = physical_.begin(); it != physical_.end(); ++it) {
        if (it->Key == key) {
            if (keyDown) {
                it->Time = event.Time;
            } else {
                // The function returns right after `erase`, so the invalidated iterator is never
                // used again.
                physical_.erase(it);
            }
            return;
        }
    }
    if (keyDown) {
        physical_.push_back({key, event.Time});
    }
}

std::optional<std::uint32_t> KeyboardHook::PhysicalKeyTime(const KeyIdentity& key) const {
    for (const auto& held : physical_) {
        if (held.Key == key) {
            return held.Time;
        }
    }
    return std::nullopt;
}

}  // namespace varlune
