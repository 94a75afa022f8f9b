// Mini keyboards drawn for real with GDI and GDI+ on a memory bitmap at 96 and 144 DPI: the
// whole-gesture form with its badges and caption, and the frames form, for a direct key, the
// Caps Lock plan and a Shift + Alt Gr step; checked where their colours must be and written as
// a picture for a person to look at. Checks read pixels away from shape edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/keyboard/KeyNotationStyle.h"
#include "app/keyboard/MiniKeyboardRenderer.h"
#include "app/ui/AppFonts.h"
#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiHelpers.h"
#include "app/ui/GdiTextMeasurer.h"
#include "app/ui/PaperText.h"
#include "tests/app/keyboard/LanguageScope.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::keyboard {
namespace {

using ui::ColorRef;
using ui::testing::PaintCanvas;

constexpr ColorRef kSurface = ui::ColourFromHex(0xFAF8F1);
constexpr ColorRef kAccent = ui::ColourFromHex(0x1A3EF2);
constexpr ColorRef kWhite = ui::ColourFromHex(0xFFFFFF);
constexpr ColorRef kInk = ui::ColourFromHex(0x1B1813);
constexpr ColorRef kCaption = ui::ColourFromHex(0x5B554A);

GestureStep Step(std::u16string code, std::u16string label, bool shift = false,
                 bool altGr = false) {
    return GestureStep{shift, altGr, std::move(code), std::move(label)};
}

struct DpiCase {
    int dpi;
    float scale;
    const char* picture;
};

const MiniKey& KeyNamed(const std::vector<MiniKey>& keys, std::u16string_view name) {
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const MiniKey& key) {
        return key.Key.ContextId.value_or(key.Key.Label) == name;
    });
    if (found == keys.end()) {
        ADD_FAILURE() << "no such key";
        return keys.front();
    }
    return *found;
}

// The key's middle, clear of its label in the top-left corner.
int MidX(const MiniKey& key) {
    return (key.Rect.Left + key.Rect.Right) / 2 + 1;
}
int LowY(const MiniKey& key) {
    return key.Rect.Bottom - 2;
}

class MiniKeyboardWin32Test : public ::testing::TestWithParam<DpiCase> {
  protected:
    void SetUp() override {
        ui::AppFonts::Process().EnsureRegistered();
        ASSERT_TRUE(ui::GdiHelpers::EnsureGdiplus());
    }
};

TEST_P(MiniKeyboardWin32Test, BothFormsAsAPicture) {
    const DpiCase& c = GetParam();
    testing::LanguageScope french(u"fr");
    const float s = c.scale;
    const auto px = [s](float v) { return KeyNotationStyle::ScalePixels(v, s); };
    const float k = 14.0f * s;
    PaintCanvas pixels(px(1000), px(760), kSurface);
    ui::GdiCanvas canvas(pixels.Dc());
    ui::FontCoverageCache cache;
    ui::PaperText text(canvas, ui::ScreenTextMeasurer::Instance(), cache);

    const GestureSteps direct{Step(u"KeyQ", u"A")};
    const GestureSteps capsPlan{Step(u"CapsLock", u"Verr. Maj."), Step(u"KeyQ", u"A"),
                                Step(u"CapsLock", u"Verr. Maj.")};
    const GestureSteps shiftAltGr{Step(u"Digit2", u"\u00E9", true, true)};

    const int x = px(16);
    int y = px(16);
    // The whole-gesture form, side by side.
    int left = x;
    int rowHeight = 0;
    for (const GestureSteps* steps : {&direct, &capsPlan, &shiftAltGr}) {
        const MiniKeyboardSize size = MiniKeyboardRenderer::Measure(text, *steps, k, nullptr, s);
        const int used = MiniKeyboardRenderer::Draw(text, left, y, k, *steps, nullptr, s);
        EXPECT_EQ(used, size.Height);
        const std::vector<MiniKey> keys =
            MiniKeyboardRenderer::BuildKeys(*steps, std::nullopt, left, y, k);
        const MiniKeyboardMetrics metrics = MiniKeyboardMetrics::ForKeySize(k);
        // The frame's white inside and its outline (Wine's aliased GDI+ puts the pen's pixel
        // one inside the edge).
        const int middle = y + metrics.Keyboard.Height / 2;
        EXPECT_EQ(pixels.Pixel(left + 3, middle), kWhite);
        EXPECT_EQ(pixels.Count({left, middle, left + 2, middle + 1}, ui::ColourFromHex(0xD9D2C3)),
                  1);
        for (const MiniKey& key : keys) {
            if (key.State == MiniKeyState::Struck) {
                EXPECT_EQ(pixels.Pixel(MidX(key), LowY(key)), kAccent);
                // The first badge's ink centre, over the key's top-right corner.
                const int d = metrics.BadgeDiameter;
                const int o = std::max(0, metrics.Margin - metrics.BadgeGap - 1);
                const int badgeRight = key.Rect.Right + o + 1;
                EXPECT_GT(
                    pixels.Count(
                        {badgeRight - d, key.Rect.Top - o, badgeRight, key.Rect.Top - o + d}, kInk),
                    d * d / 3);
            } else if (key.State == MiniKeyState::Held) {
                // The tint shows in the top-left corner, clear of the label and the badge.
                const int pen = std::max(2, ui::RoundHalfEven(2.0f * s));
                EXPECT_EQ(pixels.Pixel(key.Rect.Left + pen + 2, key.Rect.Top + pen + 1),
                          ui::BlendColours(kAccent, kWhite, 0.15f));
                EXPECT_EQ(pixels.Pixel(key.Rect.Left + 1, key.Rect.Top + pen + 1), kAccent);
            }
        }
        // The caption is there and nothing spills past the measured box.
        const ui::PixelRect caption{left, y + metrics.Keyboard.Height, left + size.Width,
                                    y + size.Height};
        EXPECT_GT(pixels.Count(caption, kCaption), 0);
        EXPECT_EQ(
            pixels.CountOther(
                {left + size.Width + 1, y, left + size.Width + px(8), y + size.Height}, kSurface),
            0);
        EXPECT_EQ(
            pixels.CountOther({left, y + size.Height, left + size.Width, y + size.Height + px(4)},
                              kSurface),
            0);
        left += size.Width + px(24);
        rowHeight = std::max(rowHeight, size.Height);
    }
    EXPECT_EQ(
        KeyNamed(MiniKeyboardRenderer::BuildKeys(capsPlan, std::nullopt, 0, 0, k), u"Verr. Maj.")
            .Numbers,
        (std::vector<std::int32_t>{1, 3}));

    // The frames form, one row per gesture.
    y += rowHeight + px(24);
    for (const GestureSteps* steps : {&direct, &capsPlan, &shiftAltGr}) {
        const MiniKeyboardSize size =
            MiniKeyboardRenderer::MeasureSequence(text, *steps, nullptr, s, k);
        ASSERT_LE(x + size.Width, pixels.Width());
        EXPECT_EQ(MiniKeyboardRenderer::DrawSequence(text, x, y, k, *steps, nullptr, s),
                  size.Height);
        // The first frame's numbered disc and its caption.
        const int band = px(20);
        EXPECT_EQ(pixels.Pixel(x + band / 5, y + band / 2), kInk);  // left of the number
        EXPECT_GT(pixels.Count({x + band, y, x + band + px(60), y + band}, kCaption), 0);
        EXPECT_EQ(
            pixels.CountOther({x + size.Width + 1, y, pixels.Width(), y + size.Height}, kSurface),
            0)
            << "nothing right of the measured width";
        y += size.Height + px(20);
    }
    pixels.SavePng(c.picture);
}

INSTANTIATE_TEST_SUITE_P(Dpi, MiniKeyboardWin32Test,
                         ::testing::Values(DpiCase{96, 1.0f, "mini-keyboard-96dpi.png"},
                                           DpiCase{144, 1.5f, "mini-keyboard-144dpi.png"}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             return "At" + std::to_string(info.param.dpi) + "Dpi";
                         });

}  // namespace
}  // namespace varlune::keyboard
