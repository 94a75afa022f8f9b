/*
 * Runs NativeWindow's helpers against real USER and GDI objects and reads the results back from
 * the system. Each test makes its windows through TestWindow or CreateWindowExW, drives them with
 * messages or direct calls, then checks class data, window rectangles, selected objects and
 * control fonts. Icons and the high-contrast state come from services installed with
 * SetNativeWindowServices, which are process-wide: the test that installs them resets them before
 * it ends. DpiWindow follows a DPI change the way the program's windows do: read the DPI, compare
 * scales, move to the suggested rectangle, remake fonts and reapply the stored layout.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/ui/ControlLayout.h"
#include "app/ui/DigitEditFilter.h"
#include "app/ui/NativeWindow.h"
#include "app/ui/NativeWindowServices.h"
#include "app/ui/WindowSizing.h"
#include "tests/app/shell/store/ProcessLogCapture.h"
#include "tests/app/ui/TestWindow.h"

namespace varlune::ui {
namespace {

using testing::ChildRect;
using testing::TestWindow;

constexpr DWORD kFrame = WS_OVERLAPPEDWINDOW;

HINSTANCE Instance() {
    return ::GetModuleHandleW(nullptr);
}

// GetClassNameW returns 0 on failure, and the length is clamped so an error yields an empty string
// instead of a negative view size.
std::u16string ClassNameOf(HWND window) {
    wchar_t name[64] = {};
    const int length = ::GetClassNameW(window, name, 64);
    return win32::FromWide(std::wstring_view(name, length > 0 ? length : 0));
}

// A small icon of the asked size, so that the cache has something real to keep.
HICON MakeIcon(int size) {
    // Monochrome rows are padded to 16 bits: (size + 15) / 16 * 2 bytes per row, so 2 bytes a row
    // and 32 in all for size 16. The colour bits take 4 bytes a pixel.
    std::vector<unsigned char> mask(static_cast<std::size_t>((size + 15) / 16 * 2 * size), 0);
    std::vector<unsigned char> colour(static_cast<std::size_t>(size * size * 4), 0x80);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = ::CreateBitmap(size, size, 1, 1, mask.data());
    info.hbmColor = ::CreateBitmap(size, size, 1, 32, colour.data());
    const HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return icon;
}

// The two procedures answer WM_APP with 1 and 2, which tells a test which procedure a window of
// the class runs.
LRESULT CALLBACK FirstProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_APP ? 1 : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK SecondProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_APP ? 2 : ::DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateOfClass(const wchar_t* className) {
    return ::CreateWindowExW(0, className, L"Varlune register test", kFrame, 0, 0, 200, 100,
                             nullptr, nullptr, Instance(), nullptr);
}

TEST(NativeWindowTest, RegistersItsClassAgainAfterOneUnregistration) {
    shell::testing::ProcessLogCapture log;
    const wchar_t* name = L"Varlune_RegisterTest";
    // The last argument decides the class cursor here: true gives the arrow and false none, as the
    // GCLP_HCURSOR checks below show.
    ASSERT_TRUE(NativeWindow::RegisterClass(u"Varlune_RegisterTest", &FirstProcedure, 0, true));
    HWND first = CreateOfClass(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ClassNameOf(first), u"Varlune_RegisterTest");
    EXPECT_EQ(::SendMessageW(first, WM_APP, 0, 0), 1);
    EXPECT_EQ(::GetClassLongPtrW(first, GCLP_HCURSOR),
              reinterpret_cast<LONG_PTR>(::LoadCursorW(nullptr, IDC_ARROW)));
    EXPECT_EQ(::GetClassLongPtrW(first, GCLP_HBRBACKGROUND), 0);

    // A window of the class still exists: the class cannot be unregistered, so it fails.
    EXPECT_FALSE(NativeWindow::RegisterClass(u"Varlune_RegisterTest", &SecondProcedure, 0, true));
    // The refusal is written to the process log under this text.
    EXPECT_TRUE(log.Has("NativeWindow.RegisterClass Varlune_RegisterTest"));
    ::DestroyWindow(first);

    // Rebuilt the way a window is after a language change: the new procedure takes over.
    ASSERT_TRUE(NativeWindow::RegisterClass(u"Varlune_RegisterTest", &SecondProcedure, 0, false));
    HWND second = CreateOfClass(name);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(::SendMessageW(second, WM_APP, 0, 0), 2);
    EXPECT_EQ(::GetClassLongPtrW(second, GCLP_HCURSOR), 0);
    ::DestroyWindow(second);
    ::UnregisterClassW(name, Instance());
}

TEST(NativeWindowTest, BackgroundBrushReplacesAndDeletesTheOldOne) {
    TestWindow window(u"BrushTest", kFrame, 300, 200);
    ASSERT_TRUE(window.Registered());
    // The returned brush is the one stored in the class, and it stays a live brush while it is in
    // use.
    const HBRUSH first = NativeWindow::SetBackgroundBrush(window.Handle(), RGB(0xFA, 0xF8, 0xF1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(::GetClassLongPtrW(window.Handle(), GCLP_HBRBACKGROUND),
              reinterpret_cast<LONG_PTR>(first));
    EXPECT_EQ(::GetObjectType(first), static_cast<DWORD>(OBJ_BRUSH));  // nothing deleted

    const HBRUSH second = NativeWindow::SetBackgroundBrush(window.Handle(), RGB(1, 2, 3));
    ASSERT_NE(second, nullptr);
    // Setting a second brush deletes the first, so GetObjectType no longer knows the old handle.
    EXPECT_EQ(::GetObjectType(first), 0u);  // the replaced brush is gone
    LOGBRUSH logBrush{};
    ASSERT_EQ(::GetObject(second, sizeof(logBrush), &logBrush), static_cast<int>(sizeof(logBrush)));
    EXPECT_EQ(logBrush.lbColor, RGB(1, 2, 3));
    // A null window gets no brush.
    EXPECT_EQ(NativeWindow::SetBackgroundBrush(nullptr, RGB(1, 2, 3)), nullptr);
}

// A stand-in for the paper palette: GetCurrent and value equality.
struct FakePalette {
    // Static, so the test can change what GetCurrent returns between calls.
    static inline int current = 0;
    int version = 0;
    static FakePalette GetCurrent() { return {current}; }
    friend bool operator==(const FakePalette&, const FakePalette&) = default;
};

TEST(NativeWindowTest, ChromeSetsTheCachedAppIcons) {
    std::map<int, int> made;
    bool failNext48 = true;
    bool highContrast = false;
    // The icon builder counts builds per size and fails the first 48-pixel build. highContrast is
    // read through the lambda, so the test can flip it later.
    SetNativeWindowServices({[&] { return highContrast; },
                             [&](int size) -> HICON {
                                 ++made[size];
                                 if (size == 48 && failNext48) {
                                     failNext48 = false;
                                     return nullptr;
                                 }
                                 return MakeIcon(size);
                             }});
    TestWindow window(u"ChromeTest", kFrame, 300, 200);
    NativeWindow::ApplyWindowChrome(window.Handle(), false);
    const auto small = ::SendMessageW(window.Handle(), WM_GETICON, ICON_SMALL, 0);
    const auto big = ::SendMessageW(window.Handle(), WM_GETICON, ICON_BIG, 0);
    // The window's small and big icons are the cached 16- and 32-pixel icons themselves.
    EXPECT_EQ(small, reinterpret_cast<LRESULT>(NativeWindow::GetAppIcon(16)));
    EXPECT_EQ(big, reinterpret_cast<LRESULT>(NativeWindow::GetAppIcon(32)));
    EXPECT_NE(small, 0);
    EXPECT_NE(big, 0);
    // Built once per size and kept.
    NativeWindow::ApplyWindowChrome(window.Handle(), false);
    EXPECT_EQ(made[16], 1);
    EXPECT_EQ(made[32], 1);
    // A failed build is not kept: the next call tries again.
    EXPECT_EQ(NativeWindow::GetAppIcon(48), nullptr);
    EXPECT_NE(NativeWindow::GetAppIcon(48), nullptr);
    EXPECT_EQ(made[48], 2);
    EXPECT_EQ(NativeWindow::GetAppIcon(0), nullptr);

    // Refreshing only when something changed.
    FakePalette stored{0};
    // stored equals the current palette (version 0), so nothing refreshes. Once current becomes 3
    // the chrome refreshes and the stored copy is updated to 3.
    EXPECT_FALSE(NativeWindow::RefreshChromeIfPaletteChanged(window.Handle(), stored));
    FakePalette::current = 3;
    EXPECT_TRUE(NativeWindow::RefreshChromeIfPaletteChanged(window.Handle(), stored));
    EXPECT_EQ(stored.version, 3);
    bool storedContrast = false;
    // The stored flag follows the service: it stays false, then turns true once highContrast does.
    NativeWindow::RefreshChromeIfHighContrastChanged(window.Handle(), storedContrast);
    EXPECT_FALSE(storedContrast);
    highContrast = true;
    NativeWindow::RefreshChromeIfHighContrastChanged(window.Handle(), storedContrast);
    EXPECT_TRUE(storedContrast);
    NativeWindow::ApplyWindowChrome(nullptr, false);  // nothing for a null window
    // Reset because the installed lambdas capture locals of this test, which end with it.
    SetNativeWindowServices({});
}

// A dialog-like window that follows a DPI change the way the program's windows do.
struct DpiWindow {
    ControlLayout layout;
    // Slot 0 is the 12-pixel label font and slot 1 the 16-pixel button font; the slot given to
    // layout.Add picks one.
    std::array<HFONT, 2> fonts{};
    float scale = 1.0f;
    int changes = 0;
    // Reset first in the destructor, so no control is left using a font when the fonts are
    // deleted.
    std::unique_ptr<TestWindow> window;
    HWND label = nullptr;
    HWND button = nullptr;

    // A negative height asks CreateFontW for the character height, scaled from 96 DPI to the given
    // DPI.
    static HFONT MakeFont(int height, int dpi) {
        return ::CreateFontW(-WindowSizing::Scale(height, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                             FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    }
    // Deletes the previous fonts before making new ones; on the first call both slots are null and
    // nothing is deleted.
    void MakeFonts(int dpi) {
        for (HFONT font : fonts) {
            if (font != nullptr) {
                ::DeleteObject(font);
            }
        }
        fonts = {MakeFont(12, dpi), MakeFont(16, dpi)};
    }

    DpiWindow() {
        window = std::make_unique<TestWindow>(
            u"DpiTest", kFrame, 400, 300, [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
                if (m == WM_DPICHANGED) {
                    const int dpi = NativeWindow::DpiFromMessage(w, wp);
                    // TryGetChangedScale compares the message's DPI with the current scale, so a
                    // repeated message at the same DPI changes nothing.
                    const ScaleChange change = NativeWindow::TryGetChangedScale(dpi, scale);
                    if (change.changed) {
                        ++changes;
                        scale = change.scale;
                        NativeWindow::MoveToSuggestedRect(w, lp);
                        MakeFonts(dpi);
                        layout.Apply(dpi, fonts);
                    }
                    // Returning 0 marks WM_DPICHANGED as handled.
                    return LRESULT{0};
                }
                return ::DefWindowProcW(w, m, wp, lp);
            });
        // Controls are made with their 96-DPI geometry and the layout records it, so every later
        // DPI scales from these base values.
        MakeFonts(96);
        label = window->AddChild(L"STATIC", L"Label", 0, 10, 12, 120, 20, 101);
        button = window->AddChild(L"BUTTON", L"OK", BS_PUSHBUTTON, 150, 40, 75, 23, 102);
        layout.Add(label, 10, 12, 120, 20, 0);
        layout.Add(button, 150, 40, 75, 23, 1);
        layout.Apply(96, fonts);
    }
    ~DpiWindow() {
        window.reset();
        for (HFONT font : fonts) {
            ::DeleteObject(font);
        }
    }
};

TEST(NativeWindowTest, SyntheticDpiChangeMovesTheWindowAndRescalesItsControls) {
    DpiWindow dpi;
    const HWND window = dpi.window->Handle();
    // Wine stays at 96 DPI and never sends the message: it is sent here.
    EXPECT_EQ(NativeWindow::GetDpi(window), 96);
    // The suggested outer rectangle is 600 by 450, placed at (50, 60).
    RECT suggested{50, 60, 50 + 600, 60 + 450};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(dpi.changes, 1);
    RECT now{};
    ::GetWindowRect(window, &now);
    EXPECT_EQ(now.left, 50);
    EXPECT_EQ(now.top, 60);
    EXPECT_EQ(now.right - now.left, 600);
    EXPECT_EQ(now.bottom - now.top, 450);
    const RECT label = ChildRect(window, dpi.label);
    // 144 DPI is 1.5 times 96. The label (10, 12, 120, 20) becomes (15, 18, 180, 30), and the
    // button (150, 40, 75, 23) becomes (225, 60, 113, 35), with halves rounded away from zero.
    EXPECT_EQ(label.left, 15);
    EXPECT_EQ(label.top, 18);
    EXPECT_EQ(label.right - label.left, 180);
    EXPECT_EQ(label.bottom - label.top, 30);
    const RECT button = ChildRect(window, dpi.button);
    EXPECT_EQ(button.left, 225);
    EXPECT_EQ(button.top, 60);
    EXPECT_EQ(button.right - button.left, 113);  // 112.5 away from zero
    EXPECT_EQ(button.bottom - button.top, 35);   // 34.5
    // Each control gets the font of its slot from the new set: the button 1, the label 0.
    EXPECT_EQ(::SendMessageW(dpi.button, WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(dpi.fonts[1]));
    EXPECT_EQ(::SendMessageW(dpi.label, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(dpi.fonts[0]));

    // The same DPI again changes nothing; a wParam without a DPI falls back to the window's.
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(dpi.changes, 1);
    // 0xFFFF is not taken as a DPI, so the window's own 96 is returned. 0x00780078 carries 120 in
    // both words.
    EXPECT_EQ(NativeWindow::DpiFromMessage(window, 0xFFFF), 96);
    EXPECT_EQ(NativeWindow::DpiFromMessage(window, 0x00780078), 120);
    EXPECT_EQ(NativeWindow::GetDpi(nullptr), 96);
    NativeWindow::MoveToSuggestedRect(window, 0);  // no rectangle: nothing
    ::GetWindowRect(window, &now);
    EXPECT_EQ(now.left, 50);

    ControlLayout wrongSlot;
    wrongSlot.Add(dpi.label, 0, 0, 10, 10, 2);
    // Slot 2 is past the two fonts, so Apply throws out_of_range.
    EXPECT_THROW(wrongSlot.Apply(96, dpi.fonts), std::out_of_range);
}

TEST(NativeWindowTest, WorkAreasAndKeepingWindowsOnScreen) {
    TestWindow window(u"WorkAreaTest", kFrame, 300, 200);
    const RECT work = NativeWindow::GetWorkArea(window.Handle());
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_GT(work.bottom - work.top, 0);
    const RECT underCursor = NativeWindow::GetWorkArea(nullptr);
    EXPECT_TRUE(::EqualRect(&work, &underCursor));
    const RECT farAway{-30000, -30000, -29000, -29500};
    const RECT nearest = NativeWindow::GetWorkAreaForRect(farAway);
    EXPECT_TRUE(::EqualRect(&work, &nearest));

    // The first rectangle lies far from any monitor. The last two differ only in width, 400
    // against 99, and only the wider one is accepted.
    EXPECT_FALSE(NativeWindow::IsRestorableRect(farAway));  // centred off every monitor
    EXPECT_TRUE(NativeWindow::IsRestorableRect(
        {work.left + 100, work.top + 100, work.left + 500, work.top + 400}));
    EXPECT_FALSE(NativeWindow::IsRestorableRect(
        {work.left + 100, work.top + 100, work.left + 199, work.top + 400}));

    ::MoveWindow(window.Handle(), work.left - 500, work.top - 400, 300, 200, FALSE);
    // Clamping moves the window without resizing it. Placed up and left of the area, the 300-pixel
    // window ends at the area's top-left corner; placed down and right, it ends flush with the
    // right and bottom edges.
    NativeWindow::ClampToWorkArea(window.Handle());
    RECT now{};
    ::GetWindowRect(window.Handle(), &now);
    EXPECT_EQ(now.left, work.left);
    EXPECT_EQ(now.top, work.top);
    EXPECT_EQ(now.right - now.left, 300);
    ::MoveWindow(window.Handle(), work.right - 100, work.bottom - 50, 300, 200, FALSE);
    NativeWindow::ClampToWorkArea(window.Handle());
    ::GetWindowRect(window.Handle(), &now);
    EXPECT_EQ(now.right, work.right);
    EXPECT_EQ(now.bottom, work.bottom);
    EXPECT_TRUE(NativeWindow::IsNormalWindow(window.Handle()));
    EXPECT_FALSE(NativeWindow::IsNormalWindow(nullptr));

    // A rectangle wider than the area is cut to the area's left and right edges.
    const RECT clamped = NativeWindow::ClampRectInto({-10, 0, 5000, 100}, work);
    EXPECT_EQ(clamped.left, work.left);
    EXPECT_EQ(clamped.right, work.right);
}

TEST(NativeWindowTest, WindowSizesForClientSizes) {
    RECT plain{0, 0, 300, 200};
    ::AdjustWindowRectEx(&plain, kFrame, FALSE, 0);
    // With DPI 0 the result matches AdjustWindowRectEx, and 96 gives the same size. NonClientSize
    // is the difference from the 300 by 200 client.
    const SIZE unaware = NativeWindow::WindowSizeForClient(300, 200, kFrame, 0, 0);
    EXPECT_EQ(unaware.cx, plain.right - plain.left);
    EXPECT_EQ(unaware.cy, plain.bottom - plain.top);
    const SIZE at96 = NativeWindow::WindowSizeForClient(300, 200, kFrame, 0, 96);
    EXPECT_EQ(at96.cx, unaware.cx);
    EXPECT_EQ(at96.cy, unaware.cy);
    const SIZE extra = NativeWindow::NonClientSize(nullptr, kFrame, 0);
    EXPECT_EQ(extra.cx, unaware.cx - 300);
    EXPECT_EQ(extra.cy, unaware.cy - 200);

    TestWindow window(u"SizeTest", kFrame, 300, 200);
    const RECT area{0, 0, 1000, 800};
    // At 144 DPI the 300 by 200 client becomes 450 by 300, and the window is centred in the 1000
    // by 800 area.
    NativeWindow::SizeAndCenter(window.Handle(), 300, 200, 144, kFrame, 0, area);
    const SIZE outer = NativeWindow::WindowSizeForClient(450, 300, kFrame, 0, 144);
    RECT now{};
    ::GetWindowRect(window.Handle(), &now);
    EXPECT_EQ(now.right - now.left, outer.cx);
    EXPECT_EQ(now.bottom - now.top, outer.cy);
    EXPECT_EQ(now.left, (1000 - outer.cx) / 2);
    EXPECT_EQ(now.top, (800 - outer.cy) / 2);

    const int centreX = (now.left + now.right) / 2;
    const int centreY = (now.top + now.bottom) / 2;
    NativeWindow::ResizeKeepingCenter(window.Handle(), 200, 100, kFrame, 0);
    RECT client{};
    ::GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    ::GetWindowRect(window.Handle(), &now);
    // Within 1 pixel, since halving odd sizes in integers can move the centre by one.
    EXPECT_NEAR((now.left + now.right) / 2, centreX, 1);
    EXPECT_NEAR((now.top + now.bottom) / 2, centreY, 1);
}

TEST(NativeWindowTest, ScrollBarMetricsAndTextMeasuringKeepTheDcFont) {
    TestWindow window(u"MetricsTest", kFrame, 300, 200);
    EXPECT_EQ(NativeWindow::VerticalScrollBarWidth(window.Handle()),
              ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(NativeWindow::HorizontalScrollBarHeight(window.Handle()),
              ::GetSystemMetrics(SM_CYHSCROLL));
    // DPI 0 gives the same widths as 96.
    EXPECT_EQ(NativeWindow::ScrollBarSizes(0).verticalWidth,
              NativeWindow::ScrollBarSizes(96).verticalWidth);
    EXPECT_GT(NativeWindow::ScrollBarSizes(144).horizontalHeight, 0);

    // The DC keeps its own 20-pixel font selected, so the test can check that the measurement
    // selects the measured font only for the call.
    HDC dc = ::CreateCompatibleDC(nullptr);
    const HFONT own =
        ::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    const HFONT measured =
        ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ::SelectObject(dc, own);
    const std::u16string text = u"Une phrase assez longue pour passer sur plusieurs lignes.";
    const int wide = NativeWindow::MeasureWrappedTextHeight(dc, measured, text, 2000);
    const int narrow = NativeWindow::MeasureWrappedTextHeight(dc, measured, text, 60);
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), own);
    // A width of 0 gives the same height as a width of 1.
    EXPECT_EQ(NativeWindow::MeasureWrappedTextHeight(dc, measured, text, 0),
              NativeWindow::MeasureWrappedTextHeight(dc, measured, text, 1));
    ::DeleteDC(dc);
    ::DeleteObject(own);
    ::DeleteObject(measured);
}

TEST(NativeWindowTest, DigitFilterRewritesAnEditBox) {
    TestWindow window(u"DigitTest", kFrame, 300, 200);
    // "1a2 3" becomes "123", and the caret moves to the end of the rewritten text.
    HWND edit = window.AddChild(L"EDIT", L"1a2 3", ES_AUTOHSCROLL, 10, 10, 100, 24, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(DigitEditFilter::Apply(edit));
    EXPECT_EQ(win32::WindowText(edit), u"123");
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
    // Digits only: nothing changes, the caret stays where it was.
    ::SendMessageW(edit, EM_SETSEL, 0, 1);
    EXPECT_FALSE(DigitEditFilter::Apply(edit));
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u);
    EXPECT_FALSE(DigitEditFilter::Apply(nullptr));
}

TEST(NativeWindowTest, FixedArrayCopiesKeepSurrogatePairsWhole) {
    NOTIFYICONDATAW data{};
    // szTip holds 127 characters plus the terminator. After 126 'x' the pair would need units 126
    // and 127, leaving no room for the terminator, so it is dropped whole and the tip ends at 126.
    // 200 plain units are cut to 127 and terminated.
    std::u16string tip(126, u'x');
    tip += u"\U0001F600";
    tip.append(72, u'y');
    win32::CopyToFixed(data.szTip, tip);
    EXPECT_EQ(std::wstring_view(data.szTip).size(), 126u);
    std::u16string plain(200, u'z');
    win32::CopyToFixed(data.szTip, plain);
    EXPECT_EQ(std::wstring_view(data.szTip).size(), 127u);
    EXPECT_EQ(data.szTip[127], L'\0');
}

}  // namespace
}  // namespace varlune::ui
