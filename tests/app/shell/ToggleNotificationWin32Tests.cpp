// The toggle notification as a real window under Wine: its styles, its place at the top-right
// of the foreground window's work area, the foreground left alone, its hiding by its own timer
// and the restart of that timer, and pictures of both states at 96 and 144 DPI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/shell/ToggleNotification.h"
#include "app/shell/ToggleNotificationStyle.h"
#include "app/ui/AppFonts.h"
#include "app/ui/AppText.h"
#include "app/ui/GdiObjects.h"
#include "tests/app/shell/store/ProcessLogCapture.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::shell {
namespace {

namespace tn = toggle_notification;
using ui::testing::PaintCanvas;

void Pump() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// An ordinary top-level window that holds the foreground while the notification shows.
class FrontWindow {
  public:
    FrontWindow() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        ::RegisterClassExW(&windowClass);
        window_ = ::CreateWindowExW(0, kClass, L"Toggle notification front", WS_OVERLAPPEDWINDOW,
                                    100, 100, 400, 300, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    }
    ~FrontWindow() {
        if (window_ != nullptr) {
            ::DestroyWindow(window_);
        }
        ::UnregisterClassW(kClass, ::GetModuleHandleW(nullptr));
    }
    FrontWindow(const FrontWindow&) = delete;
    FrontWindow& operator=(const FrontWindow&) = delete;
    HWND Handle() const { return window_; }

  private:
    static constexpr const wchar_t* kClass = L"Varlune_ToggleNotifFrontTest";
    HWND window_ = nullptr;
};

int Scaled(int designUnits, float scale) {
    return static_cast<int>(std::lround(designUnits * static_cast<double>(scale)));
}

// Handles messages until the condition holds or the time is up; waits on the queue, never
// sleeps. Answers whether the condition held.
template <typename Condition>
bool PumpUntil(Condition&& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!condition()) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                    QS_ALLINPUT);
        Pump();
    }
    return true;
}

// Handles messages for that long, answering false as soon as the window is hidden.
bool StaysVisibleFor(HWND window, DWORD milliseconds) {
    return !PumpUntil([&] { return !::IsWindowVisible(window); }, milliseconds);
}

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

class ToggleNotificationWin32 : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::AppFonts::Process().EnsureRegistered();
        ui::AppText::SetLanguage(u"en");
        ASSERT_NE(front.Handle(), nullptr);
        ::ShowWindow(front.Handle(), SW_SHOWNORMAL);
        ::SetForegroundWindow(front.Handle());
        ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == front.Handle(); }, 5000));
    }
    void TearDown() override { ui::AppText::SetLanguage(u"fr"); }

    testing::ProcessLogCapture log;
    FrontWindow front;
};

TEST_F(ToggleNotificationWin32, ShowsTopRightWithoutTheForegroundThenHidesItself) {
    ToggleNotification notification;
    const HWND window = notification.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)) & 0x08080088u,
              0x08080088u);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)) & WS_POPUP,
              static_cast<DWORD>(WS_POPUP));
    wchar_t className[64]{};
    ::GetClassNameW(window, className, 64);
    EXPECT_STREQ(className, L"Varlune_ToggleNotif");
    BYTE alpha = 0;
    DWORD flags = 0;
    if (::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags)) {
        EXPECT_EQ(alpha, 240);
        EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    }

    const ULONGLONG shownAt = ::GetTickCount64();
    notification.Show(true);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(notification.On());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(
        ::GetMonitorInfoW(::MonitorFromWindow(front.Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right, monitor.rcWork.right - 16);
    EXPECT_EQ(rect.top, monitor.rcWork.top + 16);
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(rect.bottom - rect.top, 56);
    EXPECT_EQ(::GetForegroundWindow(), front.Handle());

    // Its own timer hides it, two seconds on.
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(window); }, 10000));
    EXPECT_GE(::GetTickCount64() - shownAt, 1950u);
    EXPECT_EQ(::GetForegroundWindow(), front.Handle());
    EXPECT_NE(::GetWindow(window, GW_OWNER), front.Handle());

    // Kept between uses: a later toggle shows the same window again.
    notification.Show(false);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_FALSE(notification.On());
    EXPECT_EQ(::GetForegroundWindow(), front.Handle());
}

TEST_F(ToggleNotificationWin32, ASecondToggleRestartsTheTwoSeconds) {
    ToggleNotification notification;
    const HWND window = notification.Window();
    ASSERT_NE(window, nullptr);
    notification.Show(true);
    ASSERT_TRUE(StaysVisibleFor(window, 1500));
    const ULONGLONG secondAt = ::GetTickCount64();
    notification.Show(false);
    // Without the restart it would go at two seconds after the first toggle, 500 ms from here.
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(window); }, 10000));
    EXPECT_GE(::GetTickCount64() - secondAt, 1950u);
    EXPECT_EQ(::GetForegroundWindow(), front.Handle());
}

TEST_F(ToggleNotificationWin32, DisposeLeavesNothingBehind) {
    auto notification = std::make_unique<ToggleNotification>();
    const HWND window = notification->Window();
    ASSERT_NE(window, nullptr);
    notification->Show(true);
    notification->Dispose();
    EXPECT_FALSE(::IsWindow(window));
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    EXPECT_FALSE(::GetClassInfoExW(::GetModuleHandleW(nullptr), L"Varlune_ToggleNotif", &info));
    notification->Show(false);  // after Dispose: nothing, no crash
    notification.reset();
    // The class can be registered again by a later window.
    ToggleNotification again;
    EXPECT_NE(again.Window(), nullptr);
}

// The window's pixels from the screen, as a person would see them.
void Capture(HWND window, PaintCanvas& canvas) {
    const RECT rect = WindowRect(window);
    const ui::WindowDc screen(nullptr);
    ::BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), screen.Get(), rect.left, rect.top,
             SRCCOPY);
}

TEST_F(ToggleNotificationWin32, PicturesAt96And144Dpi) {
    struct Case {
        int dpi;
        bool on;
        const char16_t* language;
        const char* name;
    };
    const Case cases[] = {
        {96, true, u"en", "toggle-notification-96-on-en.png"},
        {96, false, u"fr", "toggle-notification-96-off-fr.png"},
        {144, true, u"fr", "toggle-notification-144-on-fr.png"},
        {144, false, u"en", "toggle-notification-144-off-en.png"},
    };
    for (const Case& c : cases) {
        ui::AppText::SetLanguage(c.language);
        ToggleNotification notification;
        const HWND window = notification.Window();
        ASSERT_NE(window, nullptr);
        if (c.dpi != 96) {
            // Wine never sends it: the message a move to a 144-DPI monitor brings.
            RECT suggested{100, 100, 100 + 360, 100 + 84};
            ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                           reinterpret_cast<LPARAM>(&suggested));
            EXPECT_FLOAT_EQ(notification.Scale(), 1.5f);
        }
        notification.Show(c.on);
        ::UpdateWindow(window);
        Pump();
        const RECT rect = WindowRect(window);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        EXPECT_EQ(width, Scaled(tn::Width, notification.Scale()));
        EXPECT_EQ(height, Scaled(tn::Height, notification.Scale()));
        PaintCanvas shot(width, height, 0x00FFFFFF);
        Capture(window, shot);
        shot.SavePng(c.name);

        if (c.dpi == 96 && c.on) {
            // The corner of the screen, to see the margins.
            MONITORINFO monitor{};
            monitor.cbSize = sizeof(monitor);
            ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
            PaintCanvas corner(320, 100, 0x00FFFFFF);
            const ui::WindowDc screen(nullptr);
            ::BitBlt(corner.Dc(), 0, 0, 320, 100, screen.Get(), monitor.rcWork.right - 320,
                     monitor.rcWork.top, SRCCOPY);
            corner.SavePng("toggle-notification-96-corner.png");
        }
        EXPECT_EQ(shot.Pixel(0, 0), tn::Border) << c.name;
        EXPECT_EQ(shot.Pixel(width - 1, height - 1), tn::Border) << c.name;
        EXPECT_EQ(shot.Pixel(4, height / 2), tn::Background) << c.name;
        // The line is drawn in the state's ink, in the middle band only.
        const ui::ColorRef ink = c.on ? tn::OnInk : tn::OffInk;
        EXPECT_GT(shot.Count({0, height / 4, width, height * 3 / 4}, ink), 20) << c.name;
        EXPECT_EQ(shot.Count({0, 0, width, height / 6}, ink), 0) << c.name;
    }
}

}  // namespace
}  // namespace varlune::shell
