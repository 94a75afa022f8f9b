/*
 * Checks that CryptoRandomBytes returns nothing for zero, exactly the requested count otherwise,
 * and different bytes on two 16-byte calls.
 */
#include "app/shell/store/CryptoRandom.h"

#include <gtest/gtest.h>

namespace varlune::shell {
namespace {

TEST(CryptoRandomBytes, GivesTheCountAskedForAndNeverTheSameTwice) {
    EXPECT_TRUE(CryptoRandomBytes(0).empty());
    const auto first = CryptoRandomBytes(16);
    const auto second = CryptoRandomBytes(16);
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(second.size(), 16u);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace varlune::shell
