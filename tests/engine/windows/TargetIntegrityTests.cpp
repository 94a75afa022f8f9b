// The target's integrity level against a scripted Windows: every step that fails counts as
// elevated, and every handle opened is closed once.
#include "engine/windows/TargetIntegrity.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/windows/fakes/FakeInsertionTargetSystem.h"

namespace varlune {
namespace {

using testing::FakeInsertionTargetSystem;
using testing::FakeProcess;

constexpr WindowHandle kTarget = 0x300;
constexpr std::uint32_t kTargetProcess = 300;

// Builds a process whose label holds a single sub-authority equal to the given level; every other
// field of the fake keeps its default.
FakeProcess Level(std::uint32_t level) {
    FakeProcess process;
    process.label.subAuthorities = {level};
    return process;
}

struct ElevationCase {
    const char* name;
    // Applied to a baseline where the target and this process share level 0x2000, so each case
    // changes just one thing from that.
    std::function<void(FakeInsertionTargetSystem&)> script;
    bool elevated;

    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const ElevationCase& c, std::ostream* os) { *os << c.name; }
};

class TargetIntegrityElevationTest : public ::testing::TestWithParam<ElevationCase> {};

TEST_P(TargetIntegrityElevationTest, AnswersAndClosesEveryHandle) {
    FakeInsertionTargetSystem system;
    system.windows = {kTarget};
    system.processOf[kTarget] = kTargetProcess;
    system.processes[kTargetProcess] = Level(0x2000);
    system.self = Level(0x2000);
    GetParam().script(system);
    TargetIntegrity integrity(system);

    EXPECT_EQ(integrity.IsElevatedAboveUs(kTarget), GetParam().elevated);
    // Every handle opened must be closed, and none twice, on failure paths as well as on success.
    EXPECT_EQ(system.OpenHandles(), 0u);
    EXPECT_EQ(system.DoubleCloses(), 0);
}

// Every step that fails on the target's side counts as elevated; a window of this process, or one
// whose process can no longer be found, is not elevated.
const ElevationCase kElevationCases[] = {
    {"SameLevel", [](auto&) {}, false},
    {"HigherLevel", [](auto& s) { s.processes[kTargetProcess] = Level(0x3000); }, true},
    {"LowerLevel", [](auto& s) { s.processes[kTargetProcess] = Level(0x1000); }, false},
    {"SystemAboveHigh",
     [](auto& s) {
         s.self = Level(0x3000);
         s.processes[kTargetProcess] = Level(0x4000);
     },
     true},
    // Levels compare unsigned: a value with the top bit set is the highest, not negative.
    {"TopBitLevelIsHighest", [](auto& s) { s.processes[kTargetProcess] = Level(0x80000000u); },
     true},
    {"LastSubAuthorityIsTheLevel",
     [](auto& s) {
         // The level is the last sub-authority: here 0x1000, which is below this process's 0x2000,
         // so the target is not elevated although the first entry is 0x4000.
         s.processes[kTargetProcess].label.subAuthorities = {0x4000, 0x1000};
     },
     false},
    {"ProcessCannotBeOpened", [](auto& s) { s.processes[kTargetProcess].opens = false; }, true},
    {"ProcessUnknown", [](auto& s) { s.processes.clear(); }, true},
    {"TokenCannotBeOpened", [](auto& s) { s.processes[kTargetProcess].tokenOpens = false; }, true},
    {"SizeZero", [](auto& s) { s.processes[kTargetProcess].reportedSize = 0; }, true},
    {"SizeShorterThanThePointer", [](auto& s) { s.processes[kTargetProcess].reportedSize = 4; },
     true},
    {"LabelUnreadable", [](auto& s) { s.processes[kTargetProcess].informationReads = false; },
     true},
    {"NullSid", [](auto& s) { s.processes[kTargetProcess].label.nullSid = true; }, true},
    {"InvalidSid", [](auto& s) { s.processes[kTargetProcess].label.validSid = false; }, true},
    {"NoSubAuthority", [](auto& s) { s.processes[kTargetProcess].label.subAuthorities = {}; },
     true},
    // An unreadable own level is medium.
    {"OwnUnreadableTargetHigh",
     [](auto& s) {
         // With the own token unopenable, a target at 0x3000 still counts as elevated, and one at
         // 0x2000 (the next case) does not.
         s.self.tokenOpens = false;
         s.processes[kTargetProcess] = Level(0x3000);
     },
     true},
    {"OwnUnreadableTargetMedium", [](auto& s) { s.self.informationReads = false; }, false},
    {"OwnHighTargetHigh",
     [](auto& s) {
         // Equal levels are not elevated, even when both are high.
         s.self = Level(0x3000);
         s.processes[kTargetProcess] = Level(0x3000);
     },
     false},
    {"WindowOfThisProcess", [](auto& s) { s.processOf[kTarget] = s.currentProcess; }, false},
    {"WindowGone", [](auto& s) { s.processOf.clear(); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TargetIntegrityElevationTest, ::testing::ValuesIn(kElevationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Window 0 answers false before any system call is logged.
TEST(TargetIntegrityTest, NoWindowAsksNothing) {
    FakeInsertionTargetSystem system;
    TargetIntegrity integrity(system);
    EXPECT_FALSE(integrity.IsElevatedAboveUs(0));
    EXPECT_TRUE(system.log.empty());
}

// Expected order: the window's process id (768 is 0x300 in decimal), the current process id, then
// this process's label, then OpenProcess on process 300 followed by the same label steps. Each
// label read sizes the buffer with 0, reads with the reported size, checks the SID, and takes
// sub-authority count − 1 (index 0 for one entry) before closing the token.
TEST(TargetIntegrityTest, ReadsTheLabelWithTheDocumentedCalls) {
    FakeInsertionTargetSystem system;
    system.processOf[kTarget] = kTargetProcess;
    system.processes[kTargetProcess] = Level(0x3000);
    system.self = Level(0x2000);
    TargetIntegrity integrity(system);

    ASSERT_TRUE(integrity.IsElevatedAboveUs(kTarget));
    const std::vector<std::string> label = {
        "OpenProcessToken(8)", "GetTokenInformation(25,0)", "GetTokenInformation(25,32)",
        "IsValidSid",          "SidSubAuthorityCount",      "SidSubAuthority(0)",
        "CloseHandle"};
    std::vector<std::string> expected = {"WindowProcessId(768)", "CurrentProcessId()",
                                         "CurrentProcess()"};
    expected.insert(expected.end(), label.begin(), label.end());
    expected.push_back("OpenProcess(4096,300)");
    expected.insert(expected.end(), label.begin(), label.end());
    expected.push_back("CloseHandle");
    EXPECT_EQ(system.log, expected);
}

// The own level is read and cached before the target is opened, so the failing open still leaves
// 0x3000 cached; the second query does not read it again.
TEST(TargetIntegrityTest, OwnLevelIsReadOnceAlsoWhenTheTargetCannotBeOpened) {
    FakeInsertionTargetSystem system;
    system.processOf[kTarget] = kTargetProcess;
    system.self = Level(0x3000);
    TargetIntegrity integrity(system);

    EXPECT_TRUE(integrity.IsElevatedAboveUs(kTarget));  // no such process
    EXPECT_EQ(system.CountCalls("CurrentProcess()"), 1u);
    EXPECT_EQ(system.CountCalls("OpenProcessToken"), 1u);  // the own token only
    EXPECT_EQ(integrity.OwnLevel(), 0x3000u);
    EXPECT_TRUE(integrity.IsElevatedAboveUs(kTarget));
    EXPECT_EQ(system.CountCalls("CurrentProcess()"), 1u);
}

// Eight threads asking at once still cause a single token open, so the own level is computed only
// once.
TEST(TargetIntegrityTest, OwnLevelIsComputedOnceAcrossThreads) {
    FakeInsertionTargetSystem system;
    system.self = Level(0x1000);
    TargetIntegrity integrity(system);

    std::vector<std::uint32_t> levels(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        threads.emplace_back([&, i] { levels[i] = integrity.OwnLevel(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(levels, std::vector<std::uint32_t>(8, 0x1000u));
    EXPECT_EQ(system.CountCalls("OpenProcessToken"), 1u);
}

// A failed read overwrites the caller's 7 with 0 and leaves no handle open.
TEST(TargetIntegrityTest, TryGetIntegrityLevelGivesZeroOnFailure) {
    FakeInsertionTargetSystem system;
    system.self.label.validSid = false;
    std::uint32_t level = 7;
    EXPECT_FALSE(TargetIntegrity::TryGetIntegrityLevel(system, system.CurrentProcess(), level));
    EXPECT_EQ(level, 0u);
    EXPECT_EQ(system.OpenHandles(), 0u);
}

}  // namespace
}  // namespace varlune
