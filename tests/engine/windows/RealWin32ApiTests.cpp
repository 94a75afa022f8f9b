// RealWin32Api and the secure-input probe against real windows of this process.
#include "engine/windows/RealWin32Api.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>

#include "engine/windows/AsciiCase.h"
#include "engine/windows/SecureInputDetector.h"
#include "engine/windows/Win32.h"

namespace varlune {
namespace {

// Turns the HWND pointer into the integer handle type RealWin32Api takes and returns, so the two
// can be compared.
WindowHandle Handle(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

// Drains the queue without blocking; windows and out-of-context hooks of this thread act only when
// it pumps.
void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps messages until the condition holds, for at most ten seconds.
bool PollUntil(const std::function<bool()>& condition) {
    // A steady clock keeps the deadline unaffected by changes to the wall clock.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        PumpMessages();
        if (condition()) {
            return true;
        }
        // Sleeps briefly between rounds so the loop does not spin on the CPU.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The registration result is not checked: once a class name exists, registering it again fails,
// but the class stays usable, so several TestWindows in one process can share it.
const wchar_t* RegisterTestClass(const wchar_t* name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The default procedure gives the class no behaviour of its own, so the password-styled field
    // is a plain window, not an edit.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    ::RegisterClassExW(&wc);
    return name;
}

// A top-level window with three fields: a plain edit, a password edit and a password-styled
// control of a class of its own.
class TestWindow {
  public:
    explicit TestWindow(const wchar_t* title) {
        const wchar_t* frameClass = RegisterTestClass(L"VarluneBoundaryTestFrame");
        const wchar_t* fieldClass = RegisterTestClass(L"VarluneBoundaryTestField");
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        frame = ::CreateWindowExW(0, frameClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                  400, 300, nullptr, nullptr, instance, nullptr);
        plain = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 200,
                                  24, frame, nullptr, instance, nullptr);
        password = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 10, 40,
                                     200, 24, frame, nullptr, instance, nullptr);
        customPassword = ::CreateWindowExW(0, fieldClass, L"", WS_CHILD | WS_VISIBLE | ES_PASSWORD,
                                           10, 70, 200, 24, frame, nullptr, instance, nullptr);
    }
    // The null check covers a test that destroyed the frame itself; destroying the frame destroys
    // its children, and pumping flushes the resulting messages.
    ~TestWindow() {
        if (frame != nullptr) {
            ::DestroyWindow(frame);
        }
        PumpMessages();
    }
    bool BringToFront() {
        ::ShowWindow(frame, SW_SHOW);
        // The foreground request is repeated each round because the system may refuse or delay it.
        return PollUntil([&] {
            ::SetForegroundWindow(frame);
            return ::GetForegroundWindow() == frame;
        });
    }
    bool Focus(HWND control) {
        ::SetFocus(control);
        // SetFocus acts within this thread's input queue; the poll waits until the focus is really
        // on the control.
        return PollUntil([&] { return ::GetFocus() == control; });
    }

    HWND frame = nullptr;
    HWND plain = nullptr;
    HWND password = nullptr;
    HWND customPassword = nullptr;
};

std::u16string OwnImagePath() {
    // 32768 wide characters holds the longest extended-length path; nullptr asks for this
    // process's own executable.
    std::array<wchar_t, 32768> path{};
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), path.size());
    // wchar_t and char16_t are both 16 bits on Windows, so the buffer is reused as UTF-16; the
    // length excludes the terminator.
    return std::u16string(reinterpret_cast<const char16_t*>(path.data()), length);
}

std::u16string LastComponent(const std::u16string& path) {
    // Without a separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole string is
    // returned.
    return path.substr(path.find_last_of(u"\\/") + 1);
}

TEST(RealWin32ApiTest, ForegroundWindowAndItsOwner) {
    RealWin32Api api;
    TestWindow window(L"Varlune boundary foreground");
    ASSERT_TRUE(window.BringToFront());
    EXPECT_EQ(api.GetForegroundWindow(), Handle(window.frame));
    EXPECT_EQ(api.GetWindowThreadId(Handle(window.frame)), ::GetCurrentThreadId());
    // Handle 0 gives thread id 0 rather than failing.
    EXPECT_EQ(api.GetWindowThreadId(0), 0u);

    ForegroundInfo info;
    ASSERT_TRUE(api.TryGetForegroundInfo(Handle(window.frame), info));
    ASSERT_TRUE(info.FullPath && info.ProcessName);
    const std::u16string image = OwnImagePath();
    EXPECT_TRUE(EqualsIgnoreCase(*info.FullPath, image));
    EXPECT_TRUE(EqualsIgnoreCase(*info.ProcessName, LastComponent(image)));
    EXPECT_EQ(info.ProcessId, ::GetCurrentProcessId());
    // The window belongs to this thread, so its layout equals GetKeyboardLayout(0) for the calling
    // thread.
    EXPECT_EQ(info.Hkl, reinterpret_cast<KeyboardLayoutHandle>(::GetKeyboardLayout(0)));
    EXPECT_NE(info.Hkl, 0u);

    // A failed call leaves the output reset: no process name from the earlier success survives.
    EXPECT_FALSE(api.TryGetForegroundInfo(0, info));
    EXPECT_FALSE(info.ProcessName.has_value());
    const HWND gone = window.frame;
    ::DestroyWindow(window.frame);
    // Nulling the member keeps the destructor from destroying the window a second time.
    window.frame = nullptr;
    EXPECT_FALSE(api.TryGetForegroundInfo(Handle(gone), info));
    // A destroyed handle also fails and leaves a default-constructed ForegroundInfo.
    EXPECT_EQ(info, ForegroundInfo{});
}

TEST(RealWin32ApiTest, ProcessStartTime) {
    RealWin32Api api;
    FILETIME creation{}, exit{}, kernel{}, user{};
    ASSERT_TRUE(::GetProcessTimes(::GetCurrentProcess(), &creation, &exit, &kernel, &user));
    // FILETIME splits a 64-bit count into two halves: high 0x1 and low 0x2 give 0x100000002.
    const auto expected = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime);

    // Seeded with -1 so the failures below can be seen writing 0.
    std::int64_t start = -1;
    ASSERT_TRUE(api.TryGetProcessStartTime(::GetCurrentProcessId(), start));
    EXPECT_EQ(start, expected);
    EXPECT_FALSE(api.TryGetProcessStartTime(0, start));
    EXPECT_EQ(start, 0);
    start = -1;
    EXPECT_FALSE(api.TryGetProcessStartTime(0xFFFFFFF0u, start));  // no such process
    EXPECT_EQ(start, 0);
}

TEST(RealWin32ApiTest, ModuleNamesOfThisProcess) {
    RealWin32Api api;
    // Seeded with a stale entry to show the vector is replaced, not appended to.
    std::vector<std::u16string> names{u"stale"};
    ASSERT_TRUE(api.TryGetModuleNames(::GetCurrentProcessId(), names));
    ASSERT_FALSE(names.empty());
    // The first module listed is the executable itself.
    EXPECT_TRUE(EqualsIgnoreCase(names.front(), LastComponent(OwnImagePath())));
    auto has = [&](std::u16string_view wanted) {
        for (const auto& name : names) {
            if (EqualsIgnoreCase(name, wanted)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(u"ntdll.dll"));
    EXPECT_TRUE(has(u"kernel32.dll"));
    EXPECT_FALSE(has(u"stale"));
    EXPECT_FALSE(api.TryGetModuleNames(0xFFFFFFF0u, names));
    // Failure for a pid with no process also empties the list.
    EXPECT_TRUE(names.empty());
}

TEST(RealWin32ApiTest, FocusWinEventReachesTheCallbackUntilUnhooked) {
    RealWin32Api api;
    TestWindow window(L"Varlune boundary winevent");
    ASSERT_TRUE(window.BringToFront());
    std::vector<WindowHandle> focused;
    // Only EVENT_OBJECT_FOCUS, for this process and all its threads; an out-of-context hook calls
    // back on this thread while it pumps, which PollUntil does.
    const WinEventHookHandle hook = api.SetWinEventHook(
        EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, 0,
        [&](WinEventHookHandle, std::uint32_t event, WindowHandle hwnd, std::int32_t, std::int32_t,
            std::uint32_t, std::uint32_t) {
            EXPECT_EQ(event, static_cast<std::uint32_t>(EVENT_OBJECT_FOCUS));
            focused.push_back(hwnd);
        },
        ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, 0u);
    ::SetFocus(window.plain);
    EXPECT_TRUE(PollUntil([&] {
        return std::find(focused.begin(), focused.end(), Handle(window.plain)) != focused.end();
    }));
    EXPECT_TRUE(api.UnhookWinEvent(hook));
    // The handle is gone after the first unhook, so a second one fails.
    EXPECT_FALSE(api.UnhookWinEvent(hook));

    focused.clear();
    ASSERT_TRUE(window.Focus(window.password));
    PumpMessages();
    // After unhooking, a focus change raises no callback even once messages are pumped.
    EXPECT_TRUE(focused.empty());
}

TEST(RealWin32ApiTest, KeyboardLayoutQueries) {
    RealWin32Api api;
    TestWindow window(L"Varlune boundary keyboard");
    const KeyboardLayoutHandle layout =
        api.GetKeyboardLayout(api.GetWindowThreadId(Handle(window.frame)));
    ASSERT_NE(layout, 0u);
    // The positions of the key of scan code 0x10 are the same on every Latin layout's Q/A key
    // as far as ToUnicodeEx and MapVirtualKeyEx agree with each other.
    const std::uint32_t vk = api.MapVirtualKeyEx(0x10, 1 /* MAPVK_VSC_TO_VK */, layout);
    ASSERT_NE(vk, 0u);
    // Mapping scan code to virtual key and back must return the same scan code.
    EXPECT_EQ(api.MapVirtualKeyEx(vk, 0 /* MAPVK_VK_TO_VSC */, layout), 0x10u);
    std::array<std::uint8_t, 256> keyState{};
    std::array<char16_t, 8> buffer{};
    // An all-zero key state means no modifier is down, so the key yields one character.
    ASSERT_EQ(api.ToUnicodeEx(vk, 0x10, keyState, buffer, 4, layout), 1);
    const std::int16_t scan = api.VkKeyScanEx(buffer[0], layout);
    // The low byte of VkKeyScanEx's result is the virtual key; the high byte holds shift states
    // and is masked off.
    EXPECT_EQ(scan & 0xFF, static_cast<int>(vk));
    EXPECT_EQ(api.VkKeyScanEx(0x2603, layout), -1);  // a snowman is on no key
}

TEST(RealWin32ApiTest, EmptyInputBatchAndCursor) {
    RealWin32Api api;
    // An empty batch sends nothing and sets no error.
    EXPECT_EQ(api.SendInput({}), 0u);
    EXPECT_EQ(api.LastError(), 0);
    ScreenPoint point{-1, -1};
    // Only success is checked; the position depends on where the cursor is.
    EXPECT_TRUE(api.GetCursorPos(point));
}

// Under Wine the automation object cannot be created: the focused control then answers alone,
// so that a password edit is a password field and a plain one is not.
TEST(RealWin32ApiTest, SecureInputFocused) {
    RealWin32Api api;
    // Handle 0 counts as secure.
    EXPECT_TRUE(api.IsSecureInputFocused(0));

    TestWindow window(L"Varlune boundary secure input");
    ASSERT_TRUE(window.BringToFront());
    ASSERT_TRUE(window.Focus(window.password));
    EXPECT_TRUE(api.IsSecureInputFocused(Handle(window.frame)));  // Edit with ES_PASSWORD

    ASSERT_TRUE(window.Focus(window.plain));
    const bool plainSecure = api.IsSecureInputFocused(Handle(window.frame));
    // Waits until the detector's creation result has moved off S_FALSE before reading it.
    ASSERT_TRUE(PollUntil([] { return SecureInputDetector::LastCreateResult() != S_FALSE; }));
    const HRESULT created = SecureInputDetector::LastCreateResult();
    ::testing::Test::RecordProperty("CoCreateInstanceCUIAutomation",
                                    std::to_string(static_cast<unsigned long>(created)));
    // Only when creation failed is the focused control checked on its own; the final check below
    // runs either way.
    if (FAILED(created)) {
        EXPECT_EQ(created, REGDB_E_CLASSNOTREG);
        EXPECT_TRUE(SecureInputDetector::AutomationUnavailable());
        // The first question may have been answered late, before creation had failed.
        (void)plainSecure;
        // With automation unavailable, a plain edit is not secure.
        EXPECT_FALSE(api.IsSecureInputFocused(Handle(window.frame)));

        // The style bit of a control that is no edit means nothing.
        ASSERT_TRUE(window.Focus(window.customPassword));
        EXPECT_FALSE(api.IsSecureInputFocused(Handle(window.frame)));

        ASSERT_TRUE(window.Focus(window.password));
        EXPECT_TRUE(api.IsSecureInputFocused(Handle(window.frame)));
    }

    // A window that is not in front is secure whatever its focus.
    ASSERT_TRUE(window.Focus(window.plain));
    TestWindow other(L"Varlune boundary secure input other");
    ASSERT_TRUE(other.BringToFront());
    // Another window is in front now, so this frame is secure regardless of its focus.
    EXPECT_TRUE(api.IsSecureInputFocused(Handle(window.frame)));
}

// An edit control under a class name of its own is still an edit: its password style counts
// where UI Automation cannot say more.
TEST(RealWin32ApiTest, SuperclassedPasswordEdit) {
    WNDCLASSEXW edit{};
    edit.cbSize = sizeof(edit);
    // A null instance looks up the system class; copying it and renaming gives a class that uses
    // the edit's window procedure.
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"EDIT", &edit));
    // The new class is registered under this module.
    edit.hInstance = ::GetModuleHandleW(nullptr);
    edit.lpszClassName = L"VarluneBoundaryLoginBox";
    ::RegisterClassExW(&edit);

    RealWin32Api api;
    TestWindow window(L"Varlune boundary superclassed edit");
    HWND login =
        ::CreateWindowExW(0, L"VarluneBoundaryLoginBox", L"", WS_CHILD | WS_VISIBLE | ES_PASSWORD,
                          10, 100, 200, 24, window.frame, nullptr, edit.hInstance, nullptr);
    ASSERT_NE(login, nullptr);
    wchar_t real[64] = {};
    ::RealGetWindowClassW(login, real, 64);
    ::testing::Test::RecordProperty("RealGetWindowClassOfSuperclass",
                                    std::string(real, real + std::wcslen(real)));
    ASSERT_TRUE(window.BringToFront());
    ASSERT_TRUE(window.Focus(login));
    // Secure whether UI Automation exists (it answers) or not (the real class is Edit, or
    // cannot be shown not to be).
    EXPECT_TRUE(api.IsSecureInputFocused(Handle(window.frame))) << "real class " << real;
}

}  // namespace
}  // namespace varlune
