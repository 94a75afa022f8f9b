// The tray's real picture under Wine: the embedded image scaled the way the tray scales it,
// at the notification area's sizes. The letters must stay apart: across the top of the
// letters a row reads light, blue, light (the V's arms around its open notch), blue, light
// (the L's stem); across the L's foot, the V's point and the foot; the key's lip has no
// letter in it. A sheet of the icons in every state, on a light and a dark taskbar and
// magnified, is written as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/TrayIcon.h"
#include "app/shell/VarluneApplicationStart.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::shell {
namespace {

using ui::ColourFromHex;
using ui::testing::PaintCanvas;

enum class Tone { Light, Blue, Mixed };

Tone ToneOf(std::uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (std::min({r, g, b}) >= 160) {
        return Tone::Light;
    }
    if (b >= 100 && r <= 80 && g <= 110) {
        return Tone::Blue;
    }
    return Tone::Mixed;
}

// The tones along a row, runs of the same tone merged and mixed pixels left out.
std::vector<Tone> RowTones(const TrayIcon::Pixels& pixels, int size, int row) {
    std::vector<Tone> runs;
    for (int x = 0; x < size; ++x) {
        const Tone tone = ToneOf(pixels[static_cast<std::size_t>(row * size + x)]);
        if (tone != Tone::Mixed && (runs.empty() || runs.back() != tone)) {
            runs.push_back(tone);
        }
    }
    return runs;
}

// The pixel row whose centre is nearest to a height of the 200-unit picture.
int RowAt(double units, int size) {
    return std::clamp(static_cast<int>(units * size / 200.0), 0, size - 1);
}

class TrayPictureTest : public ::testing::Test {
  protected:
    void SetUp() override { TrayIcon::SetPictureSource(&DrawAppPicture); }
    void TearDown() override { TrayIcon::SetPictureSource({}); }
};

TEST_F(TrayPictureTest, LettersStayApartAtTheTraySizes) {
    using enum Tone;
    for (const int size : {16, 20, 24, 32}) {
        SCOPED_TRACE(size);
        const auto pixels = TrayIcon::GetBasePixels(size);
        ASSERT_TRUE(pixels.has_value());
        EXPECT_EQ(RowTones(*pixels, size, RowAt(44, size)),
                  (std::vector<Tone>{Blue, Light, Blue, Light, Blue, Light, Blue}))
            << "top of the letters";
        const std::vector<Tone> foot = RowTones(*pixels, size, RowAt(128, size));
        EXPECT_EQ(std::count(foot.begin(), foot.end(), Light), 2) << "V point and L foot";
        const std::vector<Tone> lip = RowTones(*pixels, size, RowAt(175, size));
        EXPECT_EQ(std::count(lip.begin(), lip.end(), Light), 0) << "nothing under the band";
        EXPECT_EQ((*pixels)[0] >> 24, 0u) << "rounded corner";
        EXPECT_EQ((*pixels)[static_cast<std::size_t>(size / 2 * size)] >> 24, 0xFFu);
    }
}

TEST_F(TrayPictureTest, SheetOfTheIconsInEveryState) {
    struct State {
        bool active, caps, suspended;
    };
    const State states[] = {
        {true, false, false}, {false, false, false}, {true, true, false}, {false, false, true}};
    const int sizes[] = {16, 20, 32};
    const ui::ColorRef taskbars[] = {ColourFromHex(0xF3F3F3), ColourFromHex(0x202020)};
    constexpr int kCell = 40;
    constexpr int kZoom = 6;
    const int width = kCell * 4;
    const int height = kCell * 3 * 2;
    PaintCanvas sheet(width, height, 0);
    for (int t = 0; t < 2; ++t) {
        const RECT band{0, t * kCell * 3, width, (t + 1) * kCell * 3};
        const HBRUSH brush = ::CreateSolidBrush(taskbars[t]);
        ::FillRect(sheet.Dc(), &band, brush);
        ::DeleteObject(brush);
        for (int s = 0; s < 3; ++s) {
            for (int k = 0; k < 4; ++k) {
                HICON icon = TrayIcon::Create(states[k].active, states[k].caps, states[k].suspended,
                                              sizes[s]);
                ASSERT_NE(icon, nullptr);
                ::DrawIconEx(sheet.Dc(), k * kCell + 4, band.top + s * kCell + 4, icon, sizes[s],
                             sizes[s], 0, nullptr, DI_NORMAL);
                ::DestroyIcon(icon);
            }
        }
    }
    sheet.SavePng("tray-icons.png");
    // Magnified without smoothing, one picture pixel a block, to look at.
    PaintCanvas zoomed(width * kZoom, height * kZoom, 0);
    ::StretchBlt(zoomed.Dc(), 0, 0, width * kZoom, height * kZoom, sheet.Dc(), 0, 0, width, height,
                 SRCCOPY);
    zoomed.SavePng("tray-icons-zoomed.png");
    EXPECT_EQ(sheet.Pixel(1, 1), taskbars[0]);
}

}  // namespace
}  // namespace varlune::shell
