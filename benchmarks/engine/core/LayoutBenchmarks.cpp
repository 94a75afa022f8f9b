#include <benchmark/benchmark.h>

#include "engine/core/CompositionEngine.h"
#include "engine/core/EmbeddedResources.h"
#include "engine/core/LayoutJsonReader.h"

namespace varlune {
namespace {

// Part of start-up: open the embedded description, parse and check it, build the layout.
void LoadEmbeddedLayout(benchmark::State& state) {
    for (auto _ : state) {
        const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
        benchmark::DoNotOptimize(layout.Keys.size() + layout.DeadKeys.size());
    }
}
BENCHMARK(LoadEmbeddedLayout)->Unit(benchmark::kMillisecond);

// One key press through a pending dead key: the circumflex, then e.
void ComposeDeadKeyThenLetter(benchmark::State& state) {
    const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    CompositionEngine engine(layout);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.ProcessOutput(u"dk_circumflex"));
        benchmark::DoNotOptimize(engine.ProcessOutput(u"e"));
    }
}
BENCHMARK(ComposeDeadKeyThenLetter);

// Scan code of the digit row's last key, left of Backspace.
constexpr std::uint32_t kScanE12 = 0x0D;

// The layer lookup the key mapper makes for every key.
void SelectLayerWithCapsFallback(benchmark::State& state) {
    const Layout layout = LayoutJsonReader::Load(OpenEmbeddedResource("layout.json"));
    for (auto _ : state) {
        const KeyDefinition* key = layout.FindKey(kScanE12);
        benchmark::DoNotOptimize(key->GetOutput(true, false, true));
    }
}
BENCHMARK(SelectLayerWithCapsFallback);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
