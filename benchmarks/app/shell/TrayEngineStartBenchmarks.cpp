// What the tray application's start-up does before its message loop, apart from the system
// calls: the embedded layout read, the engine objects made and wired in the tray's order, the
// first foreground decision and the hook installed. Windows itself is a fake here; the hidden
// window, the icon and GDI+ are measured only on Windows.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/shell/TrayApplicationRules.h"
#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/KeyboardHook.h"
#include "engine/windows/LayoutLoader.h"
#include "tests/engine/windows/fakes/FakeKeyboardHookSystem.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune {
namespace {

void LoadEmbeddedLayout(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutLoader::Load("layout.json"));
    }
}
BENCHMARK(LoadEmbeddedLayout)->Unit(benchmark::kMillisecond);

void StartEngineAsTheTrayDoes(benchmark::State& state) {
    testing::FakeWin32Api api;
    testing::FakeKeyboardHookSystem hooks;
    for (auto _ : state) {
        const Layout layout = LayoutLoader::Load("layout.json");
        KeyMapper mapper(layout, api);
        int posted = 0;
        mapper.StateChanged.Add([&posted] { ++posted; });
        mapper.ToggleRequested.Add([&posted] { ++posted; });
        KeyboardHook hook(mapper, hooks);
        hook.SearchRequested.Add([&posted] { ++posted; });
        hook.VirtualKeyboardRequested.Add([&posted] { ++posted; });
        hook.SetSuspended(false);
        hook.SetRemappingEnabled(true);
        mapper.Resynchronize(false);
        mapper.LayerManager().Configure(true, {u"dk_greek", u"dk_cyrillic", u"dk_scientific"}, 500);
        auto monitor = std::make_unique<ForegroundMonitor>(api);
        mapper.SetForegroundMonitor(monitor.get());
        mapper.OnForegroundChanged();
        const auto snapshot = monitor->Current();
        benchmark::DoNotOptimize(shell::ResolveSuspensionChange(
            snapshot ? snapshot->Mode : CompatibilityMode::Native, false,
            CompatibilitySuspendReason::None,
            snapshot ? snapshot->SuspendReason : CompatibilitySuspendReason::None));
        benchmark::DoNotOptimize(hook.Install());
        mapper.SetForegroundMonitor(nullptr);
        monitor->Dispose();
        benchmark::DoNotOptimize(posted);
    }
}
BENCHMARK(StartEngineAsTheTrayDoes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
