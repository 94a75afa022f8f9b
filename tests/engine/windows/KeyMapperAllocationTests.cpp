#include <gtest/gtest.h>

#include "engine/windows/KeyMapper.h"
#include "engine/windows/LayoutLoader.h"
#include "tests/engine/windows/KeyMapperTestSupport.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"
#include "tests/support/AllocationCounter.h"

namespace varlune {
namespace {

using namespace testing::keys;

// A Windows that accepts every record without keeping them (the scripted fake records calls,
// which allocates).
class AcceptingWin32Api final : public testing::FakeWin32Api {
  public:
    std::int16_t GetKeyState(int) override { return 0; }
    std::int16_t GetAsyncKeyState(int virtualKey) override {
        return virtualKey == static_cast<int>(kVkLShift) ? std::int16_t(-32768) : 0;
    }
    int ToUnicode(std::uint32_t, std::uint32_t, std::span<const std::uint8_t, 256>,
                  std::span<char16_t>, std::uint32_t) override {
        return 1;
    }
    std::uint32_t SendInput(std::span<const InputRecord> records) override {
        sent += records.size();
        return static_cast<std::uint32_t>(records.size());
    }
    std::size_t sent = 0;
};

TEST(KeyDecisionPath, NeedsNoAllocation) {
    const Layout layout = LayoutLoader::Load("layout.json");
    AcceptingWin32Api api;
    KeyMapper mapper(layout, api);
    // Warm up: the first key of each kind may size the mapper's lists.
    for (int round = 0; round < 2; ++round) {
        mapper.HandleKey('A', kScanA, 0, true);
        mapper.HandleKey('A', kScanA, 0, false);
        mapper.HandleKey(kVkOem6, kScanCircumflex, 0, true);
        mapper.HandleKey(kVkOem6, kScanCircumflex, 0, false);
        mapper.HandleKey('E', kScanE, 0, true);
        mapper.HandleKey('E', kScanE, 0, false);
    }
    const std::size_t sentBefore = api.sent;
    const std::size_t before = ::varlune::testing::AllocationCount();
    // Letters, a dead-key composition, a shifted letter and a passed key.
    mapper.HandleKey('A', kScanA, 0, true);
    mapper.HandleKey('A', kScanA, 0, false);
    mapper.HandleKey(kVkOem6, kScanCircumflex, 0, true);
    mapper.HandleKey(kVkOem6, kScanCircumflex, 0, false);
    mapper.HandleKey('E', kScanE, 0, true);
    mapper.HandleKey('E', kScanE, 0, false);
    mapper.UpdateModifiers(kVkLShift, kScanLShift, 0, true, false);
    mapper.HandleKey(kVkLShift, kScanLShift, 0, true);
    mapper.HandleKey('Z', kScanZ, 0, true);
    mapper.HandleKey('Z', kScanZ, 0, false);
    mapper.HandleKey(kVkLShift, kScanLShift, 0, false);
    mapper.UpdateModifiers(kVkLShift, kScanLShift, 0, false, false);
    mapper.HandleKey(kVkLeft, kScanLeft, 1, true);
    mapper.HandleKey(kVkLeft, kScanLeft, 1, false);
    const std::size_t allocations = ::varlune::testing::AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(api.sent - sentBefore, 6u);  // a, ê and Z, each down and up
}

}  // namespace
}  // namespace varlune
