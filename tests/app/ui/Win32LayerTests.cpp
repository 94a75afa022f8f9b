/*
 * Exercises the Win32 wrapper layer against real windows. It covers late-bound functions that fall
 * back when an entry point or module is missing, and result wrappers that pair a return value with
 * the last error. It also covers the WindowProcedure and SubclassProcedure objects that route a
 * window's messages to a C++ callback. Most tests create a window of one shared class whose
 * procedure is WindowProcedure::Entry(), bound to an Owner through the creation parameter, then
 * send messages and check what the Owner saw. The last two tests check what the executable's
 * manifest did: which comctl32 was loaded and the thread's DPI awareness.
 */
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <string>
#include <vector>

#include "app/ui/SubclassProcedure.h"
#include "app/ui/Win32.h"
#include "app/ui/WindowProcedure.h"

namespace varlune::ui::win32 {
namespace {

// Private message numbers in the application range: Owner answers kAsk with 42 and throws on
// kThrow, and only the subclass test's handler answers kSubclassAsk.
constexpr UINT kAsk = WM_APP + 9;
constexpr UINT kThrow = WM_APP + 10;
constexpr UINT kSubclassAsk = WM_APP + 11;

HINSTANCE Instance() {
    return ::GetModuleHandleW(nullptr);
}

// One class per test program, registered with the trampoline.
const wchar_t* TestClass() {
    // Registration runs once, in the static's initializer on the first call; later tests rely on
    // the class already existing, and the duplicate-registration test calls this first so its own
    // attempt is the second.
    static const wchar_t* name = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = WindowProcedure::Entry();
        windowClass.hInstance = Instance();
        windowClass.lpszClassName = L"Varlune_Win32LayerTest";
        const auto registered = RegisterClassExW(windowClass);
        EXPECT_NE(registered.value, 0) << registered.lastError;
        return L"Varlune_Win32LayerTest";
    }();
    return name;
}

// The procedure's CreateParam() travels as the creation parameter, which is how the trampoline
// reaches this object once creation messages arrive.
HWND CreateBoundWindow(WindowProcedure& procedure) {
    return ::CreateWindowExW(0, TestClass(), L"Varlune Win32 layer test", WS_OVERLAPPEDWINDOW, 0, 0,
                             200, 100, nullptr, nullptr, Instance(), procedure.CreateParam());
}

// A small owner, as a window of the program would be: its state is reached from the callback.
struct Owner {
    std::vector<UINT> messages;
    int asked = 0;
    // The callback captures this, so an Owner must stay where it was built for as long as its
    // window lives.
    WindowProcedure procedure{"Owner WndProc", [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
                                  return HandleMessage(w, m, wp, lp);
                              }};
    // Logs every message in arrival order; tests read the first and last entries.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        messages.push_back(message);
        if (message == kAsk) {
            ++asked;
            return 42;
        }
        if (message == kThrow) {
            throw std::runtime_error("handler failed");
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
};

TEST(Win32LayerTest, AMissingFunctionFailsOnlyItsOwnCall) {
    LateBoundFunction missing{L"user32.dll", "VarluneNoSuchEntryPoint"};
    LateBoundFunction absentModule{L"varlune-absent-module.dll", "Anything"};
    LateBoundFunction present{L"kernel32.dll", "GetTickCount64"};
    EXPECT_EQ(missing.Address(), nullptr);
    EXPECT_EQ(absentModule.Address(), nullptr);
    ::SetLastError(0);
    // CallLateBound takes the signature, the function, the value to return when unresolved, then
    // the arguments; here the unresolved call returns the fallback −7 and leaves
    // ERROR_PROC_NOT_FOUND as the last error.
    EXPECT_EQ((CallLateBound<int WINAPI(int)>(missing, -7, 3)), -7);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ((CallLateBound<int WINAPI()>(absentModule, -8)), -8);
    // The next call of another function is unaffected.
    EXPECT_GT((CallLateBound<ULONGLONG WINAPI()>(present, 0ull)), 0ull);
    // Resolved once: a second lookup gives the same answer.
    EXPECT_EQ(present.Address(), present.Address());
}

TEST(Win32LayerTest, DpiAndDwmCallsWorkOrFailAlone) {
    Owner owner;
    HWND window = CreateBoundWindow(owner.procedure);
    ASSERT_NE(window, nullptr);
    EXPECT_GE(win32::GetDpiForWindow(window), 96u);
    // Wine's DWM may refuse the attribute; what matters is that the call returns.
    const BOOL dark = TRUE;
    (void)win32::DwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &dark, sizeof(dark));
    UseImmersiveDarkMode(window, false);
    // A null window is passed only to show the call returns.
    UseImmersiveDarkMode(nullptr, true);
    EXPECT_TRUE(::DestroyWindow(window));
}

TEST(Win32LayerTest, LastErrorIsClearedBeforeAndKeptAfterTheCall) {
    TestClass();
    WNDCLASSEXW again{};
    again.cbSize = sizeof(again);
    again.lpfnWndProc = WindowProcedure::Entry();
    again.hInstance = Instance();
    again.lpszClassName = L"Varlune_Win32LayerTest";
    // Registering the same class name again gives value 0 and keeps ERROR_CLASS_ALREADY_EXISTS in
    // lastError.
    const auto second = RegisterClassExW(again);
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(second.lastError, static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    Owner owner;
    HWND window = CreateBoundWindow(owner.procedure);
    ASSERT_NE(window, nullptr);
    ::SetLastError(ERROR_ACCESS_DENIED);
    // The last error is preset to ERROR_ACCESS_DENIED; a zero lastError after success shows the
    // wrapper cleared it before calling. Timer id 7 comes back as the value.
    const auto timer = SetTimer(window, 7, 60'000);
    EXPECT_EQ(timer.value, 7u);
    EXPECT_EQ(timer.lastError, 0u);
    EXPECT_TRUE(::KillTimer(window, 7));

    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 100;
    info.nPage = 10;
    info.nPos = 30;
    ::SetLastError(ERROR_ACCESS_DENIED);
    // With range 0 to 100 and a page of 10, position 30 is in reach, so 30 is returned as the new
    // position; redraw is off.
    const auto set = SetScrollInfo(window, SB_VERT, info, false);
    EXPECT_EQ(set.value, 30);
    SCROLLINFO read{};
    read.cbSize = sizeof(read);
    read.fMask = SIF_POS;
    const auto got = GetScrollInfo(window, SB_VERT, read);
    EXPECT_TRUE(got.value);
    EXPECT_EQ(read.nPos, 30);
    EXPECT_TRUE(::DestroyWindow(window));
}

TEST(Win32LayerTest, AWindowProcedureReachesItsObjectThroughARealWindow) {
    Owner owner;
    HWND window = CreateBoundWindow(owner.procedure);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(owner.procedure.Window(), window);
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) went to DefWindowProcW.
    ASSERT_FALSE(owner.messages.empty());
    // The first message the Owner saw is WM_NCCREATE, so earlier ones never reached its handler.
    EXPECT_EQ(owner.messages.front(), static_cast<UINT>(WM_NCCREATE));

    EXPECT_EQ(::SendMessageW(window, kAsk, 0, 0), 42);
    EXPECT_EQ(owner.asked, 1);
    // A throwing handler is caught at the callback and the message gets the default answer.
    EXPECT_EQ(::SendMessageW(window, kThrow, 0, 0), 0);

    EXPECT_TRUE(::DestroyWindow(window));
    // Destruction clears Window(), and WM_NCDESTROY was the last message handed to the Owner.
    EXPECT_EQ(owner.procedure.Window(), nullptr);
    EXPECT_EQ(owner.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(Win32LayerTest, ASubclassReachesItsObjectAndRemovesItselfOnDestroy) {
    Owner owner;
    HWND window = CreateBoundWindow(owner.procedure);
    ASSERT_NE(window, nullptr);
    int subclassAsked = 0;
    SubclassProcedure subclass{"Owner subclass", [&](HWND w, UINT m, WPARAM wp, LPARAM lp) {
                                   if (m == kSubclassAsk) {
                                       ++subclassAsked;
                                       return LRESULT{7};
                                   }
                                   return SubclassProcedure::Next(w, m, wp, lp);
                               }};
    // One SubclassProcedure installs on one window once: a second Install with another id is
    // refused.
    ASSERT_TRUE(subclass.Install(window, 1));
    EXPECT_FALSE(subclass.Install(window, 2));
    EXPECT_EQ(::SendMessageW(window, kSubclassAsk, 0, 0), 7);
    EXPECT_EQ(subclassAsked, 1);
    // Other messages go on down the chain to the window procedure.
    EXPECT_EQ(::SendMessageW(window, kAsk, 0, 0), 42);
    EXPECT_TRUE(::DestroyWindow(window));
    // Destroying the window removes the subclass, which clears Control().
    EXPECT_EQ(subclass.Control(), nullptr);
}

TEST(Win32LayerTest, TextsAtTheBoundary) {
    Owner owner;
    HWND window = CreateBoundWindow(owner.procedure);
    ASSERT_NE(window, nullptr);
    const std::u16string title(300, u'é');
    ASSERT_TRUE(::SetWindowTextW(window, Wide(title)));
    EXPECT_EQ(WindowText(window), title);
    wchar_t small[10];
    // A 10-character buffer gets 9 characters and the terminating null.
    EXPECT_EQ(::GetWindowTextW(window, small, 10), 9);
    EXPECT_EQ(small[9], L'\0');
    EXPECT_TRUE(::DestroyWindow(window));

    NOTIFYICONDATAW data{};
    const std::u16string tip(200, u'a');
    // szTip holds 128 characters, so the 200-character tip is cut to 127 plus the null.
    CopyToFixed(data.szTip, tip);
    EXPECT_EQ(std::wstring(data.szTip).size(), 127u);
    CopyToFixed(data.szInfoTitle, u"Varlune");
    EXPECT_EQ(std::wstring(data.szInfoTitle), L"Varlune");
}

TEST(Win32LayerTest, TheManifestSelectsCommonControlsSix) {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&init);
    // The version of the comctl32 that the program's own imports were bound to.
    HMODULE bound = nullptr;
    // Finds the module that holds InitCommonControlsEx by address, without changing its reference
    // count.
    ASSERT_TRUE(::GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&::InitCommonControlsEx)), &bound));
    // Version 6 is served from the side-by-side store, never from the system folder.
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(bound, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    std::wstring lower(path, length);
    for (auto& c : lower) {
        c = static_cast<wchar_t>(::towlower(c));
    }
    // The loaded file must come from the side-by-side store and from the common-controls assembly
    // whose version begins with 6.
    EXPECT_NE(lower.find(L"\\winsxs\\"), std::wstring::npos);
    EXPECT_NE(lower.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::wstring::npos);
}

TEST(Win32LayerTest, TheManifestMakesTheProcessPerMonitorAware) {
    LateBoundFunction getContext{L"user32.dll", "GetThreadDpiAwarenessContext"};
    LateBoundFunction getAwareness{L"user32.dll", "GetAwarenessFromDpiAwarenessContext"};
    const auto context = CallLateBound<DPI_AWARENESS_CONTEXT WINAPI()>(
        getContext, static_cast<DPI_AWARENESS_CONTEXT>(nullptr));
    ASSERT_NE(context, nullptr);
    const auto awareness =
        CallLateBound<int WINAPI(DPI_AWARENESS_CONTEXT)>(getAwareness, -1, context);
    EXPECT_EQ(awareness, 2);  // DPI_AWARENESS_PER_MONITOR_AWARE
    // Wine reports per-monitor awareness even without a manifest: check the resource too.
    HRSRC resource = ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    // Resource 1 of type 24 is read from the executable and searched as raw text for both DPI
    // settings.
    ASSERT_NE(resource, nullptr);
    const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(nullptr, resource)));
    const std::string manifest(bytes, ::SizeofResource(nullptr, resource));
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}

}  // namespace
}  // namespace varlune::ui::win32
