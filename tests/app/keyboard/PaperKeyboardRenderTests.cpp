// The paper keyboard drawn off-screen under Wine through the GDI canvas at 96 and 144 DPI, on a
// paper page and on a high-contrast one: all legends with held, hinted, stepped, pressed and
// wrong keys, the current layer under a pending dead key and with Caps Lock, the lesson profile
// and the map face.
// Each sheet is written as a PNG to look at; the checks read pixels away from shape edges
// (GDI+ under Wine does not anti-alias).
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/keyboard/KeyboardRenderer.h"
#include "app/keyboard/PaperKeyboard.h"
#include "app/ui/AppFonts.h"
#include "app/ui/GdiCanvas.h"
#include "app/ui/GdiTextMeasurer.h"
#include "app/ui/PaperPalette.h"
#include "app/ui/PaperText.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"
#include "tests/app/ui/PaintCanvas.h"

namespace varlune::keyboard {
namespace {

using namespace paper_keyboard_colours;
using ui::ColorRef;
using ui::PixelRect;

const Layout& ShippedLayout() {
    static const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    return layout;
}

// The page behind the keyboard in the "High Contrast Black" scheme.
constexpr ColorRef kHighContrastPage = ui::ColourFromHex(0x000000);

struct SheetCase {
    const char* Name;
    int Dpi;
    ColorRef Page;
};

const VisualKey& KeyOf(std::int32_t scanCode, std::u16string_view label = {}) {
    for (const VisualKey& key : KeyboardRenderer::Keys()) {
        if ((scanCode != 0 && key.Scancode == scanCode) || (scanCode == 0 && key.Label == label)) {
            return key;
        }
    }
    throw std::logic_error("no such key");
}

class PaperKeyboardSheet : public ::testing::TestWithParam<SheetCase> {
  protected:
    static void SetUpTestSuite() { ui::AppFonts::Process().EnsureRegistered(); }

    float KeySize() const { return 48.0f * static_cast<float>(GetParam().Dpi) / 96.0f; }
    int Margin() const { return GetParam().Dpi / 8; }
    // The top of drawing i on the sheet.
    int Top(int i) const {
        return Margin() + i * (PaperKeyboard::Measure(KeySize()).Height + Margin());
    }
    // A point inside the key, near its left edge, halfway down its upper row: away from legends.
    std::pair<int, int> Inside(const VisualKey& key, int drawing) const {
        const PixelRect r = PaperKeyboard::KeyRect(key, Margin(), Top(drawing), KeySize());
        const int thick = std::max(2, ui::RoundHalfEven(2.0f * KeySize() / 48.0f));
        return {r.Left + thick + 2, r.Top + static_cast<int>(KeySize() / 2)};
    }
};

TEST_P(PaperKeyboardSheet, DrawsEveryModeAndKeepsItsOwnColours) {
    const SheetCase& c = GetParam();
    const PaperKeyboardSize size = PaperKeyboard::Measure(KeySize());
    ui::testing::PaintCanvas picture(size.Width + 2 * Margin(), Top(5), c.Page);
    ui::FontCoverageCache cache;
    {
        ui::GdiCanvas canvas(picture.Dc());
        ui::PaperText text(canvas, ui::ScreenTextMeasurer::Instance(), cache);

        PaperKeyboardState held;
        held.ShiftHeld = true;
        held.HighlightedScanCodes = {0x12};
        held.HighlightedKeyNames = {u"AltGr"};
        held.StepNumbers = {{0x1E, 1}, {0x12, 2}};
        held.StepNumbersByName = {{u"AltGr", 3}};
        held.PressedScanCode = 0x10;
        held.ErrorScanCode = 0x2C;
        held.ShowActiveLegend = true;
        PaperKeyboard::Draw(text, Margin(), Top(0), KeySize(), ShippedLayout(),
                            PaperKeyboardMode::AllLegends, held, nullptr);

        PaperKeyboardState pending;
        pending.PendingDeadKey = u"dk_circumflex";
        pending.StepNumbers = {{0x16, 1}};
        pending.StepTexts = {{0x16, u"\u00FB"}};
        PaperKeyboard::Draw(text, Margin(), Top(1), KeySize(), ShippedLayout(),
                            PaperKeyboardMode::CurrentLayer, pending, nullptr);

        PaperKeyboardState lesson;
        lesson.Profile = KeyboardRenderProfile::Lesson;
        lesson.Targets = {u"\u2264"};
        lesson.AltGrHeld = true;
        PaperKeyboard::Draw(text, Margin(), Top(2), KeySize(), ShippedLayout(),
                            PaperKeyboardMode::AllLegends, lesson, nullptr);

        PaperKeyboardState map;
        map.MapFace = true;
        map.MapScanCodes = {0x10, 0x12, 0x1A};
        map.MapKeyNames = {u"Verr. Maj.", u"AltGr"};
        PaperKeyboard::Draw(text, Margin(), Top(3), KeySize(), ShippedLayout(),
                            PaperKeyboardMode::AllLegends, map, nullptr);

        PaperKeyboardState caps;
        caps.CapsLockOn = true;
        caps.ErrorScanCode = 0x10;
        caps.PressedScanCode = 0x10;
        PaperKeyboard::Draw(text, Margin(), Top(4), KeySize(), ShippedLayout(),
                            PaperKeyboardMode::CurrentLayer, caps, nullptr);
    }
    picture.SavePng(std::string("paper-keyboard-") + c.Name + ".png");

    auto pixel = [&](std::pair<int, int> at) { return picture.Pixel(at.first, at.second); };
    // The page shows around the keys and left of the Enter key's lower part (whose left edge
    // is 1.25 units in from its right; the "*" key reaches under its upper row).
    EXPECT_EQ(picture.Pixel(Margin() / 2, Margin() / 2), c.Page);
    const VisualKey& enter = KeyOf(0x1C);
    const PixelRect e = PaperKeyboard::KeyRect(enter, Margin(), Top(0), KeySize());
    const int lowerLeft = e.Right - static_cast<int>((e.Right - e.Left) * 1.25f / enter.W);
    EXPECT_EQ(picture.Pixel(lowerLeft - 2, e.Bottom - 5), c.Page);
    EXPECT_EQ(picture.Pixel(e.Right - 6, e.Bottom - 5), kFunctionFill);
    EXPECT_EQ(picture.Pixel(e.Left + 6, e.Top + 6), kFunctionFill);
    // Drawing 0: held Shift in the accent, first step yellow, a hint's thick outline, the
    // pressed key light, the wrong key's red outline and ring; plain keys white in every page.
    EXPECT_EQ(pixel(Inside(KeyOf(0, u"Maj \u21E7"), 0)), kAccent);
    EXPECT_EQ(pixel(Inside(KeyOf(0x1E), 0)), kFirstStepFill);
    EXPECT_EQ(pixel(Inside(KeyOf(0x10), 0)), kPressedFill);
    EXPECT_EQ(pixel(Inside(KeyOf(0x13), 0)), kCharacterFill);
    EXPECT_EQ(pixel(Inside(KeyOf(0x3A), 0)), kFunctionFill);
    const PixelRect hint = PaperKeyboard::KeyRect(KeyOf(0x12), Margin(), Top(0), KeySize());
    EXPECT_EQ(picture.Pixel(hint.Left + 1, hint.Top + static_cast<int>(KeySize() / 2)), kAccent);
    const PixelRect wrong = PaperKeyboard::KeyRect(KeyOf(0x2C), Margin(), Top(0), KeySize());
    const int middle = wrong.Top + static_cast<int>(KeySize() / 2);
    EXPECT_EQ(picture.Pixel(wrong.Left + 1, middle), kWrong);
    EXPECT_EQ(picture.Pixel(wrong.Left - 1, middle), kWrong);
    // Drawing 1: keys the pending circumflex does not compose are drawn empty; its own key is
    // light.
    EXPECT_EQ(pixel(Inside(KeyOf(0x02), 1)), kEmptyFill);
    EXPECT_EQ(pixel(Inside(KeyOf(0x1A), 1)), kPressedFill);
    EXPECT_EQ(pixel(Inside(KeyOf(0x12), 1)), kCharacterFill);
    EXPECT_EQ(pixel(Inside(KeyOf(0x16), 1)), kFirstStepFill);
    // Drawing 2: Alt Gr held in the accent.
    EXPECT_EQ(pixel(Inside(KeyOf(0, u"AltGr"), 2)), kAccent);
    // Drawing 4: Caps Lock held; the wrong key stays red although it is also pressed; the
    // dead key "^" has a dashed outline (looked at, not counted).
    EXPECT_EQ(pixel(Inside(KeyOf(0x3A), 4)), kAccent);
    const PixelRect wrongA = PaperKeyboard::KeyRect(KeyOf(0x10), Margin(), Top(4), KeySize());
    EXPECT_EQ(picture.Pixel(wrongA.Left + 1, wrongA.Top + static_cast<int>(KeySize() / 2)), kWrong);
    EXPECT_EQ(pixel(Inside(KeyOf(0x10), 4)), kCharacterFill);
}

INSTANTIATE_TEST_SUITE_P(
    DpiAndPage, PaperKeyboardSheet,
    ::testing::Values(SheetCase{"96-paper", 96, ui::PaperPalette::PaperColours().Paper},
                      SheetCase{"144-paper", 144, ui::PaperPalette::PaperColours().Paper},
                      SheetCase{"96-high-contrast", 96, kHighContrastPage},
                      SheetCase{"144-high-contrast", 144, kHighContrastPage}),
    [](const auto& info) {
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
}  // namespace varlune::keyboard
