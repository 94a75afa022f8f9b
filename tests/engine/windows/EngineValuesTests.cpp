/*
 * Tests two small value types. The injection marker must be the same on every thread and carry a
 * fixed prefix, and it is recognised for its own value but not for that value with its lowest bit
 * flipped, nor for zero. ForegroundProcessIdentity compares both process id and start time, is
 * invalid when default-constructed, and prints every field.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/windows/ForegroundProcessIdentity.h"
#include "engine/windows/InjectionMarker.h"

namespace varlune {
namespace {

TEST(InjectionMarkerTest, OneValuePerRunUnderItsPrefixOnEveryThread) {
    const std::uintptr_t marker = InjectionMarker();
    // Shifting by 28 keeps only bits 28 and up, so the check requires 5 in bits 28 to 31 and
    // nothing above bit 31.
    EXPECT_EQ(marker >> 28, 0x5u);  // a positive 32-bit value widens unchanged
    std::uintptr_t fromOtherThread = 0;
    // The thread is joined before fromOtherThread is read, so the read does not race the write.
    std::thread([&] { fromOtherThread = InjectionMarker(); }).join();
    EXPECT_EQ(fromOtherThread, marker);
    EXPECT_TRUE(CarriesInjectionMarker(marker));
    EXPECT_FALSE(CarriesInjectionMarker(marker ^ 1));
    EXPECT_FALSE(CarriesInjectionMarker(0));
}

TEST(ForegroundProcessIdentityTest, EqualityValidityAndText) {
    // A nonzero id and start time make the identity valid, while the default of zero for both is
    // invalid.
    const ForegroundProcessIdentity run{1234, 133000000000000000};
    EXPECT_TRUE(run.IsValid());
    EXPECT_FALSE(ForegroundProcessIdentity{}.IsValid());
    EXPECT_NE(run, (ForegroundProcessIdentity{1234, 133000000000000001}));  // a reused id
    EXPECT_EQ(run.ToString(),
              "ForegroundProcessIdentity { ProcessId = 1234, StartTimeTicks = "
              "133000000000000000, IsValid = True }");
    EXPECT_EQ(ForegroundProcessIdentity{}.ToString(),
              "ForegroundProcessIdentity { ProcessId = 0, StartTimeTicks = 0, IsValid = False }");
}

}  // namespace
}  // namespace varlune
