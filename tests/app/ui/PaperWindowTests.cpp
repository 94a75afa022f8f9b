// Real windows under Wine: BUTTON check boxes and radio buttons drawn by the paper theme
// through NM_CUSTOMDRAW, a link's focus ring and a double-buffered WM_PAINT, each captured
// from the screen at scales 1 and 1.5 and written as a PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/PaintBuffer.h"
#include "app/ui/PaperChoice.h"
#include "app/ui/PaperGeometry.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/SubclassProcedure.h"
#include "app/ui/WindowProcedure.h"
#include "tests/app/ui/PaintCanvas.h"
#include "tests/app/ui/TestWindowClass.h"

namespace varlune::ui {
namespace {

using testing::PaintCanvas;
using testing::Pump;
using testing::TestInstance;
using testing::TestWindowClass;

// Links answer WM_QUERYUISTATE with hidden focus cues while set.
bool gHideFocusCues = false;

// Builds a borderless popup at a given scale that holds BUTTON check boxes and radio buttons plus
// two subclassed STATIC links, then captures its client area into a PaintCanvas and checks pixels
// against the PaperPalette. The parent's procedure paints the paper background through
// PaintBuffer, colours the links through WM_CTLCOLORSTATIC and hands each NM_CUSTOMDRAW from the
// buttons to PaperChoice::OnCustomDraw. The links paint through GdiHelpers::PaintWithFocusRing.
// Focus moves repaint the window and its children before a capture. The last tests check
// PaintBuffer alone on an empty window and its offscreen buffer helpers.
struct Control {
    const wchar_t* text;
    DWORD style;
    bool checked;
    bool enabled;
    RECT designBox;  // 96-DPI units in the client area
};

// The design boxes are 30 units high, 4 apart, in one column. WS_GROUP on the first radio starts
// the group the second radio joins, and the disabled box stays checked so its mark can be tested
// for the Muted colour.
const Control kControls[] = {
    {L"Check off", BS_AUTOCHECKBOX, false, true, {10, 10, 210, 40}},
    {L"Check on", BS_AUTOCHECKBOX, true, true, {10, 44, 210, 74}},
    {L"Disabled on", BS_AUTOCHECKBOX, true, false, {10, 78, 210, 108}},
    {L"Radio on", BS_AUTORADIOBUTTON | WS_GROUP, true, true, {10, 112, 210, 142}},
    {L"Radio off", BS_AUTORADIOBUTTON, false, true, {10, 146, 210, 176}},
};
// The links sit to the right of the buttons; the empty link has no text, so any ring on it comes
// from the box alone.
constexpr RECT kLinkBox{230, 14, 380, 34};
constexpr RECT kEmptyLinkBox{230, 50, 300, 70};

// A top-level window of paper controls at a scale, painted through PaintBuffer.
class PaperTestWindow {
  public:
    // Initialisers run in declaration order, not list order. scale_ comes before font_ and
    // labelFont_, whose heights call Px, and palette_ comes before paper_, whose brush uses
    // palette_.Paper. The negative height asks GDI for a character height of Px(14).
    explicit PaperTestWindow(float scale)
        : scale_(scale),
          palette_(PaperPalette::PaperColours()),
          font_(::CreateFontW(-Px(14), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                              L"Tahoma")),
          paper_(::CreateSolidBrush(palette_.Paper)) {
        const std::wstring title =
            L"Varlune paper test " + std::to_wstring(static_cast<int>(scale * 100));
        // AdjustWindowRectEx sizes the frame for WS_POPUP so the client area is Px(400) by
        // Px(190), the size each test gives its canvas.
        RECT frame{0, 0, Px(400), Px(190)};
        ::AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
        // procedure_ is already constructed here, because the constructor body runs after every
        // member initialiser.
        window_ = ::CreateWindowExW(0, TestWindowClass(), title.c_str(), WS_POPUP, 0, 0,
                                    frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                    nullptr, TestInstance(), procedure_.CreateParam());
        // Font, check state and enabled state are set right after each button is created, before
        // the window is shown and painted.
        for (const Control& c : kControls) {
            const RECT b = Scaled(c.designBox);
            HWND control = ::CreateWindowExW(
                0, L"BUTTON", c.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, b.left, b.top,
                b.right - b.left, b.bottom - b.top, window_, nullptr, TestInstance(), nullptr);
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
            ::SendMessageW(control, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
            ::EnableWindow(control, c.enabled);
            buttons_.push_back(control);
        }
        // Each link gets its own SubclassProcedure, and both route to the static LinkMessage.
        link_ = MakeLink(L"A focused link", kLinkBox, linkProcedure_);
        emptyLink_ = MakeLink(L"", kEmptyLinkBox, emptyLinkProcedure_);
        ::ShowWindow(window_, SW_SHOW);
        ::SetForegroundWindow(window_);
        // Show focus cues, as after a keyboard action.
        ::SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        ::UpdateWindow(window_);
        Pump();
    }
    // DestroyWindow also destroys the child buttons and links. window_ is null here only if
    // CreateWindowExW failed.
    ~PaperTestWindow() {
        if (window_ != nullptr) {
            ::DestroyWindow(window_);
        }
    }

    // Rounds half up for the positive sizes used here: 14 at 1.5 is 21.0 + 0.5, giving 21, and 7
    // at 1.5 is 10.5 + 0.5, giving 11.
    int Px(int design) const { return static_cast<int>(design * scale_ + 0.5f); }
    RECT Scaled(const RECT& r) const { return {Px(r.left), Px(r.top), Px(r.right), Px(r.bottom)}; }
    HWND Window() const { return window_; }
    HWND Link() const { return link_; }
    HWND EmptyLink() const { return emptyLink_; }
    const PaperPalette& Palette() const { return palette_; }
    int PaintCount() const { return paints_; }
    bool Buffered() const { return buffered_; }

    // Invalidating the parent with RDW_ALLCHILDREN repaints the links too, so the ring leaves the
    // control that lost focus and appears on the new one before the next capture.
    void Focus(HWND control) {
        ::SetFocus(control);
        ::InvalidateRect(window_, nullptr, TRUE);
        ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        ::UpdateWindow(window_);
        Pump();
    }

    // The client area as it is on the screen.
    void Capture(PaintCanvas& canvas) const {
        // Canvas pixel (x, y) is copied from (x, y) of this device context, which is why tests
        // address pixels by scaled client boxes.
        WindowDc dc(window_);
        ::BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), dc.Get(), 0, 0, SRCCOPY);
    }

  private:
    // Both links use subclass id 1, each on its own window. A failed Install is recorded as a test
    // failure, but the link is still returned.
    HWND MakeLink(const wchar_t* text, const RECT& designBox, win32::SubclassProcedure& procedure) {
        const RECT b = Scaled(designBox);
        HWND link = ::CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_NOTIFY, b.left,
                                      b.top, b.right - b.left, b.bottom - b.top, window_, nullptr,
                                      TestInstance(), nullptr);
        ::SendMessageW(link, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        EXPECT_TRUE(procedure.Install(link, 1));
        return link;
    }

    // Shared by both links, so gHideFocusCues affects both. Answering WM_QUERYUISTATE here is what
    // lets FocusCuesShown see hidden cues. Every other message except WM_PAINT goes to the next
    // procedure.
    static LRESULT LinkMessage(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_QUERYUISTATE && gHideFocusCues) {
            return UISF_HIDEFOCUS;
        }
        if (m == WM_PAINT) {
            return GdiHelpers::PaintWithFocusRing(w, m, wp, lp);
        }
        return win32::SubclassProcedure::Next(w, m, wp, lp);
    }

    LRESULT HandleMessage(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        switch (m) {
            // Counts paints and records whether PaintBuffer drew offscreen. The whole client
            // rectangle is filled with paper, which the test later finds at design point 395, 185.
            case WM_PAINT: {
                ++paints_;
                PaintBuffer paint(w);
                buffered_ = paint.IsBuffered();
                GdiHelpers::FillSolidRect(paint.DrawingDc(), paint.ClientRect(), palette_.Paper);
                return 0;
            }
            // Returning 1 reports the background as erased, so the default erase never paints
            // around the buffered fill.
            case WM_ERASEBKGND:
                return 1;
            // Sets Accent text on a Paper background for the links. The returned brush belongs to
            // this window and lives as long as paper_.
            case WM_CTLCOLORSTATIC:
                ::SetBkColor(reinterpret_cast<HDC>(wp), palette_.Paper);
                ::SetTextColor(reinterpret_cast<HDC>(wp), palette_.Accent);
                return reinterpret_cast<LRESULT>(paper_.get());
            case WM_NOTIFY: {
                const auto* header = reinterpret_cast<const NMHDR*>(lp);
                // Only NM_CUSTOMDRAW goes to the paper theme, and its return value is passed back
                // directly instead of through DefWindowProcW.
                if (header->code == NM_CUSTOMDRAW) {
                    ++customDraws_;
                    return PaperChoice::OnCustomDraw(reinterpret_cast<const NMCUSTOMDRAW*>(lp),
                                                     labelFont_, palette_, scale_);
                }
                break;
            }
            default:
                break;
        }
        return ::DefWindowProcW(w, m, wp, lp);
    }

    float scale_;
    PaperPalette palette_;
    UniqueGdiObject<HFONT> font_;
    // Matches the Tahoma Px(14) HFONT given to the buttons, and is declared after scale_ so Px
    // sees the scale.
    FontSpec labelFont_{u"Tahoma", Px(14), 400, nullptr};
    UniqueGdiObject<HBRUSH> paper_;
    int paints_ = 0;
    bool buffered_ = false;
    // Counted so a test can tell theme drawing apart from buttons that never sent custom draw.
    int customDraws_ = 0;
    win32::WindowProcedure procedure_{
        "PaperTestWindow WndProc",
        [this](HWND w, UINT m, WPARAM wp, LPARAM lp) { return HandleMessage(w, m, wp, lp); }};
    win32::SubclassProcedure linkProcedure_{"PaperTestWindow link", &LinkMessage};
    win32::SubclassProcedure emptyLinkProcedure_{"PaperTestWindow empty link", &LinkMessage};
    HWND window_ = nullptr;
    std::vector<HWND> buttons_;
    HWND link_ = nullptr;
    HWND emptyLink_ = nullptr;

  public:
    int CustomDraws() const { return customDraws_; }
};

class PaperWindowTest : public ::testing::TestWithParam<float> {
  protected:
    // A fatal failure in SetUp skips the test body, so no window is created when EnsureGdiplus
    // fails.
    void SetUp() override { ASSERT_TRUE(GdiHelpers::EnsureGdiplus()); }
};

TEST_P(PaperWindowTest, ButtonsAreDrawnByThePaperTheme) {
    const float s = GetParam();
    PaperTestWindow window(s);
    window.Focus(window.Link());
    // The canvas starts black, so any pixel nobody painted fails the paper checks.
    PaintCanvas canvas(window.Px(400), window.Px(190), 0x000000);
    window.Capture(canvas);
    canvas.SavePng("paper-window-" + std::to_string(static_cast<int>(s * 100)) + ".png");

    const PaperPalette& p = window.Palette();
    EXPECT_GT(window.PaintCount(), 0);
    EXPECT_TRUE(window.Buffered());
    ASSERT_GT(window.CustomDraws(), 0) << "the buttons sent no NM_CUSTOMDRAW";
    // Design point 395, 185 lies right of and below every control box, so only the parent's
    // buffered fill reaches it.
    EXPECT_EQ(canvas.Pixel(window.Px(395), window.Px(185)), p.Paper) << "buffered background";
    for (const Control& c : kControls) {
        const RECT b = window.Scaled(c.designBox);
        const ChoiceLayout l = LayoutChoice({b.left, b.top, b.right, b.bottom}, s);
        const float L = static_cast<float>(l.BoxLeft), T = static_cast<float>(l.BoxTop);
        const int mid = l.BoxTop + l.BoxSize / 2;
        // Masking with 0xF keeps the button type and drops WS_GROUP from the first radio.
        const bool radio = (c.style & 0xF) == BS_AUTORADIOBUTTON;
        const ColorRef mark = c.enabled ? p.Accent : p.Muted;
        // at truncates to whole pixels: at scale 1.5, L + 7.5 × 1.5 is L + 11.25 and reads column
        // L + 11.
        auto at = [&](float x, float y) {
            return canvas.Pixel(static_cast<int>(x), static_cast<int>(y));
        };
        // The scaled top edge identifies the control in failure output.
        SCOPED_TRACE(::testing::Message() << "control " << static_cast<int>(b.top));
        if (radio) {
            EXPECT_EQ(at(L + 9 * s, static_cast<float>(mid)), c.checked ? mark : p.Surface);
            EXPECT_EQ(at(L + 3 * s, static_cast<float>(mid)), p.Surface);
        } else if (c.checked) {
            EXPECT_EQ(at(L + 13 * s, T + 14 * s), mark);
            EXPECT_EQ(at(L + 7.5f * s, T + 12.5f * s), p.OnHighlight);
        } else {
            EXPECT_EQ(at(L + 9 * s, static_cast<float>(mid)), p.Surface);
        }
        // The area of the button outside the box and label is paper.
        EXPECT_EQ(canvas.Pixel(b.left + 1, b.top + 1), p.Paper);
        EXPECT_EQ(canvas.Pixel(b.right - 2, b.bottom - 2), p.Paper);
        const PixelRect label{l.TextLeft, b.top, b.right, b.bottom};
        // The label check only needs some Ink pixels, or Muted ones for the disabled box, between
        // TextLeft and the box's right edge.
        EXPECT_GT(canvas.Count(label, c.enabled ? p.Ink : p.Muted), 0) << "label";
    }

    // The focused link has an Accent ring of max(1, dpi / 96) = 1 pixel around its text.
    const RECT link = window.Scaled(kLinkBox);
    const int linkMid = (link.top + link.bottom) / 2;
    // The left edge at mid-height lies on the ring; one pixel in diagonally is inside the ring and
    // must be paper.
    EXPECT_EQ(canvas.Pixel(link.left, linkMid), p.Accent) << "ring's left band";
    EXPECT_EQ(canvas.Pixel(link.left + 1, link.top + 1), p.Paper);
    // The empty link is not focused: no ring.
    const RECT empty = window.Scaled(kEmptyLinkBox);
    // No Accent pixel may appear in the unfocused empty link's box.
    EXPECT_EQ(canvas.Count({empty.left, empty.top, empty.right, empty.bottom}, p.Accent), 0);
}

// The scales name the tests dpi96 and dpi144.
INSTANTIATE_TEST_SUITE_P(Scales, PaperWindowTest, ::testing::Values(1.0f, 1.5f),
                         [](const auto& info) {
                             return std::string("dpi") +
                                    std::to_string(static_cast<int>(info.param * 96));
                         });

TEST(PaperLinkTest, AFocusedLinkWithoutTextIsRingedWhole) {
    ASSERT_TRUE(GdiHelpers::EnsureGdiplus());
    PaperTestWindow window(1.0f);
    window.Focus(window.EmptyLink());
    // ASSERT rather than EXPECT, because every count below depends on the empty link holding
    // focus.
    ASSERT_EQ(::GetFocus(), window.EmptyLink());
    PaintCanvas canvas(window.Px(400), window.Px(190), 0x000000);
    window.Capture(canvas);
    const RECT e = window.Scaled(kEmptyLinkBox);
    const ColorRef accent = window.Palette().Accent;
    // Each one-pixel edge strip must be Accent along its full length: at scale 1 the box is 70 by
    // 20, so 70 pixels for the top and bottom rows and 20 for the side columns.
    EXPECT_EQ(canvas.Count({e.left, e.top, e.right, e.top + 1}, accent), e.right - e.left);
    EXPECT_EQ(canvas.Count({e.left, e.bottom - 1, e.right, e.bottom}, accent), e.right - e.left);
    EXPECT_EQ(canvas.Count({e.left, e.top, e.left + 1, e.bottom}, accent), e.bottom - e.top);
    EXPECT_EQ(canvas.Count({e.right - 1, e.top, e.right, e.bottom}, accent), e.bottom - e.top);
    // The other link lost the focus and its ring.
    const RECT link = window.Scaled(kLinkBox);
    EXPECT_EQ(canvas.Pixel(link.left, (link.top + link.bottom) / 2), window.Palette().Paper);
}

// The global is set before the second Focus so the repaint reads hidden cues, and cleared after
// the capture so later windows draw rings again; the captured pixels no longer depend on it.
TEST(PaperLinkTest, HiddenFocusCuesMeanNoRing) {
    PaperTestWindow window(1.0f);
    window.Focus(window.Link());
    EXPECT_TRUE(PaperChoice::FocusCuesShown(window.Link()));
    // Wine keeps no UI state (WM_QUERYUISTATE always answers 0): the link answers for itself.
    gHideFocusCues = true;
    EXPECT_FALSE(PaperChoice::FocusCuesShown(window.Link()));
    window.Focus(window.Link());
    PaintCanvas canvas(window.Px(400), window.Px(190), 0x000000);
    window.Capture(canvas);
    gHideFocusCues = false;
    const RECT link = window.Scaled(kLinkBox);
    EXPECT_EQ(canvas.Pixel(link.left, (link.top + link.bottom) / 2), window.Palette().Paper);
}

TEST(PaintBufferTest, EmptyClientAreaAndSecondDispose) {
    win32::WindowProcedure procedure{"PaintBufferTest", [](HWND w, UINT m, WPARAM wp, LPARAM lp) {
                                         return ::DefWindowProcW(w, m, wp, lp);
                                     }};
    HWND window =
        ::CreateWindowExW(0, TestWindowClass(), L"Varlune paint buffer test", WS_POPUP, 0, 0, 0, 0,
                          nullptr, nullptr, TestInstance(), procedure.CreateParam());
    ASSERT_NE(window, nullptr);
    {
        // On a 0 by 0 window, PaintBuffer must still give a non-null drawing device context and a
        // client rectangle ending at 0, 0.
        PaintBuffer paint(window);
        EXPECT_EQ(paint.ClientRect().right, 0);
        EXPECT_EQ(paint.ClientRect().bottom, 0);
        EXPECT_NE(paint.DrawingDc(), nullptr);
        // Unbuffered, drawing goes straight to the paint device context.
        EXPECT_EQ(paint.DrawingDc() == paint.Paint().hdc, !paint.IsBuffered());
        GdiHelpers::FillSolidRect(paint.DrawingDc(), paint.ClientRect(), 0x0000FF);
        // Dispose clears DrawingDc; the second Dispose and then the destructor must find nothing
        // left to release.
        paint.Dispose();
        EXPECT_EQ(paint.DrawingDc(), nullptr);
        paint.Dispose();  // and once more from the destructor: nothing
    }
    ::DestroyWindow(window);
}

TEST(PaintBufferTest, OffscreenBufferIsMadeAndReleased) {
    // CreateBuffer must select the bitmap into the memory device context and size it 30 by 20.
    const OffscreenBuffer buffer = PaintBuffer::CreateBuffer(30, 20);
    ASSERT_NE(buffer.Bitmap, nullptr);
    ASSERT_NE(buffer.MemoryDc, nullptr);
    EXPECT_EQ(::GetCurrentObject(buffer.MemoryDc, OBJ_BITMAP), buffer.Bitmap);
    BITMAP bm{};
    ::GetObjectW(buffer.Bitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 30);
    EXPECT_EQ(bm.bmHeight, 20);
    PaintBuffer::ReleaseBuffer(buffer);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which shows the
    // bitmap was deleted; the stale handle is only queried here.
    EXPECT_EQ(::GetObjectType(buffer.Bitmap), 0u) << "bitmap deleted";
    // A default OffscreenBuffer with null handles must pass through ReleaseBuffer without effect.
    PaintBuffer::ReleaseBuffer({});  // nothing to release
}

}  // namespace
}  // namespace varlune::ui
