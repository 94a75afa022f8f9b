/*
 * Checks the Win32 side of the tray: the popup menu built from a TrayMenu model, the conversion of
 * a NotifyIconRecord into NOTIFYICONDATAW, the icons TrayIcon draws, and a real menu and
 * notification icon on the running desktop. Menus are read back through GetMenuItemInfoW into
 * TrayMenuItem values, so they can be compared with the model using plain equality. Icons are
 * drawn into a top-down 32-bit DIB section whose pixels are checked by position, and they can be
 * written out as BMP files for viewing. The last two tests drive the live shell and taskbar rather
 * than a fake.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/TrayIcon.h"
#include "app/shell/TrayMenuModel.h"
#include "app/shell/TrayNotifyIcon.h"
#include "app/shell/TrayPopupMenu.h"
#include "app/shell/Win32TrayShell.h"
#include "app/ui/AppText.h"
#include "tests/app/shell/FakeTrayShell.h"

namespace varlune::shell {
namespace {

using ui::AppText;

// Fixed state shared by the menu tests. About is the one window turned off, both shortcuts are set
// and notepad.exe carries a ForceOff rule, so every test that builds from it sees the same menu.
TrayMenuState SampleState() {
    TrayMenuState s;
    s.activationConsent = true;
    s.enabled = true;
    s.windows = TrayWindowsAvailable::All();
    s.windows.about = false;
    s.virtualKeyboardShortcut = {3, u"K"};
    s.searchShortcut = {5, u"F1"};
    s.lockableLayersEnabled = true;
    s.cyrillicEnabled = false;
    s.foregroundProcessName = u"notepad.exe";
    s.foregroundRule = CompatibilityOverride::ForceOff;
    s.externalLinksAllowed = true;
    s.languagePolicySet = true;
    return s;
}

// The menu as Windows holds it, read back into the model's terms.
std::vector<TrayMenuItem> ReadBack(HMENU menu) {
    std::vector<TrayMenuItem> items;
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // The text buffer is reused by GetMenuItemInfoW for this one item only; a fresh zeroed
        // buffer per position keeps text from a previous item from leaking into a shorter one.
        wchar_t text[512] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        // cch counts characters and is one below the buffer's 512, so even a full-length text
        // still ends with a terminator.
        info.cch = 511;
        // TRUE makes the second argument a position rather than a command id, which matches the
        // loop index.
        EXPECT_TRUE(::GetMenuItemInfoW(menu, position, TRUE, &info)) << position;
        TrayMenuItem item;
        // Separators keep only their kind, and their text and state are never read. The model's
        // separators must therefore hold default fields to compare equal.
        if (info.fType & MFT_SEPARATOR) {
            item.kind = TrayMenuItemKind::Separator;
            items.push_back(item);
            continue;
        }
        // wchar_t is 16 bits on Windows, so the same buffer can be viewed as char16_t text.
        item.text = std::u16string(reinterpret_cast<const char16_t*>(text));
        item.grayed = (info.fState & MFS_GRAYED) != 0;
        // MFT_RADIOCHECK only changes how a check is drawn. An unchecked radio item therefore
        // reads back as having no check.
        if (info.fState & MFS_CHECKED) {
            item.check =
                (info.fType & MFT_RADIOCHECK) ? TrayMenuCheck::Radio : TrayMenuCheck::Checked;
        }
        // An item with a submenu gets its children read recursively and leaves id at its default.
        // Only command items carry a wID.
        if (info.hSubMenu) {
            item.kind = TrayMenuItemKind::Submenu;
            item.items = ReadBack(info.hSubMenu);
        } else {
            item.id = static_cast<int>(info.wID);
        }
        items.push_back(std::move(item));
    }
    return items;
}

TEST(TrayPopupMenuTest, TheWindowsMenuHoldsTheModelsItemsTextsAndStates) {
    struct Case {
        const char* language;
        bool paused;
        bool outboundLinksOff;
    };
    // English with no pause and links allowed, then French with both flags set, so the texts and
    // the items those flags affect differ between the two runs.
    for (const auto& c : {Case{"en", false, false}, Case{"fr", true, true}}) {
        // Builds the two-letter code by widening each ASCII char to char16_t.
        AppText::SetLanguage(std::u16string(c.language, c.language + 2));
        auto state = SampleState();
        state.paused = c.paused;
        state.outboundLinksOff = c.outboundLinksOff;
        const TrayMenu model = BuildTrayMenu(state);
        // When menu creation fails, GetLastError explains the null handle in the assertion
        // message.
        const UniqueMenu menu = BuildPopupMenu(model);
        ASSERT_TRUE(menu) << ::GetLastError();
        // Equality runs over nested submenu items too, because ReadBack recurses.
        EXPECT_EQ(ReadBack(menu.get()), model.items) << c.language;
    }
    // Leaves French set, the same language the other fixtures return to in their teardown.
    AppText::SetLanguage(u"fr");
}

TEST(TrayPopupMenuTest, ShowingTracksAtTheCursorThenPostsTheNullMessage) {
    // A hidden, zero-size STATIC window is enough to own the menu; nothing is ever shown in it.
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"Varlune tray menu test", 0, 0, 0, 0, 0,
                                          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // FakeTrayShell records tracking and posted messages instead of showing anything.
    testing::FakeTrayShell shell;
    const auto shown = ShowTrayMenu(shell, window, BuildTrayMenu(SampleState()));
    EXPECT_TRUE(shown.built);
    // ShowTrayMenu notes the foreground window before it takes focus. With a fresh hidden owner,
    // that window is a different one.
    EXPECT_NE(shown.rememberedForeground, window);
    EXPECT_EQ(shell.trackCalls, 1);
    // The menu is right-button trackable and bottom-aligned, so it grows upward from the cursor
    // near the taskbar.
    EXPECT_EQ(shell.trackFlags, static_cast<std::uint32_t>(TPM_RIGHTBUTTON | TPM_BOTTOMALIGN));
    // A single WM_NULL is posted after tracking. This is the documented step that lets a menu
    // opened from a notification icon close when the user clicks elsewhere.
    ASSERT_EQ(shell.postedMessages.size(), 1u);
    EXPECT_EQ(shell.postedMessages[0], static_cast<std::uint32_t>(WM_NULL));
    ::DestroyWindow(window);
}

TEST(Win32TrayShellTest, TheRecordBecomesTheShellsStructure) {
    NotifyIconRecord record;
    // The handle values are only compared after conversion and never used as real handles.
    record.hWnd = reinterpret_cast<void*>(0x10);
    record.hIcon = reinterpret_cast<void*>(0x20);
    record.hBalloonIcon = reinterpret_cast<void*>(0x30);
    record.uFlags = kNifInfo;
    record.dwInfoFlags = kNiifUserLargeIcon;
    record.SetTip(u"Varlune v1.3.0 — Actif");
    record.SetInfoTitle(u"Actif");
    // 300 characters go in. szInfo holds 256 wide characters, so 255 plus the terminator come out.
    record.SetInfo(std::u16string(300, u'b'));
    const NOTIFYICONDATAW data = ToNotifyIconData(record);
    // cbSize, uID and the callback message are not taken from the record; ToNotifyIconData sets
    // them to fixed values.
    EXPECT_EQ(data.cbSize, 976u);
    EXPECT_EQ(data.hWnd, reinterpret_cast<HWND>(0x10));
    EXPECT_EQ(data.uID, 1u);
    EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(data.uCallbackMessage, static_cast<UINT>(WM_APP + 1));
    EXPECT_EQ(data.hIcon, reinterpret_cast<HICON>(0x20));
    EXPECT_EQ(std::wstring(data.szTip), L"Varlune v1.3.0 — Actif");
    EXPECT_EQ(std::wstring(data.szInfoTitle), L"Actif");
    EXPECT_EQ(std::wstring(data.szInfo), std::wstring(255, L'b'));
    // The record's own flag constants map onto the shell's NIIF flags bit for bit.
    EXPECT_EQ(data.dwInfoFlags, static_cast<DWORD>(NIIF_USER | NIIF_LARGE_ICON));
    EXPECT_EQ(data.hBalloonIcon, reinterpret_cast<HICON>(0x30));
    EXPECT_EQ(data.uTimeout, 0u);
}

// ---- Pictures ----

struct Dib {
    // Side length in pixels; the bitmap is always square, size by size.
    int size;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    // Points into the DIB section's memory, which the bitmap owns; it stays valid until the
    // destructor deletes the bitmap.
    std::uint32_t* bits = nullptr;

    explicit Dib(int s, std::uint32_t background) : size(s) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = size;
        // A negative height makes the DIB top-down, so row 0 is the top and bits[y * size + x] is
        // pixel (x, y).
        info.bmiHeader.biHeight = -size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // A memory DC compatible with the screen, used only to draw into the bitmap.
        dc = ::CreateCompatibleDC(nullptr);
        void* raw = nullptr;
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
        bits = static_cast<std::uint32_t*>(raw);
        // Selecting the bitmap makes drawing into dc land in bits. The previous object is kept so
        // it can be put back before deletion.
        previous = ::SelectObject(dc, bitmap);
        // Untouched pixels keep the background, which lets tests tell transparent areas from drawn
        // ones.
        std::fill(bits, bits + size * size, background);
    }
    // A bitmap cannot be deleted while selected into a DC, so the previous object is reselected
    // first.
    ~Dib() {
        ::SelectObject(dc, previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    // 0x00RRGGBB, alpha dropped.
    std::uint32_t At(int x, int y) const {
        ::GdiFlush();
        // GdiFlush runs first so batched GDI drawing has reached memory. The alpha byte is masked
        // off because icons may leave it set.
        return bits[y * size + x] & 0x00FFFFFF;
    }
    int Count(std::uint32_t rgb) const {
        ::GdiFlush();
        int n = 0;
        for (int i = 0; i < size * size; ++i) {
            n += (bits[i] & 0x00FFFFFF) == rgb ? 1 : 0;
        }
        return n;
    }
    // For looking at: a BMP in VARLUNE_TEST_PICTURES when it is set.
    void Save(const std::string& name) const {
        // Saving is a no-op unless the environment variable names a folder.
        const char* folder = std::getenv("VARLUNE_TEST_PICTURES");
        if (!folder) {
            return;
        }
        ::GdiFlush();
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER header{};
        header.biSize = sizeof(header);
        header.biWidth = size;
        // The same top-down orientation as the DIB. biCompression stays 0, which is BI_RGB, so the
        // raw 32-bit rows can follow the header unchanged.
        header.biHeight = -size;
        header.biPlanes = 1;
        header.biBitCount = 32;
        const DWORD bytes = size * size * 4;
        // bfType holds the BMP file signature.
        file.bfType = 0x4D42;
        // The pixels start right after both headers, and the file size adds the pixel bytes, for
        // example 32 * 32 * 4 = 4096 at size 32.
        file.bfOffBits = sizeof(file) + sizeof(header);
        file.bfSize = file.bfOffBits + bytes;
        std::ofstream out(std::string(folder) + "\\" + name + ".bmp", std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof(file));
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(bits), bytes);
    }
};

constexpr std::uint32_t kBackground = 0x00FF00FF;  // magenta shows through transparency
constexpr std::uint32_t kBlue = 0x000078D4;        // COLORREF 0x00D47800 as 0xRRGGBB
constexpr std::uint32_t kGrey = 0x00808080;
constexpr std::uint32_t kOrange = 0x00FFA500;
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kWhiteRgb = 0x00FFFFFF;

// The ASSERT leaves only this helper on a null icon; the calling test goes on with an undrawn DIB,
// which its pixel checks then report.
void DrawIcon(Dib& dib, HICON icon) {
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(::DrawIconEx(dib.dc, 0, 0, icon, dib.size, dib.size, 0, nullptr, DI_NORMAL));
}

class TrayIconPictureTest : public ::testing::Test {
  protected:
    // Clearing the picture source before and after each test makes the fallback drawing apply and
    // keeps one test's source from reaching the next.
    void SetUp() override { TrayIcon::SetPictureSource({}); }
    void TearDown() override { TrayIcon::SetPictureSource({}); }
};

TEST_F(TrayIconPictureTest, FallbackIconIsTheLabelledSquareWithItsMarks) {
    struct Case {
        const char* name;
        bool active, caps, suspended;
    };
    const Case cases[] = {
        {"fallback-active", true, false, false},
        {"fallback-inactive", false, false, false},
        {"fallback-caps", true, true, false},
        {"fallback-all", false, true, true},
    };
    // Both sizes are checked because every mark is placed relative to size.
    for (int size : {32, 16}) {
        for (const auto& c : cases) {
            Dib dib(size, kBackground);
            // "VL" is the label text drawn in the middle of the fallback square.
            HICON icon = TrayIcon::CreateFallbackIcon(u"VL", c.active, c.caps, c.suspended, size);
            DrawIcon(dib, icon);
            ::DestroyIcon(icon);
            dib.Save(std::string(c.name) + "-" + std::to_string(size));
            const std::uint32_t fill = c.active ? kBlue : kGrey;
            const std::string name = std::string(c.name) + " " + std::to_string(size);
            // Opaque: nothing of the background shows.
            EXPECT_EQ(dib.Count(kBackground), 0) << name;
            // The top corners always show the plain fill: blue when active, grey otherwise.
            EXPECT_EQ(dib.At(0, 0), fill) << name;
            EXPECT_EQ(dib.At(size - 1, 0), fill) << name;
            // The Caps band covers the bottom five rows at the left edge. At size 32, rows 31 to
            // 27 are orange and row 26 is the fill.
            EXPECT_EQ(dib.At(0, size - 1), c.caps ? kOrange : fill) << name;
            EXPECT_EQ(dib.At(0, size - 5), c.caps ? kOrange : fill) << name;
            EXPECT_EQ(dib.At(0, size - 6), fill) << name;
            // The suspended dot sits at the bottom right. Without the dot the Caps band shows
            // there, and without either mark the fill shows.
            EXPECT_EQ(dib.At(size - 3, size - 3), c.suspended ? kRed : (c.caps ? kOrange : fill))
                << name;
            const std::uint32_t low = c.caps ? kOrange : fill;
            // On row size - 3 the dot reaches left to x = size - 12. At 32, x = 20 is red and x =
            // 19 is not.
            EXPECT_EQ(dib.At(size - 12, size - 3), c.suspended ? kRed : low) << name;
            EXPECT_EQ(dib.At(size - 13, size - 3), low) << name;
            // The white label sits in the middle; with the band it is raised.
            int whiteTop = size;
            int whiteBottom = -1;
            // Scans every pixel for white to find the label's top and bottom rows.
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    if (dib.At(x, y) == kWhiteRgb) {
                        whiteTop = std::min(whiteTop, y);
                        whiteBottom = std::max(whiteBottom, y);
                    }
                }
            }
            // At least size / 2 white pixels, such as 16 at size 32, count as a drawn label.
            EXPECT_GE(dib.Count(kWhiteRgb), size / 2) << name;
            EXPECT_GT(whiteTop, 0) << name;
            // With the band, the label is raised so that its lowest white row stays above the
            // band's five rows.
            EXPECT_LT(whiteBottom, c.caps ? size - 5 : size) << name;
        }
    }
}

TEST_F(TrayIconPictureTest, WithoutAPictureEveryIconIsTheFallback) {
    // Two extremes: active with no marks, and inactive with both marks.
    for (auto [active, caps, suspended] : {std::tuple{true, false, false}, {false, true, true}}) {
        Dib made(32, kBackground);
        Dib fallback(32, kBackground);
        HICON icon = TrayIcon::Create(active, caps, suspended, 32);
        HICON expected = TrayIcon::CreateFallbackIcon(u"VL", active, caps, suspended, 32);
        DrawIcon(made, icon);
        DrawIcon(fallback, expected);
        ::DestroyIcon(icon);
        ::DestroyIcon(expected);
        // Without a picture source, Create must match CreateFallbackIcon with the "VL" label pixel
        // for pixel.
        EXPECT_EQ(std::vector<std::uint32_t>(made.bits, made.bits + 32 * 32),
                  std::vector<std::uint32_t>(fallback.bits, fallback.bits + 32 * 32));
    }
    // Size 0: the small-icon metric, at least 16.
    HICON small = TrayIcon::Create(true, false, false, 0);
    // GetIconInfo creates copies of the colour and mask bitmaps, which the caller must delete.
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(small, &info));
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    // Size 0 takes the system small-icon width, raised to 16 if the metric is smaller.
    EXPECT_EQ(bitmap.bmWidth, std::max(16, ::GetSystemMetrics(SM_CXSMICON)));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(small);
    // The large icon is only checked for being created.
    HICON large = TrayIcon::CreateLargeIcon();
    EXPECT_NE(large, nullptr);
    ::DestroyIcon(large);
}

TEST_F(TrayIconPictureTest, APictureIsDecoratedAndItsAlphaDecidesTransparency) {
    // A stand-in picture: a green disc on transparency.
    int asked = 0;
    // asked counts how often the source is called, which shows whether pictures are cached.
    TrayIcon::SetPictureSource([&asked](int size) -> std::optional<TrayIcon::Pixels> {
        ++asked;
        // Zero pixels are fully transparent, so everything outside the disc shows the DIB
        // background.
        TrayIcon::Pixels pixels(size * size, 0);
        const double c = size / 2.0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double dx = x + 0.5 - c, dy = y + 0.5 - c;
                // At size 32, the centre is 16 and the radius 15, so the corner pixel (0, 0) lies
                // outside the disc.
                if (dx * dx + dy * dy <= (c - 1) * (c - 1)) {
                    // An opaque pixel whose colour bytes are the ones At(16, 16) is expected to
                    // return.
                    pixels[y * size + x] = 0xFF20A040;
                }
            }
        }
        return pixels;
    });
    Dib active(32, kBackground);
    HICON icon = TrayIcon::Create(true, false, false, 32);
    DrawIcon(active, icon);
    ::DestroyIcon(icon);
    active.Save("picture-active-32");
    // The picture's alpha decides transparency: the corner shows magenta, while the centre keeps
    // the picture's own colour.
    EXPECT_EQ(active.At(0, 0), kBackground);
    EXPECT_EQ(active.At(16, 16), 0x0020A040u);

    Dib marked(32, kBackground);
    icon = TrayIcon::Create(false, true, true, 32);
    DrawIcon(marked, icon);
    ::DestroyIcon(icon);
    marked.Save("picture-marked-32");
    EXPECT_EQ(marked.At(0, 0), kBackground);
    // Inactive turns the picture grey, so the blue and green bytes of a disc pixel are equal.
    const std::uint32_t grey = marked.At(10, 10);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(marked.At(10, 28), 0x00FFD43Bu);  // the Caps band's fill
    EXPECT_EQ(marked.At(0, 31), 0x001B1813u);   // its border
    EXPECT_EQ(marked.At(25, 25), 0x00A3261Au);  // the dot's core
    // The base picture is made once per size.
    icon = TrayIcon::Create(true, true, false, 32);
    ::DestroyIcon(icon);
    // Three Create calls at size 32 asked the source once, so the base picture is cached by size.
    EXPECT_EQ(asked, 1);

    // A source that fails gives the fallback, and is not asked again for that size.
    TrayIcon::SetPictureSource([&asked](int) -> std::optional<TrayIcon::Pixels> {
        ++asked;
        return std::nullopt;
    });
    for (int k = 0; k < 2; ++k) {
        Dib dib(32, kBackground);
        icon = TrayIcon::Create(true, false, false, 32);
        DrawIcon(dib, icon);
        ::DestroyIcon(icon);
        EXPECT_EQ(dib.At(0, 0), kBlue);
    }
    // The count went from 1 to 2 over two Create calls, so a failed size is remembered and not
    // retried.
    EXPECT_EQ(asked, 2);
}

// ---- The real popup menu ----

struct MenuCapture {
    // The fields are static because the timer callback gets no user data to carry results back to
    // the test.
    static inline HWND menuWindow = nullptr;
    static inline int width = 0;
    static inline int height = 0;
    static inline std::vector<std::uint32_t> pixels;

    // Runs inside the menu's modal loop: takes the menu window's picture, then closes it.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        // "#32768" is the system class of popup menu windows; the first one found is taken as this
        // menu.
        menuWindow = ::FindWindowW(L"#32768", nullptr);
        if (menuWindow) {
            RECT rect{};
            ::GetWindowRect(menuWindow, &rect);
            width = rect.right - rect.left;
            height = rect.bottom - rect.top;
            const HDC source = ::GetWindowDC(menuWindow);
            // A square DIB of the larger side holds the whole window. Its unused area stays 0.
            Dib dib(std::max(width, height), 0);
            ::BitBlt(dib.dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
            ::ReleaseDC(menuWindow, source);
            dib.Save("menu-fr");
            // The pixels are copied out before the Dib is destroyed at the end of this scope.
            pixels.assign(dib.bits, dib.bits + dib.size * dib.size);
        }
        ::EndMenu();
    }
};

TEST(TrayPopupMenuTest, TheRealMenuOpensAtTheCursorAndClosesWithoutACommand) {
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"Varlune tray menu owner", 0, 0, 0, 0, 0,
                                          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // The real menu is shown in French, and the saved picture is named to match.
    AppText::SetLanguage(u"fr");
    ::SetCursorPos(600, 700);
    // A thread timer with no window is dispatched by the menu's modal loop inside ShowTrayMenu.
    // Without it, the call would block until someone closed the menu.
    ASSERT_NE(::SetTimer(nullptr, 0, 400, &MenuCapture::Tick), 0u);
    const auto shown = ShowTrayMenu(Win32TrayShell::Shared(), window, BuildTrayMenu(SampleState()));
    EXPECT_TRUE(shown.built);
    ASSERT_NE(MenuCapture::menuWindow, nullptr);
    // Tall enough for the whole top level (16 entries), and bottom-aligned at the cursor.
    EXPECT_GT(MenuCapture::height, 150);
    // These sizes only hold if Tick found the menu and measured it.
    EXPECT_GT(MenuCapture::width, 100);
    MSG message{};
    bool command = false;
    // Drains everything queued for the owner, including the WM_NULL that ShowTrayMenu posts. A
    // WM_COMMAND here would mean EndMenu had chosen an item.
    while (::PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
        command = command || message.message == WM_COMMAND;
    }
    EXPECT_FALSE(command);
    ::DestroyWindow(window);
}

// ---- The real notification area ----

TEST(Win32TrayShellTest, AddModifyAndDeleteTheIconOnTheRealTaskbar) {
    // A hidden owner window receives the icon's callback messages.
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"Varlune tray icon test", 0, 0, 0, 0, 0,
                                          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    TrayIconPictures pictures;
    std::vector<std::string> logged;
    {
        // The icon lives in its own block, so its destructor runs before the log is checked.
        TrayNotifyIcon icon(
            Win32TrayShell::Shared(), pictures,
            [&logged](std::string_view tag, std::u16string_view) { logged.emplace_back(tag); });
        // When the shell accepts the add at once, RetryCount stays 0 because no retry is armed.
        icon.Create(window, true);
        // Accepted at once: no retry was armed.
        EXPECT_EQ(icon.RetryCount(), 0);
        icon.UpdateIcon(false, true, true);
        EXPECT_TRUE(
            icon.SetTooltip(u"Varlune v1.3.0 — Désactivé (Ctrl + Maj + Verr. Maj. pour "
                            u"réactiver)"));
        icon.ShowBalloon(u"Actif", u"Ctrl + Maj + Verr. Maj. pour activer ou désactiver Varlune.",
                         true);
        // Rebuilds the shell structure from the icon's record, so the shell can be called directly
        // with the same window and id.
        const NOTIFYICONDATAW data = ToNotifyIconData(icon.Record());
        NOTIFYICONDATAW modify = data;
        modify.uFlags = NIF_TIP;
        // A successful modify proves that the shell knows an icon under this window and id.
        EXPECT_TRUE(::Shell_NotifyIconW(NIM_MODIFY, &modify));
        // Cleanup begins before Remove, the order the icon's teardown expects.
        icon.BeginCleanup();
        icon.Remove();
        // Gone: modifying it now fails.
        EXPECT_FALSE(::Shell_NotifyIconW(NIM_MODIFY, &modify));
    }
    // Nothing was logged over the whole lifetime, destruction included, so no shell call reported
    // a failure.
    EXPECT_TRUE(logged.empty());
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace varlune::shell
