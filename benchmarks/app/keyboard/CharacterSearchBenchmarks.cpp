// Loading the shipped character index and one search over all of its entries.
#include <benchmark/benchmark.h>

#include <string>

#include "app/keyboard/CharacterIndex.h"
#include "app/keyboard/CharacterSearch.h"
#include "app/keyboard/LanguageSearchTable.h"
#include "engine/core/EmbeddedResources.h"

namespace varlune::keyboard {
namespace {

void BM_LoadCharacterIndex(benchmark::State& state) {
    // The bytes are fetched once, outside the loop, so each iteration times parsing alone.
    const auto bytes = OpenEmbeddedResource(CharacterIndex::ResourceName);
    for (auto _ : state) {
        CharacterIndex index = CharacterIndex::Load(bytes);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_LoadCharacterIndex)->Unit(benchmark::kMillisecond);

void BM_LoadLanguageSearchTable(benchmark::State& state) {
    const auto bytes = OpenEmbeddedResource(LanguageSearchTable::ResourceName);
    for (auto _ : state) {
        LanguageSearchTable table = LanguageSearchTable::Load(bytes);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_LoadLanguageSearchTable)->Unit(benchmark::kMillisecond);

void BM_BuildSearchEntries(benchmark::State& state) {
    // Both shared instances are obtained before the loop, so only building the entries is timed.
    const auto& index = CharacterIndex::Instance();
    const auto& table = LanguageSearchTable::Instance();
    for (auto _ : state) {
        auto entries = CharacterSearch::BuildEntries(index, table);
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_BuildSearchEntries)->Unit(benchmark::kMillisecond);

// One keystroke in the search box: every entry scored, the first 20 kept.
void BM_Search(benchmark::State& state, std::u16string query) {
    CharacterSearch search;
    // One search runs before the timed loop, so work done only on the first search is not
    // measured.
    search.Search(u"warm up");
    for (auto _ : state) {
        search.Search(query);
        benchmark::DoNotOptimize(search.Total());
    }
}
// Each capture times one kind of query: a single letter, two words, a language name, a character
// name and a code point.
BENCHMARK_CAPTURE(BM_Search, letter, std::u16string(u"e"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, two_words, std::u16string(u"e up"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, language, std::u16string(u"bambara"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, special, std::u16string(u"circumflex accent"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, code_point, std::u16string(u"u+00e9"))->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varlune::keyboard

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
