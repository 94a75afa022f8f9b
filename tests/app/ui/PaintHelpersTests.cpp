// GDI helpers under Wine: embedded PNG decoding, icons, the GDI+ session, fills, the rounded
// button and text measuring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiObjects.h"
#include "app/ui/RoundedButton.h"
#include "engine/core/EmbeddedResources.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::ui {
namespace {

using testing::PaintCanvas;

// Each test in this fixture starts only once the GDI+ session is up; ASSERT_TRUE in SetUp stops
// the test body when EnsureGdiplus fails, so the loading and icon calls below never run without a
// session.
class GdiplusTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(GdiHelpers::EnsureGdiplus()); }
};

// Both fields are UINT because GdipGetImageWidth and GdipGetImageHeight write UINTs through the
// pointers they are given.
struct Size {
    UINT width = 0;
    UINT height = 0;
};

// The getters' status is ignored; when they fail the fields stay 0, and the size checks against
// the expected width and height then fail.
Size ImageSize(gdiplus::GpImage* image) {
    Size size;
    gdiplus::GdipGetImageWidth(image, &size.width);
    gdiplus::GdipGetImageHeight(image, &size.height);
    return size;
}

// A failed GdipBitmapGetPixel records a non-fatal failure and returns 0, so the test still fails
// even where 0 would pass a transparency check.
std::uint32_t ArgbAt(gdiplus::GpBitmap* bitmap, int x, int y) {
    Gdiplus::ARGB argb = 0;
    EXPECT_EQ(gdiplus::GdipBitmapGetPixel(bitmap, x, y, &argb), gdiplus::kOk);
    return argb;
}

// Each case names an embedded resource, its size in pixels and sample points with the ARGB colour
// GDI+ must decode there.
TEST_F(GdiplusTest, EmbeddedImagesDecodeWithTheirSizesAndColours) {
    struct Point {
        int x, y;
        std::uint32_t argb;
    };
    struct Case {
        const char* name;
        UINT width, height;
        std::vector<Point> points;
    };
    const Case cases[] = {
        // Transparent rounded corners; the accent key face, the white V and L, the V's open
        // notch, the gap between the letters, the darker front lip.
        {"favicon-varlune.png",
         200,
         200,
         {{0, 0, 0x00000000},
          {199, 199, 0x00000000},
          {100, 20, 0xFF1A3EF2},
          {30, 60, 0xFFFFFFFF},
          {134, 60, 0xFFFFFFFF},
          {170, 126, 0xFFFFFFFF},
          {58, 50, 0xFF1A3EF2},
          {110, 80, 0xFF1A3EF2},
          {100, 175, 0xFF0F2380}}},
        {"flag-fr.png", 78, 48, {{13, 24, 0xFF0055A4}, {39, 24, 0xFFFFFFFF}, {65, 24, 0xFFEF4135}}},
        {"flag-en.png",
         78,
         48,
         {{39, 24, 0xFFC8102E}, {39, 2, 0xFFC8102E}, {33, 2, 0xFFFFFFFF}, {5, 15, 0xFF012169}}},
    };
    // ASSERT_NE ends the whole test at the first image that does not load, so later cases are not
    // checked after such a failure.
    for (const Case& c : cases) {
        gdiplus::UniqueBitmap bitmap = GdiHelpers::LoadGdipBitmap(c.name);
        ASSERT_NE(bitmap, nullptr) << c.name;
        const Size size = ImageSize(bitmap.get());
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
        for (const Point& p : c.points) {
            // Fully transparent pixels may come back with any colour.
            const std::uint32_t argb = ArgbAt(bitmap.get(), p.x, p.y);
            // An expected value of 0 means a transparent pixel, so only the alpha byte (argb >>
            // 24) is compared.
            if (p.argb == 0) {
                EXPECT_EQ(argb >> 24, 0u) << c.name << " at " << p.x << "," << p.y;
            } else {
                // Every other point must match all four bytes exactly; the message prints what
                // came back in hex.
                EXPECT_EQ(argb, p.argb)
                    << c.name << " at " << p.x << "," << p.y << std::hex << " got " << argb;
            }
        }
    }
}

// Four inputs that must give a null bitmap: an unknown resource name, an empty span, plain text
// bytes and a truncated PNG.
TEST_F(GdiplusTest, MissingOrUndecodableImagesGiveNothing) {
    EXPECT_EQ(GdiHelpers::LoadGdipBitmap("no-such-image.png"), nullptr);
    EXPECT_EQ(GdiHelpers::DecodeGdipBitmap({}), nullptr);
    const std::string garbage = "this is not a picture at all, only text";
    EXPECT_EQ(GdiHelpers::DecodeGdipBitmap(
                  std::span(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size())),
              nullptr);
    const auto favicon = OpenEmbeddedResource("favicon-varlune.png");
    // first(40) takes only the first 40 bytes of the resource's span.
    EXPECT_EQ(GdiHelpers::DecodeGdipBitmap(favicon.first(40)), nullptr);  // header only
}

// The colour bitmap of an icon read back as 32-bit BGRA rows, top-down.
std::vector<std::uint32_t> IconPixels(HICON icon, int& size) {
    ICONINFO info{};
    // When GetIconInfo fails, the result is empty and size keeps the value the caller passed in.
    if (!::GetIconInfo(icon, &info)) {
        return {};
    }
    // GetIconInfo hands the caller a colour and a mask bitmap that it must delete, so each one
    // goes into a UniqueGdiObject at once.
    UniqueGdiObject<HBITMAP> colour(info.hbmColor);
    UniqueGdiObject<HBITMAP> mask(info.hbmMask);
    BITMAP bm{};
    ::GetObjectW(colour.get(), sizeof(bm), &bm);
    // Only the width is reported; the pixel count below uses both width and height.
    size = bm.bmWidth;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for top-down rows, so pixels[0] is the top-left corner.
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    // 32 bits with BI_RGB give one uint32_t per pixel, with the alpha in the top byte.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    // GetDIBits needs a device context; the screen's is used, because the memory bitmap belongs to
    // no DC here.
    WindowDc screen(nullptr);
    ::GetDIBits(screen.Get(), colour.get(), 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                DIB_RGB_COLORS);
    return pixels;
}

// Icons of 16, 32 and 48 pixels are made from the favicon; each must be transparent at its corner
// and opaque at its centre.
TEST_F(GdiplusTest, IconFromTheFaviconKeepsItsTransparency) {
    gdiplus::UniqueBitmap favicon = GdiHelpers::LoadGdipBitmap("favicon-varlune.png");
    ASSERT_NE(favicon, nullptr);
    // The icons side by side on paper, to look at.
    PaintCanvas sheet(16 + 32 + 48 + 40, 56, ColourFromHex(0xFAF8F1));
    int x = 8;
    for (const int wanted : {16, 32, 48}) {
        HICON icon = GdiHelpers::IconFromImage(favicon.get(), wanted);
        ASSERT_NE(icon, nullptr) << wanted;
        ::DrawIconEx(sheet.Dc(), x, 4, icon, wanted, wanted, 0, nullptr, DI_NORMAL);
        // Icons are drawn at x 8, 32 and 72.
        x += wanted + 8;
        int size = 0;
        const auto pixels = IconPixels(icon, size);
        ::DestroyIcon(icon);
        ASSERT_EQ(size, wanted);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(wanted * wanted));
        // pixels[0] is the top-left corner, which must have alpha 0 like the favicon's rounded
        // corner.
        EXPECT_EQ(pixels[0] >> 24, 0u) << "corner of " << wanted;
        // The centre index is row wanted/2 times the width plus column wanted/2; for 32 that is 16
        // · 32 + 16 = 528.
        const std::uint32_t centre =
            pixels[static_cast<std::size_t>(wanted / 2 * wanted + wanted / 2)];
        EXPECT_EQ(centre >> 24, 0xFFu) << "centre of " << wanted;
    }
    // The picture is written before the pixel checks, so it exists to look at even when they fail.
    sheet.SavePng("favicon-icons.png");
    // The point (16, 12) is the centre of the 16-pixel icon drawn at (8, 4).
    EXPECT_NE(sheet.Pixel(8 + 8, 4 + 8), ColourFromHex(0xFAF8F1)) << "16-pixel key drawn";
    // The point (2, 2) lies above and to the left of every icon.
    EXPECT_EQ(sheet.Pixel(2, 2), ColourFromHex(0xFAF8F1)) << "around the icons";
    // A null image, a size of zero and a negative size each give no icon.
    EXPECT_EQ(GdiHelpers::IconFromImage(nullptr, 32), nullptr);
    EXPECT_EQ(GdiHelpers::IconFromImage(favicon.get(), 0), nullptr);
    EXPECT_EQ(GdiHelpers::IconFromImage(favicon.get(), -4), nullptr);
}

// The session can be ensured twice, shut down twice and started again, and images still load after
// the restart.
TEST(GdiplusSessionWin32Test, RestartsAfterShutdown) {
    ASSERT_TRUE(GdiHelpers::EnsureGdiplus());
    ASSERT_TRUE(GdiHelpers::EnsureGdiplus());
    GdiHelpers::ShutdownGdiplus();
    GdiHelpers::ShutdownGdiplus();  // once stopped, nothing more to do
    ASSERT_TRUE(GdiHelpers::EnsureGdiplus());
    EXPECT_NE(GdiHelpers::LoadGdipBitmap("flag-fr.png"), nullptr);
}

// The rectangle {5, 6, 25, 16} holds 20 × 10 = 200 pixels. The whole-canvas count is also 200, so
// no paint falls on the exclusive right or bottom edge.
TEST(GdiHelpersDrawTest, FillSolidRectIsExact) {
    PaintCanvas canvas(40, 30, 0xFFFFFF);
    GdiHelpers::FillSolidRect(canvas.Dc(), {5, 6, 25, 16}, ColourFromHex(0x1A3EF2));
    EXPECT_EQ(canvas.Count({5, 6, 25, 16}, ColourFromHex(0x1A3EF2)), 200);
    EXPECT_EQ(canvas.Count({0, 0, 40, 30}, ColourFromHex(0x1A3EF2)), 200);
}

TEST(GdiHelpersDrawTest, RoundedButtonColoursByState) {
    struct Case {
        bool primary, hovered, pressed, enabled, paper;
        std::uint32_t fill, border;
    };
    const Case cases[] = {
        {true, false, false, true, true, 0x1A3EF2, 0x1A3EF2},
        {true, true, false, true, true, 0x1A34BA, 0x1A34BA},
        {false, false, false, true, true, 0xFFFFFF, 0x1B1813},
        {false, false, true, true, true, 0xF1EDE2, 0x1B1813},
        {false, false, false, false, true, 0xFAF8F1, 0xD9D2C3},
        {false, true, false, true, false, 0xF3F5F8, 0x8A8A8A},
    };
    const ColorRef background = ColourFromHex(0xEFF1FE);
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // Each case gets a band 50 pixels high on a black canvas, so pixels the button leaves alone
    // read 0.
    PaintCanvas canvas(140, 50 * static_cast<int>(std::size(cases)), 0x000000);
    int top = 0;
    for (const Case& c : cases) {
        GdiCanvas onCanvas(canvas.Dc());
        // The button spans x 10 to 130 and y top+10 to top+42, with corner radius 6.
        DrawRoundedButton(onCanvas, {10, top + 10, 130, top + 42}, u"Button", font, c.primary,
                          c.hovered, c.pressed, c.enabled, 6, background, c.paper);
        // y top+26 is the button's vertical middle. x 16 lies 6 pixels inside the left edge, where
        // the fill shows; x 10 is the left edge, where the border shows.
        EXPECT_EQ(canvas.Pixel(16, top + 26), ColourFromHex(c.fill)) << top;
        EXPECT_EQ(canvas.Pixel(10, top + 26), ColourFromHex(c.border)) << top;
        // The corner pixel reads the background colour passed in, not the canvas black, so the
        // button paints its cut-off corners itself.
        EXPECT_EQ(canvas.Pixel(10, top + 10), background) << "rounded corner " << top;
        EXPECT_EQ(canvas.Pixel(5, top + 5), 0u) << "outside the button " << top;
        top += 50;
    }
    canvas.SavePng("rounded-buttons.png");
}

TEST(GdiHelpersDrawTest, MeasuringRestoresTheFontAndMeasures) {
    PaintCanvas canvas(10, 10, 0xFFFFFF);
    // The stock system font is selected first, so the checks below can see whether measuring put
    // it back.
    HFONT previous = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    ::SelectObject(canvas.Dc(), previous);
    UniqueGdiObject<HFONT> font(
        ::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    const int wide = GdiHelpers::MeasureTextWidth(canvas.Dc(), font.get(), u"WWWW");
    EXPECT_EQ(::GetCurrentObject(canvas.Dc(), OBJ_FONT), previous);
    const int narrow = GdiHelpers::MeasureTextWidth(canvas.Dc(), font.get(), u"i");
    EXPECT_GT(wide, narrow);
    EXPECT_GT(narrow, 0);
    const int oneLine =
        GdiHelpers::MeasureTextHeight(canvas.Dc(), font.get(), u"word", 400, DT_WORDBREAK);
    const int wrapped = GdiHelpers::MeasureTextHeight(canvas.Dc(), font.get(),
                                                      u"word word word word", 60, DT_WORDBREAK);
    EXPECT_EQ(::GetCurrentObject(canvas.Dc(), OBJ_FONT), previous);
    // A single line in a 20-pixel font is at least 20 pixels high.
    EXPECT_GE(oneLine, 20);
    EXPECT_GE(wrapped, 3 * oneLine);
}

}  // namespace
}  // namespace varlune::ui
