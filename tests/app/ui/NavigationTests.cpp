#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/ui/DialogNavigation.h"
#include "app/ui/WindowScroll.h"
#include "tests/app/ui/TestWindow.h"

namespace varlune::ui {
namespace {

using testing::ChildRect;
using testing::Pump;
using testing::TestWindow;

bool PreTranslate(MSG& message) {
    return DialogNavigation::PreTranslate(message);
}

// Shift as IsDialogMessageW reads it (GetKeyState), for this thread only.
void SetShift(bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    keys[VK_LSHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

void PressKey(HWND target, WPARAM key) {
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    Pump(PreTranslate);
}

// Three buttons in a top-level window that is not a dialog box.
class ButtonsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<TestWindow>(
            u"NavigationTest", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300,
            [this](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                if (m == WM_COMMAND) {
                    commands_.push_back(LOWORD(wp));
                    if (const HWND button = DialogNavigation::FocusedButtonForEnter(
                            LOWORD(wp), ::GetFocus(), buttons_)) {
                        ::SendMessageW(button, BM_CLICK, 0, 0);
                    }
                    return 0;
                }
                return ::DefWindowProcW(w, m, wp, lp);
            });
        for (int i = 0; i < 3; ++i) {
            buttons_[i] = window_->AddChild(L"BUTTON", L"Button", WS_TABSTOP | BS_PUSHBUTTON, 10,
                                            10 + 40 * i, 100, 30, 200 + i);
        }
        ::SetForegroundWindow(window_->Handle());
        ::SetFocus(buttons_[0]);
        Pump();
    }
    void TearDown() override {
        SetShift(false);
        DialogNavigation::Unregister(window_->Handle());
        window_.reset();
    }

    std::unique_ptr<TestWindow> window_;
    std::array<HWND, 3> buttons_{};
    std::vector<int> commands_;
};

TEST_F(ButtonsWindow, TabAndShiftTabMoveTheFocusThroughTheMessageLoop) {
    std::vector<HWND> navigated;
    DialogNavigation::Register(window_->Handle(),
                               [&](HWND focused) { navigated.push_back(focused); });
    ASSERT_EQ(::GetFocus(), buttons_[0]);
    PressKey(buttons_[0], VK_TAB);
    EXPECT_EQ(::GetFocus(), buttons_[1]);
    PressKey(buttons_[1], VK_TAB);
    EXPECT_EQ(::GetFocus(), buttons_[2]);
    SetShift(true);
    PressKey(buttons_[2], VK_TAB);
    EXPECT_EQ(::GetFocus(), buttons_[1]);
    SetShift(false);
    ASSERT_FALSE(navigated.empty());
    EXPECT_EQ(navigated.back(), buttons_[1]);
    // Registering again without callbacks keeps them.
    const std::size_t before = navigated.size();
    DialogNavigation::Register(window_->Handle());
    PressKey(buttons_[1], VK_TAB);
    EXPECT_EQ(::GetFocus(), buttons_[2]);
    EXPECT_GT(navigated.size(), before);
}

TEST_F(ButtonsWindow, EnterClicksTheFocusedButton) {
    DialogNavigation::Register(window_->Handle());
    ::SetFocus(buttons_[1]);
    PressKey(buttons_[1], VK_RETURN);
    // IsDialogMessageW sent IDOK; the window clicked the focused button, which reported.
    ASSERT_GE(commands_.size(), 2u);
    EXPECT_EQ(commands_[0], IDOK);
    EXPECT_EQ(commands_[1], 201);
    EXPECT_EQ(DialogNavigation::FocusedButtonForEnter(IDCANCEL, buttons_[1], buttons_), nullptr);
    EXPECT_EQ(DialogNavigation::FocusedButtonForEnter(IDOK, window_->Handle(), buttons_), nullptr);
}

TEST_F(ButtonsWindow, UnregisteredWindowsAndFiltersLeaveMessagesAlone) {
    // Not registered: the loop dispatches the Tab and the focus stays.
    MSG tab{buttons_[0], WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_FALSE(DialogNavigation::PreTranslate(tab));
    PressKey(buttons_[0], VK_TAB);
    EXPECT_EQ(::GetFocus(), buttons_[0]);

    std::vector<UINT> filtered;
    int navigations = 0;
    DialogNavigation::Register(
        window_->Handle(), [&](HWND) { ++navigations; },
        [&](MSG& message) {
            filtered.push_back(message.message);
            return message.wParam == VK_TAB;  // takes Tab away from IsDialogMessageW
        });
    MSG taken{buttons_[0], WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_TRUE(DialogNavigation::PreTranslate(taken));
    PressKey(buttons_[0], VK_TAB);
    EXPECT_EQ(::GetFocus(), buttons_[0]);
    EXPECT_EQ(navigations, 0);  // no focus moved: no call back
    MSG character{buttons_[0], WM_CHAR, L'a', 1, 0, {}};
    DialogNavigation::PreTranslate(character);
    // Only the two key-downs reached the filter: no key-up, no character.
    EXPECT_EQ(filtered, (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));

    DialogNavigation::Unregister(window_->Handle());
    EXPECT_FALSE(DialogNavigation::PreTranslate(tab));
}

TEST(DialogNavigationTest, WantKeysExceptTab) {
    struct Case {
        UINT message;
        WPARAM key;
        LRESULT expected;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_TAB, DLGC_WANTCHARS},  // Tab and Shift+Tab still move the focus
        {WM_SYSKEYDOWN, VK_TAB, DLGC_WANTCHARS},
        {WM_KEYDOWN, VK_RETURN, DLGC_WANTCHARS | DLGC_WANTALLKEYS},
        {WM_CHAR, VK_TAB, DLGC_WANTCHARS | DLGC_WANTALLKEYS},
    };
    for (const auto& c : cases) {
        MSG message{nullptr, c.message, c.key, 0, 0, {}};
        EXPECT_EQ(
            DialogNavigation::WantKeysExceptTab(DLGC_WANTCHARS, reinterpret_cast<LPARAM>(&message)),
            c.expected);
    }
    EXPECT_EQ(DialogNavigation::WantKeysExceptTab(0, 0), DLGC_WANTALLKEYS);
}

// The colours of one pixel column of the window's client area, read back from the screen.
std::vector<COLORREF> ClientColumn(HWND window, int x) {
    ::UpdateWindow(window);
    RECT client{};
    ::GetClientRect(window, &client);
    HDC screen = ::GetDC(window);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ::GdiFlush();
    std::vector<COLORREF> column;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < client.bottom; ++y) {
        column.push_back(pixels[y * client.right + x] & 0xFFFFFF);
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return column;
}

constexpr COLORREF kPaper = RGB(0xFA, 0xF8, 0xF1);

// The rows where the column turns from the paper background to something drawn.
std::vector<int> EdgesBelow(const std::vector<COLORREF>& column, int from) {
    // The DIB holds 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    const COLORREF paper = RGB(GetBValue(kPaper), GetGValue(kPaper), GetRValue(kPaper));
    std::vector<int> edges;
    for (int y = std::max(from, 1); y < static_cast<int>(column.size()); ++y) {
        if (column[y] != paper && column[y - 1] == paper) {
            edges.push_back(y);
        }
    }
    return edges;
}

// Ten buttons 60 pixels apart in a window 200 pixels high: a scrolled panel.
class ScrolledPanel : public ::testing::Test {
  protected:
    static constexpr int kLine = 20;
    static constexpr int kContent = 10 + 60 * 10;

    void SetUp() override {
        window_ = std::make_unique<TestWindow>(
            u"ScrollTest", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 300, 260,
            [this](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                if (scroll_.HandleMessage(w, m, wp, kLine)) {
                    return 0;
                }
                if (m == WM_MOUSEWHEEL) {
                    ++wheelsPassedOn_;
                }
                return ::DefWindowProcW(w, m, wp, lp);
            });
        const HWND window = window_->Handle();
        // Paper behind the buttons: what scrolling uncovers is painted anew.
        NativeWindow::SetBackgroundBrush(window, kPaper);
        for (int i = 0; i < 10; ++i) {
            buttons_[i] = window_->AddChild(L"BUTTON", L"Item", WS_TABSTOP | BS_PUSHBUTTON, 10,
                                            10 + 60 * i, 120, 30, 300 + i);
        }
        scroll_.Scrolled = [this] { ++scrolled_; };
        RECT client{};
        ::GetClientRect(window, &client);
        view_ = client.bottom;
        scroll_.Reset(window, kContent, view_);
        ::GetClientRect(window, &client);
        view_ = client.bottom;
        scroll_.Reset(window, kContent, view_);
        DialogNavigation::Register(
            window, [this, window](HWND focused) { scroll_.ScrollIntoView(window, focused, 8); },
            [this, window](MSG& message) { return scroll_.FilterKey(window, message, kLine); });
        ::SetForegroundWindow(window);
        ::SetFocus(buttons_[0]);
        Pump(PreTranslate);
    }
    void TearDown() override {
        DialogNavigation::Unregister(window_->Handle());
        window_.reset();
    }

    int TopOf(int index) const { return ChildRect(window_->Handle(), buttons_[index]).top; }
    SCROLLINFO Bar() const {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(window_->Handle(), SB_VERT, &info);
        return info;
    }

    WindowScroll scroll_;
    std::unique_ptr<TestWindow> window_;
    std::array<HWND, 10> buttons_{};
    int view_ = 0;
    int scrolled_ = 0;
    int wheelsPassedOn_ = 0;
};

TEST_F(ScrolledPanel, TabBringsTheFocusedButtonIntoView) {
    ASSERT_GT(view_, 100);
    ASSERT_LT(view_, kContent);
    EXPECT_EQ(Bar().nMax, kContent - 1);
    EXPECT_EQ(static_cast<int>(Bar().nPage), view_);
    for (int i = 1; i < 6; ++i) {
        PressKey(::GetFocus(), VK_TAB);
        ASSERT_EQ(::GetFocus(), buttons_[i]);
        const RECT shown = ChildRect(window_->Handle(), buttons_[i]);
        EXPECT_GE(shown.top, 0) << i;
        EXPECT_LE(shown.bottom, view_) << i;
    }
    EXPECT_GT(scroll_.Offset(), 0);
    // The children moved by exactly the offset.
    EXPECT_EQ(TopOf(0), 10 - scroll_.Offset());
    EXPECT_EQ(Bar().nPos, scroll_.Offset());
}

// Each key press also brings its key-up through IsDialogMessageW: the offset must survive it.
TEST_F(ScrolledPanel, PageKeysOnAButtonScrollInsteadOfNavigating) {
    PressKey(buttons_[0], VK_NEXT);
    EXPECT_EQ(::GetFocus(), buttons_[0]);
    EXPECT_EQ(scroll_.Offset(), view_ - kLine);
    EXPECT_EQ(TopOf(0), 10 - (view_ - kLine));
    PressKey(buttons_[0], VK_END);
    EXPECT_EQ(scroll_.Offset(), kContent - view_);  // not the content height
    EXPECT_EQ(Bar().nPos, kContent - view_);
    PressKey(buttons_[0], VK_HOME);
    EXPECT_EQ(scroll_.Offset(), 0);
    EXPECT_EQ(TopOf(0), 10);
    EXPECT_EQ(scrolled_, 3);
}

TEST_F(ScrolledPanel, WheelAndScrollBarMessages) {
    const HWND window = window_->Handle();
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(scroll_.Offset(), 3 * kLine);
    // Half notches add up.
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(scroll_.Offset(), 3 * kLine);
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(scroll_.Offset(), 6 * kLine);
    ::SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 1234), 0);  // high word ignored
    EXPECT_EQ(scroll_.Offset(), 5 * kLine);
    ::SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(scroll_.Offset(), kContent - view_);
    ::SendMessageW(window, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(scroll_.Offset(), 0);
    const int calls = scrolled_;
    scroll_.ScrollTo(window, 0);  // already there: nothing, no callback
    EXPECT_EQ(scrolled_, calls);

    // Content that fits: the wheel goes on to the default procedure and the bar hides.
    scroll_.Reset(window, 50, 200);
    ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(wheelsPassedOn_, 1);
    EXPECT_EQ(scroll_.Offset(), 0);
    EXPECT_EQ(::GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL, 0);
}

// What is on screen moves with the offset, not only the window positions.
TEST_F(ScrolledPanel, TheDrawnButtonsMoveWithTheOffset) {
    const HWND window = window_->Handle();
    const int x = 10 + 8;  // through the buttons, left of their text
    // The brush came after the first paint: start from a whole repaint. After that, only what
    // scrolling repaints is on screen.
    NativeWindow::RedrawAll(window);
    const std::vector<int> before = EdgesBelow(ClientColumn(window, x), 1);
    ASSERT_GE(before.size(), 3u);
    EXPECT_NEAR(before[0], 10, 1);
    EXPECT_NEAR(before[1], 70, 1);
    ::SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
    ASSERT_EQ(scroll_.Offset(), kLine);
    const std::vector<COLORREF> scrolled = ClientColumn(window, x);
    const std::vector<int> after = EdgesBelow(scrolled, 1);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], before[1] - kLine);
    EXPECT_EQ(after[1], before[2] - kLine);
    // What the first button left behind, below its new bottom, was painted over with paper.
    const COLORREF paper = RGB(GetBValue(kPaper), GetGValue(kPaper), GetRValue(kPaper));
    for (int y = before[0] + 30 - kLine + 1; y < after[0]; ++y) {
        EXPECT_EQ(scrolled[y], paper) << "row " << y;
    }
}

}  // namespace
}  // namespace varlune::ui
