// The compact one-line form of a gesture, as the lists show it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/keyboard/Gesture.h"
#include "app/keyboard/KeyNotation.h"
#include "app/keyboard/KeyNotationStyle.h"
#include "app/keyboard/TablatureRenderer.h"
#include "app/keyboard/TablatureShapes.h"
#include "app/ui/AppFonts.h"

namespace varlune::keyboard {

namespace {

// A Label is a held modifier's name drawn in a filled box, a Key is the key's name in an outlined
// chip, and a Separator is the "then" word between two steps.
enum class ItemKind { Label, Key, Separator };

struct Item {
    ItemKind Kind;
    std::u16string Text;
    std::int32_t Width = 0;
};

// MetricsFor fills these fields positionally, so its initializer list must follow this declaration
// order.
struct CompactMetrics {
    ui::FontSpec LabelFont;
    ui::FontSpec KeyFont;
    ui::FontSpec SeparatorFont;
    std::int32_t Gap, LabelMargin, LabelHeight, KeyHeight, KeyMinWidth, KeyMargin;
    std::int32_t SeparatorMargin, LabelRadius, KeyRadius;
};

// Each px value is a 96-DPI design length scaled by fonts.Scale, listed as Gap, LabelMargin,
// LabelHeight, KeyHeight, KeyMinWidth, KeyMargin, SeparatorMargin, LabelRadius and KeyRadius.
CompactMetrics MetricsFor(ui::ScaledFonts fonts) {
    const auto px = [&fonts](float value) {
        return KeyNotationStyle::ScalePixels(value, fonts.Scale);
    };
    return {ui::FontSpec::Create(std::u16string(ui::kTextFamily), 11, 600, fonts),
            ui::FontSpec::Create(std::u16string(ui::kMonoFamily), 12, 600, fonts),
            ui::FontSpec::Create(std::u16string(ui::kTextFamily), 12, 400, fonts),
            px(5),
            px(6),
            px(20),
            px(22),
            px(22),
            px(5),
            px(3),
            px(2),
            px(3)};
}

// Every item is measured before any drawing so DrawCompact can sum the widths and right-align the
// line. Each step adds a separator (except the first), then its held modifier names, then its key.
// A key chip is its text plus both margins plus 2, and never narrower than KeyMinWidth.
std::vector<Item> LayOut(ui::PaperText& text, const GestureSteps& steps, const CompactMetrics& m,
                         bool compactCapsLockName) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GestureStep& step = steps[i];
        if (i > 0) {
            const std::u16string_view then = tablature::ThenWord();
            items.push_back({ItemKind::Separator, std::u16string(then),
                             text.MeasureWidth(then, m.SeparatorFont) + 2 * m.SeparatorMargin});
        }
        for (std::u16string& name : KeyNotation::HeldNames(step)) {
            const std::int32_t width = text.MeasureWidth(name, m.LabelFont) + 2 * m.LabelMargin;
            items.push_back({ItemKind::Label, std::move(name), width});
        }
        // compactCapsLockName picks Gesture's compact key naming instead of the short name.
        std::u16string key = compactCapsLockName
                                 ? Gesture::CompactKeyName(step.KeyCode, step.KeyLabel)
                                 : Gesture::ShortKeyName(step.KeyCode, step.KeyLabel);
        const std::int32_t width =
            std::max(m.KeyMinWidth, text.MeasureWidth(key, m.KeyFont) + 2 * m.KeyMargin + 2);
        items.push_back({ItemKind::Key, std::move(key), width});
    }
    return items;
}

}  // namespace

std::int32_t TablatureRenderer::DrawCompact(ui::PaperText& text, const GestureSteps& steps,
                                            bool selected, ui::ScaledFonts fonts,
                                            std::int32_t rightX, std::int32_t centreY, bool draw,
                                            bool compactCapsLockName) {
    // With no steps it returns 0 before items.size() - 1 below could wrap.
    if (steps.empty()) {
        return 0;
    }
    const CompactMetrics m = MetricsFor(fonts);
    const std::vector<Item> items = LayOut(text, steps, m, compactCapsLockName);
    std::int32_t total = 0;
    for (const Item& item : items) {
        total += item.Width;
    }
    // Gaps sit only between items: three items 20, 40 and 30 wide with Gap 5 total 100.
    total += static_cast<std::int32_t>(items.size() - 1) * m.Gap;
    // With draw false this only measures, so a caller can learn the width without painting.
    if (!draw) {
        return total;
    }

    ui::ICanvas& canvas = text.Canvas();
    const ui::ColorRef colour = selected ? kAccent : kInk;
    // Items run left to right from rightX - total, so the last one ends exactly at rightX.
    std::int32_t x = rightX - total;
    for (const Item& item : items) {
        const std::int32_t height = item.Kind == ItemKind::Label ? m.LabelHeight : m.KeyHeight;
        // Every box is centred vertically on centreY; labels use LabelHeight, keys and separators
        // use KeyHeight.
        const std::int32_t top = centreY - height / 2;
        const ui::PixelRect box{x, top, x + item.Width, top + height};
        switch (item.Kind) {
            case ItemKind::Label:
                tablature::RoundedBox(canvas, box, colour, colour, m.LabelRadius);
                // A label's text is white on the accent box when selected, and paper-coloured on
                // the ink box otherwise.
                text.DrawAligned(item.Text, m.LabelFont, box, selected ? kWhite : kPaper,
                                 ui::TextAlignment::Centre);
                break;
            case ItemKind::Key:
                tablature::RoundedBox(canvas, box, kWhite, colour, m.KeyRadius);
                text.DrawAligned(item.Text, m.KeyFont, box, colour, ui::TextAlignment::Centre);
                break;
            case ItemKind::Separator:
                text.DrawAligned(item.Text, m.SeparatorFont, box, kInkSoft,
                                 ui::TextAlignment::Centre);
                break;
        }
        x += item.Width + m.Gap;
    }
    return total;
}

}  // namespace varlune::keyboard
