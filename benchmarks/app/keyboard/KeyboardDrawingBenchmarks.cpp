// What a mouse move and a repaint of the drawn keyboard cost: hit testing, one key tooltip and
// the whole paper keyboard drawn into a recording canvas.
#include <benchmark/benchmark.h>

#include "app/keyboard/KeyboardRenderer.h"
#include "app/keyboard/PaperKeyboard.h"
#include "app/ui/RecordingCanvas.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"

namespace varlune::keyboard {
namespace {

const Layout& ShippedLayout() {
    static const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    return layout;
}

// A point on the right Ctrl, the last key in list order: the longest walk.
// Scan code of the key that types e.
constexpr std::uint32_t kScanE = 0x12;

void BM_HitTestLastKey(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyboardRenderer::HitTest(0, 0, 48.0f, 770, 240, true));
    }
}
BENCHMARK(BM_HitTestLastKey);

void BM_KeyTooltipWithPendingDeadKey(benchmark::State& state) {
    KeyboardRenderState render;
    render.PendingDeadKey = u"dk_circumflex";
    const Layout& layout = ShippedLayout();
    // The character index loads on first use, outside the measure.
    KeyboardRenderer::BuildKeyTooltip(layout, KeyboardRenderProfile::Full, render, kScanE, u"E");
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyboardRenderer::BuildKeyTooltip(
            layout, KeyboardRenderProfile::Full, render, kScanE, u"E"));
    }
}
BENCHMARK(BM_KeyTooltipWithPendingDeadKey);

void BM_PaperKeyboardAllLegends(benchmark::State& state) {
    ui::NoTextMeasurer device;
    ui::NoTextMeasurer screen;
    ui::FontCoverageCache cache;
    ui::RecordingCanvas canvas(device);
    ui::PaperText text(canvas, screen, cache);
    PaperKeyboardState paper;
    paper.Profile = KeyboardRenderProfile::Lesson;
    const Layout& layout = ShippedLayout();
    for (auto _ : state) {
        canvas.Clear();
        PaperKeyboard::Draw(text, 0, 0, 48.0f, layout, PaperKeyboardMode::AllLegends, paper,
                            nullptr);
        benchmark::DoNotOptimize(canvas.Calls().size());
    }
}
BENCHMARK(BM_PaperKeyboardAllLegends)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varlune::keyboard

BENCHMARK_MAIN();
