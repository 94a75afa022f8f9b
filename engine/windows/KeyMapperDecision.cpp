// The key mapper's decision for one key event: pass, or swallow and type.
#include <algorithm>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/KeyMapper.h"

namespace varlune {

using namespace virtual_keys;

namespace {

constexpr std::uint32_t kMapVscToVk = 1;

bool IsLockableLayer(std::u16string_view output) {
    const auto layers = MaintainableLayerManager::SupportedLayers();
    return std::find(layers.begin(), layers.end(), output) != layers.end();
}

// a to z by clearing 0x20; of the other characters only those whose invariant upper case is
// an ASCII letter matter here (dotless i, long s).
char16_t UpperForShortcut(char16_t c) {
    if (c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c & ~0x20);
    }
    if (c == u'\u0131') {
        return u'I';
    }
    if (c == u'\u017F') {
        return u'S';
    }
    return c;
}

bool IsUsableShortcutOutput(const std::optional<std::u16string>& output) {
    return output && !output->empty() && !CompositionEngine::IsDeadKeyIdentifier(*output);
}

}  // namespace

bool KeyMapper::HandleKey(std::uint32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags,
                          bool keyDown) noexcept {
    // Bit 0 of flags marks an extended key; together with the scan code it forms the key's
    // identity for the press records kept by Decide.
    const bool extended = (flags & 1) != 0;
    try {
        // A call made while a key is already being decided goes straight to the decision and
        // leaves the outer key's foreground snapshot and guard alone, so only the outermost call
        // clears them.
        if (deciding_) {
            return DecideWithRightAlt(virtualKey, scanCode, extended, keyDown);
        }
        // Taken once per outer key, so every step of one decision reads the same compatibility
        // mode and Windows layout.
        keyForeground_ = CurrentForeground();
        deciding_ = true;
        // Clears the decision flag and the snapshot on every way out of the try block, including a
        // throw, so the next key starts fresh.
        struct EndOfKey {
            KeyMapper& mapper;
            ~EndOfKey() {
                mapper.deciding_ = false;
                mapper.keyForeground_ = {};
            }
        } endOfKey{*this};
        return DecideWithRightAlt(virtualKey, scanCode, extended, keyDown);
    } catch (...) {
        capturing_ = false;
        EngineEvents::detail::Report(host_, "KeyMapper.HandleKey", std::current_exception());
        return false;
    }
}

bool KeyMapper::ShouldReportDecision() const {
    // A password typed into a password field goes to no subscriber.
    return KeyDecided.HasSubscribers() && !IsSecureInput();
}

// Keeps one record per key identity from key-down to key-up. The first key-down's answer is
// stored, and every auto-repeat and the key-up of that press return the same answer. Map still
// runs each time so its state keeps moving. Example: the first down is swallowed, giving
// Swallowed. A repeat whose Map answers false still returns true. The up returns true and drops
// the record.
bool KeyMapper::Decide(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended,
                       bool keyDown) {
    const KeyIdentity key{scanCode, extended};
    // A key reported by TakeFresh loses its old record before lookup, so this key-down is judged
    // as a new press.
    if (keyDown && TakeFresh(key)) {
        DropRecord(key);
    }
    // While suspended nothing is mapped. A pending dead key is dropped only in Disabled mode,
    // shortcut keys injected earlier are released, and the key is forgotten and passed.
    if (IsSuspended()) {
        if (keyForeground_.Mode == CompatibilityMode::Disabled && DropPendingDeadKey()) {
            RaiseStateChanged();
        }
        ReleaseShortcutKeysOnSuspend();
        ForgetKey(scanCode, extended ? 1u : 0u, keyDown);
        return false;
    }
    const Record record = FindRecord(key);
    // An auto-repeat of the held layer key is swallowed again without going through Map, so the
    // layer manager never sees a second press. Only non-extended keys apply, because Map never
    // treats an extended key as a layer key. The report carries no text.
    if (keyDown && record == Record::Swallowed && !extended) {
        const std::optional<MaintainableLayerManager::HeldLayer> held =
            layerManager_.TryGetHeldLayer();
        if (held && held->ScanCode == scanCode) {
            if (ShouldReportDecision()) {
                EngineEvents::Raise(KeyDecided, host_, "KeyMapper.KeyDecided",
                                    KeyDecision{scanCode, true, {}});
            }
            return true;
        }
    }
    // Text is captured only for key-downs that will be reported. BuildInputs appends what actually
    // got out to capture_ while capturing_ is set.
    const bool capture = keyDown && ShouldReportDecision();
    if (capture) {
        capture_.clear();
        capturing_ = true;
    }
    bool answer = false;
    try {
        answer = Map(virtualKey, scanCode, extended, keyDown, record);
    } catch (...) {
        // Capture stops even when Map throws; the exception still reaches HandleKey's handler.
        capturing_ = false;
        throw;
    }
    capturing_ = false;
    // An existing record wins over Map's answer; only a key without a record takes Map's answer.
    const bool result = record != Record::None ? record == Record::Swallowed : answer;
    if (keyDown) {
        SetRecord(key, result ? Record::Swallowed : Record::Passed);
    } else {
        DropRecord(key);
    }
    if (capture) {
        EngineEvents::Raise(KeyDecided, host_, "KeyMapper.KeyDecided",
                            KeyDecision{scanCode, result, capture_});
    }
    return result;
}

// Returns true to swallow the key and false to let Windows have it. The checks run in a fixed
// order: modifiers and Windows keys first, then key-ups of injected keys, then a pending repair,
// Caps Lock, Escape and editing keys, chords, Ctrl shortcuts, and last the layout's output. Moving
// a check changes which rule a key meets first.
bool KeyMapper::Map(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended, bool keyDown,
                    Record record) {
    if (IsSuspended()) {
        return false;
    }
    // Shift, Ctrl and Alt always pass untouched. The Windows keys pass too, but a fresh press
    // first cancels a one-shot layer as a foreign key.
    if (virtualKey == kVkShift || virtualKey == kVkControl || virtualKey == kVkMenu) {
        return false;
    }
    if (virtualKey == kVkLWin || virtualKey == kVkRWin) {
        if (keyDown) {
            ApplyForeignKeyRule(virtualKey, scanCode, extended, record);
        }
        return false;
    }
    // The side-specific Shift, Ctrl and Alt codes lie in this range and pass as well.
    if (virtualKey >= kVkLShift && virtualKey <= kVkRMenu) {
        return false;
    }
    // The key-up of a key that was injected as a shortcut, or that held a layer, is swallowed
    // unless its press was passed, so the up matches the down.
    if (!keyDown) {
        const bool shortcut = ReleaseShortcutKey(scanCode);
        const bool layer = layerManager_.OnLayerKeyUp(scanCode);
        if (shortcut || layer) {
            return record != Record::Passed;
        }
    }
    // While a partly sent batch is still unrepaired, no new output is mapped.
    if (!TryRepair()) {
        return MapRepairPending(scanCode, extended, keyDown, record);
    }
    // The low bit of GetKeyState is the toggle. A Caps Lock changed outside this path is adopted
    // here. The Caps key itself is skipped because it toggles the soft state below.
    const bool systemCaps = (win32_.GetKeyState(kVkCapital) & 1) != 0;
    if (systemCaps != softCapsLock_ && virtualKey != kVkCapital) {
        softCapsLock_ = systemCaps;
        RaiseStateChanged();
    }
    SweepStaleModifiers();
    // Counts keys that are still held down by injection: native passes plus shortcut keys. More
    // than 20 is treated as leftover state, and all of them are released.
    std::size_t held = 0;
    {
        std::lock_guard lock(injectedLock_);
        held = nativeKeys_.size() + shortcutKeys_.size();
    }
    if (held > 20) {
        ReleaseInjectedKeys();
    }
    // Caps Lock flips the soft state on its down and always passes, so Windows toggles its own
    // state as well.
    if (virtualKey == kVkCapital) {
        if (keyDown) {
            softCapsLock_ = !softCapsLock_;
            RaiseStateChanged();
        }
        return false;
    }
    // Escape is swallowed only when the layer manager used it to unlock a layer.
    if (virtualKey == kVkEscape && layerManager_.UnlockOnEscape(keyDown)) {
        return true;
    }
    // Backspace, Tab and Enter first cancel a pending dead key or one-shot layer. When something
    // was cancelled, the key passes so it still does its usual job. Otherwise mapping goes on.
    if (keyDown && (virtualKey == kVkBack || virtualKey == kVkTab || virtualKey == kVkReturn)) {
        const bool dead = DropPendingDeadKey();
        const bool oneShot = CancelOneShotLayer();
        if (dead || oneShot) {
            RaiseStateChanged();
            return false;
        }
    }
    if (keyDown) {
        // Escape, Ctrl without AltGr, left Alt without right Ctrl, or a Windows key make a chord
        // rather than text, so the pending dead key and one-shot layer are cancelled.
        ApplyForeignKeyRule(virtualKey, scanCode, extended, record);
        if (!IsModifierKey(virtualKey) &&
            (virtualKey == kVkEscape || (IsCtrlDown() && !IsAltGrDown()) ||
             (leftAlt_ && !rightCtrl_) || IsWinDown())) {
            CancelDeadKeyAndOneShot();
        }
        // A repeat of a press that was passed is passed again without mapping.
        if (record == Record::Passed) {
            return false;
        }
        const std::optional<MaintainableLayerManager::HeldLayer> heldLayer =
            layerManager_.TryGetHeldLayer();
        // Another key pressed while a layer key is held tells the layer manager that the held
        // layer was used.
        if (heldLayer && heldLayer->ScanCode != scanCode) {
            layerManager_.UseHeldLayer();
        }
    }
    // Past this point only non-extended keys with no Alt or Windows chord are mapped; the rest
    // pass.
    if (extended) {
        return false;
    }
    if ((leftAlt_ && !rightCtrl_) || IsWinDown()) {
        return false;
    }
    // The up of a passed press also leaves the native list, so the held-key count stays right.
    if (!keyDown && record == Record::Passed) {
        RemoveNative(scanCode);
        return false;
    }
    if (IsCtrlDown() && !IsAltGrDown()) {
        return TranslateShortcut(scanCode, keyDown);
    }
    // The up of a key that went natively passes. Otherwise the up is swallowed whenever the layout
    // defines the key.
    if (!keyDown) {
        if (RemoveNative(scanCode)) {
            return false;
        }
        return layout_.FindKey(scanCode) != nullptr;
    }
    const KeyDefinition* key = layout_.FindKey(scanCode);
    if (key == nullptr) {
        return false;
    }
    const bool shift = IsShiftDown();
    const bool altGr = IsAltGrDown();
    // Layer keys are recognised only when no dead key is pending. They are looked up with the full
    // Shift and AltGr state.
    if (!composition_.PendingDeadKey()) {
        const std::optional<std::u16string>& layerOutput =
            key->GetOutput(shift, altGr, softCapsLock_);
        if (layerOutput && IsLockableLayer(*layerOutput) &&
            layerManager_.OnLayerKeyDown(*layerOutput, scanCode)) {
            // The modifier that chose the layer key no longer counts while that key is held.
            shiftUsedByLayer_ = shiftUsedByLayer_ || shift;
            altGrUsedByLayer_ = altGrUsedByLayer_ || altGr;
            return true;
        }
    }
    SyncSystemDeadKeyState(virtualKey, scanCode);
    // Example: Shift chose the layer key, so shiftUsedByLayer_ is set. A key pressed with Shift
    // still held then gets its unshifted output.
    const bool shiftForOutput = shift && !shiftUsedByLayer_;
    const bool altGrForOutput = altGr && !altGrUsedByLayer_;
    const std::optional<std::u16string>& output =
        key->GetOutput(shiftForOutput, altGrForOutput, softCapsLock_);
    // A key with no output on this level types nothing but is still swallowed. Only the one-shot
    // layer is cancelled.
    if (!output || output->empty()) {
        if (CancelOneShotLayer()) {
            RaiseStateChanged();
        }
        return true;
    }
    const bool isDeadKey = CompositionEngine::IsDeadKeyIdentifier(*output);
    const bool pending = composition_.PendingDeadKey().has_value();
    // A lockable layer bound to a dead key applies only to ordinary characters with no dead key
    // pending.
    if (!pending && !isDeadKey) {
        const MaintainableLayerState state = CurrentLayerState();
        if (state.DeadKey && state.Mode != MaintainableLayerMode::Inactive) {
            return MapLockableLayer(*output, state);
        }
    }
    if (isDeadKey || pending) {
        return MapDeadKey(*output, isDeadKey, scanCode, extended, keyDown);
    }
    // The scan code is listed once, so its key-up passes and the stale-key count includes it.
    if (CanPassNatively(virtualKey, scanCode, *output, *key, shiftForOutput, altGrForOutput)) {
        std::lock_guard lock(injectedLock_);
        if (std::find(nativeKeys_.begin(), nativeKeys_.end(), scanCode) == nativeKeys_.end()) {
            nativeKeys_.push_back(scanCode);
        }
        return false;
    }
    return EmitForKey(*output);
}

// While a repair is pending, a recorded press keeps its answer and a new key-down passes. A key-up
// passes when it was native or extended, and is otherwise swallowed for keys the layout defines.
bool KeyMapper::MapRepairPending(std::uint32_t scanCode, bool extended, bool keyDown,
                                 Record record) {
    if (record != Record::None) {
        return record == Record::Swallowed;
    }
    if (keyDown) {
        return false;
    }
    if (RemoveNative(scanCode) || extended) {
        return false;
    }
    return layout_.FindKey(scanCode) != nullptr;
}

// Space on a locked layer types a plain space. Otherwise the dead key composes with the output
// when it can. A one-shot layer with no composition types the dead key's standalone character
// before the output, for example standalone S and output x give Sx. A locked layer types the
// output as it is.
bool KeyMapper::MapLockableLayer(const std::u16string& output,
                                 const MaintainableLayerState& state) {
    const DeadKeyDefinition* deadKey = layout_.FindDeadKey(*state.DeadKey);
    const bool oneShot = state.Mode == MaintainableLayerMode::OneShot;
    if (output == u" " && state.Mode == MaintainableLayerMode::Locked) {
        return EmitForKey(u" ");
    }
    bool swallow = true;
    if (const std::u16string* composed = deadKey ? deadKey->TryCompose(output) : nullptr) {
        swallow = EmitForKey(*composed);
    } else if (oneShot) {
        const std::u16string* standalone = deadKey ? deadKey->StandaloneCharacter() : nullptr;
        swallow = EmitForKey(standalone ? *standalone + output : output);
    } else {
        swallow = EmitForKey(output);
    }
    // The one-shot layer is spent after any output, whether or not Windows took the text.
    if (oneShot) {
        layerManager_.ConsumeOneShot();
    }
    return swallow;
}

bool KeyMapper::MapDeadKey(std::u16string_view output, bool isDeadKey, std::uint32_t scanCode,
                           bool extended, bool keyDown) {
    // Mirrors Decide's suspended branch, without releasing shortcut keys.
    if (IsSuspended()) {
        if (CurrentForeground().Mode == CompatibilityMode::Disabled && DropPendingDeadKey()) {
            RaiseStateChanged();
        }
        ForgetKey(scanCode, extended ? 1u : 0u, keyDown);
        return false;
    }
    const CompositionResult result = composition_.ProcessOutput(output);
    if (isDeadKey && composition_.PendingDeadKey()) {
        // A dead key replaces a one-shot layer.
        CancelOneShotLayer();
    }
    // A dead key that only becomes pending produces no text and is still swallowed.
    bool swallow = true;
    if (!result.Text.empty()) {
        swallow = EmitForKey(result.Text);
    }
    if (result.Composed) {
        RaiseStateChanged();
    }
    return swallow;
}

// Example: RequestedEvents 4 and SentEvents 0 passes the key. A result with nothing requested
// swallows it.
bool KeyMapper::EmitForKey(std::u16string_view text) {
    const TextEmissionResult result = Emit(text);
    // Nothing got out (refused, as in a window run as administrator): the key goes to Windows
    // instead of being lost.
    return !(result.Blocked || (result.RequestedEvents > 0 && result.SentEvents == 0));
}

// True when the physical key, passed as it is, would make Windows type the same single character
// with the same modifiers. Any difference between the held modifiers and those chosen for output,
// AltGr, or output longer than one unit forces typing instead.
bool KeyMapper::CanPassNatively(std::uint32_t virtualKey, std::uint32_t scanCode,
                                std::u16string_view output, const KeyDefinition& key,
                                bool shiftForOutput, bool altGrForOutput) const {
    if (IsShiftDown() != shiftForOutput || IsAltGrDown() != altGrForOutput || altGrForOutput ||
        output.size() != 1) {
        return false;
    }
    if (output[0] == u' ' && virtualKey == kVkSpace) {
        return true;
    }
    // Letters too: with a Greek or Russian Windows layout the key types another letter.
    const KeyboardLayoutHandle layout = keyForeground_.Layout;
    // With soft Caps Lock on, or with no foreground layout, letters are always typed.
    if (softCapsLock_ || layout == 0) {
        return false;
    }
    const std::uint32_t keyVirtualKey = win32_.MapVirtualKeyEx(scanCode, kMapVscToVk, layout);
    if (keyVirtualKey == 0) {
        return false;
    }
    const std::int16_t scan = win32_.VkKeyScanEx(output[0], layout);
    if (scan == -1) {
        return false;
    }
    const auto bits = static_cast<std::uint16_t>(scan);
    // The low byte must be this key's own virtual key. 0x600 are the Ctrl and Alt bits of
    // VkKeyScanEx's shift byte (TryCombo reads them as 2 and 4), so any character needing them is
    // typed.
    if ((bits & 0xFF) != (keyVirtualKey & 0xFF) || (bits & 0x600) != 0) {
        return false;
    }
    const bool sameOnShift = key.Base && key.Shift && *key.Base == *key.Shift;
    // Example: output A whose shift byte holds 1 matches when Shift counts for output. A key whose
    // base and shift outputs are equal passes either way.
    return sameOnShift || ((bits & 0x100) != 0) == shiftForOutput;
}

// Returns false only when no virtual key was found, and the key then passes natively.
bool KeyMapper::TranslateShortcut(std::uint32_t scanCode, bool keyDown) {
    const std::optional<std::uint32_t> virtualKey = ShortcutVirtualKey(scanCode);
    if (!virtualKey) {
        return false;
    }
    SendShortcutKey(scanCode, *virtualKey, keyDown);
    // Swallowed even when Windows refused it: passed on with Ctrl held, the physical key would
    // make another shortcut of the Windows layout (the key of z is Ctrl + W under QWERTY).
    return true;
}

// Takes the virtual key from the layout's base output. A letter gives its upper case, unless the
// Windows layout already gives that letter for this scan code; then nullopt lets the physical key
// make the shortcut. A digit gives itself, and otherwise a digit on the Shift level is used.
// Example: base z on the key Windows reads as W gives Z.
std::optional<std::uint32_t> KeyMapper::ShortcutVirtualKey(std::uint32_t scanCode) {
    const KeyDefinition* key = layout_.FindKey(scanCode);
    if (key == nullptr || !IsUsableShortcutOutput(key->Base)) {
        return std::nullopt;
    }
    const char16_t first = (*key->Base)[0];
    const char16_t c = UpperForShortcut(first);
    const KeyboardLayoutHandle layout = keyForeground_.Layout;
    if (c >= u'A' && c <= u'Z') {
        if (layout != 0 && win32_.MapVirtualKeyEx(scanCode, kMapVscToVk, layout) == c) {
            return std::nullopt;
        }
        return c;
    }
    if (c >= u'0' && c <= u'9') {
        return c;
    }
    if (IsUsableShortcutOutput(key->Shift) && (*key->Shift)[0] >= u'0' &&
        (*key->Shift)[0] <= u'9') {
        return (*key->Shift)[0];
    }
    // GetKeyboardLayout(0) is the calling thread's layout, used when the foreground has none.
    const KeyboardLayoutHandle handle = layout != 0 ? layout : win32_.GetKeyboardLayout(0);
    const std::int16_t scan = win32_.VkKeyScanEx(first, handle);
    const auto bits = static_cast<std::uint16_t>(scan);
    // A character that needs any modifier in the shift byte is refused.
    if (scan == -1 || (bits & 0xFF) == 0 || (bits >> 8) != 0) {
        return std::nullopt;
    }
    return bits & 0xFFu;
}

// shortcutKeys_ pairs each physical scan code with the virtual key injected for it, so the later
// key-up lifts the same key. A repeat replaces the pair. If Windows refuses the input, the
// previous pair is put back.
void KeyMapper::SendShortcutKey(std::uint32_t scanCode, std::uint32_t virtualKey, bool keyDown) {
    std::optional<std::uint32_t> previous;
    {
        std::lock_guard lock(injectedLock_);
        const auto it = std::find_if(shortcutKeys_.begin(), shortcutKeys_.end(),
                                     [&](const auto& entry) { return entry.first == scanCode; });
        if (it != shortcutKeys_.end()) {
            previous = it->second;
            shortcutKeys_.erase(it);
        }
        if (keyDown) {
            shortcutKeys_.emplace_back(scanCode, virtualKey);
        }
    }
    const InputRecord record{static_cast<std::uint16_t>(virtualKey), 0,
                             keyDown ? 0u : KeyEventKeyUp, 0, InjectionMarker()};
    if (SendInputs(std::span<const InputRecord>(&record, 1)) != 1) {
        // Windows holds what it held before: a refused auto-repeat leaves the first press's key
        // down, and only its entry lets a key-up or a release lift it again.
        std::lock_guard lock(injectedLock_);
        std::erase(shortcutKeys_, std::make_pair(scanCode, virtualKey));
        if (previous) {
            shortcutKeys_.emplace_back(scanCode, *previous);
        }
    }
}

// Returns true whenever the scan code had a shortcut entry, even when the key-up was refused. The
// entry then stays, so a later release can try again.
bool KeyMapper::ReleaseShortcutKey(std::uint32_t scanCode) {
    std::uint32_t virtualKey = 0;
    {
        std::lock_guard lock(injectedLock_);
        const auto it = std::find_if(shortcutKeys_.begin(), shortcutKeys_.end(),
                                     [&](const auto& entry) { return entry.first == scanCode; });
        if (it == shortcutKeys_.end()) {
            return false;
        }
        virtualKey = it->second;
    }
    const InputRecord record{static_cast<std::uint16_t>(virtualKey), 0, KeyEventKeyUp, 0,
                             InjectionMarker()};
    if (SendInputs(std::span<const InputRecord>(&record, 1)) == 1) {
        std::lock_guard lock(injectedLock_);
        std::erase(shortcutKeys_, std::make_pair(scanCode, virtualKey));
    }
    return true;
}

// Foreign means outside the layout: the Windows keys, extended keys and keys the layout does not
// define. Other modifiers, Caps Lock and Num Lock never count.
bool KeyMapper::IsForeignKey(std::uint32_t virtualKey, std::uint32_t scanCode,
                             bool extended) const {
    if (IsModifierKey(virtualKey) && virtualKey != kVkLWin && virtualKey != kVkRWin) {
        return false;
    }
    if (virtualKey == kVkCapital || virtualKey == kVkNumLock) {
        return false;
    }
    return virtualKey == kVkLWin || virtualKey == kVkRWin || extended ||
           layout_.FindKey(scanCode) == nullptr;
}

// Only a fresh press (no record) cancels a one-shot layer, so repeats of a foreign key do nothing.
void KeyMapper::ApplyForeignKeyRule(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended,
                                    Record record) {
    if (record == Record::None && IsForeignKey(virtualKey, scanCode, extended) &&
        CancelOneShotLayer()) {
        RaiseStateChanged();
    }
}

// Builds a key state from the tracked modifiers, with AltGr as Left Ctrl plus Right Alt, and runs
// the key through ToUnicode. Any dead key Windows holds is applied to this key rather than to a
// later native one.
void KeyMapper::SyncSystemDeadKeyState(std::uint32_t virtualKey, std::uint32_t scanCode) {
    textBuffer_.fill(0);
    keyState_.fill(0);
    if (IsShiftDown()) {
        keyState_[kVkShift] = 0x80;
        keyState_[kVkLShift] = 0x80;
    }
    if (IsAltGrDown()) {
        keyState_[kVkLControl] = 0x80;
        keyState_[kVkRMenu] = 0x80;
    }
    // A dead key of the Windows layout would otherwise combine with the next native key.
    if (win32_.ToUnicode(virtualKey, scanCode, keyState_, textBuffer_, 0) < 0) {
        win32_.ToUnicode(virtualKey, scanCode, keyState_, textBuffer_, 0);
    }
}

// A space with no modifiers combines with any dead key Windows holds and clears it. The second
// call runs when the first still reported a dead key.
void KeyMapper::FlushSystemDeadKeyState() {
    const std::array<std::uint8_t, 256> empty{};
    std::array<char16_t, 8> buffer{};
    if (win32_.ToUnicode(kVkSpace, kScanSpace, empty, buffer, 0) < 0) {
        win32_.ToUnicode(kVkSpace, kScanSpace, empty, buffer, 0);
    }
}

}  // namespace varlune
