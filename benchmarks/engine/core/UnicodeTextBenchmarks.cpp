/*
 * Times conversion to NFC, the NFC check and grapheme boundary search over one French text. The
 * text is built from a repeated sentence, in composed or decomposed form. Each benchmark builds
 * its buffers before the timed loop and reports two bytes per UTF-16 unit.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GraphemeClusters.h"
#include "engine/core/UnicodeNormalization.h"

namespace varlune::unicode {
namespace {

constexpr std::size_t kTextLength = 4000;

// A French text of 4,000 UTF-16 units, composed, or with its accents as combining marks.
std::u16string FrenchText(bool decomposed) {
    const std::u16string sentence =
        u"L\u2019\u00E9l\u00E8ve na\u00EFf a d\u00E9j\u00E0 vu l\u2019\u0153uvre o\u00F9 "
        u"No\u00EBl, \u00E2g\u00E9 et fran\u00E7ais, c\u00E9l\u00E8bre \u00AB\u00A0"
        u"l\u2019\u00E9t\u00E9\u00A0\u00BB\u202F! ";
    // Decomposing splits each accented letter, such as é, into a base letter and a combining mark,
    // so the decomposed piece holds more units.
    const std::u16string piece = decomposed ? ToNfd(sentence) : sentence;
    std::u16string text;
    while (text.size() < kTextLength) {
        text += piece;
    }
    // The last repeat overshoots, and cutting back makes both forms exactly 4,000 units long.
    text.resize(kTextLength);
    return text;
}

void NfcOfFrenchText(benchmark::State& state) {
    const std::u16string text = FrenchText(state.range(0) != 0);
    std::vector<char16_t> out(text.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToNfc(text, out));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
// Arg 0 runs on composed text and Arg 1 on decomposed text, read back through state.range(0).
BENCHMARK(NfcOfFrenchText)->Arg(0)->Arg(1)->ArgName("decomposed");

void IsNfcOfFrenchText(benchmark::State& state) {
    const std::u16string text = FrenchText(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsNfc(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(IsNfcOfFrenchText);

void GraphemeBoundariesOfFrenchText(benchmark::State& state) {
    const std::u16string text = FrenchText(state.range(0) != 0);
    // There is one slot more than there are units, room for a boundary at both the start and the
    // end.
    std::vector<std::size_t> out(text.size() + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GraphemeBoundaries(text, out));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(GraphemeBoundariesOfFrenchText)->Arg(0)->Arg(1)->ArgName("decomposed");

}  // namespace
}  // namespace varlune::unicode

BENCHMARK_MAIN();
