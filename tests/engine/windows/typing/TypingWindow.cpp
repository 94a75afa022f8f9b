// The end-to-end typing test's Windows side. One program, several commands:
//   window TITLE      a window with an edit control, in front of the real keyboard hook, key
//                     mapper, emitter and foreground monitor, with a minimal host and the
//                     tray's toggle and pause rules; ends on "quit" or after ten minutes.
//   ready TITLE MS    waits until that window is in front, its edit has the focus and the
//                     engine sees it in front; exit code 0 when it happened in time.
//   expect TITLE HEX MS  waits until the edit holds the text (UTF-16 units in hex, "-" for
//                     none); prints what it holds; exit code 0 when it matched in time.
//   send TITLE COMMAND   one command to the window (clear, pause, state, counts, emit, marker,
//                     password-field, plain-field, reinstall, quit); prints its answer.
#include "engine/windows/Win32.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Utf.h"
#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/KeyboardHook.h"
#include "engine/windows/LayoutLoader.h"
#include "engine/windows/RealWin32Api.h"
#include "engine/windows/Win32KeyboardHookSystem.h"

namespace {

using namespace varlune;

// Commands from other processes find the window by this class together with its title.
constexpr wchar_t kClassName[] = L"Varlune_TypingTest";
// Carries one Command in WPARAM from the send mode to the window; the window's LRESULT is the
// answer.
constexpr UINT kCommandMessage = WM_APP + 10;
// Posted from the mapper's ToggleRequested, so the toggle is applied later from the message loop,
// after the mapper's own call has returned.
constexpr UINT kToggleMessage = WM_APP + 5;
// Every 100 ms the window asks the monitor whether it needs to recompute. The lifetime timer, at
// 600,000 ms, ends the loop after ten minutes.
constexpr UINT_PTR kForegroundTimer = 1;
constexpr UINT_PTR kLifetimeTimer = 2;
constexpr int kEditId = 100;
// FindEdit uses this id to tell the two edits apart.
constexpr int kPasswordEditId = 101;

// The values travel as WPARAM and must stay in step with the name table in Send.
enum Command : WPARAM {
    Clear = 1,
    Pause = 2,
    State = 3,
    Emit = 4,
    Marker = 5,
    Quit = 6,
    PasswordField = 7,
    Reinstall = 8,
    PlainField = 9,
    Counts = 10,
};

// State bits answered by the State command.
constexpr LRESULT kStateEnabled = 1;
constexpr LRESULT kStatePaused = 2;
constexpr LRESULT kStateSeesItselfInFront = 4;
constexpr LRESULT kStateSoftCapsLock = 8;
constexpr LRESULT kStateWindowsCapsLock = 16;
constexpr LRESULT kStateSecureInput = 32;
// A State answer packs flags in bits 0 to 5, toggles in bits 8 to 15 and searches in bits 16 to
// 23, keeping the low 8 bits of each count. Enabled, in front, two toggles and one search give 1 +
// 4 + 512 + 65536 = 66053.
constexpr int kStateToggleShift = 8;   // toggles counted from this bit on
constexpr int kStateSearchShift = 16;  // search requests counted from this bit on

// Flushed at once, so a test reading this process's output through a pipe sees each line as soon
// as it is printed.
void Print(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// The host of the test: character search on Ctrl + Shift + F, no on-screen keyboard, every
// report and warning on stderr.
class TestHost final : public IWindowsTypingHost {
  public:
    std::uint32_t ShortcutCharacterSearchVk() const override { return 'F'; }
    std::uint32_t ShortcutVirtualKeyboardVk() const override { return 0; }
    bool CompatibilityDebugLog() const override { return false; }
    std::optional<std::u16string> GetCompatibilityOverride(std::u16string_view) const override {
        return std::nullopt;
    }
    std::u16string GetProcessNameForLog(std::optional<std::u16string_view> name) const override {
        return name ? std::u16string(*name) : u"unknown";
    }
    void OnTextEmitted(std::u16string_view) override { ++emittedTexts; }
    // The exception is rethrown only to read its message. A null pointer, or one holding something
    // other than std::exception, prints an empty message.
    void ReportException(std::string_view tag, std::exception_ptr error) override {
        std::string what;
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "exception %.*s: %s\n", static_cast<int>(tag.size()), tag.data(),
                     what.c_str());
    }
    void LogDebug(std::string_view, std::u16string_view) override {}

    // What the usage statistics would have counted.
    int emittedTexts = 0;
    void LogWarning(std::string_view tag, std::u16string_view text) override {
        std::fprintf(stderr, "warning %.*s: %s\n", static_cast<int>(tag.size()), tag.data(),
                     Utf16ToUtf8(text).c_str());
    }
};

// The engine as the tray runs it, reduced to what typing needs.
class TypingWindow {
  public:
    explicit TypingWindow(const wchar_t* title)
        : layout_(LayoutLoader::Load("layout.json")), mapper_(layout_, api_, host_) {
        mapper_.LayerManager().Configure(true, {u"dk_greek", u"dk_cyrillic", u"dk_scientific"},
                                         1000);
        mapper_.ToggleRequested.Add([this] { ::PostMessageW(window_, kToggleMessage, 0, 0); });

        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &TypingWindow::Procedure;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        ::RegisterClassExW(&wc);
        // this reaches WM_NCCREATE, where Procedure stores it. Messages sent during this call
        // therefore already reach Handle before edit_, monitor_ and the hook exist.
        window_ = ::CreateWindowExW(0, kClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    640, 240, nullptr, nullptr, wc.hInstance, this);
        if (window_ == nullptr) {
            throw std::runtime_error("the test window could not be created");
        }
        edit_ = ::CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 600, 40,
            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), wc.hInstance, nullptr);
        // Far from where the tests click to take the focus back.
        passwordEdit_ = ::CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_PASSWORD,
            10, 140, 600, 40, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPasswordEditId)), wc.hInstance, nullptr);
        // focused_ is the edit that WM_SETFOCUS hands the focus back to; the field commands change
        // it.
        focused_ = edit_;
        ::SetFocus(edit_);

        monitor_ = std::make_unique<ForegroundMonitor>(api_, host_);
        monitor_->ForegroundChanged.Add([this] { mapper_.OnForegroundChanged(); });
        mapper_.SetForegroundMonitor(monitor_.get());
        mapper_.KeyDecided.Add([this](const KeyDecision&) { ++decidedKeys_; });
        // Gives the mapper the foreground as it stands now, before any change event.
        mapper_.OnForegroundChanged();
        hook_ = std::make_unique<KeyboardHook>(mapper_, hookSystem_, host_);
        hook_->SearchRequested.Add([this] { ++searches_; });
        ApplySwitches();
        mapper_.Resynchronize(false);
        // Installed last, once the mapper knows the foreground, the switches are applied and its
        // state is resynchronized. From here on, keys pass through the mapper.
        hook_->Install();
        ::SetTimer(window_, kForegroundTimer, 100, nullptr);
        ::SetTimer(window_, kLifetimeTimer, 600'000, nullptr);
    }

    // Torn down in reverse of the wiring. The hook goes first, so no key reaches the mapper
    // meanwhile. Then the mapper drops its pointer to the monitor before the monitor is destroyed.
    ~TypingWindow() {
        hook_.reset();
        mapper_.SetForegroundMonitor(nullptr);
        monitor_.reset();
    }

    // Returns 0 when GetMessageW gives 0 for WM_QUIT or -1 on failure; the code posted with
    // WM_QUIT is not passed on.
    int Run() {
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        return 0;
    }

  private:
    // Before WM_NCCREATE the user data is still empty, so messages go straight to DefWindowProcW.
    // An exception from Handle is printed here and the message falls through to DefWindowProcW, so
    // it never crosses the Windows callback.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<TypingWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr) {
            try {
                if (std::optional<LRESULT> answer = self->Handle(message, wParam)) {
                    return *answer;
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "exception in the window procedure: %s\n", e.what());
            }
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    // nullopt means the message is not handled here, and Procedure passes it to DefWindowProcW.
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam) {
        switch (message) {
            // Whenever the frame itself gets the focus, for example on activation, it hands the
            // focus to the edit last chosen by a field command.
            case WM_SETFOCUS:
                ::SetFocus(focused_);
                return 0;
            case WM_TIMER:
                // The lifetime timer ends the loop. Any other timer is the foreground poll, which
                // recomputes only when the monitor asks for it.
                if (wParam == kLifetimeTimer) {
                    ::PostQuitMessage(2);
                } else if (monitor_->NeedsRecompute()) {
                    monitor_->Recompute();
                }
                return 0;
            case kToggleMessage:
                // As the tray does: the chord ends a pause, otherwise turns the engine off or on.
                ++toggles_;
                if (paused_) {
                    paused_ = false;
                } else {
                    enabled_ = !enabled_;
                }
                ApplySwitches();
                return 0;
            case kCommandMessage:
                return RunCommand(static_cast<Command>(wParam));
            case WM_CLOSE:
                ::DestroyWindow(window_);
                return 0;
            case WM_DESTROY:
                ::PostQuitMessage(0);
                return 0;
            default:
                return std::nullopt;
        }
    }

    // Answers 1 for done and 0 for failed, except State and Counts, whose answers are packed
    // numbers. A WPARAM outside the enum reaches the final return 0.
    LRESULT RunCommand(Command command) {
        switch (command) {
            case Clear:
                ::SetWindowTextW(edit_, L"");
                ::SetWindowTextW(passwordEdit_, L"");
                return 1;
            // Only a toggle ends a pause; see the kToggleMessage case.
            case Pause:
                paused_ = true;
                ApplySwitches();
                return 1;
            case State: {
                LRESULT state = 0;
                state |= enabled_ ? kStateEnabled : 0;
                state |= paused_ ? kStatePaused : 0;
                const auto snapshot = monitor_->Current();
                // Both the engine's snapshot and the real foreground must name this window; either
                // one alone leaves the bit clear.
                state |= snapshot && snapshot->Window == reinterpret_cast<WindowHandle>(window_) &&
                                 ::GetForegroundWindow() == window_
                             ? kStateSeesItselfInFront
                             : 0;
                state |= mapper_.IsCapsLockOn() ? kStateSoftCapsLock : 0;
                // The low bit of GetKeyState is Caps Lock's toggle state, not whether the key is
                // held.
                state |= (::GetKeyState(VK_CAPITAL) & 1) != 0 ? kStateWindowsCapsLock : 0;
                state |= snapshot && snapshot->SecureInput ? kStateSecureInput : 0;
                return state | (static_cast<LRESULT>(toggles_ & 0xFF) << kStateToggleShift) |
                       (static_cast<LRESULT>(searches_ & 0xFF) << kStateSearchShift);
            }
            case Emit:
                // As the character search's insertion does: the engine types, its hook lets it by.
                return mapper_.Emit(u"\u2713\u00E9\U0001D11E").IsComplete() ? 1 : 0;
            case Marker:
                return SendMarkedAndUnmarkedKey() ? 1 : 0;
            case Counts:
                // Decided keys go in the low 16 bits and emitted texts in the next 16: 3 keys and
                // 1 text give 3 + 65536 = 65539.
                return (static_cast<LRESULT>(decidedKeys_ & 0xFFFF)) |
                       (static_cast<LRESULT>(host_.emittedTexts & 0xFFFF) << 16);
            case PasswordField:
            case PlainField:
                // The focus event reaches the monitor later through the message loop; the
                // recomputation here makes the answer deterministic, as the tray's poll would.
                focused_ = command == PasswordField ? passwordEdit_ : edit_;
                ::SetFocus(focused_);
                monitor_->Recompute();
                return 1;
            case Reinstall:
                return hook_->Reinstall() ? 1 : 0;
            case Quit:
                ::DestroyWindow(window_);
                return 1;
        }
        return 0;
    }

    // The physical position of this layout's a (Windows' Q), injected twice: with the engine's
    // marker it passes untouched (q); without it, from a remote-access agent, it is remapped (a).
    bool SendMarkedAndUnmarkedKey() {
        // Set before sending, so the unmarked pair counts as coming from a remote-access agent;
        // the next ApplySwitches turns it off again.
        hook_->SetRemoteHostAgentActive(true);
        INPUT inputs[4]{};
        for (int i = 0; i < 4; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = 'Q';
            inputs[i].ki.wScan = 0x10;
            // Odd entries are key-ups, and only the first down-up pair carries the marker, giving
            // marked down, marked up, unmarked down, unmarked up.
            inputs[i].ki.dwFlags = (i % 2) != 0 ? KEYEVENTF_KEYUP : 0;
            inputs[i].ki.dwExtraInfo = i < 2 ? InjectionMarker() : 0;
        }
        const UINT sent = ::SendInput(4, inputs, sizeof(INPUT));
        // True only when Windows accepted all four records. It says nothing of what the hook did
        // with them, which the test reads from the edit.
        return sent == 4;
    }

    // Sets the hook and mapper switches from enabled_ and paused_. Enabled and paused gives
    // suspended with remapping off. Disabled and not paused gives not suspended with remapping
    // off. Only enabled and not paused remaps and resynchronizes.
    void ApplySwitches() {
        const bool active = enabled_ && !paused_;
        mapper_.SetSuspendedByApplication(paused_);
        hook_->SetSuspended(paused_);
        hook_->SetKeepShortcutsWhileSuspended(false);
        hook_->SetRemappingEnabled(active);
        hook_->SetRemoteHostAgentActive(false);
        if (active) {
            mapper_.Resynchronize(false);
        }
    }

    // Declaration order is construction order, and mapper_ is built from host_, api_ and layout_,
    // so those three must stay above it.
    TestHost host_;
    RealWin32Api api_;
    Layout layout_;
    KeyMapper mapper_;
    Win32KeyboardHookSystem hookSystem_;
    std::unique_ptr<ForegroundMonitor> monitor_;
    std::unique_ptr<KeyboardHook> hook_;
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
    HWND passwordEdit_ = nullptr;
    HWND focused_ = nullptr;
    // Counters for State and Counts. State sends only the low 8 bits of toggles_ and searches_;
    // Counts sends the low 16 bits of decidedKeys_.
    int decidedKeys_ = 0;
    bool enabled_ = true;
    bool paused_ = false;
    int toggles_ = 0;
    int searches_ = 0;
};

HWND FindTestWindow(const wchar_t* title) {
    return ::FindWindowW(kClassName, title);
}

// The edit that has the focus (the plain one when neither has).
HWND FindEdit(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    HWND password = ::GetDlgItem(window, kPasswordEditId);
    // The focus is read from the window's own thread, since this code runs in another process.
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) &&
        info.hwndFocus == password && password != nullptr) {
        return password;
    }
    return ::GetDlgItem(window, kEditId);
}

// SMTO_ABORTIFHUNG gives up on a hung window, and the call waits at most 5 s. Any failure becomes
// nullopt, which Send prints as none.
std::optional<LRESULT> SendCommand(HWND window, Command command) {
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutW(window, kCommandMessage, command, 0, SMTO_ABORTIFHUNG, 5'000,
                              &answer) == 0) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(answer);
}

// The edit belongs to another process, so its text is read through a timed WM_GETTEXT. The length
// is clipped to 4095 units, one short of the buffer, leaving room for the terminator.
std::u16string ReadText(HWND edit) {
    wchar_t buffer[4096]{};
    DWORD_PTR length = 0;
    if (::SendMessageTimeoutW(edit, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer),
                              SMTO_ABORTIFHUNG, 2'000, &length) == 0) {
        return u"<no answer>";
    }
    return std::u16string(reinterpret_cast<const char16_t*>(buffer),
                          std::min<std::size_t>(length, std::size(buffer) - 1));
}

// Writes four lowercase hex digits per UTF-16 unit and - for empty text. The result compares
// directly with expect's argument, which must use the same form.
std::string Hex(std::u16string_view text) {
    if (text.empty()) {
        return "-";
    }
    std::string hex;
    char unit[8];
    for (char16_t c : text) {
        std::snprintf(unit, sizeof(unit), "%04x", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex;
}

// The body runs at least once, so 0 ms still makes one check, and it retries every 50 ms until the
// deadline. Three things must hold at once: the window is in front, its focused control is the
// edit FindEdit picks, and State reports that the engine sees it in front.
bool Ready(const wchar_t* title, DWORD milliseconds) {
    const ULONGLONG deadline = ::GetTickCount64() + milliseconds;
    do {
        HWND window = FindTestWindow(title);
        if (window != nullptr && ::GetForegroundWindow() == window) {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            const std::optional<LRESULT> state = SendCommand(window, State);
            if (::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) &&
                info.hwndFocus == FindEdit(window) && state &&
                (*state & kStateSeesItselfInFront) != 0) {
                return true;
            }
        }
        ::Sleep(50);
    } while (::GetTickCount64() < deadline);
    return false;
}

// last keeps the most recent text seen, or <no window> if the window never appeared. It is printed
// on failure too, so the test can show what the edit held.
int Expect(const wchar_t* title, std::string_view hex, DWORD milliseconds) {
    const ULONGLONG deadline = ::GetTickCount64() + milliseconds;
    std::string last = "<no window>";
    do {
        if (HWND window = FindTestWindow(title)) {
            last = Hex(ReadText(FindEdit(window)));
            if (last == hex) {
                Print((last + "\n").c_str());
                return 0;
            }
        }
        ::Sleep(50);
    } while (::GetTickCount64() < deadline);
    Print((last + "\n").c_str());
    return 1;
}

// Printing none with exit 1 means the window was missing or did not answer. Printing unknown
// command with exit 2 means the name is not in the table.
int Send(const wchar_t* title, std::wstring_view name) {
    static constexpr std::pair<std::wstring_view, Command> kCommands[] = {
        {L"clear", Clear},
        {L"pause", Pause},
        {L"state", State},
        {L"emit", Emit},
        {L"marker", Marker},
        {L"quit", Quit},
        {L"password-field", PasswordField},
        {L"plain-field", PlainField},
        {L"counts", Counts},
        {L"reinstall", Reinstall},
    };
    for (const auto& [text, command] : kCommands) {
        if (text == name) {
            HWND window = FindTestWindow(title);
            const std::optional<LRESULT> answer =
                window != nullptr ? SendCommand(window, command) : std::nullopt;
            if (!answer) {
                Print("none\n");
                return 1;
            }
            Print((std::to_string(*answer) + "\n").c_str());
            return 0;
        }
    }
    Print("unknown command\n");
    return 2;
}

int Main(int argc, wchar_t** argv) {
    if (argc < 3) {
        Print("usage: window|ready|expect|send TITLE ...\n");
        return 2;
    }
    const std::wstring_view mode = argv[1];
    const wchar_t* title = argv[2];
    if (mode == L"window") {
        // Printed after construction, so window ready appears only once the hook is installed and
        // the timers are set.
        TypingWindow window(title);
        Print("window ready\n");
        return window.Run();
    }
    if (mode == L"ready" && argc >= 4) {
        return Ready(title, static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10))) ? 0 : 1;
    }
    if (mode == L"expect" && argc >= 5) {
        // The hex argument is narrowed unit by unit, which leaves ASCII hex digits as they are.
        const std::wstring wide = argv[3];
        return Expect(title, std::string(wide.begin(), wide.end()),
                      static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10)));
    }
    if (mode == L"send" && argc >= 4) {
        return Send(title, argv[3]);
    }
    Print("bad arguments\n");
    return 2;
}

}  // namespace

// An exception, such as the one thrown when the window cannot be created, ends the program with
// exit code 3.
int wmain(int argc, wchar_t** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "typing window: %s\n", e.what());
        return 3;
    }
}
