#pragma once
// The engine's state on screen after a change (WM_APP+6, a menu switch, a language change):
// the icon when Caps Lock moved, the tooltip, the layer indicator and the on-screen keyboard's
// held modifiers and dead key.
#include <optional>
#include <string>

#include "app/shell/LockableLayerSync.h"
#include "engine/windows/MaintainableLayerState.h"

namespace varlune::shell {

// What the key mapper reports of the keys held.
struct EngineModifierView {
    bool secureInput = false;  // KeyMapper.IsSecureInput
    bool shift = false;        // left or right
    bool altGr = false;
    bool ctrl = false;  // left or right
    bool alt = false;
    bool capsLock = false;
    std::optional<std::u16string> activeDeadKey;  // a pending dead key or a lockable layer
};

// VirtualKeyboard.SetModifierState's arguments.
struct VirtualKeyboardModifiers {
    bool shift = false;
    bool altGr = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    std::optional<std::u16string> deadKey;
    friend bool operator==(const VirtualKeyboardModifiers&,
                           const VirtualKeyboardModifiers&) = default;
};

// In a password field the keyboard shows nothing held and no dead key; Caps Lock stays.
VirtualKeyboardModifiers VirtualKeyboardModifiersFor(const EngineModifierView& view);

class ILayerDisplayHost {
  public:
    virtual ~ILayerDisplayHost() = default;
    virtual bool HasKeyMapper() = 0;
    virtual EngineModifierView Modifiers() = 0;
    virtual void UpdateTrayIcon() = 0;
    virtual void RefreshTooltip() = 0;
    // The layer indicator window, when it was made.
    virtual bool HasLayerIndicator() = 0;
    // The lockable-layer state of the application in front.
    virtual MaintainableLayerState ForegroundLayerState() = 0;
    // The secure-input probe's last answer is a password field.
    virtual bool ProbeReportsPasswordField() = 0;
    virtual bool IsEffectivelyActive() = 0;
    virtual void UpdateLayerIndicator(const MaintainableLayerState& state, bool suppress) = 0;
    // The on-screen keyboard, when it was made.
    virtual bool HasVirtualKeyboard() = 0;
    virtual void SetVirtualKeyboardModifiers(const VirtualKeyboardModifiers& modifiers) = 0;
};

class LayerDisplay {
  public:
    explicit LayerDisplay(ILayerDisplayHost& host) : host_(host) {}
    // TrayApplication.RefreshLayerDisplay.
    void Refresh();
    void SyncVirtualKeyboard();

  private:
    ILayerDisplayHost& host_;
    CapsLockMemory capsLock_;
};

}  // namespace varlune::shell
