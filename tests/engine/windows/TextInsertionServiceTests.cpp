// The order of the insertion checks, the outcome each one gives, and bringing the target to
// the front through its input queue.
#include "engine/windows/TextInsertionService.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/windows/fakes/FakeInsertionTargetSystem.h"

namespace varlune {
namespace {

using testing::FakeInsertionTargetSystem;

constexpr WindowHandle kTarget = 7;

struct InsertionCase {
    const char* name;
    WindowHandle target = kTarget;
    std::u16string text = u"\u00E9";
    bool canInsertBefore = true;
    bool focused = true;
    bool blocked = false;
    bool elevated = false;
    bool canInsertAfter = true;  // what canInsert answers once the foreground was refreshed
    TextEmissionResult emitted{2, 2, false};
    InsertionOutcome expected;
    std::vector<std::string> calls;

    friend void PrintTo(const InsertionCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<std::string> kAllChecks = {"canInsert",
                                             "isTargetFocused",
                                             "refreshForeground",
                                             "isTargetBlocked",
                                             "isTargetElevated",
                                             "canInsert",
                                             "emit"};

std::vector<std::string> FirstChecks(std::size_t count) {
    return {kAllChecks.begin(), kAllChecks.begin() + count};
}

InsertionCase Case(const char* name, InsertionOutcome expected, std::size_t checksMade) {
    InsertionCase c;
    c.name = name;
    c.expected = expected;
    c.calls = FirstChecks(checksMade);
    return c;
}

std::vector<InsertionCase> InsertionCases() {
    std::vector<InsertionCase> cases;
    auto add = [&](InsertionCase c, auto change) {
        change(c);
        cases.push_back(std::move(c));
    };
    using O = InsertionOutcome;
    add(Case("EngineSuspended", O::Refused, 1), [](auto& c) { c.canInsertBefore = false; });
    // Suspension is told before a missing target or text.
    add(Case("EngineSuspendedWithoutTarget", O::Refused, 1), [](auto& c) {
        c.canInsertBefore = false;
        c.target = 0;
    });
    add(Case("NoTarget", O::NotInserted, 1), [](auto& c) { c.target = 0; });
    add(Case("EmptyText", O::NotInserted, 1), [](auto& c) { c.text.clear(); });
    add(Case("TargetNotBroughtToFront", O::NotInserted, 2), [](auto& c) { c.focused = false; });
    add(Case("AntiCheatOrRemoteAccessInFront", O::Refused, 4), [](auto& c) { c.blocked = true; });
    add(Case("ElevatedTarget", O::ElevatedTarget, 5), [](auto& c) { c.elevated = true; });
    // Blocked is told before elevated.
    add(Case("BlockedAndElevated", O::Refused, 4), [](auto& c) {
        c.blocked = true;
        c.elevated = true;
    });
    add(Case("PasswordFieldFoundByTheRefresh", O::Refused, 6),
        [](auto& c) { c.canInsertAfter = false; });
    add(Case("EmissionBlocked", O::Refused, 7), [](auto& c) { c.emitted = {2, 0, true}; });
    add(Case("EmissionBlockedWhateverWasSent", O::Refused, 7), [](auto& c) {
        c.emitted = {2, 2, true};
    });
    add(Case("EverythingSent", O::Inserted, 7), [](auto& c) { c.emitted = {4, 4, false}; });
    add(Case("HalfSent", O::Partial, 7), [](auto& c) { c.emitted = {4, 2, false}; });
    add(Case("NothingSent", O::NotInserted, 7), [](auto& c) { c.emitted = {4, 0, false}; });
    add(Case("NothingRequested", O::NotInserted, 7), [](auto& c) { c.emitted = {0, 0, false}; });
    return cases;
}

class TextInsertionOrderTest : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(TextInsertionOrderTest, StopsAtTheFirstCheckThatRefuses) {
    const InsertionCase& c = GetParam();
    std::vector<std::string> calls;
    std::vector<WindowHandle> windowsChecked;
    std::u16string emittedText;
    int canInsertCalls = 0;
    TextInsertionFunctions functions;
    functions.Emit = [&](std::u16string_view text) {
        calls.push_back("emit");
        emittedText = text;
        return c.emitted;
    };
    functions.IsTargetFocused = [&](WindowHandle window) {
        calls.push_back("isTargetFocused");
        windowsChecked.push_back(window);
        return c.focused;
    };
    functions.CanInsert = [&] {
        calls.push_back("canInsert");
        return ++canInsertCalls == 1 ? c.canInsertBefore : c.canInsertAfter;
    };
    functions.RefreshForeground = [&] { calls.push_back("refreshForeground"); };
    functions.IsTargetElevated = [&](WindowHandle window) {
        calls.push_back("isTargetElevated");
        windowsChecked.push_back(window);
        return c.elevated;
    };
    functions.IsTargetBlocked = [&] {
        calls.push_back("isTargetBlocked");
        return c.blocked;
    };
    FakeInsertionTargetSystem system;
    TargetIntegrity integrity(system);
    TextInsertionService service(std::move(functions), system, integrity);

    EXPECT_EQ(ToString(service.TryInsert(c.target, c.text)), ToString(c.expected));
    EXPECT_EQ(calls, c.calls);
    for (WindowHandle window : windowsChecked) {
        EXPECT_EQ(window, c.target);
    }
    if (!c.calls.empty() && c.calls.back() == "emit") {
        EXPECT_EQ(emittedText, c.text);
    }
    EXPECT_TRUE(system.log.empty());  // no default was used
}

INSTANTIATE_TEST_SUITE_P(Cases, TextInsertionOrderTest, ::testing::ValuesIn(InsertionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextInsertionServiceTest, NeedsAnEmitFunction) {
    FakeInsertionTargetSystem system;
    TargetIntegrity integrity(system);
    EXPECT_THROW(TextInsertionService(TextInsertionFunctions{}, system, integrity),
                 std::invalid_argument);
}

TEST(TextInsertionServiceTest, ErrorsOfTheChecksReachTheCaller) {
    FakeInsertionTargetSystem system;
    TargetIntegrity integrity(system);
    TextInsertionFunctions functions;
    functions.Emit = [](std::u16string_view) -> TextEmissionResult {
        throw std::runtime_error("emission failed");
    };
    functions.IsTargetFocused = [](WindowHandle) { return true; };
    functions.IsTargetElevated = [](WindowHandle) { return false; };
    TextInsertionService service(std::move(functions), system, integrity);
    EXPECT_THROW(service.TryInsert(kTarget, u"x"), std::runtime_error);
}

// With only the emit function, the target is brought to the front and its level read from
// the system.
struct DefaultsCase {
    const char* name;
    std::uint32_t targetLevel;
    bool foregroundTakesEffect;
    InsertionOutcome expected;
    bool emitted;

    friend void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.name; }
};

class TextInsertionDefaultsTest : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(TextInsertionDefaultsTest, FocusAndIntegrityComeFromTheSystem) {
    const DefaultsCase& c = GetParam();
    FakeInsertionTargetSystem system;
    system.windows = {kTarget};
    system.threadOf[kTarget] = 2;
    system.processOf[kTarget] = 300;
    system.processes[300].label.subAuthorities = {c.targetLevel};
    system.self.label.subAuthorities = {0x2000};
    system.foregroundTakesEffect = c.foregroundTakesEffect;
    TargetIntegrity integrity(system);
    bool emitted = false;
    TextInsertionFunctions functions;
    functions.Emit = [&](std::u16string_view) {
        emitted = true;
        return TextEmissionResult{2, 2, false};
    };
    TextInsertionService service(std::move(functions), system, integrity);

    EXPECT_EQ(ToString(service.TryInsert(kTarget, u"\u00E9")), ToString(c.expected));
    EXPECT_EQ(emitted, c.emitted);
    EXPECT_EQ(system.CountCalls("SetForegroundWindow(7)"), 1u);
    EXPECT_EQ(system.CountCalls("OpenProcess("), c.foregroundTakesEffect ? 1u : 0u);
    EXPECT_EQ(system.OpenHandles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextInsertionDefaultsTest,
                         ::testing::Values(DefaultsCase{"Inserted", 0x2000, true,
                                                        InsertionOutcome::Inserted, true},
                                           DefaultsCase{"Elevated", 0x3000, true,
                                                        InsertionOutcome::ElevatedTarget, false},
                                           DefaultsCase{"NotInFront", 0x2000, false,
                                                        InsertionOutcome::NotInserted, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FocusCase {
    const char* name;
    bool isWindow = true;
    std::uint32_t targetThread = 2;
    bool attachSucceeds = true;
    bool foregroundSucceeds = true;
    bool foregroundTakesEffect = true;
    bool focused;
    std::vector<std::string> calls;

    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<std::string> kAttached = {"IsWindow(7)",
                                            "CurrentThreadId()",
                                            "WindowThreadId(7)",
                                            "AttachThreadInput(1,2,attach)",
                                            "SetForegroundWindow(7)",
                                            "ForegroundWindow()",
                                            "AttachThreadInput(1,2,detach)"};

const FocusCase kFocusCases[] = {
    {.name = "NotAWindow", .isWindow = false, .focused = false, .calls = {"IsWindow(7)"}},
    {.name = "OtherThread", .focused = true, .calls = kAttached},
    {.name = "OwnThread",
     .targetThread = 1,
     .focused = true,
     .calls = {"IsWindow(7)", "CurrentThreadId()", "WindowThreadId(7)", "SetForegroundWindow(7)",
               "ForegroundWindow()"}},
    {.name = "ThreadUnknown",
     .targetThread = 0,
     .focused = true,
     .calls = {"IsWindow(7)", "CurrentThreadId()", "WindowThreadId(7)", "SetForegroundWindow(7)",
               "ForegroundWindow()"}},
    // Without shared queues the foreground is still asked for, and nothing is detached.
    {.name = "AttachRefused",
     .attachSucceeds = false,
     .focused = true,
     .calls = {"IsWindow(7)", "CurrentThreadId()", "WindowThreadId(7)",
               "AttachThreadInput(1,2,attach)", "SetForegroundWindow(7)", "ForegroundWindow()"}},
    {.name = "ForegroundRefused",
     .foregroundSucceeds = false,
     .focused = false,
     .calls = {"IsWindow(7)", "CurrentThreadId()", "WindowThreadId(7)",
               "AttachThreadInput(1,2,attach)", "SetForegroundWindow(7)",
               "AttachThreadInput(1,2,detach)"}},
    // Success reported but another window stayed in front.
    {.name = "ForegroundElsewhere",
     .foregroundTakesEffect = false,
     .focused = false,
     .calls = kAttached},
};

class FocusTargetTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusTargetTest, BringsTheWindowToTheFront) {
    const FocusCase& c = GetParam();
    FakeInsertionTargetSystem system;
    if (c.isWindow) {
        system.windows = {kTarget};
    }
    system.threadOf[kTarget] = c.targetThread;
    system.attachSucceeds = c.attachSucceeds;
    system.foregroundSucceeds = c.foregroundSucceeds;
    system.foregroundTakesEffect = c.foregroundTakesEffect;
    system.foreground = 99;

    EXPECT_EQ(TextInsertionService::FocusTarget(system, kTarget), c.focused);
    EXPECT_EQ(system.log, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusTargetTest, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FocusTargetTest, QueuesAreDetachedAfterAnError) {
    FakeInsertionTargetSystem system;
    system.windows = {kTarget};
    system.threadOf[kTarget] = 2;
    system.throwOnSetForeground = true;
    EXPECT_THROW(TextInsertionService::FocusTarget(system, kTarget), std::runtime_error);
    EXPECT_EQ(system.log.back(), "AttachThreadInput(1,2,detach)");
}

}  // namespace
}  // namespace varlune
