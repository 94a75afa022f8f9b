// The toggle notification's frame as drawing calls: background, outline, the centred line in
// the state's colour and language, at several scales.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/ToggleNotificationDrawing.h"
#include "app/ui/AppFonts.h"
#include "app/ui/AppText.h"
#include "app/ui/RecordingCanvas.h"
#include "tests/app/ui/FakeTextMeasurer.h"

namespace varlune::shell {
namespace {

using ui::DrawCall;

class ToggleNotificationDrawing : public ::testing::Test {
  protected:
    ToggleNotificationDrawing() {
        device.covers[std::u16string(ui::kTextFamily)] = u"Varlune onfactivédés";
    }
    void TearDown() override { ui::AppText::SetLanguage(u"fr"); }

    ui::testing::FakeTextMeasurer device;
    ui::NoTextMeasurer noScreen;
    ui::FontCoverageCache cache;
    ui::RecordingCanvas canvas{device};
    ui::PaperText text{canvas, noScreen, cache};
};

TEST_F(ToggleNotificationDrawing, FramesOfEachStateLanguageAndScale) {
    struct Case {
        const char16_t* language;
        bool on;
        float scale;
        ui::PixelRect client;
        int thickness;
        int fontHeight;
        std::u16string line;
        ui::ColorRef ink;
    };
    // The fake measures 10 pixels a unit; its descent is a quarter of the height.
    const Case cases[] = {
        {u"en", true, 1.0f, {0, 0, 240, 56}, 1, 14, u"Varlune on", 0x000F7B0F},
        {u"en", false, 1.0f, {0, 0, 240, 56}, 1, 14, u"Varlune off", 0x004A555B},
        {u"fr", true, 1.0f, {0, 0, 240, 56}, 1, 14, u"Varlune activé", 0x000F7B0F},
        {u"fr", false, 1.0f, {0, 0, 240, 56}, 1, 14, u"Varlune désactivé", 0x004A555B},
        // 1.5: the outline stays one pixel (truncated), the font 21.
        {u"en", true, 1.5f, {0, 0, 360, 84}, 1, 21, u"Varlune on", 0x000F7B0F},
        {u"fr", false, 2.0f, {0, 0, 480, 112}, 2, 28, u"Varlune désactivé", 0x004A555B},
        // Below 1 the outline and the font keep their floor.
        {u"en", true, 0.05f, {0, 0, 12, 3}, 1, 1, u"Varlune on", 0x000F7B0F},
    };
    for (const Case& c : cases) {
        ui::AppText::SetLanguage(c.language);
        canvas.Clear();
        DrawToggleNotification(text, c.client, c.on, c.scale);
        const ui::FontSpec font{std::u16string(ui::kTextFamily), c.fontHeight, 600, nullptr};
        const int width = static_cast<int>(c.line.size()) * 10;
        const int descent = c.fontHeight / 4;
        const int ascent = c.fontHeight - descent;
        const std::vector<DrawCall> expected{
            ui::FillRectCall{c.client, 0x00F1F8FA},
            ui::FrameRectCall{c.client, 0x00C3D2D9, c.thickness},
            ui::TextCall{font, c.line, (c.client.Width() - width) / 2,
                         (c.client.Height() - c.fontHeight) / 2 + ascent, c.ink},
        };
        EXPECT_EQ(canvas.Calls(), expected) << static_cast<int>(c.on) << " " << c.scale;
    }
}

}  // namespace
}  // namespace varlune::shell
