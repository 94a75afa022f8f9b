/*
 * Checks that LessonWindowRegistry counts registered lesson windows and measures the time since
 * the last close through an injected clock, here a lambda that reads the local now.
 */
#include "app/lessons/LessonWindowRegistry.h"

#include <gtest/gtest.h>

namespace varlune::lessons {
namespace {

TEST(LessonWindowRegistryTest, CountsOpenWindowsAndTimesTheLastClose) {
    std::uint64_t now = 1'000;
    LessonWindowRegistry registry([&] { return now; });
    EXPECT_FALSE(registry.AnyOpen());
    EXPECT_EQ(registry.MillisecondsSinceLastClose(), LessonWindowRegistry::kNoneClosed);

    registry.Register();
    registry.Register();
    registry.Unregister();
    EXPECT_TRUE(registry.AnyOpen());
    now = 5'000;
    // An Unregister that still leaves a window open records the close time: 5000 − 1000 gives
    // 4000.
    EXPECT_EQ(registry.MillisecondsSinceLastClose(), 4'000);
    registry.Unregister();
    EXPECT_FALSE(registry.AnyOpen());
    now = 605'000;
    // The second close restarts the measure at 5000, so 605000 − 5000 gives 600000.
    EXPECT_EQ(registry.MillisecondsSinceLastClose(), 600'000);
}

TEST(LessonWindowRegistryTest, AStrayRemovalChangesNothing) {
    std::uint64_t now = 10;
    LessonWindowRegistry registry([&] { return now; });
    // An Unregister with nothing open records no close and does not push the count below zero.
    registry.Unregister();
    EXPECT_EQ(registry.MillisecondsSinceLastClose(), LessonWindowRegistry::kNoneClosed);
    // Without the guard this registration would be cancelled by the stray removal.
    registry.Register();
    EXPECT_TRUE(registry.AnyOpen());
}

}  // namespace
}  // namespace varlune::lessons
