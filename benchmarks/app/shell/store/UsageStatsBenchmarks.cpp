#include <benchmark/benchmark.h>

#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/UsageStats.h"
#include "tests/app/shell/store/FakeStorePlatform.h"

namespace varlune::shell {
namespace {

// A loaded store on the Store package, no file: only counting is measured (the fake clock's
// lock included).
struct CountingStore {
    CountingStore() {
        platform.SetLocalTime(LocalTime{2025, 3, 7, 10, 0, 0, 0});
        options.policies = [] { return PolicySet{}; };
        options.channel = [] { return DistributionChannel::StorePackage; };
        stats.EnsureLoaded();
    }
    testing::FakeStorePlatform platform;
    ErrorLog log{platform, u"C:\\Data"};
    UsageStatsOptions options{u"C:\\Data"};
    UsageStats stats{platform, log, options};
};

// What the typing host reports for one key press: a single character.
void RecordOneCharacter(benchmark::State& state) {
    CountingStore store;
    for (auto _ : state) {
        store.stats.RecordEmittedText(u"\u00C9");
    }
}
BENCHMARK(RecordOneCharacter);

// A longer text, each kind of character in it.
void RecordMixedText(benchmark::State& state) {
    CountingStore store;
    const std::u16string_view text =
        u"\u00AB\u00A0D\u00E9j\u00E0 \u00C9t\u00E9, Stra\u00DFe "
        u"\u2192 \U0001F600\u00A0\u00BB";
    for (auto _ : state) {
        store.stats.RecordEmittedText(text);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(RecordMixedText);

// The classification alone, over every unit of the Basic Multilingual Plane.
void ClassifyEveryUnit(benchmark::State& state) {
    for (auto _ : state) {
        int counted = 0;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            counted += UsageStats::ClassifyCharacter(static_cast<char16_t>(c)).counted ? 1 : 0;
        }
        benchmark::DoNotOptimize(counted);
    }
    state.SetItemsProcessed(state.iterations() * 0x10000);
}
BENCHMARK(ClassifyEveryUnit);

}  // namespace
}  // namespace varlune::shell

BENCHMARK_MAIN();
