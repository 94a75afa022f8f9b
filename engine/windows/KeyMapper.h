#pragma once
// The engine's decision for every physical key event the keyboard hook hands over: pass it to
// Windows untouched, or swallow it and type text in its place. Tracks the modifiers, keeps a
// soft Caps Lock, drives dead keys and lockable layers, translates Ctrl shortcuts to this
// layout's letters, and sends the text as synthetic input, repairing a batch that Windows took
// only in part. Runs on the UI thread inside the hook callback: quick, and never throws out.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/CompositionEngine.h"
#include "engine/core/Layout.h"
#include "engine/windows/CompatibilityMode.h"
#include "engine/windows/EngineEvents.h"
#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/IWin32Api.h"
#include "engine/windows/IWindowsTypingHost.h"
#include "engine/windows/InputRecovery.h"
#include "engine/windows/KeyDecision.h"
#include "engine/windows/KeyIdentity.h"
#include "engine/windows/MaintainableLayerManager.h"
#include "engine/windows/MillisecondClock.h"
#include "engine/windows/NullWindowsTypingHost.h"
#include "engine/windows/TextEmissionResult.h"
#include "engine/windows/Win32Types.h"

namespace varlune {

class KeyMapper {
  public:
    // The layout must outlive the mapper. Without a clock the layer manager uses the steady
    // system clock.
    KeyMapper(const Layout& layout, IWin32Api& win32,
              IWindowsTypingHost& host = NullWindowsTypingHost::Instance(),
              MillisecondClock layerClock = {});
    ~KeyMapper();
    KeyMapper(const KeyMapper&) = delete;
    KeyMapper& operator=(const KeyMapper&) = delete;

    // --- Wiring ---
    // Optional; set by the tray after construction. Without one the mapper works as if the
    // foreground mode were Native and no keyboard layout were known. Not owned.
    void SetForegroundMonitor(ForegroundMonitor* monitor) { foregroundMonitor_ = monitor; }
    ForegroundMonitor* GetForegroundMonitor() const { return foregroundMonitor_; }
    // Pause or engine turned off. Becoming suspended releases the shortcut keys the engine
    // still holds down, so that none stays down while the engine looks away.
    void SetSuspendedByApplication(bool suspended);
    bool SuspendedByApplication() const { return suspendedByApplication_; }
    MaintainableLayerManager& LayerManager() { return layerManager_; }
    const MaintainableLayerManager& LayerManager() const { return layerManager_; }

    // --- Events (raised through EngineEvents::Raise) ---
    // Soft Caps Lock, tracked Shift / Ctrl / Left Alt / AltGr, pending dead key or lockable
    // layer changed.
    EngineEvent<> StateChanged;
    // Ctrl + Shift + Caps Lock; raised by the keyboard hook through RaiseToggleRequested.
    EngineEvent<> ToggleRequested;
    // After each decided key-down, when it has subscribers and no password field has focus.
    EngineEvent<const KeyDecision&> KeyDecided;

    // --- For the keyboard hook (hook thread = UI thread) ---
    // True to swallow the event. flags: the hook's flags (bit 0 = extended).
    bool HandleKey(std::uint32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags,
                   bool keyDown) noexcept;
    // Tracks the eight modifiers; with notify, raises StateChanged when Shift, Ctrl, Left Alt
    // or AltGr down changed.
    void UpdateModifiers(std::uint32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags,
                         bool keyDown, bool notify) noexcept;
    // Forgets modifiers tracked down that Windows no longer holds down.
    void SweepStaleModifiers() noexcept;
    bool IsCtrlShiftOnly() const;
    // set: ShortcutModifiers flags.
    bool ModifiersMatch(int set) const;
    bool IsShortcutKey(std::uint32_t shortcutVirtualKey, std::uint32_t eventVirtualKey,
                       std::uint32_t scanCode) const;
    void CancelDeadKeyAndOneShot() noexcept;
    // For events the hook does not remap (remapping off, paused).
    void ForgetKey(std::uint32_t scanCode, std::uint32_t flags, bool keyDown) noexcept;
    // Keys whose key-up Windows will never deliver: their next key-down starts afresh. Without
    // a predicate every key.
    void ReleaseKeys(const std::function<bool(const KeyIdentity&)>& accept = {}) noexcept;
    // A password field has the focus (or the window in front changed since the snapshot).
    bool IsSecureInput() const;
    // The foreground snapshot reports a password field.
    bool SnapshotReportsSecureInput() const;
    bool HasPendingRepair() const { return recovery_ != nullptr; }
    void RaiseToggleRequested() noexcept;

    // --- For the tray and the lessons (UI thread) ---
    std::optional<std::u16string> PendingDeadKey() const;
    std::optional<std::u16string> ActiveDeadKey() const;
    bool IsAltGrDown() const { return rightAlt_ || (rightCtrl_ && leftAlt_); }
    bool IsShiftDown() const { return leftShift_ || rightShift_; }
    bool IsCtrlDown() const { return leftCtrl_ || rightCtrl_; }
    bool IsLeftAltDown() const { return leftAlt_; }
    bool IsWinDown() const { return leftWin_ || rightWin_; }
    bool IsCapsLockOn() const { return softCapsLock_; }
    // The user holds Right Alt on a Windows layout without AltGr and Windows has not seen it:
    // the engine types its AltGr layer without lifting it, and presses it for Windows only
    // before a key that reaches Windows.
    bool IsRightAltWithheld() const { return rightAltWithheld_; }
    void OnForegroundChanged() noexcept;
    void ResetCapsLock() noexcept;
    void Resynchronize(bool keepPendingDeadKey = false) noexcept;
    void ReleaseInjectedKeys() noexcept;

    // --- Emission ---
    // The one entry for typing text.
    TextEmissionResult Emit(std::u16string_view text) noexcept;
    TextEmissionResult BuildInputs(std::u16string_view text, CompatibilityMode mode,
                                   KeyboardLayoutHandle layout, std::vector<InputRecord>& records);
    // Sends and starts a repair after a partial send; the number sent.
    std::uint32_t SendBatch(std::span<const InputRecord> records);
    // The only call of IWin32Api::SendInput; counts and logs refusals.
    std::uint32_t SendInputs(std::span<const InputRecord> records);
    // True when no repair is pending any more (nothing to do, repaired or abandoned).
    bool TryRepair();
    std::uint32_t TotalRefusals() const { return totalRefusals_; }
    std::uint32_t ConsecutiveRefusals() const { return consecutiveRefusals_; }

  private:
    enum class Record : std::uint8_t { None, Passed, Swallowed };
    struct RecordedKey {
        KeyIdentity Key;
        Record Decision;
    };
    struct ForegroundState {
        KeyboardLayoutHandle Layout = 0;
        CompatibilityMode Mode = CompatibilityMode::Native;
    };
    struct Boundary {
        std::size_t Records;
        std::size_t Index;
    };

    // Decision (KeyMapperDecision.cpp).
    bool Decide(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended, bool keyDown);
    bool Map(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended, bool keyDown,
             Record record);
    bool MapRepairPending(std::uint32_t scanCode, bool extended, bool keyDown, Record record);
    bool MapLockableLayer(const std::u16string& output, const MaintainableLayerState& state);
    bool ShouldReportDecision() const;
    bool MapDeadKey(std::u16string_view output, bool isDeadKey, std::uint32_t scanCode,
                    bool extended, bool keyDown);
    bool TranslateShortcut(std::uint32_t scanCode, bool keyDown);
    // The virtual key a Ctrl shortcut on this key sends; none when the key passes untouched.
    std::optional<std::uint32_t> ShortcutVirtualKey(std::uint32_t scanCode);
    bool CanPassNatively(std::uint32_t virtualKey, std::uint32_t scanCode,
                         std::u16string_view output, const KeyDefinition& key, bool shiftForOutput,
                         bool altGrForOutput) const;
    void ApplyForeignKeyRule(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended,
                             Record record);
    bool IsForeignKey(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended) const;
    void SyncSystemDeadKeyState(std::uint32_t virtualKey, std::uint32_t scanCode);
    void FlushSystemDeadKeyState();
    void SendShortcutKey(std::uint32_t scanCode, std::uint32_t virtualKey, bool keyDown);
    bool ReleaseShortcutKey(std::uint32_t scanCode);
    void ReleaseShortcutKeysOnSuspend();
    // The key was swallowed only if the emission got out; a refused one lets the key pass.
    bool EmitForKey(std::u16string_view text);

    // Right Alt withheld from Windows (KeyMapperRightAlt.cpp).
    bool DecideWithRightAlt(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended,
                            bool keyDown);
    bool CanWithholdRightAlt() const;
    bool PressRightAltBefore(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended);
    void ReplayRightAltTap();
    void ForgetWithheldRightAlt(const std::function<bool(const KeyIdentity&)>& accept);

    // State (KeyMapper.cpp).
    bool IsSuspended() const;
    ForegroundState CurrentForeground() const;
    MaintainableLayerState CurrentLayerState() const;
    Record FindRecord(const KeyIdentity& key) const;
    void SetRecord(const KeyIdentity& key, Record decision);
    void DropRecord(const KeyIdentity& key);
    bool TakeFresh(const KeyIdentity& key);
    bool DropPendingDeadKey();
    bool CancelOneShotLayer();
    bool IsModifierDown(int virtualKey) const;
    void RaiseStateChanged() noexcept;
    bool RemoveNative(std::uint32_t scanCode);

    // Emission (KeyMapperEmission.cpp).
    // SendInputs without the suspension check: releasing keys the engine itself holds.
    std::uint32_t SendInputsUnchecked(std::span<const InputRecord> records);
    bool TryCombo(char16_t c, KeyboardLayoutHandle layout, std::vector<InputRecord>& records);
    bool TryAltCode(char16_t c, std::vector<InputRecord>& records);
    bool IsDeadKeyOnLayout(KeyboardLayoutHandle layout, std::uint32_t virtualKey, int shiftState);
    bool CapsLockChangesKey(KeyboardLayoutHandle layout, std::int16_t scan);

    const Layout& layout_;
    IWin32Api& win32_;
    IWindowsTypingHost& host_;
    CompositionEngine composition_;
    MaintainableLayerManager layerManager_;
    ForegroundMonitor* foregroundMonitor_ = nullptr;
    bool suspendedByApplication_ = false;
    bool softCapsLock_ = false;

    bool leftShift_ = false, rightShift_ = false, leftCtrl_ = false, rightCtrl_ = false;
    bool leftAlt_ = false, rightAlt_ = false, leftWin_ = false, rightWin_ = false;
    bool shiftUsedByLayer_ = false, altGrUsedByLayer_ = false;
    bool rightAltWithheld_ = false;
    bool rightAltUsed_ = false;  // another key went down while Right Alt was withheld
    KeyIdentity rightAltKey_{};

    // Held keys are few: flat lists with room reserved, so that a key press does not allocate.
    std::vector<RecordedKey> records_;
    std::vector<KeyIdentity> fresh_;

    mutable std::mutex injectedLock_;
    std::vector<std::uint32_t> nativeKeys_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> shortcutKeys_;  // scan code -> vk

    bool deciding_ = false;
    ForegroundState keyForeground_;
    ForegroundProcessIdentity lastApplication_;

    std::u16string capture_;
    bool capturing_ = false;
    std::array<std::uint8_t, 256> keyState_{};
    std::array<char16_t, 8> textBuffer_{};

    std::unique_ptr<InputRecovery> recovery_;
    std::atomic<std::vector<InputRecord>*> recordList_{nullptr};
    std::uint32_t totalRefusals_ = 0;
    std::uint32_t consecutiveRefusals_ = 0;
    std::map<std::tuple<KeyboardLayoutHandle, std::uint32_t, int>, bool> deadKeyCache_;
    std::map<std::pair<KeyboardLayoutHandle, std::int16_t>, bool> capsCache_;
};

}  // namespace varlune
