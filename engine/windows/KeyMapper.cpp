/*
 * Keeps the mapper's state between key events. records_ remembers whether each held key's key-down
 * was passed or swallowed, and fresh_ marks keys whose next key-down starts afresh. The modifier
 * flags follow the hook, and SweepStaleModifiers checks them against Windows. nativeKeys_ and
 * shortcutKeys_, guarded by injectedLock_, list keys the engine itself holds down;
 * ReleaseInjectedKeys lets both go, while suspension releases only the shortcut keys. Visible
 * changes go out as StateChanged, and several noexcept entries report any exception to the host.
 */
#include "engine/windows/KeyMapper.h"

#include <algorithm>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/ShortcutModifiers.h"

namespace varlune {

using namespace virtual_keys;

namespace {

// Digit and letter virtual keys equal their ASCII codes, letters in upper case; adding 0x20 gives
// lower case, so 0x41 ('A') becomes 'a'. Any other key has no character.
std::optional<char16_t> ShortcutCharacter(std::uint32_t virtualKey) {
    if (virtualKey >= kVk0 && virtualKey <= kVk9) {
        return static_cast<char16_t>(virtualKey);
    }
    if (virtualKey >= kVkA && virtualKey <= kVkZ) {
        return static_cast<char16_t>(virtualKey + 0x20);
    }
    return std::nullopt;
}

// True only for output of exactly one UTF-16 unit equal to c once ASCII capitals are folded down;
// other letters compare exactly.
bool IsSingleUnitIgnoringCase(const std::optional<std::u16string>& output, char16_t c) {
    if (!output || output->size() != 1) {
        return false;
    }
    const char16_t unit = (*output)[0];
    auto fold = [](char16_t u) {
        return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 0x20) : u;
    };
    return fold(unit) == fold(c);
}

}  // namespace

KeyMapper::KeyMapper(const Layout& layout, IWin32Api& win32, IWindowsTypingHost& host,
                     MillisecondClock layerClock)
    : layout_(layout),
      win32_(win32),
      host_(host),
      composition_(layout),
      layerManager_(std::move(layerClock)) {
    records_.reserve(64);
    fresh_.reserve(16);
    nativeKeys_.reserve(32);
    shortcutKeys_.reserve(16);
    capture_.reserve(16);
    // The record list is owned through this atomic raw pointer; the destructor exchanges it for
    // null and deletes it.
    auto list = std::make_unique<std::vector<InputRecord>>();
    list->reserve(64);
    recordList_.store(list.release());
    layerManager_.Changed.Add([this] { RaiseStateChanged(); });
    // Soft Caps Lock starts from the system toggle, bit 0 of GetKeyState.
    softCapsLock_ = (win32_.GetKeyState(kVkCapital) & 1) != 0;
    FlushSystemDeadKeyState();
}

KeyMapper::~KeyMapper() {
    delete recordList_.exchange(nullptr);
}

void KeyMapper::SetSuspendedByApplication(bool suspended) {
    // Only the step into suspension releases keys; a repeated true or a resume releases nothing.
    if (suspended && !suspendedByApplication_) {
        ReleaseShortcutKeysOnSuspend();
        // Windows gets every key from now on, a withheld Right Alt's key-up too (ignored).
        rightAltWithheld_ = false;
    }
    suspendedByApplication_ = suspended;
}

bool KeyMapper::IsSuspended() const {
    if (suspendedByApplication_) {
        return true;
    }
    // Without a monitor the mode is Native, so only the application can suspend.
    return CurrentForeground().Mode == CompatibilityMode::Disabled;
}

KeyMapper::ForegroundState KeyMapper::CurrentForeground() const {
    // During a decision the foreground captured for that key is returned, so one decision sees one
    // layout and mode throughout.
    if (deciding_) {
        return keyForeground_;
    }
    if (foregroundMonitor_ == nullptr) {
        return {};
    }
    const ForegroundMonitor::LiveLayoutAndMode live = foregroundMonitor_->GetLiveLayoutAndMode();
    return {live.Hkl, live.Mode};
}

MaintainableLayerState KeyMapper::CurrentLayerState() const {
    const ForegroundProcessIdentity& identity = layerManager_.CurrentIdentity();
    return layerManager_.GetState(identity.ProcessId, identity.StartTimeTicks);
}

KeyMapper::Record KeyMapper::FindRecord(const KeyIdentity& key) const {
    for (const RecordedKey& recorded : records_) {
        if (recorded.Key == key) {
            return recorded.Decision;
        }
    }
    return Record::None;
}

// Updated in place, so each key identity keeps at most one record.
void KeyMapper::SetRecord(const KeyIdentity& key, Record decision) {
    for (RecordedKey& recorded : records_) {
        if (recorded.Key == key) {
            recorded.Decision = decision;
            return;
        }
    }
    records_.push_back({key, decision});
}

void KeyMapper::DropRecord(const KeyIdentity& key) {
    std::erase_if(records_, [&](const RecordedKey& recorded) { return recorded.Key == key; });
}

// Removes the key's fresh mark and reports whether it had one, so the mark is consumed by the
// first event that asks.
bool KeyMapper::TakeFresh(const KeyIdentity& key) {
    return std::erase(fresh_, key) != 0;
}

bool KeyMapper::DropPendingDeadKey() {
    return composition_.Reset();
}

bool KeyMapper::CancelOneShotLayer() {
    return layerManager_.CancelOneShot();
}

// Only the eight sided virtual keys answer; the generic Shift, Ctrl and Alt codes and any other
// key give false.
bool KeyMapper::IsModifierDown(int virtualKey) const {
    switch (virtualKey) {
        case kVkLWin:
            return leftWin_;
        case kVkRWin:
            return rightWin_;
        case kVkLShift:
            return leftShift_;
        case kVkRShift:
            return rightShift_;
        case kVkLControl:
            return leftCtrl_;
        case kVkRControl:
            return rightCtrl_;
        case kVkLMenu:
            return leftAlt_;
        case kVkRMenu:
            return rightAlt_ && !rightAltWithheld_;  // what Windows should hold
        default:
            return false;
    }
}

void KeyMapper::RaiseStateChanged() noexcept {
    EngineEvents::Raise(StateChanged, host_, "KeyMapper.StateChanged");
}

void KeyMapper::RaiseToggleRequested() noexcept {
    EngineEvents::Raise(ToggleRequested, host_, "KeyMapper.ToggleRequested");
}

// Under injectedLock_, the lock ReleaseInjectedKeys and ReleaseShortcutKeysOnSuspend take for
// these lists; true if the scan code was listed.
bool KeyMapper::RemoveNative(std::uint32_t scanCode) {
    std::lock_guard lock(injectedLock_);
    return std::erase(nativeKeys_, scanCode) != 0;
}

void KeyMapper::UpdateModifiers(std::uint32_t virtualKey, std::uint32_t scanCode,
                                std::uint32_t flags, bool keyDown, bool notify) noexcept {
    // Bit 0 of the hook flags marks an extended key; for the generic Ctrl and Alt codes it tells
    // the right key from the left.
    const bool extended = (flags & 1) != 0;
    const bool shiftBefore = IsShiftDown(), ctrlBefore = IsCtrlDown();
    const bool leftAltBefore = IsLeftAltDown(), altGrBefore = IsAltGrDown();
    switch (virtualKey) {
        case kVkShift:
            // Generic Shift carries no side, so the scan code decides; any other scan code changes
            // neither flag.
            if (scanCode == kScanLShift) {
                leftShift_ = keyDown;
            } else if (scanCode == kScanRShift) {
                rightShift_ = keyDown;
            }
            break;
        case kVkControl:
            (extended ? rightCtrl_ : leftCtrl_) = keyDown;
            break;
        case kVkMenu:
            (extended ? rightAlt_ : leftAlt_) = keyDown;
            break;
        case kVkLShift:
            leftShift_ = keyDown;
            break;
        case kVkRShift:
            rightShift_ = keyDown;
            break;
        case kVkLControl:
            if (!extended) {
                leftCtrl_ = keyDown;
            }
            break;
        case kVkRControl:
            rightCtrl_ = keyDown;
            break;
        case kVkLMenu:
            leftAlt_ = keyDown;
            break;
        case kVkRMenu:
            rightAlt_ = keyDown;
            break;
        case kVkLWin:
            leftWin_ = keyDown;
            break;
        case kVkRWin:
            rightWin_ = keyDown;
            break;
        case kVkNumLock:
            // A Num Lock press by the user during a pending repair makes the batch's expected Num
            // Lock state void, so the repair stops correcting it.
            if (keyDown && recovery_) {
                recovery_->ForgetNumLock();
            }
            break;
        default:
            break;
    }
    if (!IsShiftDown()) {
        shiftUsedByLayer_ = false;
    }
    if (!IsAltGrDown()) {
        altGrUsedByLayer_ = false;
    }
    if (notify && (shiftBefore != IsShiftDown() || ctrlBefore != IsCtrlDown() ||
                   leftAltBefore != IsLeftAltDown() || altGrBefore != IsAltGrDown())) {
        RaiseStateChanged();
    }
}

void KeyMapper::SweepStaleModifiers() noexcept {
    auto stale = [this](bool& flag, int virtualKey) {
        // Bit 0x8000 of GetAsyncKeyState means Windows holds the key down now; a flag tracked down
        // without it is cleared and counted as a change.
        if (flag && (win32_.GetAsyncKeyState(virtualKey) & 0x8000) == 0) {
            flag = false;
            return true;
        }
        return false;
    };
    bool changed = false;
    changed |= stale(leftShift_, kVkLShift);
    changed |= stale(rightShift_, kVkRShift);
    changed |= stale(leftCtrl_, kVkLControl);
    changed |= stale(rightCtrl_, kVkRControl);
    changed |= stale(leftAlt_, kVkLMenu);
    if (!rightAltWithheld_) {  // Windows holds it up on purpose
        changed |= stale(rightAlt_, kVkRMenu);
    }
    // Windows keys are swept too, but as in UpdateModifiers their change alone raises nothing.
    stale(leftWin_, kVkLWin);
    stale(rightWin_, kVkRWin);
    if (!IsShiftDown()) {
        shiftUsedByLayer_ = false;
    }
    if (!IsAltGrDown()) {
        altGrUsedByLayer_ = false;
    }
    if (changed) {
        RaiseStateChanged();
    }
}

bool KeyMapper::IsCtrlShiftOnly() const {
    return IsShiftDown() && IsCtrlDown() && !IsAltGrDown() && !leftAlt_ && !IsWinDown();
}

// Exact match: Ctrl, Shift and Left Alt must each be down exactly when set names them, and AltGr,
// Win or an invalid set always fail. With set 3 (Ctrl + Shift), Ctrl+Shift matches and
// Ctrl+Shift+Alt does not.
bool KeyMapper::ModifiersMatch(int set) const {
    return ShortcutModifiers::IsValid(set) && !IsAltGrDown() && !IsWinDown() &&
           IsCtrlDown() == ((set & ShortcutModifiers::Ctrl) != 0) &&
           IsShiftDown() == ((set & ShortcutModifiers::Shift) != 0) &&
           leftAlt_ == ((set & ShortcutModifiers::Alt) != 0);
}

bool KeyMapper::IsShortcutKey(std::uint32_t shortcutVirtualKey, std::uint32_t eventVirtualKey,
                              std::uint32_t scanCode) const {
    if (shortcutVirtualKey == 0) {
        return false;
    }
    // A letter or digit shortcut follows this layout: the first key found whose base or shifted
    // output is that character, ignoring ASCII case, decides by scan code alone.
    if (const std::optional<char16_t> c = ShortcutCharacter(shortcutVirtualKey)) {
        for (const auto& [keyScanCode, key] : layout_.Keys) {
            if (IsSingleUnitIgnoringCase(key.Base, *c) || IsSingleUnitIgnoringCase(key.Shift, *c)) {
                return scanCode == keyScanCode;
            }
        }
    }
    // Other keys, and characters no layout key types, compare by virtual key.
    return shortcutVirtualKey == eventVirtualKey;
}

void KeyMapper::CancelDeadKeyAndOneShot() noexcept {
    // Both are cancelled before either result is tested, and one StateChanged covers either
    // change.
    const bool dead = DropPendingDeadKey();
    const bool oneShot = CancelOneShotLayer();
    if (dead || oneShot) {
        RaiseStateChanged();
    }
}

void KeyMapper::ForgetKey(std::uint32_t scanCode, std::uint32_t flags, bool keyDown) noexcept {
    // An unremapped key-down is recorded as passed and its key-up drops the record; either way
    // this event consumes the key's fresh mark.
    const KeyIdentity key{scanCode, (flags & 1) != 0};
    TakeFresh(key);
    if (keyDown) {
        SetRecord(key, Record::Passed);
    } else {
        DropRecord(key);
        if (rightAltWithheld_ && key == rightAltKey_) {
            rightAltWithheld_ = false;
        }
    }
}

void KeyMapper::ReleaseKeys(const std::function<bool(const KeyIdentity&)>& accept) noexcept {
    try {
        // Each accepted recorded key is marked fresh once, without duplicates; the records
        // themselves stay.
        for (const RecordedKey& recorded : records_) {
            if ((!accept || accept(recorded.Key)) &&
                std::find(fresh_.begin(), fresh_.end(), recorded.Key) == fresh_.end()) {
                fresh_.push_back(recorded.Key);
            }
        }
        ForgetWithheldRightAlt(accept);
        const std::optional<MaintainableLayerManager::HeldLayer> held =
            layerManager_.TryGetHeldLayer();
        // A held layer key is matched by its scan code as a non-extended key, and StateChanged
        // follows only if the manager reports a release.
        if (held && (!accept || accept(KeyIdentity{held->ScanCode, false})) &&
            layerManager_.ReleaseHeldLayer()) {
            RaiseStateChanged();
        }
    } catch (...) {
        EngineEvents::detail::Report(host_, "KeyMapper.ReleaseKeys", std::current_exception());
    }
}

bool KeyMapper::IsSecureInput() const {
    if (foregroundMonitor_ == nullptr) {
        return false;
    }
    const std::shared_ptr<const ForegroundMonitor::Snapshot> snapshot =
        foregroundMonitor_->Current();
    // No snapshot yet, or a different window in front than the snapshot saw, counts as secure
    // input.
    if (!snapshot) {
        return true;
    }
    if (win32_.GetForegroundWindow() != snapshot->Window) {
        return true;
    }
    return snapshot->SecureInput && snapshot->Identity.ProcessId != win32_.CurrentProcessId();
}

bool KeyMapper::SnapshotReportsSecureInput() const {
    if (foregroundMonitor_ == nullptr) {
        return false;
    }
    const std::shared_ptr<const ForegroundMonitor::Snapshot> snapshot =
        foregroundMonitor_->Current();
    // Unlike IsSecureInput, a missing snapshot reads as false and the front window is not checked.
    return snapshot && snapshot->SecureInput;
}

std::optional<std::u16string> KeyMapper::PendingDeadKey() const {
    // A dead key waiting in the composition engine comes first; otherwise only a one-shot layer's
    // dead key is pending, never a locked one's.
    if (const std::optional<std::u16string_view> pending = composition_.PendingDeadKey()) {
        return std::u16string(*pending);
    }
    MaintainableLayerState state = CurrentLayerState();
    if (state.Mode == MaintainableLayerMode::OneShot) {
        return std::move(state.DeadKey);
    }
    return std::nullopt;
}

std::optional<std::u16string> KeyMapper::ActiveDeadKey() const {
    if (const std::optional<std::u16string_view> pending = composition_.PendingDeadKey()) {
        return std::u16string(*pending);
    }
    MaintainableLayerState state = CurrentLayerState();
    if (state.Mode == MaintainableLayerMode::OneShot ||
        state.Mode == MaintainableLayerMode::Locked) {
        return std::move(state.DeadKey);
    }
    return std::nullopt;
}

void KeyMapper::OnForegroundChanged() noexcept {
    try {
        if (foregroundMonitor_ == nullptr) {
            return;
        }
        const std::shared_ptr<const ForegroundMonitor::Snapshot> snapshot =
            foregroundMonitor_->Current();
        if (!snapshot) {
            return;
        }
        // Disabled mode suspends the engine (see IsSuspended), so shortcut keys the engine still
        // holds are released first.
        if (snapshot->Mode == CompatibilityMode::Disabled) {
            ReleaseShortcutKeysOnSuspend();
        }
        const ForegroundProcessIdentity identity = snapshot->Identity;
        layerManager_.SetForeground(identity.ProcessId, identity.StartTimeTicks,
                                    snapshot->SecureInput);
        // A pending dead key is dropped only when moving between two valid, different
        // applications.
        if (lastApplication_.IsValid() && identity.IsValid() && identity != lastApplication_ &&
            DropPendingDeadKey()) {
            RaiseStateChanged();
        }
        // A moment without an application (a shell surface) keeps the last one, so that a dead
        // key armed in one application never composes in the next.
        if (identity.IsValid()) {
            lastApplication_ = identity;
        }
        layerManager_.RemoveLocksWhere([this](std::uint32_t processId, std::int64_t startTime) {
            std::int64_t actual = 0;
            return win32_.TryGetProcessStartTime(processId, actual) &&
                   (startTime == 0 || startTime == actual);
        });
    } catch (...) {
        EngineEvents::detail::Report(host_, "KeyMapper.OnForegroundChanged",
                                     std::current_exception());
    }
}

void KeyMapper::ResetCapsLock() noexcept {
    try {
        const bool systemCaps = (win32_.GetKeyState(kVkCapital) & 1) != 0;
        // Nothing to do when neither the soft nor the system Caps Lock is on.
        if (!softCapsLock_ && !systemCaps) {
            return;
        }
        if (systemCaps) {
            // The system toggle goes off by one injected down-up pair; if the engine is suspended,
            // a repair is still pending or not both events got out, the soft state is kept.
            if (IsSuspended() || !TryRepair()) {
                return;
            }
            const InputRecord toggle[2] = {{kVkCapital, 0, 0, 0, InjectionMarker()},
                                           {kVkCapital, 0, KeyEventKeyUp, 0, InjectionMarker()}};
            if (SendBatch(toggle) != 2) {
                return;
            }
        }
        const bool was = softCapsLock_;
        softCapsLock_ = false;
        if (was) {
            RaiseStateChanged();
        }
    } catch (...) {
        EngineEvents::detail::Report(host_, "KeyMapper.ResetCapsLock", std::current_exception());
    }
}

void KeyMapper::Resynchronize(bool keepPendingDeadKey) noexcept {
    try {
        const bool systemCaps = (win32_.GetKeyState(kVkCapital) & 1) != 0;
        // The soft Caps Lock is reset to the system toggle, with StateChanged if they differed.
        const bool capsChanged = systemCaps != softCapsLock_;
        softCapsLock_ = systemCaps;
        const bool dropped = !keepPendingDeadKey && DropPendingDeadKey();
        // Modifiers are swept against Windows only when no repair is pending.
        if (!recovery_) {
            SweepStaleModifiers();
        }
        shiftUsedByLayer_ = false;
        altGrUsedByLayer_ = false;
        layerManager_.ResetTransient();
        FlushSystemDeadKeyState();
        ReleaseInjectedKeys();
        if (capsChanged || dropped) {
            RaiseStateChanged();
        }
    } catch (...) {
        EngineEvents::detail::Report(host_, "KeyMapper.Resynchronize", std::current_exception());
    }
}

void KeyMapper::ReleaseInjectedKeys() noexcept {
    try {
        // Nothing is sent while suspended or while a repair is still pending; TryRepair true means
        // none is.
        if (IsSuspended() || !TryRepair()) {
            return;
        }
        std::vector<InputRecord> releases;
        std::vector<std::uint32_t> natives;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> shortcuts;
        {
            // The lists are copied under the lock and sent without it, so the lock is never held
            // across the send.
            std::lock_guard lock(injectedLock_);
            natives = nativeKeys_;
            shortcuts = shortcutKeys_;
        }
        // Native keys go up by scan code alone, with virtual key 0; shortcut keys go up by the
        // virtual key recorded for them.
        for (std::uint32_t scanCode : natives) {
            releases.push_back({0, static_cast<std::uint16_t>(scanCode),
                                KeyEventScanCode | KeyEventKeyUp, 0, InjectionMarker()});
        }
        for (const auto& [scanCode, virtualKey] : shortcuts) {
            releases.push_back(
                {static_cast<std::uint16_t>(virtualKey), 0, KeyEventKeyUp, 0, InjectionMarker()});
        }
        // On an empty list or a partial send both lists stay as they are, so a later call sends
        // them again.
        if (releases.empty() || SendInputs(releases) != releases.size()) {
            return;
        }
        std::lock_guard lock(injectedLock_);
        // Only the copied entries are removed; entries added since the copy stay listed.
        for (std::uint32_t scanCode : natives) {
            std::erase(nativeKeys_, scanCode);
        }
        for (const auto& entry : shortcuts) {
            // Only when the key still stands for the same virtual key.
            std::erase(shortcutKeys_, entry);
        }
    } catch (...) {
        EngineEvents::detail::Report(host_, "KeyMapper.ReleaseInjectedKeys",
                                     std::current_exception());
    }
}

void KeyMapper::ReleaseShortcutKeysOnSuspend() {
    // Only the shortcut keys go up here, through the unchecked send because the engine is
    // suspending or the foreground is Disabled; entries stay listed unless every release got out.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> held;
    {
        std::lock_guard lock(injectedLock_);
        if (shortcutKeys_.empty()) {
            return;
        }
        held = shortcutKeys_;
    }
    std::vector<InputRecord> releases;
    for (const auto& [scanCode, virtualKey] : held) {
        releases.push_back(
            {static_cast<std::uint16_t>(virtualKey), 0, KeyEventKeyUp, 0, InjectionMarker()});
    }
    if (SendInputsUnchecked(releases) != releases.size()) {
        return;
    }
    std::lock_guard lock(injectedLock_);
    for (const auto& entry : held) {
        std::erase(shortcutKeys_, entry);
    }
}

}  // namespace varlune
