// Chips, light buttons and links on a real window under Wine: their painting by state (read
// back through WM_PRINTCLIENT and from the screen), hover, focus rings, Enter and its
// auto-repeat, Escape, high contrast, and their subclasses' lifetimes. Each control kind is
// captured once as a PNG.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/ui/ChipButton.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/LightButton.h"
#include "app/ui/LinkBehavior.h"
#include "app/ui/NativeWindowServices.h"
#include "app/ui/OwnerDrawnButtonGeometry.h"
#include "app/ui/WindowProcedure.h"
#include "tests/app/ui/PaintCanvas.h"
#include "tests/app/ui/TestWindowClass.h"

namespace varlune::ui {
namespace {

using testing::ChildRect;
using testing::PaintCanvas;
using testing::Pump;
using testing::TestInstance;
using testing::TestWindowClass;

// The same conversion as in the drawing tests, so pixels read back compare against 0xRRGGBB
// literals.
constexpr ColorRef Hex(std::uint32_t rrggbb) {
    return ColourFromHex(rrggbb);
}
// The default size of an added control and of the canvas each control is printed into.
constexpr int kWidth = 100;
constexpr int kHeight = 32;
// Row 16, where the vertical edges are sampled away from the rounded corners.
constexpr int kMiddle = kHeight / 2;

// A window of paper that records its commands and answers WM_CTLCOLORSTATIC with a brush.
class ControlsWindow {
  public:
    // Makes a 13-pixel Tahoma font for the controls, then a visible 420 × 200 popup;
    // WS_CLIPCHILDREN keeps the parent's erase from painting over the children. The window is
    // brought to the foreground and its focus cues are shown, so focus rings can appear.
    explicit ControlsWindow(const wchar_t* title)
        : font_(::CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                              L"Tahoma")) {
        window_ = ::CreateWindowExW(0, TestWindowClass(), title,
                                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 420, 200,
                                    nullptr, nullptr, TestInstance(), procedure_.CreateParam());
        ::SetForegroundWindow(window_);
        ShowFocusCues();
    }

    // The window is destroyed in the body while procedure_ and font_ still exist, so messages sent
    // during destruction still reach Handle and no child is left holding a deleted font.
    ~ControlsWindow() {
        if (window_ != nullptr) {
            ::DestroyWindow(window_);
        }
    }
    // Not copyable: it owns the window, and the procedure captures this.
    ControlsWindow(const ControlsWindow&) = delete;
    ControlsWindow& operator=(const ControlsWindow&) = delete;

    HWND Handle() const { return window_; }
    // The id travels as the HMENU, which is how a child's WM_COMMAND carries it back; the font is
    // set without a redraw because the tests repaint later.
    HWND Add(const wchar_t* controlClass, const wchar_t* text, DWORD style, int x, int y, int id,
             int width = kWidth, int height = kHeight) {
        HWND control = ::CreateWindowExW(
            0, controlClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), TestInstance(), nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        return control;
    }
    // Sent to the top-level window, WM_CHANGEUISTATE clears the hidden-focus flag for it and its
    // children, so focused controls draw their rings.
    void ShowFocusCues() {
        ::SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
    // Paints what is invalid now, then handles what is queued.
    void Settle() {
        ::RedrawWindow(Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
    }
    // Copies what is on screen from the window's DC, unlike PrintInto, which asks one control to
    // paint; the canvas size decides how much is copied from the top-left corner.
    void Capture(PaintCanvas& canvas) const {
        WindowDc dc(Handle());
        ::BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), dc.Get(), 0, 0, SRCCOPY);
    }

    // What WM_CTLCOLORSTATIC answers: null for no brush.
    HBRUSH staticBrush = nullptr;
    // When set, WM_CTLCOLORSTATIC colours the text of the statics it reports lit with the accent
    // and the others with the ink colour, on the page colour.
    std::function<bool(HWND)> highlighted;
    // The wParam and lParam of each WM_COMMAND, in arrival order; tests clear it before the step
    // they check.
    std::vector<std::pair<WPARAM, LPARAM>> commands;

  private:
    LRESULT Handle(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        switch (m) {
            // Fills the client with the page colour and returns nonzero so Windows counts the
            // background as erased; this is the colour around the controls in the screen captures.
            case WM_ERASEBKGND: {
                RECT client{};
                ::GetClientRect(w, &client);
                GdiHelpers::FillSolidRect(reinterpret_cast<HDC>(wp), client, kChipPage);
                return 1;
            }
            case WM_CTLCOLORSTATIC:
                // Text and background colours are set only when a hook is present; the brush is
                // returned either way, so a null brush answers 0.
                if (highlighted) {
                    const bool lit = highlighted(reinterpret_cast<HWND>(lp));
                    ::SetTextColor(reinterpret_cast<HDC>(wp), lit ? Hex(0x1A3EF2) : Hex(0x1B1813));
                    ::SetBkColor(reinterpret_cast<HDC>(wp), kChipPage);
                }
                return reinterpret_cast<LRESULT>(staticBrush);
            case WM_COMMAND:
                // Recorded, then answered with 0 as handled.
                commands.emplace_back(wp, lp);
                return 0;
            default:
                return ::DefWindowProcW(w, m, wp, lp);
        }
    }

    UniqueGdiObject<HFONT> font_;
    // Routes every message to Handle through a lambda capturing this; its CreateParam is the
    // creation data the constructor passes to CreateWindowExW.
    win32::WindowProcedure procedure_{
        "ControlsWindow WndProc",
        [this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return Handle(w, m, wp, lp); }};
    // Stays null if creation fails, which the destructor checks.
    HWND window_ = nullptr;
};

// The control as its subclass paints it now.
void PrintInto(HWND control, PaintCanvas& canvas) {
    ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
}

// Wine answers WM_QUERYUISTATE with 0 whatever the cue state: a subclass answers for it.
LRESULT CALLBACK HiddenCues(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    // Any other message goes on down the subclass chain unchanged.
    if (message == WM_QUERYUISTATE) {
        return UISF_HIDEFOCUS;
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}
// Installs the subclass, then sends WM_UPDATEUISTATE to the control itself so it sees the cue
// change and can invalidate; the tests then check the update region it leaves.
void HideFocusCues(HWND control) {
    ::SetWindowSubclass(control, &HiddenCues, 0x7E57, 0);
    ::SendMessageW(control, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

bool HasUpdateRegion(HWND control) {
    // A null rectangle only asks whether an update region exists, and FALSE leaves it unerased;
    // the tests validate first, so a region found here comes from the step under test.
    return ::GetUpdateRect(control, nullptr, FALSE) != FALSE;
}

// High contrast as the controls read it, for the length of a scope.
class HighContrastOn {
  public:
    // Copies the current services and replaces only the high-contrast query; the destructor puts
    // the copy back, also when an ASSERT ends the test early.
    HighContrastOn() : saved_(GetNativeWindowServices()) {
        NativeWindowServices services = saved_;
        services.highContrastIsOn = [] { return true; };
        SetNativeWindowServices(services);
    }
    ~HighContrastOn() { SetNativeWindowServices(saved_); }

  private:
    NativeWindowServices saved_;
};

TEST(ChipButtonTest, PaintsItsStatesAndFocusRing) {
    ControlsWindow window(L"Varlune ChipTest");
    // Push-like auto radio buttons; WS_GROUP on the first starts their group, and WS_TABSTOP lets
    // Tab reach them.
    const DWORD chipStyle = BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP;
    HWND plain = window.Add(L"BUTTON", L"15 min", chipStyle | WS_GROUP, 10, 10, 1);
    HWND checked = window.Add(L"BUTTON", L"30 min", chipStyle, 120, 10, 2);
    HWND pushed = window.Add(L"BUTTON", L"1 h", chipStyle, 230, 10, 3);
    // Wider, at 140, for its longer label.
    HWND disabled = window.Add(L"BUTTON", L"Jusqu'à demain", chipStyle, 10, 60, 4, 140);
    for (HWND chip : {plain, checked, pushed, disabled}) {
        ChipButton::Attach(chip);
    }
    ChipButton::Attach(nullptr);  // nothing
    ::SendMessageW(checked, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(pushed, BM_SETSTATE, TRUE, 0);
    ::EnableWindow(disabled, FALSE);
    ::SetFocus(checked);
    window.ShowFocusCues();
    // Repaints every chip in its final state before the screen capture and the printed reads.
    window.Settle();

    // 380 × 110 covers both rows: the chips span x 10 to 330 and y 10 to 92.
    PaintCanvas shot(380, 110, 0);
    window.Capture(shot);
    shot.SavePng("chip-buttons.png");

    struct Case {
        const char* name;
        HWND chip;
        ColorRef outer, inner, face;  // x = 3 (border), x = 4, x = 8 (inside the chip)
    };
    // A checked chip's 2-pixel border covers x = 3 and 4; the others have a 1-pixel border at x =
    // 3, so x = 4 already shows their face.
    const Case cases[] = {
        {"resting", plain, Hex(0x1B1813), Hex(0xFFFFFF), Hex(0xFFFFFF)},
        {"checked: 2-pixel accent border", checked, Hex(0x1A3EF2), Hex(0x1A3EF2), Hex(0xEFF1FE)},
        {"pushed", pushed, Hex(0x1B1813), Hex(0xF1EDE2), Hex(0xF1EDE2)},
        {"disabled", disabled, Hex(0xD9D2C3), Hex(0xFAF8F1), Hex(0xFAF8F1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each chip is printed alone into a canvas of its own size, prefilled with 0.
        PaintCanvas canvas(kWidth, kHeight, 0);
        PrintInto(c.chip, canvas);
        // The page colour at (0, 0) shows the chip fills its whole client before drawing the
        // rounded outline.
        EXPECT_EQ(canvas.Pixel(0, 0), kChipPage);
        EXPECT_EQ(canvas.Pixel(3, kMiddle), c.outer);
        EXPECT_EQ(canvas.Pixel(4, kMiddle), c.inner);
        EXPECT_EQ(canvas.Pixel(8, kMiddle), c.face);
        // The focus ring, 2 pixels outside the chip, only on the focused one.
        const int ring = canvas.Count({0, kMiddle - 2, 3, kMiddle + 3}, kChipRing);
        // Only the checked chip holds focus.
        if (c.chip == checked) {
            EXPECT_GT(ring, 0);
        } else {
            EXPECT_EQ(ring, 0);
        }
    }

    // Hidden focus cues hide the ring.
    ::ValidateRect(checked, nullptr);
    // After the validate, the cue change alone must leave the chip invalid; the ASSERT confirms
    // the subclass now reports hidden cues before the paint is read.
    HideFocusCues(checked);
    EXPECT_TRUE(HasUpdateRegion(checked));
    ASSERT_NE(::SendMessageW(checked, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    PaintCanvas hidden(kWidth, kHeight, 0);
    PrintInto(checked, hidden);
    // The same strip left of the chip now holds no ring pixels.
    EXPECT_EQ(hidden.Count({0, kMiddle - 2, 3, kMiddle + 3}, kChipRing), 0);
}

TEST(ChipButtonTest, HighContrastLeavesThePaintingToWindowsButStillRepaints) {
    ControlsWindow window(L"Varlune ChipContrastTest");
    HWND chip = window.Add(L"BUTTON", L"30 min", BS_AUTORADIOBUTTON | BS_PUSHLIKE, 10, 10, 1);
    ChipButton::Attach(chip);
    ::SendMessageW(chip, BM_SETCHECK, BST_CHECKED, 0);
    // Painted once with the normal colours before high contrast is switched on.
    window.Settle();
    HighContrastOn contrast;
    PaintCanvas canvas(kWidth, kHeight, Hex(0x00FF00));
    PrintInto(chip, canvas);
    // Neither the checked accent border nor the tinted checked face appears, so the chip's own
    // colours are not used.
    EXPECT_EQ(canvas.Count({0, 0, kWidth, kHeight}, Hex(0x1A3EF2)), 0) << "no accent border";
    EXPECT_EQ(canvas.Count({0, 0, kWidth, kHeight}, Hex(0xEFF1FE)), 0) << "no tinted face";

    // Each change is sent to a validated chip and must leave an update region, so the chip still
    // repaints while Windows draws it.
    struct Change {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    // WM_SETTEXT takes its text through lParam; the other messages get 0 there.
    const Change changes[] = {{"check", BM_SETCHECK, BST_UNCHECKED},
                              {"state", BM_SETSTATE, TRUE},
                              {"enable", WM_ENABLE, FALSE},
                              {"text", WM_SETTEXT, 0}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        ::ValidateRect(chip, nullptr);
        ::SendMessageW(chip, c.message, c.wParam,
                       c.message == WM_SETTEXT ? reinterpret_cast<LPARAM>(L"45 min") : 0);
        EXPECT_TRUE(HasUpdateRegion(chip));
    }
}

TEST(LightButtonTest, PaintsBothColourSetsOnTheParentBackgroundWithFocus) {
    ControlsWindow window(L"Varlune LightTest");
    // Parent brushes owned for the whole test and handed out through staticBrush one case at a
    // time.
    UniqueGdiObject<HBRUSH> solid(::CreateSolidBrush(Hex(0xABCDEF)));
    UniqueGdiObject<HBRUSH> hatched(::CreateHatchBrush(HS_CROSS, Hex(0x000000)));
    HWND paperOk = window.Add(L"BUTTON", L"Valider", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 1);
    HWND paperCancel = window.Add(L"BUTTON", L"Annuler", BS_PUSHBUTTON | WS_TABSTOP, 120, 10, 2);
    HWND standardOk = window.Add(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 60, 3);
    HWND standardCancel = window.Add(L"BUTTON", L"Cancel", BS_PUSHBUTTON, 120, 60, 4);
    HWND disabled = window.Add(L"BUTTON", L"Plus tard", BS_PUSHBUTTON, 230, 10, 5);
    // True for the buttons the cases call paper, false for the standard ones.
    LightButton::Attach(paperOk, true);
    LightButton::Attach(paperCancel, true);
    LightButton::Attach(disabled, true);
    LightButton::Attach(standardOk, false);
    LightButton::Attach(standardCancel, false);
    ::EnableWindow(disabled, FALSE);
    ::SetFocus(paperCancel);
    window.ShowFocusCues();
    window.Settle();

    PaintCanvas shot(380, 110, 0);
    window.Capture(shot);
    shot.SavePng("light-buttons.png");

    struct Case {
        const char* name;
        HWND button;
        HBRUSH parentBrush;
        ColorRef corner, face, atInset;  // (0, 0); x = 8; x = 3, the focus outline's column
    };
    // By these rows, a solid parent brush's colour fills the corner, while no brush or a hatched
    // one leaves the set's own page colour there: 0xFAF8F1 for paper, 0xF2F4F7 for standard. At x
    // = 3 only the focused Cancel shows its ring colour; the others show their face.
    const Case cases[] = {
        {"paper primary, no brush", paperOk, nullptr, Hex(0xFAF8F1), Hex(0x1A3EF2), Hex(0x1A3EF2)},
        {"paper, focused, solid parent", paperCancel, solid.get(), Hex(0xABCDEF), Hex(0xFFFFFF),
         Hex(0x1B1813)},
        {"paper disabled", disabled, nullptr, Hex(0xFAF8F1), Hex(0xFAF8F1), Hex(0xFAF8F1)},
        {"standard primary, hatched parent", standardOk, hatched.get(), Hex(0xF2F4F7),
         Hex(0x005FB8), Hex(0x005FB8)},
        {"standard", standardCancel, nullptr, Hex(0xF2F4F7), Hex(0xFFFFFF), Hex(0xFFFFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's brush is in place before its paint, which reads the parent's answer.
        window.staticBrush = c.parentBrush;
        PaintCanvas canvas(kWidth, kHeight, 0);
        PrintInto(c.button, canvas);
        EXPECT_EQ(canvas.Pixel(0, 0), c.corner);
        EXPECT_EQ(canvas.Pixel(8, kMiddle), c.face);
        EXPECT_EQ(canvas.Pixel(3, kMiddle), c.atInset);
    }

    // Focus on the primary button: its outline is white on the accent.
    window.staticBrush = nullptr;
    ::SetFocus(paperOk);
    // On the primary paper button the ring is white over the accent face.
    PaintCanvas focused(kWidth, kHeight, 0);
    PrintInto(paperOk, focused);
    EXPECT_EQ(focused.Pixel(3, kMiddle), Hex(0xFFFFFF));
    EXPECT_EQ(focused.Pixel(8, kMiddle), Hex(0x1A3EF2));

    // Pressed (BM_SETSTATE) takes the active colours.
    ::SendMessageW(paperCancel, BM_SETSTATE, TRUE, 0);
    PaintCanvas pressed(kWidth, kHeight, 0);
    PrintInto(paperCancel, pressed);
    // The pressed Cancel takes 0xF1EDE2, the face the drawing tests give a hovered or pressed
    // paper button.
    EXPECT_EQ(pressed.Pixel(8, kMiddle), Hex(0xF1EDE2));
}

TEST(LightButtonTest, HighContrastLeavesThePaintingToWindowsButStillRepaints) {
    ControlsWindow window(L"Varlune LightContrastTest");
    HWND button = window.Add(L"BUTTON", L"Valider", BS_DEFPUSHBUTTON, 10, 10, 1);
    LightButton::Attach(button, true);
    window.Settle();
    HighContrastOn contrast;
    PaintCanvas canvas(kWidth, kHeight, Hex(0x00FF00));
    PrintInto(button, canvas);
    EXPECT_EQ(canvas.Count({0, 0, kWidth, kHeight}, Hex(0x1A3EF2)), 0);
    // WM_ENABLE with wParam 0 disables, and BM_SETSTYLE's lParam TRUE asks for a redraw; each must
    // still leave an update region under high contrast.
    for (const UINT message : {WM_ENABLE, BM_SETSTATE, BM_SETSTYLE}) {
        SCOPED_TRACE(message);
        ::ValidateRect(button, nullptr);
        ::SendMessageW(button, message, message == BM_SETSTYLE ? BS_PUSHBUTTON : 0, TRUE);
        EXPECT_TRUE(HasUpdateRegion(button));
    }
}

class LinkBehaviorTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so window_, escapes_ and swallowed_ exist before
    // links_, whose callbacks read them: the parent handle, the counted Escape action and a filter
    // that swallows one chosen message.
    LinkBehaviorTest()
        : window_(L"Varlune LinkTest"),
          links_([this] { return window_.Handle(); }, [this] { ++escapes_; }, true, false,
                 [this](UINT message) { return message == swallowed_; }) {
        // SS_NOTIFY statics with ids 101 to 103 become links; plain_ lacks the style and is never
        // attached, so it serves as a non-link.
        first_ = window_.Add(L"STATIC", L"Nous écrire", SS_NOTIFY, 10, 10, 101, 140, 20);
        second_ = window_.Add(L"STATIC", L"Confidentialité", SS_NOTIFY, 10, 40, 102, 140, 20);
        empty_ = window_.Add(L"STATIC", L"", SS_NOTIFY, 10, 70, 103, 80, 20);
        plain_ = window_.Add(L"STATIC", L"Texte", 0, 200, 10, 104, 80, 20);
        links_.Attach(first_, 101);
        links_.Attach(second_, 102);
        links_.Attach(empty_, 103);
        // A null handle; Contains(nullptr) is later expected to stay false.
        links_.Attach(nullptr, 105);
        // Ties the parent's text colouring to the behaviour, so a highlighted link is painted in
        // the accent.
        window_.highlighted = [this](HWND c) { return links_.IsHighlighted(c); };
        // The page brush for every static, so the captures show the links on the page colour.
        window_.staticBrush = paper_.get();
    }

    void Key(HWND link, WPARAM key, bool repeat) {
        // Repeat count 1; bit 30, the previous key state, marks an auto-repeated WM_KEYDOWN.
        const LPARAM lParam = 1 | (repeat ? (LPARAM{1} << 30) : 0);
        ::SendMessageW(link, WM_KEYDOWN, key, lParam);
    }
    // Repaints, captures the whole window from the screen and counts accent pixels inside the
    // link's rectangle in parent client coordinates, which takes in both accent text and the ring.
    int AccentIn(HWND link) {
        window_.Settle();
        PaintCanvas canvas(420, 200, 0);
        window_.Capture(canvas);
        const RECT r = ChildRect(window_.Handle(), link);
        return canvas.Count({r.left, r.top, r.right, r.bottom}, Hex(0x1A3EF2));
    }

    // Declared before window_, so the brush outlives the window that hands it out.
    UniqueGdiObject<HBRUSH> paper_{::CreateSolidBrush(kChipPage)};
    ControlsWindow window_;
    int escapes_ = 0;
    // Starts at 0, which none of the keyboard messages here equals, so nothing is swallowed until
    // a test sets it.
    UINT swallowed_ = 0;
    // Declared after window_, so it is destroyed before the window.
    LinkBehavior links_;
    HWND first_ = nullptr, second_ = nullptr, empty_ = nullptr, plain_ = nullptr;
};

TEST_F(LinkBehaviorTest, EnterSendsOneCommandPerPressAndEscapeRunsTheAction) {
    struct Case {
        const char* name;
        WPARAM key;
        bool repeat;
        int commands, escapes;
    };
    // Only a fresh Enter sends a command and only Escape runs the action; repeats and other keys
    // do neither.
    const Case cases[] = {
        {"Enter", VK_RETURN, false, 1, 0},
        {"Enter held: repeats ignored", VK_RETURN, true, 0, 0},
        {"Escape", VK_ESCAPE, false, 0, 1},
        {"another key", 'A', false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.commands.clear();
        escapes_ = 0;
        Key(first_, c.key, c.repeat);
        ASSERT_EQ(static_cast<int>(window_.commands.size()), c.commands);
        if (c.commands == 1) {
            // The command carries the link's id with notification code 0 in wParam and the link's
            // handle in lParam.
            EXPECT_EQ(window_.commands[0].first, MAKEWPARAM(101, 0));
            EXPECT_EQ(window_.commands[0].second, reinterpret_cast<LPARAM>(first_));
        }
        EXPECT_EQ(escapes_, c.escapes);
    }
    // Holding Enter: the first press and then only repeats.
    window_.commands.clear();
    // One fresh press followed by five repeats must give exactly one command.
    Key(second_, VK_RETURN, false);
    for (int i = 0; i < 5; ++i) {
        Key(second_, VK_RETURN, true);
    }
    EXPECT_EQ(window_.commands.size(), 1u);

    // Every key but Tab is the link's.
    MSG tab{first_, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    MSG enter{first_, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    // WM_GETDLGCODE receives the key and the MSG; the link asks for every key except Tab, which is
    // left to dialog navigation.
    EXPECT_EQ(::SendMessageW(first_, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) &
                  DLGC_WANTALLKEYS,
              0);
    EXPECT_NE(::SendMessageW(first_, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
                  DLGC_WANTALLKEYS,
              0);

    // The filter swallows what it is asked to.
    swallowed_ = WM_KEYDOWN;
    window_.commands.clear();
    // With the filter answering true for WM_KEYDOWN, Enter no longer sends a command.
    Key(first_, VK_RETURN, false);
    EXPECT_TRUE(window_.commands.empty());
}

// The real pointer goes over the link too: a leave tracked while it is elsewhere arrives at
// once and would end the hover the test is looking at.
void HoverOver(HWND link) {
    // Moves the real cursor to the link's centre in screen coordinates, then sends a move at
    // client (5, 5) so the hover starts at once.
    RECT r{};
    ::GetWindowRect(link, &r);
    ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
}

TEST_F(LinkBehaviorTest, HoverHighlightsOneLinkAtATimeAndTheHandIsShown) {
    EXPECT_FALSE(links_.IsHighlighted(first_));
    HoverOver(first_);
    EXPECT_TRUE(links_.IsHighlighted(first_));
    EXPECT_GT(AccentIn(first_), 0) << "hovered link drawn in the accent";

    // Straight to the next link, before the first one's WM_MOUSELEAVE: the first one is
    // repainted as it is now, not left highlighted.
    ::ValidateRect(first_, nullptr);
    // Moving onto the second link must drop the first one's highlight and invalidate it without
    // waiting for its leave.
    HoverOver(second_);
    EXPECT_FALSE(links_.IsHighlighted(first_));
    EXPECT_TRUE(links_.IsHighlighted(second_));
    EXPECT_TRUE(HasUpdateRegion(first_));
    ::SendMessageW(first_, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(links_.IsHighlighted(second_)) << "another link's leave changes nothing";
    ::SendMessageW(second_, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(links_.IsHighlighted(second_));
    // With both leaves handled, the first link is painted without accent.
    EXPECT_EQ(AccentIn(first_), 0);

    // The hand is set only over an attached link; a plain static and null give false. LoadCursorW
    // returns the shared system cursor, so the handles compare equal.
    EXPECT_TRUE(links_.TrySetHandCursor(first_));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    EXPECT_FALSE(links_.TrySetHandCursor(plain_));
    EXPECT_FALSE(links_.TrySetHandCursor(nullptr));
    // A link without text is still a link.
    EXPECT_TRUE(links_.Contains(empty_));
    EXPECT_FALSE(links_.Contains(plain_));
    EXPECT_FALSE(links_.Contains(nullptr));
    EXPECT_FALSE(links_.IsHighlighted(nullptr));
}

TEST_F(LinkBehaviorTest, FocusedLinksAreRingedAndHighlightedWhileCuesShow) {
    ::SetFocus(first_);
    window_.ShowFocusCues();
    // Focus alone highlights the link while cues show.
    EXPECT_TRUE(links_.IsHighlighted(first_));
    HoverOver(second_);  // hover the other one
    // 420 × 110 covers all three links, which end at y = 90.
    PaintCanvas shot(420, 110, 0);
    window_.Settle();
    window_.Capture(shot);
    shot.SavePng("links.png");
    ::SendMessageW(second_, WM_MOUSELEAVE, 0, 0);

    // The ring around a link without text covers its whole client rectangle.
    ::SetFocus(empty_);
    window_.ShowFocusCues();
    // The empty link has no text, so every accent pixel in it belongs to its ring: 160 + 40 - 4 =
    // 196, with each corner counted once.
    const int emptyRing = AccentIn(empty_);
    EXPECT_EQ(emptyRing, 2 * 80 + 2 * 20 - 4) << "a 1-pixel outline of 80 × 20";

    // The control's own cue state is what counts; it repaints when it changes.
    ::ValidateRect(empty_, nullptr);
    // The cues are hidden on this control only, not on the parent.
    HideFocusCues(empty_);
    ASSERT_NE(::SendMessageW(empty_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    EXPECT_TRUE(HasUpdateRegion(empty_));
    // Hidden cues end the focus highlight as well as the ring.
    EXPECT_FALSE(links_.IsHighlighted(empty_));
    EXPECT_EQ(AccentIn(empty_), 0);
}

TEST_F(LinkBehaviorTest, DetachedAndDestroyedLinksAreNoLongerLinks) {
    ::DestroyWindow(second_);
    // A destroyed link drops out without DetachAll.
    EXPECT_FALSE(links_.Contains(second_));
    ::SendMessageW(first_, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // Detached right after a hover began on first_, which must not stay highlighted.
    links_.DetachAll();
    EXPECT_FALSE(links_.Contains(first_));
    EXPECT_FALSE(links_.IsHighlighted(first_));
    window_.commands.clear();
    // Enter on a detached link sends nothing.
    Key(first_, VK_RETURN, false);
    EXPECT_TRUE(window_.commands.empty());

    // A behaviour that goes away first takes its procedures with it.
    {
        // No Escape action and different flags; attached, then destroyed at the end of the block.
        LinkBehavior shortLived([this] { return window_.Handle(); }, {}, false, true);
        shortLived.Attach(first_, 101);
    }
    // After the short-lived behaviour's destruction, neither key gives a command.
    Key(first_, VK_RETURN, false);
    Key(first_, VK_ESCAPE, false);
    EXPECT_TRUE(window_.commands.empty());
}

}  // namespace
}  // namespace varlune::ui
