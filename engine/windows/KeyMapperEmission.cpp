// The key mapper's emission side: text to synthetic input records, one SendInput per text, and
// the repair of a batch that Windows took only in part.
#include <memory>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/EmissionLogTexts.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/KeyMapper.h"

namespace varlune {

using namespace virtual_keys;

namespace {

// An unassigned virtual key: pressed between Alt down and Alt up, it keeps Windows from taking
// the Alt release for a tap that opens the window's menu.
constexpr std::uint16_t kMaskKey = kVkUnassignedE8;
// MapVirtualKeyEx map type that turns a virtual key into a scan code.
constexpr std::uint32_t kMapVkToVsc = 0;
// ToUnicodeEx flag bit that leaves Windows' keyboard and dead-key state untouched, so probing a
// key has no side effect.
constexpr std::uint32_t kDoNotChangeKeyboardState = 4;
// Keypad scan codes indexed by digit, used to type Alt codes.
constexpr std::uint16_t kKeypadScanCodes[10] = {
    kScanNumpad0, kScanNumpad1, kScanNumpad2, kScanNumpad3, kScanNumpad4,
    kScanNumpad5, kScanNumpad6, kScanNumpad7, kScanNumpad8, kScanNumpad9};

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A Unicode record carries the UTF-16 unit in the scan field with virtual key 0.
void AddUnicode(std::vector<InputRecord>& records, char16_t unit, bool keyUp) {
    records.push_back(
        {0, unit, KeyEventUnicode | (keyUp ? KeyEventKeyUp : 0u), 0, InjectionMarker()});
}

// A modifier with its real scan code (Right Ctrl and Right Alt extended).
void AddModifier(std::vector<InputRecord>& records, std::uint16_t virtualKey, bool keyUp) {
    std::uint16_t scan = 0;
    std::uint32_t flags = 0;
    switch (virtualKey) {
        case kVkLShift:
            scan = kScanLShift;
            break;
        case kVkRShift:
            scan = kScanRShift;
            break;
        case kVkLControl:
            scan = kScanControl;
            break;
        case kVkRControl:
            scan = kScanControl;
            flags = KeyEventExtendedKey;
            break;
        case kVkLMenu:
            scan = kScanMenu;
            break;
        case kVkRMenu:
            scan = kScanMenu;
            flags = KeyEventExtendedKey;
            break;
        default:
            break;
    }
    records.push_back(
        {virtualKey, scan, flags | (keyUp ? KeyEventKeyUp : 0u), 0, InjectionMarker()});
}

void AddVirtualKey(std::vector<InputRecord>& records, std::uint16_t virtualKey, std::uint16_t scan,
                   bool keyUp) {
    records.push_back({virtualKey, scan, keyUp ? KeyEventKeyUp : 0u, 0, InjectionMarker()});
}

void AddStroke(std::vector<InputRecord>& records, std::uint16_t virtualKey, std::uint16_t scan) {
    AddVirtualKey(records, virtualKey, scan, false);
    AddVirtualKey(records, virtualKey, scan, true);
}

}  // namespace

// Refused outright while suspended or while a repair is pending. A throw reports the error and
// returns nothing requested, which EmitForKey treats as handled.
TextEmissionResult KeyMapper::Emit(std::u16string_view text) noexcept {
    try {
        if (IsSuspended() || !TryRepair()) {
            return {0, 0, true};
        }
        const ForegroundState foreground = CurrentForeground();
        // Taken out while in use, so that an emission from inside an event builds its own.
        std::unique_ptr<std::vector<InputRecord>> list(recordList_.exchange(nullptr));
        if (!list) {
            list = std::make_unique<std::vector<InputRecord>>();
            list->reserve(16 * text.size());
        }
        struct PutBack {
            KeyMapper& mapper;
            std::unique_ptr<std::vector<InputRecord>>& list;
            ~PutBack() {
                list->clear();
                // Puts this list back and deletes any list stored meanwhile, so at most one spare
                // is kept.
                delete mapper.recordList_.exchange(list.release());
            }
        } putBack{*this, list};
        return BuildInputs(text, foreground.Mode, foreground.Layout, *list);
    } catch (...) {
        EngineEvents::detail::Report(host_, "KeyMapper.Emit", std::current_exception());
        return {0, 0, false};
    }
}

// Turns text into input records. Each character is sent as a Unicode pair, or in Combo mode as a
// key combination or Alt code of the Windows layout. The whole text goes out in one SendBatch.
// With capture on, only the characters whose records went out are recorded.
TextEmissionResult KeyMapper::BuildInputs(std::u16string_view text, CompatibilityMode mode,
                                          KeyboardLayoutHandle layout,
                                          std::vector<InputRecord>& records) {
    records.clear();
    const bool capture = capturing_;
    // Combinations need a known Windows layout; without one every character goes as Unicode.
    const bool combo = mode == CompatibilityMode::Combo && layout != 0;
    // Combinations and Alt codes start from the keys the user holds: a withheld Right Alt is
    // given to Windows first.
    const bool pressWithheldRightAlt = combo && rightAltWithheld_;
    if (pressWithheldRightAlt) {
        AddModifier(records, kVkRMenu, false);
    }
    // Right Alt on a Windows layout without AltGr is a plain Alt to Windows: Unicode input
    // typed under it arrives as WM_SYSCHAR, which edit controls ignore. Usually Windows never
    // saw it (withheld at its key-down); when it did, it is lifted around the text and pressed
    // again after it, so that Windows' state matches the keyboard again.
    struct AltLift {
        std::vector<InputRecord>& records;
        bool needed;
        bool lifted = false;
        void Lift() {
            if (needed && !lifted) {
                AddStroke(records, kMaskKey, 0);
                AddModifier(records, kVkRMenu, true);
                lifted = true;
            }
        }
        void Restore() {
            if (lifted) {
                AddModifier(records, kVkRMenu, false);
                AddStroke(records, kMaskKey, 0);
                lifted = false;
            }
        }
    } altLift{records, rightAlt_ && (!rightAltWithheld_ || pressWithheldRightAlt) && !leftAlt_ &&
                           !IsCtrlDown()};
    // (records before the character, its index): tells how much of the text got out.
    std::vector<std::pair<std::size_t, std::size_t>> boundaries;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (capture) {
            boundaries.emplace_back(records.size(), i);
        }
        const char16_t c = text[i];
        // A surrogate pair is pressed and released as two Unicode units and never tried as a
        // combination.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            altLift.Lift();
            AddUnicode(records, c, false);
            AddUnicode(records, text[i + 1], false);
            AddUnicode(records, c, true);
            AddUnicode(records, text[i + 1], true);
            ++i;
            continue;
        }
        if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            continue;  // a lone half types nothing
        }
        if (combo) {
            altLift.Restore();  // combos and Alt codes start from the held modifiers
            if (TryCombo(c, layout, records) || TryAltCode(c, records)) {
                continue;
            }
        }
        // Characters that no combo or Alt code can type fall back to Unicode, under the lifted
        // Right Alt.
        altLift.Lift();
        AddUnicode(records, c, false);
        AddUnicode(records, c, true);
    }
    altLift.Restore();
    // Only the Right Alt press was added, for example for text that is only a lone surrogate.
    if (pressWithheldRightAlt && records.size() == 1) {
        records.clear();  // nothing to type: Right Alt stays withheld
    }
    if (capture) {
        boundaries.emplace_back(records.size(), text.size());
    }
    if (records.empty()) {
        return {0, 0, false};
    }
    const auto requested = static_cast<std::int32_t>(records.size());
    // Suspended after building, the batch is counted as requested but blocked.
    if (IsSuspended()) {
        return {requested, 0, true};
    }
    // The batch presses Right Alt itself, so it is no longer withheld. If nothing went out, it is
    // withheld again.
    if (pressWithheldRightAlt) {
        rightAltWithheld_ = false;  // a repair then presses it again
    }
    const std::uint32_t sent = SendBatch(records);
    if (pressWithheldRightAlt && sent == 0) {
        rightAltWithheld_ = true;
    }
    // Example: abc as Unicode gives boundaries (0,0) (2,1) (4,2) (6,3). With 3 sent, b 0 gives end
    // 1 and b 1 gives end 2, so ab is captured.
    if (capture && sent > 0) {
        if (sent == records.size()) {
            capture_.append(text);
        } else {
            // A character counts as typed once its first record went out.
            std::size_t end = 0;
            for (std::size_t b = 0; b + 1 < boundaries.size(); ++b) {
                if (boundaries[b].first < sent) {
                    end = boundaries[b + 1].second;
                }
            }
            capture_.append(text.substr(0, end));
        }
    }
    // Emitted text reaches the host only when fully sent and not in secure input.
    if (sent == records.size() && !SnapshotReportsSecureInput()) {
        host_.OnTextEmitted(text);
    }
    return {requested, sent, false};
}

// Types the character as the Windows layout's own key. Modifiers the character needs are pressed,
// and held ones it must not have are released. The key is struck by scan code, then every change
// is undone in reverse order. Dead keys on the layout and keys with no scan code are refused, so
// the caller falls back.
bool KeyMapper::TryCombo(char16_t c, KeyboardLayoutHandle layout,
                         std::vector<InputRecord>& records) {
    const std::int16_t scanResult = win32_.VkKeyScanEx(c, layout);
    const auto bits = static_cast<std::uint16_t>(scanResult);
    if (scanResult == -1 || (bits & 0xFF) == 0) {
        return false;
    }
    const std::uint32_t virtualKey = bits & 0xFF;
    // The shift byte: bit 1 is Shift, 2 is Ctrl and 4 is Alt; both Ctrl and Alt (6) mean AltGr.
    // Example: 7 is Shift plus AltGr.
    const int shiftState = (bits >> 8) & 0xFF;
    if (IsDeadKeyOnLayout(layout, virtualKey, shiftState)) {
        return false;
    }
    const auto scan =
        static_cast<std::uint16_t>(win32_.MapVirtualKeyEx(virtualKey, kMapVkToVsc, layout));
    if (scan == 0) {
        return false;
    }
    bool needShift = (shiftState & 1) != 0;
    const bool needAltGr = (shiftState & 6) == 6;
    const bool needCtrl = (shiftState & 2) != 0 && !needAltGr;
    const bool needAlt = (shiftState & 4) != 0 && !needAltGr;
    // With Caps Lock on, Windows itself changes such a key, so Shift is inverted to cancel that.
    // Example: A needs Shift; with Caps on and a key Caps changes, the key is sent without Shift.
    if (softCapsLock_ && !needAltGr && CapsLockChangesKey(layout, scanResult)) {
        needShift = !needShift;
    }
    const bool heldLeftShift = leftShift_, heldRightShift = rightShift_;
    const bool heldAltGr = IsAltGrDown();
    const bool heldCtrl = IsCtrlDown() && !heldAltGr;
    const bool heldAlt = leftAlt_ && !heldAltGr;

    bool shiftPressed = false;
    if (needShift) {
        if (!heldLeftShift && !heldRightShift) {
            AddModifier(records, kVkLShift, false);
            shiftPressed = true;
        }
    } else {
        if (heldLeftShift) {
            AddModifier(records, kVkLShift, true);
        }
        if (heldRightShift) {
            AddModifier(records, kVkRShift, true);
        }
    }
    const bool altGrChanged = needAltGr != heldAltGr;
    if (altGrChanged) {
        // The flag is the key-up bit: AltGr held but not needed is released, and needed but not
        // held is pressed.
        AddModifier(records, kVkRMenu, heldAltGr);
    }
    const bool ctrlChanged = !needAltGr && needCtrl != heldCtrl;
    const bool altChanged = !needAltGr && needAlt != heldAlt;
    if (ctrlChanged) {
        AddModifier(records, kVkLControl, heldCtrl);
    }
    if (altChanged) {
        AddModifier(records, kVkLMenu, heldAlt);
    }
    // Virtual key 0 with the scan-code flag lets the Windows layout decide what the key types.
    records.push_back({0, scan, KeyEventScanCode, 0, InjectionMarker()});
    records.push_back({0, scan, KeyEventScanCode | KeyEventKeyUp, 0, InjectionMarker()});
    if (altChanged) {
        AddModifier(records, kVkLMenu, !heldAlt);
    }
    if (ctrlChanged) {
        AddModifier(records, kVkLControl, !heldCtrl);
    }
    if (altGrChanged) {
        AddModifier(records, kVkRMenu, !heldAltGr);
    }
    // Only a Shift pressed here is lifted. Held Shifts released for an unshifted character are
    // pressed again, in reverse order.
    if (shiftPressed) {
        AddModifier(records, kVkLShift, true);
    } else if (!needShift) {
        if (heldRightShift) {
            AddModifier(records, kVkRShift, false);
        }
        if (heldLeftShift) {
            AddModifier(records, kVkLShift, false);
        }
    }
    return true;
}

// Types the character as Alt plus a leading keypad 0 and three digits. Num Lock is turned on for
// the duration, and held modifiers are released first and pressed again afterwards in reverse
// order. Example: byte 233 gives keypad 0, 2, 3, 3.
bool KeyMapper::TryAltCode(char16_t c, std::vector<InputRecord>& records) {
    // C1 controls have no Alt code; the rest is the character's byte in the system's ANSI
    // code page (not always Windows-1252).
    if (c >= 0x80 && c <= 0x9F) {
        return false;
    }
    const std::optional<std::uint8_t> code = win32_.ToAnsiCodePageByte(c);
    if (!code) {
        return false;
    }
    const bool numLockOff = (win32_.GetKeyState(kVkNumLock) & 1) == 0;
    if (numLockOff) {
        AddStroke(records, kVkNumLock, 0);
    }
    const bool leftShift = leftShift_, rightShift = rightShift_, rightAlt = rightAlt_;
    const bool rightCtrl = rightCtrl_, leftAlt = leftAlt_;
    // With Right Alt held, Left Ctrl is not released or pressed again.
    const bool leftCtrl = leftCtrl_ && !rightAlt_;
    auto release = [&](bool held, std::uint16_t virtualKey, bool keyUp) {
        if (held) {
            AddVirtualKey(records, virtualKey, 0, keyUp);
        }
    };
    release(leftShift, kVkLShift, true);
    release(rightShift, kVkRShift, true);
    release(rightAlt, kVkRMenu, true);
    release(rightCtrl, kVkRControl, true);
    release(leftAlt, kVkLMenu, true);
    release(leftCtrl, kVkLControl, true);
    AddVirtualKey(records, kVkLMenu, kScanMenu, false);
    const int digits[4] = {0, *code / 100, (*code / 10) % 10, *code % 10};
    for (int digit : digits) {
        AddStroke(records, static_cast<std::uint16_t>(kVkNumpad0 + digit), kKeypadScanCodes[digit]);
    }
    AddVirtualKey(records, kVkLMenu, kScanMenu, true);
    release(leftCtrl, kVkLControl, false);
    release(leftAlt, kVkLMenu, false);
    release(rightCtrl, kVkRControl, false);
    release(rightAlt, kVkRMenu, false);
    release(rightShift, kVkRShift, false);
    release(leftShift, kVkLShift, false);
    if (numLockOff) {
        AddStroke(records, kVkNumLock, 0);
    }
    return true;
}

// Cached per layout, virtual key and shift state. The probe uses a state with only the requested
// modifiers and does not disturb Windows' dead-key buffer; a negative result means a dead key.
bool KeyMapper::IsDeadKeyOnLayout(KeyboardLayoutHandle layout, std::uint32_t virtualKey,
                                  int shiftState) {
    const auto key = std::make_tuple(layout, virtualKey, shiftState);
    if (const auto it = deadKeyCache_.find(key); it != deadKeyCache_.end()) {
        return it->second;
    }
    std::array<std::uint8_t, 256> state{};
    if (shiftState & 1) {
        state[kVkShift] = 0x80;
    }
    if (shiftState & 2) {
        state[kVkControl] = 0x80;
    }
    if (shiftState & 4) {
        state[kVkMenu] = 0x80;
    }
    std::array<char16_t, 8> buffer{};
    const bool dead =
        win32_.ToUnicodeEx(virtualKey, 0, state, buffer, kDoNotChangeKeyboardState, layout) < 0;
    deadKeyCache_.emplace(key, dead);
    return dead;
}

// Compares the key's output with and without the Caps Lock toggle bit, cached per layout and
// VkKeyScanEx result. It is false when either probe yields nothing.
bool KeyMapper::CapsLockChangesKey(KeyboardLayoutHandle layout, std::int16_t scan) {
    const auto key = std::make_pair(layout, scan);
    if (const auto it = capsCache_.find(key); it != capsCache_.end()) {
        return it->second;
    }
    const std::uint32_t virtualKey = static_cast<std::uint16_t>(scan) & 0xFF;
    std::array<std::uint8_t, 256> state{};
    std::array<char16_t, 8> plain{};
    std::array<char16_t, 8> caps{};
    const int plainLength =
        win32_.ToUnicodeEx(virtualKey, 0, state, plain, kDoNotChangeKeyboardState, layout);
    state[kVkCapital] = 1;
    const int capsLength =
        win32_.ToUnicodeEx(virtualKey, 0, state, caps, kDoNotChangeKeyboardState, layout);
    const bool changes =
        plainLength > 0 && capsLength > 0 &&
        std::u16string_view(plain.data(), std::min<std::size_t>(plainLength, plain.size())) !=
            std::u16string_view(caps.data(), std::min<std::size_t>(capsLength, caps.size()));
    capsCache_.emplace(key, changes);
    return changes;
}

// Num Lock is read before sending so a repair can restore it. Only a partial send starts a
// recovery, which is tried at once; with nothing sent, nothing is left held.
std::uint32_t KeyMapper::SendBatch(std::span<const InputRecord> records) {
    const bool numLockOn = (win32_.GetKeyState(kVkNumLock) & 1) != 0;
    const std::uint32_t sent = SendInputs(records);
    if (sent > 0 && sent < records.size()) {
        recovery_ = std::make_unique<InputRecovery>(records, numLockOn);
        TryRepair();
    }
    return sent;
}

std::uint32_t KeyMapper::SendInputs(std::span<const InputRecord> records) {
    if (IsSuspended()) {
        return 0;
    }
    return SendInputsUnchecked(records);
}

// An empty span returns without counting. The first refusal of a series and every 50th after it is
// logged, for example refusals 1, 50 and 100.
std::uint32_t KeyMapper::SendInputsUnchecked(std::span<const InputRecord> records) {
    const std::uint32_t sent = win32_.SendInput(records);
    if (records.empty()) {
        return sent;
    }
    if (sent != 0) {
        consecutiveRefusals_ = 0;
        return sent;
    }
    const bool firstOfSeries = consecutiveRefusals_ == 0;
    ++totalRefusals_;
    ++consecutiveRefusals_;
    if (firstOfSeries || consecutiveRefusals_ % 50 == 0) {
        using namespace EmissionLogTexts;
        auto number = [](auto n) {
            const std::string digits = std::to_string(n);
            return std::u16string(digits.begin(), digits.end());
        };
        const std::u16string text =
            std::u16string(kRefusedSentNothingFor) + number(records.size()) +
            std::u16string(kRefusedEventsWin32Error) + number(win32_.LastError()) +
            std::u16string(kRefusedSeparator) + std::u16string(kRefusedSeries) +
            number(consecutiveRefusals_) + std::u16string(kRefusedTotal) + number(totalRefusals_);
        host_.LogWarning(kRefusedEvent, text);
    }
    return 0;
}

// Returns true when no repair is pending or the repair went out, false while suspended or while
// attempts remain. The repair is built from the recovery with the mapper's modifier state. After
// kMaxAttempts failures the recovery is dropped with a warning and true is returned, so mapping
// resumes.
bool KeyMapper::TryRepair() {
    if (!recovery_) {
        return true;
    }
    if (IsSuspended()) {
        return false;
    }
    const std::vector<InputRecord> repair = recovery_->BuildRepair(
        win32_, [this](int virtualKey) { return IsModifierDown(virtualKey); });
    const std::uint32_t sent = SendInputs(repair);
    recovery_->Attempted = true;
    if (sent == repair.size()) {
        recovery_.reset();
        return true;
    }
    if (++recovery_->Attempts < InputRecovery::kMaxAttempts) {
        return false;
    }
    using namespace EmissionLogTexts;
    auto number = [](auto n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    };
    const std::u16string text =
        std::u16string(kAbandonedAttempts) + std::u16string(kAbandonedRefusedLast) + number(sent) +
        std::u16string(kAbandonedSlash) + number(repair.size()) + std::u16string(kAbandonedEvents) +
        std::u16string(kAbandonedWin32Error) + number(win32_.LastError()) +
        std::u16string(kAbandonedKeysLeft);
    recovery_.reset();
    host_.LogWarning(kAbandonedEvent, text);
    return true;
}

}  // namespace varlune
