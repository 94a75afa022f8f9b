/*
 * Implements the scripted Win32 calls: most methods pass their arguments to the matching
 * ScriptedCall member and reshape its answer into the real call's form, filling out-parameters and
 * buffers. The constructor gives three calls working defaults. SendInput also sets the last error
 * on refusal and hands the accepted records to acceptedInputSink, through which FakeInputLoop runs
 * them past the hooks before SendInput returns. Win-event hooks keep their callbacks here, by
 * handle, so a test can fire an event at one hook or at every hook whose range covers it.
 */
#include "tests/engine/windows/fakes/FakeWin32Api.h"

#include <algorithm>

namespace varlune::testing {

namespace {

// The scripted call receives the key state as its own array rather than as a view of the caller's
// buffer.
KeyStateArray CopyKeyState(std::span<const std::uint8_t, 256> keyState) {
    KeyStateArray copy{};
    std::copy(keyState.begin(), keyState.end(), copy.begin());
    return copy;
}

// At most buffer.size() units are written, so a longer scripted text is cut off; the rest of the
// buffer is left as it was and no terminator is added.
void FillBuffer(const std::u16string& text, std::span<char16_t> buffer) {
    const std::size_t n = std::min(text.size(), buffer.size());
    std::copy_n(text.begin(), n, buffer.begin());
}

}  // namespace

FakeWin32Api::FakeWin32Api() {
    // By default every record is accepted: the returned count equals the number of records passed.
    sendInput.RespondWith([](const std::vector<InputRecord>& records) {
        return static_cast<std::uint32_t>(records.size());
    });
    toAnsiCodePageByte.RespondWith([](char16_t unit) { return Windows1252Byte(unit); });
    // Successive hooks get distinct handles unless a test scripts its own.
    setWinEventHook.RespondWith([this](std::uint32_t, std::uint32_t, ModuleHandle, std::uint32_t,
                                       std::uint32_t, std::uint32_t) { return nextHook_++; });
}

std::vector<InputRecord> FakeWin32Api::SentRecords() const {
    std::vector<InputRecord> all;
    // The records of each recorded call are joined in call order, so input split across several
    // SendInput calls reads as one sequence.
    for (const auto& call : sendInput.Calls()) {
        const auto& records = std::get<0>(call);
        all.insert(all.end(), records.begin(), records.end());
    }
    return all;
}

bool FakeWin32Api::FireWinEvent(WinEventHookHandle hook, std::uint32_t event, WindowHandle window,
                                std::int32_t objectId, std::int32_t childId, std::uint32_t threadId,
                                std::uint32_t eventTimeMs) {
    auto it = winEventCallbacks_.find(hook);
    // A handle that was never set, or has since been unhooked, gives false and runs nothing.
    if (it == winEventCallbacks_.end()) {
        return false;
    }
    // A copy: the callback may unhook itself.
    WinEventCallback callback = it->second.callback;
    callback(hook, event, window, objectId, childId, threadId, eventTimeMs);
    return true;
}

int FakeWin32Api::FireWinEventToAll(std::uint32_t event, WindowHandle window,
                                    std::uint32_t eventTimeMs) {
    // The matching hooks are collected before any fires, because a callback may set or remove
    // hooks; one removed by an earlier callback is then skipped and not counted. Both range ends
    // are inclusive: min 3 and max 5 match 3, 4 and 5.
    std::vector<WinEventHookHandle> targets;
    for (const auto& [hook, active] : winEventCallbacks_) {
        if (event >= active.eventMin && event <= active.eventMax) {
            targets.push_back(hook);
        }
    }
    int called = 0;
    for (WinEventHookHandle hook : targets) {
        called += FireWinEvent(hook, event, window, 0, 0, 0, eventTimeMs) ? 1 : 0;
    }
    return called;
}

std::int16_t FakeWin32Api::GetKeyState(int virtualKey) {
    return getKeyState(virtualKey);
}

std::int16_t FakeWin32Api::GetAsyncKeyState(int virtualKey) {
    return getAsyncKeyState(virtualKey);
}

int FakeWin32Api::ToUnicode(std::uint32_t virtualKey, std::uint32_t scanCode,
                            std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                            std::uint32_t flags) {
    // The scripted call gets the buffer's size, not the buffer; its text fills the buffer and its
    // result is returned unchanged, so a test can script a result that disagrees with the text.
    ToUnicodeAnswer answer =
        toUnicode(virtualKey, scanCode, CopyKeyState(keyState), buffer.size(), flags);
    FillBuffer(answer.text, buffer);
    return answer.result;
}

int FakeWin32Api::ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                              std::span<const std::uint8_t, 256> keyState,
                              std::span<char16_t> buffer, std::uint32_t flags,
                              KeyboardLayoutHandle layout) {
    ToUnicodeAnswer answer =
        toUnicodeEx(virtualKey, scanCode, CopyKeyState(keyState), buffer.size(), flags, layout);
    FillBuffer(answer.text, buffer);
    return answer.result;
}

std::int16_t FakeWin32Api::VkKeyScanEx(char16_t unit, KeyboardLayoutHandle layout) {
    return vkKeyScanEx(unit, layout);
}

std::uint32_t FakeWin32Api::MapVirtualKeyEx(std::uint32_t code, std::uint32_t mapType,
                                            KeyboardLayoutHandle layout) {
    return mapVirtualKeyEx(code, mapType, layout);
}

std::uint32_t FakeWin32Api::SendInput(std::span<const InputRecord> records) {
    const std::uint32_t sent = sendInput(std::vector<InputRecord>(records.begin(), records.end()));
    // An empty call answered with 0 leaves the last error alone; a non-empty call that accepts
    // nothing takes refusalError.
    if (sent == 0 && !records.empty()) {
        lastError_ = refusalError;
    }
    if (acceptedInputSink && sent > 0) {
        // Only the accepted prefix goes on, clamped to the records given: with 3 records, a
        // scripted 2 passes the first 2 and a scripted 5 passes all 3. The sink runs before this
        // returns.
        acceptedInputSink(records.first(std::min<std::size_t>(sent, records.size())));
    }
    return sent;
}

WindowHandle FakeWin32Api::GetForegroundWindow() {
    return getForegroundWindow();
}

std::uint32_t FakeWin32Api::GetWindowThreadId(WindowHandle window) {
    return getWindowThreadId(window);
}

std::uint32_t FakeWin32Api::GetWindowProcessId(WindowHandle window) {
    return getWindowProcessId(window);
}

KeyboardLayoutHandle FakeWin32Api::GetKeyboardLayout(std::uint32_t threadId) {
    return getKeyboardLayout(threadId);
}

bool FakeWin32Api::TryGetForegroundInfo(WindowHandle window, ForegroundInfo& info) {
    ForegroundInfoAnswer answer = tryGetForegroundInfo(window);
    // The scripted info is copied out even when ok is false.
    info = std::move(answer.info);
    return answer.ok;
}

bool FakeWin32Api::TryGetProcessStartTime(std::uint32_t processId, std::int64_t& startTime) {
    const std::optional<std::int64_t> answer = tryGetProcessStartTime(processId);
    startTime = answer.value_or(0);
    return answer.has_value();
}

bool FakeWin32Api::IsSecureInputFocused(WindowHandle window) {
    return isSecureInputFocused(window);
}

bool FakeWin32Api::TryGetModuleNames(std::uint32_t processId, std::vector<std::u16string>& names) {
    ModuleNamesAnswer answer = tryGetModuleNames(processId);
    // On failure the out list is emptied, whatever names the answer carries.
    names = answer.ok ? std::move(answer.names) : std::vector<std::u16string>{};
    return answer.ok;
}

WinEventHookHandle FakeWin32Api::SetWinEventHook(std::uint32_t eventMin, std::uint32_t eventMax,
                                                 ModuleHandle module, WinEventCallback callback,
                                                 std::uint32_t processId, std::uint32_t threadId,
                                                 std::uint32_t flags) {
    const WinEventHookHandle hook =
        setWinEventHook(eventMin, eventMax, module, processId, threadId, flags);
    // A scripted 0 is a failed hook: no callback is kept, so nothing can be fired at it.
    if (hook != 0) {
        winEventCallbacks_[hook] = ActiveHook{eventMin, eventMax, std::move(callback)};
    }
    return hook;
}

bool FakeWin32Api::UnhookWinEvent(WinEventHookHandle hook) {
    const bool ok = unhookWinEvent(hook);
    // When the scripted answer is false the callback stays registered and events still reach it.
    if (ok) {
        winEventCallbacks_.erase(hook);
    }
    return ok;
}

bool FakeWin32Api::GetCursorPos(ScreenPoint& point) {
    const std::optional<ScreenPoint> answer = getCursorPos();
    point = answer.value_or(ScreenPoint{});
    return answer.has_value();
}

std::optional<std::uint8_t> FakeWin32Api::ToAnsiCodePageByte(char16_t unit) {
    return toAnsiCodePageByte(unit);
}

std::optional<std::uint8_t> FakeWin32Api::Windows1252Byte(char16_t unit) {
    // 0x80 to 0x9F of Windows-1252; 0 where the code page has no character.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Units below 0x80 and from 0xA0 to 0xFF are the same byte, so 0xE9 gives 0xE9; units from
    // 0x80 to 0x9F and above 0xFF go to the table.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<std::uint8_t>(unit);
    }
    // A unit at index i of the table maps to byte 0x80 + i; zero entries never match, and a unit
    // found nowhere gives nullopt.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == unit) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace varlune::testing
