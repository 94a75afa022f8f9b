// The real program (entry point, tray application, engine) with two observers: every call the
// tray makes to the notification area and every keyboard-hook installation are written, one
// line each, to "shell.txt" and "hook.txt" in the data folder. The data folder comes from
// VARLUNE_TEST_DATA. Addresses the tray would open are written to "shell.txt" instead, so a
// test run starts no browser. VARLUNE_TEST_NOW (a round-trip time) starts the tray's clock at
// that moment; it then runs on with the real one.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

#include "app/shell/NotifyIconRecord.h"
#include "app/shell/VarluneApplicationStart.h"
#include "app/shell/Win32ProgramSystem.h"
#include "app/shell/Win32TrayShell.h"
#include "app/shell/store/ProcessStore.h"
#include "engine/core/DateText.h"
#include "engine/core/Utf.h"
#include "engine/windows/Win32KeyboardHookSystem.h"

namespace {

using namespace varlune;
using namespace varlune::shell;

// Empty when the variable is unset or its value needs 1024 or more characters, since
// GetEnvironmentVariableW then returns the size it needs.
std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024];
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

void Append(const wchar_t* file, const std::string& line) {
    // Serializes records from every thread, so each line lands whole and lines do not interleave.
    static std::mutex lock;
    std::lock_guard guard(lock);
    // The path is rebuilt on each call from VARLUNE_TEST_DATA.
    const std::wstring path = Environment(L"VARLUNE_TEST_DATA") + L"\\" + file;
    // FILE_APPEND_DATA puts each write at the end; OPEN_ALWAYS creates the file on first use; read
    // and write sharing let a test read while the program runs.
    HANDLE handle = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A missing or unwritable data folder only loses this record.
        return;
    }
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(handle);
}

// A balloon's line breaks written as "\\n", so that each record stays one line.
std::string OneLine(std::string text) {
    // Steps past the two inserted characters, so "a\nb" becomes "a\\nb" and no break is visited
    // twice.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, "\\n");
        at += 2;
    }
    return text;
}

// Names the three messages the tray sends; any other value is recorded as "other".
const char* MessageName(std::uint32_t message) {
    switch (message) {
        case kNimAdd:
            return "add";
        case kNimModify:
            return "modify";
        case kNimDelete:
            return "delete";
        default:
            return "other";
    }
}

class RecordingShell final : public ITrayShell {
  public:
    bool Shell_NotifyIconW(std::uint32_t message, const NotifyIconRecord& record) override {
        // The real call runs first so the record can show whether the shell accepted it.
        const bool done = real_.Shell_NotifyIconW(message, record);
        // Fields split by '|': message, flags, tip, balloon title, balloon text, icon handle and
        // outcome.
        Append(L"shell.txt", std::string(MessageName(message)) + "|" +
                                 std::to_string(record.uFlags) + "|" +
                                 Utf16ToUtf8(NotifyIconRecord::Text(record.szTip)) + "|" +
                                 Utf16ToUtf8(NotifyIconRecord::Text(record.szInfoTitle)) + "|" +
                                 OneLine(Utf16ToUtf8(NotifyIconRecord::Text(record.szInfo))) + "|" +
                                 std::to_string(reinterpret_cast<std::uintptr_t>(record.hIcon)) +
                                 "|" + (done ? "ok" : "refused"));
        return done;
    }
    std::uintptr_t SetTimer(Window window, std::uintptr_t id, std::uint32_t elapseMs) override {
        return real_.SetTimer(window, id, elapseMs);
    }
    bool KillTimer(Window window, std::uintptr_t id) override {
        return real_.KillTimer(window, id);
    }
    bool PostMessageW(Window window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) override {
        return real_.PostMessageW(window, message, wParam, lParam);
    }
    int TrackPopupMenuEx(Menu menu, std::uint32_t flags, int x, int y, Window owner) override {
        // Records the menu's item count before it is shown; the real call then blocks until the
        // menu closes.
        Append(L"shell.txt", "menu|" + std::to_string(GetMenuItemCount(static_cast<HMENU>(menu))));
        return real_.TrackPopupMenuEx(menu, flags, x, y, owner);
    }
    int MessageBoxW(Window owner, const std::u16string& text, const std::u16string& caption,
                    std::uint32_t type) override {
        return real_.MessageBoxW(owner, text, caption, type);
    }
    void* ShellExecuteW(Window, const char16_t* verb, const char16_t* file, const char16_t*,
                        const char16_t*, int) override {
        // Records the verb and target instead of opening anything; null pointers are written as
        // empty text.
        Append(L"shell.txt", "open|" + Utf16ToUtf8(verb != nullptr ? verb : u"") + "|" +
                                 Utf16ToUtf8(file != nullptr ? file : u""));
        // What ShellExecuteW answers on success.
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(33));
    }
    std::uint32_t InSendMessageEx() override { return real_.InSendMessageEx(); }
    std::int32_t GetMessageTime() override { return real_.GetMessageTime(); }
    bool WTSUnRegisterSessionNotification(Window window) override {
        // Recorded before the real call, whatever it returns.
        Append(L"shell.txt", "unregister-session");
        return real_.WTSUnRegisterSessionNotification(window);
    }

  private:
    Win32TrayShell& real_ = Win32TrayShell::Shared();
};

class RecordingHookSystem final : public IKeyboardHookSystem {
  public:
    KeyboardHookHandle SetHook(const KeyboardHookEntry& entry) override {
        // Each install and removal is recorded with its handle, in the order they happen.
        const KeyboardHookHandle hook = real_.SetHook(entry);
        Append(L"hook.txt", "set|" + std::to_string(hook));
        return hook;
    }
    bool Unhook(KeyboardHookHandle hook) override {
        // Recorded before unhooking, whether or not the removal succeeds.
        Append(L"hook.txt", "unhook|" + std::to_string(hook));
        return real_.Unhook(hook);
    }
    void DeliverPendingHookCalls() override { real_.DeliverPendingHookCalls(); }
    std::uint64_t TickCount64() override { return real_.TickCount64(); }

  private:
    Win32KeyboardHookSystem real_;
};

}  // namespace

// None when VARLUNE_TEST_NOW is not set or not a time.
std::function<DateTimeOffset()> TestClock() {
    // The wide characters are copied unit by unit into UTF-16, which holds because wchar_t is 16
    // bits on Windows.
    const std::wstring text = Environment(L"VARLUNE_TEST_NOW");
    const auto start =
        DateText::ParseTimestamp(std::u16string(text.begin(), text.end()), std::chrono::minutes(0));
    if (!start) {
        return {};
    }
    const auto began = std::chrono::steady_clock::now();
    // Adds elapsed steady time to the parsed start: three seconds after startup it returns start
    // plus three seconds; only the local time moves, the offset stays as parsed.
    return [start = *start, began] {
        DateTimeOffset now = start;
        now.local += std::chrono::duration_cast<DateTimeOffset::Ticks>(
            std::chrono::steady_clock::now() - began);
        return now;
    };
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    RecordingShell shell;
    RecordingHookSystem hooks;
    // VarluneApplicationStart calls this to build the tray's collaborators; shell and hooks are
    // locals of wWinMain and outlive Main.
    VarluneApplicationStart start([&] {
        TrayApplication::Collaborators collaborators;
        collaborators.shell = &shell;
        collaborators.hookSystem = &hooks;
        collaborators.clock = TestClock();
        return collaborators;
    });
    const std::wstring data = Environment(L"VARLUNE_TEST_DATA");
    // The program keeps its data in the test's folder, beside the shell and hook records.
    Win32ProgramSystem system(std::u16string(data.begin(), data.end()));
    Program::Main(system, start);
    // Runs after Main returns and before the closing record.
    ProcessStore::Uninstall();
    // A normal end leaves "exit" as the last line; a run that dies early has no such line.
    Append(L"shell.txt", "exit");
    return 0;
}
