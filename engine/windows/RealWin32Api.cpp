/*
 * Forwards IWin32Api calls to user32, kernel32 and psapi, converting the engine's opaque handles
 * and char16_t buffers with reinterpret_cast. Process queries open a limited-rights handle and
 * report failure by returning false. WinEvent hooks all go to one static callback, which looks up
 * the engine's std::function by hook handle in a mutex-guarded, process-wide table.
 * SetWinEventHook adds a table entry only for a hook Windows created, and UnhookWinEvent removes
 * it only when Windows accepted the unhook. SendInput keeps the code of its last total failure for
 * LastError.
 */
#include "engine/windows/RealWin32Api.h"

#include "engine/windows/Win32.h"

#include <psapi.h>

#include <map>
#include <mutex>

#include "engine/windows/Win32SecureInputSystem.h"

namespace varlune {

namespace {

// Every char16_t-to-wchar_t buffer cast below depends on both being 16-bit units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}
HKL ToHkl(KeyboardLayoutHandle layout) {
    return reinterpret_cast<HKL>(layout);
}

wchar_t* Wide(char16_t* text) {
    return reinterpret_cast<wchar_t*>(text);
}

// Splits on either separator, so u"C:\\dir/x.exe" gives u"x.exe"; with no separator the whole
// string is returned.
std::u16string LastPathComponent(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// Callers test the result with ! to detect an OpenProcess failure.
win32::UniqueHandle OpenForQuery(std::uint32_t processId, DWORD access) {
    return win32::UniqueHandle(::OpenProcess(access, FALSE, processId));
}

// WinEvent callbacks carry no context: the hook handle finds the engine's callback.
class WinEventCallbacks {
  public:
    static WinEventCallbacks& Instance() {
        static WinEventCallbacks instance;
        return instance;
    }
    void Add(HWINEVENTHOOK hook, WinEventCallback callback) {
        std::lock_guard lock(mutex_);
        // Adding the same hook again replaces its callback.
        callbacks_[hook] = std::make_shared<const WinEventCallback>(std::move(callback));
    }
    void Remove(HWINEVENTHOOK hook) {
        std::lock_guard lock(mutex_);
        callbacks_.erase(hook);
    }
    std::shared_ptr<const WinEventCallback> Find(HWINEVENTHOOK hook) const {
        std::lock_guard lock(mutex_);
        auto it = callbacks_.find(hook);
        // Hands out a shared_ptr copy, so the caller invokes the callback outside the mutex, and a
        // concurrent Remove cannot destroy it mid-call.
        return it == callbacks_.end() ? nullptr : it->second;
    }

  private:
    mutable std::mutex mutex_;
    std::map<HWINEVENTHOOK, std::shared_ptr<const WinEventCallback>> callbacks_;
};

void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId, LONG childId,
                         DWORD threadId, DWORD eventTime) {
    try {
        // Events for a hook that has no entry in the table are dropped.
        if (auto callback = WinEventCallbacks::Instance().Find(hook)) {
            (*callback)(reinterpret_cast<WinEventHookHandle>(hook), event,
                        reinterpret_cast<WindowHandle>(window), objectId, childId, threadId,
                        eventTime);
        }
    } catch (...) {
        // Nothing may cross back into Windows; the owner reports its own failures.
    }
}

}  // namespace

RealWin32Api& RealWin32Api::Default() {
    static RealWin32Api instance;
    return instance;
}

std::int16_t RealWin32Api::GetKeyState(int virtualKey) {
    return ::GetKeyState(virtualKey);
}

std::int16_t RealWin32Api::GetAsyncKeyState(int virtualKey) {
    return ::GetAsyncKeyState(virtualKey);
}

int RealWin32Api::ToUnicode(std::uint32_t virtualKey, std::uint32_t scanCode,
                            std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                            std::uint32_t flags) {
    // The buffer size is passed as its capacity, and the Win32 return value, negative for a dead
    // key, comes back unchanged.
    return ::ToUnicode(virtualKey, scanCode, keyState.data(), Wide(buffer.data()),
                       static_cast<int>(buffer.size()), flags);
}

int RealWin32Api::ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                              std::span<const std::uint8_t, 256> keyState,
                              std::span<char16_t> buffer, std::uint32_t flags,
                              KeyboardLayoutHandle layout) {
    return ::ToUnicodeEx(virtualKey, scanCode, keyState.data(), Wide(buffer.data()),
                         static_cast<int>(buffer.size()), flags, ToHkl(layout));
}

std::int16_t RealWin32Api::VkKeyScanEx(char16_t unit, KeyboardLayoutHandle layout) {
    return ::VkKeyScanExW(static_cast<wchar_t>(unit), ToHkl(layout));
}

std::uint32_t RealWin32Api::MapVirtualKeyEx(std::uint32_t code, std::uint32_t mapType,
                                            KeyboardLayoutHandle layout) {
    return ::MapVirtualKeyExW(code, mapType, ToHkl(layout));
}

std::uint32_t RealWin32Api::SendInput(std::span<const InputRecord> records) {
    // An empty batch returns 0 without calling Windows and leaves lastError_ untouched.
    if (records.empty()) {
        return 0;
    }
    std::vector<INPUT> inputs(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        INPUT& input = inputs[i];
        // Each record becomes a keyboard INPUT with its fields copied as given; any other INPUT
        // fields are left zeroed by the vector.
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = records[i].VirtualKey;
        input.ki.wScan = records[i].ScanCode;
        input.ki.dwFlags = records[i].Flags;
        input.ki.time = records[i].Time;
        input.ki.dwExtraInfo = records[i].ExtraInfo;
    }
    const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Only a total failure records an error, so after a partial send lastError_ still holds an
    // older code.
    if (sent == 0) {
        lastError_ = static_cast<int>(::GetLastError());
    }
    return sent;
}

WindowHandle RealWin32Api::GetForegroundWindow() {
    return reinterpret_cast<WindowHandle>(::GetForegroundWindow());
}

std::uint32_t RealWin32Api::CurrentProcessId() {
    return ::GetCurrentProcessId();
}

std::uint32_t RealWin32Api::GetWindowThreadId(WindowHandle window) {
    // Handle 0 short-circuits to 0 without calling Windows.
    return window == 0 ? 0 : ::GetWindowThreadProcessId(ToHwnd(window), nullptr);
}

KeyboardLayoutHandle RealWin32Api::GetKeyboardLayout(std::uint32_t threadId) {
    return reinterpret_cast<KeyboardLayoutHandle>(::GetKeyboardLayout(threadId));
}

bool RealWin32Api::TryGetForegroundInfo(WindowHandle window, ForegroundInfo& info) {
    // The reset means early failures return an empty info, but a failure after the lines below
    // fill Hkl and ProcessId returns false with those two set.
    info = ForegroundInfo{};
    if (window == 0) {
        return false;
    }
    DWORD processId = 0;
    const DWORD threadId = ::GetWindowThreadProcessId(ToHwnd(window), &processId);
    if (threadId == 0 || processId == 0) {
        return false;
    }
    info.Hkl = reinterpret_cast<KeyboardLayoutHandle>(::GetKeyboardLayout(threadId));
    info.ProcessId = processId;

    const auto process = OpenForQuery(processId, PROCESS_QUERY_LIMITED_INFORMATION);
    if (!process) {
        return false;
    }
    // 32768 units is the long-path limit; length goes in as the capacity and comes back as the
    // characters written, without the terminator.
    std::u16string path(32768, u'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!::QueryFullProcessImageNameW(process.get(), 0, Wide(path.data()), &length) ||
        length == 0) {
        return false;
    }
    // The min keeps the resize within the buffer even if the reported length were larger.
    path.resize(std::min<std::size_t>(length, path.size()));
    info.ProcessName = LastPathComponent(path);
    info.FullPath = std::move(path);
    return true;
}

bool RealWin32Api::TryGetProcessStartTime(std::uint32_t processId, std::int64_t& startTime) {
    startTime = 0;
    if (processId == 0) {
        return false;
    }
    const auto process = OpenForQuery(processId, PROCESS_QUERY_LIMITED_INFORMATION);
    if (!process) {
        return false;
    }
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (!::GetProcessTimes(process.get(), &creation, &exit, &kernel, &user)) {
        return false;
    }
    // The two halves join into the FILETIME count of 100 ns ticks; zero is treated as failure, so
    // 0 never identifies a process.
    startTime = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime);
    return startTime != 0;
}

bool RealWin32Api::IsSecureInputFocused(WindowHandle window) {
    // A new Win32SecureInputSystem is made for each call; nothing is cached between queries.
    Win32SecureInputSystem system;
    return SecureInputFocus::IsSecureInputFocused(system, window);
}

std::uint32_t RealWin32Api::GetWindowProcessId(WindowHandle window) {
    DWORD processId = 0;
    // Gives 0 for handle 0 or when the window lookup fails.
    return window != 0 && ::GetWindowThreadProcessId(ToHwnd(window), &processId) != 0 ? processId
                                                                                      : 0;
}

bool RealWin32Api::TryGetModuleNames(std::uint32_t processId, std::vector<std::u16string>& names) {
    names.clear();
    const auto process =
        OpenForQuery(processId, PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ);
    if (!process) {
        return false;
    }
    // Grows until the list fits: on 64-bit, 300 modules need 2400 bytes against a room of 2048, so
    // the array becomes max(512, 300) = 512 entries and the call is repeated.
    std::vector<HMODULE> modules(256);
    DWORD needed = 0;
    for (;;) {
        const DWORD room = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
        if (!::EnumProcessModulesEx(process.get(), modules.data(), room, &needed,
                                    LIST_MODULES_ALL)) {
            return false;
        }
        if (needed <= room) {
            break;
        }
        modules.resize(std::max<std::size_t>(modules.size() * 2,
                                             (needed + sizeof(HMODULE) - 1) / sizeof(HMODULE)));
    }
    // The count comes from the last successful call, which reported a size no larger than the
    // room.
    const std::size_t count = needed / sizeof(HMODULE);
    std::vector<std::u16string> found;
    found.reserve(count);
    char16_t name[1024];
    for (std::size_t i = 0; i < count; ++i) {
        // Longer names are truncated to the 1024-unit buffer, and modules whose name query fails
        // are skipped, so names can hold fewer than count entries.
        const DWORD length = ::GetModuleFileNameExW(process.get(), modules[i], Wide(name), 1024);
        if (length != 0) {
            found.push_back(LastPathComponent(std::u16string_view(name, length)));
        }
    }
    // names was cleared on entry, so every failure path leaves it empty.
    names = std::move(found);
    return true;
}

WinEventHookHandle RealWin32Api::SetWinEventHook(std::uint32_t eventMin, std::uint32_t eventMax,
                                                 ModuleHandle module, WinEventCallback callback,
                                                 std::uint32_t processId, std::uint32_t threadId,
                                                 std::uint32_t flags) {
    // An empty callback installs no hook and returns handle 0.
    if (!callback) {
        return 0;
    }
    // Out-of-context events come through this thread's message loop, so the callback is
    // registered before any of them can be delivered.
    const HWINEVENTHOOK hook =
        ::SetWinEventHook(eventMin, eventMax, reinterpret_cast<HMODULE>(module), &OnWinEvent,
                          processId, threadId, flags);
    if (hook != nullptr) {
        WinEventCallbacks::Instance().Add(hook, std::move(callback));
    }
    return reinterpret_cast<WinEventHookHandle>(hook);
}

bool RealWin32Api::UnhookWinEvent(WinEventHookHandle hook) {
    const auto handle = reinterpret_cast<HWINEVENTHOOK>(hook);
    // Handle 0 is never passed to Windows and counts as a failure.
    const bool ok = hook != 0 && ::UnhookWinEvent(handle) != FALSE;
    if (ok) {
        WinEventCallbacks::Instance().Remove(handle);
    }
    return ok;
}

bool RealWin32Api::GetCursorPos(ScreenPoint& point) {
    POINT p{};
    const bool ok = ::GetCursorPos(&p) != FALSE;
    // On failure the point is reset to the default.
    point = ok ? ScreenPoint{p.x, p.y} : ScreenPoint{};
    return ok;
}

}  // namespace varlune

namespace varlune {

// Finds the single byte that stands for unit in the system ANSI code page, or nullopt when there
// is none.
std::optional<std::uint8_t> RealWin32Api::ToAnsiCodePageByte(char16_t unit) {
    const UINT codePage = ::GetACP();
    const wchar_t wide = static_cast<wchar_t>(unit);
    char bytes[4] = {};
    if (codePage == CP_UTF8) {
        // UTF-8 as the system code page: only ASCII has a one-byte form.
        return unit < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(unit))
                           : std::nullopt;
    }
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS blocks lookalike substitutes, usedDefault catches the default
    // character, and length 1 rejects multi-byte sequences.
    const int length = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                             sizeof bytes, nullptr, &usedDefault);
    if (length != 1 || usedDefault) {
        return std::nullopt;
    }
    // The byte must read back as the same character (no silent substitution).
    wchar_t back = 0;
    // The round trip rejects any byte that would decode to a different character.
    if (::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, 1, &back, 1) != 1 ||
        back != wide) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(bytes[0]);
}

}  // namespace varlune
