#include <benchmark/benchmark.h>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/LayoutLoader.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune {
namespace {

// A Windows that accepts every record and keeps nothing, so that only the engine is measured.
class AcceptingWin32Api final : public testing::FakeWin32Api {
  public:
    std::int16_t GetKeyState(int) override { return 0; }
    std::int16_t GetAsyncKeyState(int) override { return 0; }
    int ToUnicode(std::uint32_t, std::uint32_t, std::span<const std::uint8_t, 256>,
                  std::span<char16_t>, std::uint32_t) override {
        return 1;
    }
    std::uint32_t SendInput(std::span<const InputRecord> records) override {
        return static_cast<std::uint32_t>(records.size());
    }
};

using namespace varlune::virtual_keys;
// Scan codes of the AZERTY keys pressed here.
constexpr std::uint32_t kScanA = 0x10, kScanE = 0x12, kScanCircumflex = 0x1A;
constexpr std::uint32_t kVkE = 'E';

// One letter key press and release, decided and typed as Unicode input.
void DecideLetterKey(benchmark::State& state) {
    const Layout layout = LayoutLoader::Load("layout.json");
    AcceptingWin32Api api;
    KeyMapper mapper(layout, api);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mapper.HandleKey(kVkA, kScanA, 0, true));
        benchmark::DoNotOptimize(mapper.HandleKey(kVkA, kScanA, 0, false));
    }
}
BENCHMARK(DecideLetterKey);

// A dead key then the letter it composes with.
void DecideDeadKeyComposition(benchmark::State& state) {
    const Layout layout = LayoutLoader::Load("layout.json");
    AcceptingWin32Api api;
    KeyMapper mapper(layout, api);
    for (auto _ : state) {
        mapper.HandleKey(kVkOem6, kScanCircumflex, 0, true);
        mapper.HandleKey(kVkOem6, kScanCircumflex, 0, false);
        benchmark::DoNotOptimize(mapper.HandleKey(kVkE, kScanE, 0, true));
        mapper.HandleKey(kVkE, kScanE, 0, false);
    }
}
BENCHMARK(DecideDeadKeyComposition);

// One emission of a short word with a character outside the BMP.
void EmitText(benchmark::State& state) {
    const Layout layout = LayoutLoader::Load("layout.json");
    AcceptingWin32Api api;
    KeyMapper mapper(layout, api);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mapper.Emit(u"d\u00E9j\u00E0 \U0001F600"));
    }
}
BENCHMARK(EmitText);

}  // namespace
}  // namespace varlune

BENCHMARK_MAIN();
