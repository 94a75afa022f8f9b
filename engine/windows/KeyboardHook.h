#pragma once
// The program's low-level keyboard hook: lets the engine's own input and what it must not touch
// through, keeps the key mapper's modifier tracking up to date, recognises the toggle chord
// (Ctrl + Shift + Caps Lock) and the two shortcuts, reports raw key-downs, and hands every
// other key event to the key mapper, whose answer decides whether it is swallowed. All calls
// arrive on the UI thread, the thread that installed the hook.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/windows/EngineEvents.h"
#include "engine/windows/IKeyboardHookSystem.h"
#include "engine/windows/IWin32Api.h"
#include "engine/windows/IWindowsTypingHost.h"
#include "engine/windows/KeyIdentity.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/NullWindowsTypingHost.h"

namespace varlune {

class KeyboardHook {
  public:
    struct Shortcut {
        std::uint32_t VirtualKey = 0;  // 0: disabled
        int Modifiers = 3;             // ShortcutModifiers flags

        friend bool operator==(const Shortcut&, const Shortcut&) = default;
    };

    // The mapper and the system must outlive the hook. Reads the shortcuts from the host.
    KeyboardHook(KeyMapper& mapper, IKeyboardHookSystem& system,
                 IWindowsTypingHost& host = NullWindowsTypingHost::Instance());
    // Removes the hook.
    ~KeyboardHook();
    KeyboardHook(const KeyboardHook&) = delete;
    KeyboardHook& operator=(const KeyboardHook&) = delete;

    // The current hook, installing one when there is none. Throws std::runtime_error
    // ("Impossible d'installer le hook clavier.") when Windows refuses.
    KeyboardHookHandle Install();
    // A fresh hook in place of the current one, without losing or doubling events; whether a
    // hook is installed afterwards. A refusal keeps the previous hook and is logged.
    bool Reinstall();
    void Dispose();
    KeyboardHookHandle Handle() const { return current_; }

    // Reads both shortcuts from the host again.
    void RefreshShortcuts();
    Shortcut SearchShortcut() const { return search_; }
    Shortcut VirtualKeyboardShortcut() const { return virtualKeyboard_; }

    // Forgets the keys held down since at or before the event time (every key without one):
    // after a desktop switch Windows never delivers their key-ups. Sends nothing.
    void ReleaseHeldKeys(std::optional<std::uint32_t> eventTime = std::nullopt);

    // Whether any key from 8 to 254 went down since the previous query. Queries all of them,
    // since each query consumes that key's bit.
    static bool AnyKeyPressedSinceLastCheck(IWin32Api& win32);

    // The hook entry: true to swallow the event. Never throws; a failure is reported and the
    // event handed on.
    bool OnHookCall(int code, std::uint64_t message, const LowLevelKeyEvent& event) noexcept;

    // GetTickCount64 of the last hook call (of the construction before the first).
    std::uint64_t LastEventTick() const { return lastEventTick_.load(); }

    // Switches, set by the tray.
    bool RemappingEnabled() const { return remappingEnabled_; }
    void SetRemappingEnabled(bool on) { remappingEnabled_ = on; }
    bool Suspended() const { return suspended_; }
    void SetSuspended(bool on) { suspended_ = on; }
    bool KeepShortcutsWhileSuspended() const { return keepShortcutsWhileSuspended_; }
    void SetKeepShortcutsWhileSuspended(bool on) { keepShortcutsWhileSuspended_ = on; }
    // Written by the tray's background probe.
    bool RemoteHostAgentActive() const { return remoteHostAgentActive_.load(); }
    void SetRemoteHostAgentActive(bool on) { remoteHostAgentActive_.store(on); }

    // Argument: the scan code. Every key-down handed on to mapping, unless suspended or in a
    // password field.
    EngineEvent<std::uint32_t> RawKeyDown;
    // Scan code and extended flag; right after RawKeyDown.
    EngineEvent<std::uint32_t, bool> RawKeyDownDetailed;
    EngineEvent<> SearchRequested;
    EngineEvent<> VirtualKeyboardRequested;
    // A bare Ctrl + Shift was released: Windows may have switched the keyboard layout.
    EngineEvent<> LayoutMayHaveChanged;

  private:
    struct PhysicalKey {
        KeyIdentity Key;
        std::uint32_t Time;
    };
    struct SeenEvent {
        LowLevelKeyEvent Event;
        std::uint64_t Message;
    };

    bool Callback(int code, std::uint64_t message, const LowLevelKeyEvent& event);
    bool WhileSuspended(bool isKeyMessage, bool keyDown, const LowLevelKeyEvent& event);
    // Held-key map for one non-modifier key event: true for the first key-down of a press.
    bool TrackFirstPress(std::uint32_t virtualKey, bool keyDown, std::uint32_t time);
    // True when the event belongs to a key the hook consumed.
    bool TakeSwallowed(std::uint32_t virtualKey, bool keyDown, bool firstPress);
    bool TryToggle(std::uint32_t virtualKey, bool keyDown, bool firstPress);
    bool TryShortcut(const Shortcut& shortcut, const EngineEvent<>& event, const char* tag,
                     const LowLevelKeyEvent& key);
    void TrackPhysicalKey(const LowLevelKeyEvent& event, bool keyDown);
    std::optional<std::uint32_t> PhysicalKeyTime(const KeyIdentity& key) const;

    KeyMapper& mapper_;
    IKeyboardHookSystem& system_;
    IWindowsTypingHost& host_;
    KeyboardHookEntry entry_;
    KeyboardHookHandle current_ = 0;
    KeyboardHookHandle retiring_ = 0;
    std::atomic<std::uint64_t> lastEventTick_{0};

    Shortcut search_;
    Shortcut virtualKeyboard_;

    bool remappingEnabled_ = true;
    bool suspended_ = false;
    bool keepShortcutsWhileSuspended_ = false;
    std::atomic<bool> remoteHostAgentActive_{false};

    // Another key went down while only Ctrl and Shift were held.
    bool chordUsed_ = false;
    // Virtual keys whose key-down the hook consumed; their repeats and key-up are consumed too.
    std::array<bool, 256> swallowed_{};
    // Non-modifier virtual key -> time of its first key-down, until its key-up.
    std::array<std::optional<std::uint32_t>, 256> held_{};
    // Physical key -> time of its key-down, until its key-up. Few keys are held at once: a flat
    // list with room reserved, so that a key press does not allocate.
    std::vector<PhysicalKey> physical_;
    // The last event seen while a retiring hook exists.
    std::optional<SeenEvent> lastSeen_;
};

}  // namespace varlune
