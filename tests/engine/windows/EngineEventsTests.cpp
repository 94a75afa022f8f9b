/*
 * Tests EngineEvents::Raise over EngineEvent subscriber lists. Every subscriber runs in the order
 * it was added even when some throw, and each throw is reported once to the host under the tag
 * passed to Raise. A host that itself throws while reporting does not stop the raise. The list a
 * raise walks is fixed when the raise begins, and the tests also cover the token returned by Add
 * and the result of Remove.
 */
#include "engine/windows/EngineEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/windows/NullWindowsTypingHost.h"
#include "tests/engine/windows/fakes/FakeTypingHost.h"

namespace varlune {
namespace {

using testing::FakeTypingHost;

TEST(EngineEventsTest, ThrowingSubscriberIsReportedOnceAndTheOthersStillRunInOrder) {
    EngineEvent<> event;
    FakeTypingHost host;
    std::vector<int> order;
    event.Add([&] { order.push_back(1); });
    event.Add([&] {
        order.push_back(2);
        throw std::runtime_error("subscriber broke");
    });
    event.Add([&] { order.push_back(3); });

    EngineEvents::Raise(event, host, "KeyMapper.StateChanged");

    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(host.reported.size(), 1u);
    EXPECT_EQ(host.reported[0].tag, "KeyMapper.StateChanged");
    EXPECT_EQ(host.reported[0].message, "subscriber broke");
}

TEST(EngineEventsTest, ThrowingHostDoesNotStopTheRaise) {
    EngineEvent<std::uint32_t, bool> event;
    FakeTypingHost host;
    host.throwOnReport = true;
    std::vector<std::uint32_t> seen;
    // A throw that is not a std::exception is still caught and reported.
    event.Add([](std::uint32_t, bool) { throw 42; });  // not even a std::exception
    event.Add([&](std::uint32_t scan, bool extended) {
        seen.push_back(scan);
        EXPECT_TRUE(extended);
    });
    event.Add([](std::uint32_t, bool) { throw std::logic_error("again"); });
    event.Add([&](std::uint32_t scan, bool) { seen.push_back(scan + 1); });

    // The arguments after the tag are forwarded to every subscriber.
    EXPECT_NO_THROW(EngineEvents::Raise(event, host, "KeyboardHook.RawKeyDownDetailed",
                                        std::uint32_t{0x1E}, true));

    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0x1E, 0x1F}));
    ASSERT_EQ(host.reported.size(), 2u);
    // Both throws reach the host in order. The int carries no message text, so it is reported with
    // an empty message.
    EXPECT_EQ(host.reported[0].message, "");
    EXPECT_EQ(host.reported[1].message, "again");
}

TEST(EngineEventsTest, SubscribersAddedOrRemovedDuringARaiseDoNotChangeIt) {
    EngineEvent<int> event;
    std::vector<std::string> calls;
    EventToken second = 0;
    event.Add([&](int) {
        calls.push_back("first");
        // Removing second and adding late from inside the handler only affect later raises: this
        // raise still calls second and does not call late.
        event.Remove(second);
        event.Add([&](int) { calls.push_back("late"); });
    });
    // The first handler captures second by reference, so by the time it runs it sees the real
    // token assigned here.
    second = event.Add([&](int) { calls.push_back("second"); });

    EngineEvents::Raise(event, NullWindowsTypingHost::Instance(), "KeyMapper.KeyDecided", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    // Each raise adds one more late subscriber that the raise itself does not call. The second
    // raise therefore prints first and one late, and a third would print first, late, late.
    EngineEvents::Raise(event, NullWindowsTypingHost::Instance(), "KeyMapper.KeyDecided", 7);
    // The second subscriber is gone; the first adds one more "late" each time.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EngineEventsTest, EmptyEventAndRemovedTokens) {
    EngineEvent<> event;
    FakeTypingHost host;
    EngineEvents::Raise(event, host, "KeyboardHook.SearchRequested");
    EXPECT_TRUE(host.reported.empty());

    // Add(nullptr) returns token 0 and registers nothing.
    EXPECT_EQ(event.Add(nullptr), 0u);
    EXPECT_FALSE(event.HasSubscribers());
    int calls = 0;
    const EventToken token = event.Add([&] { ++calls; });
    EXPECT_TRUE(event.HasSubscribers());
    EXPECT_TRUE(event.Remove(token));
    // A token works once: removing it again returns false.
    EXPECT_FALSE(event.Remove(token));
    EngineEvents::Raise(event, host, "KeyboardHook.SearchRequested");
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace varlune
