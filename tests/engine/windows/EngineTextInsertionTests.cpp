// Insertion as the tray wires it: the key mapper types, the foreground monitor's snapshot of
// the target decides, over a scripted Windows.
#include "engine/windows/EngineTextInsertion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/windows/KeyMapperTestSupport.h"
#include "tests/engine/windows/fakes/FakeInsertionTargetSystem.h"

namespace varlune {
namespace {

using testing::FakeInsertionTargetSystem;

constexpr WindowHandle kTarget = 0x100;  // the window UseForeground puts in front

// Only the two blocking reasons return true. A null snapshot does not block.
TEST(EngineTextInsertionSnapshotTest, OnlyAntiCheatAndRemoteAccessBlock) {
    using Reason = CompatibilitySuspendReason;
    struct Case {
        Reason reason;
        bool blocks;
    };
    const Case cases[] = {{Reason::None, false},
                          {Reason::AntiCheat, true},
                          {Reason::RemoteAccess, true},
                          {Reason::UserOverride, false},
                          {Reason::UnknownForeground, false}};
    for (const Case& c : cases) {
        ForegroundMonitor::Snapshot snapshot;
        snapshot.SuspendReason = c.reason;
        EXPECT_EQ(SnapshotBlocksInsertion(&snapshot), c.blocks) << static_cast<int>(c.reason);
    }
    EXPECT_FALSE(SnapshotBlocksInsertion(nullptr));
}

// Insertion is allowed unless the snapshot reports a secure field. A null snapshot allows it,
// which matches the previous test in not blocking on missing data.
TEST(EngineTextInsertionSnapshotTest, OnlyASecureSnapshotForbids) {
    ForegroundMonitor::Snapshot snapshot;
    EXPECT_TRUE(SnapshotAllowsInsertion(&snapshot));
    snapshot.SecureInput = true;
    EXPECT_FALSE(SnapshotAllowsInsertion(&snapshot));
    EXPECT_TRUE(SnapshotAllowsInsertion(nullptr));
}

// The defaults describe an ordinary editor with no password field and the engine running. Each
// named case changes only the fields that make its point.
struct EngineCase {
    const char* name;
    std::u16string process = u"editor.exe";
    bool secureBefore = false;  // a password field before the target is brought to the front
    bool secureAfter = false;   // found by the refreshed snapshot
    bool suspended = false;
    InsertionOutcome expected;

    // gtest prints the case's name instead of dumping its bytes.
    friend void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }
};

class EngineTextInsertionTest : public testing::KeyMapperFixture,
                                public ::testing::WithParamInterface<EngineCase> {};

TEST_P(EngineTextInsertionTest, TypesOnlyWhereTheSnapshotAllows) {
    const EngineCase& c = GetParam();
    // secureBefore is the probe's answer when the fixture brings the process to the front, so it
    // is in the snapshot before TryInsert runs.
    UseForeground(c.process, testing::kFrenchLayout, c.secureBefore);
    // From here on the probe answers secureAfter, so a snapshot refreshed inside TryInsert sees
    // this answer.
    api.isSecureInputFocused.Always(c.secureAfter);
    Mapper().SetSuspendedByApplication(c.suspended);
    FakeInsertionTargetSystem system;
    // The fake system knows only the target window, on thread 7 in process 77, so TargetIntegrity
    // can identify it.
    system.windows = {kTarget};
    system.threadOf[kTarget] = 7;
    system.processOf[kTarget] = 77;
    system.processes[77] = {};
    TargetIntegrity integrity(system);
    // The lambda passes the same suspension flag that was set on the mapper into the insertion
    // functions.
    TextInsertionService service(
        EngineTextInsertionFunctions(Mapper(), *monitor, [&] { return c.suspended; }), system,
        integrity);
    // Input sent during setup is cleared, so only what TryInsert sends is compared.
    api.sendInput.ClearCalls();

    // Comparing ToString results makes a failure print readable outcome names.
    EXPECT_EQ(ToString(service.TryInsert(kTarget, u"\u00E9")), ToString(c.expected));
    if (c.expected == InsertionOutcome::Inserted) {
        // A successful insertion sends two Unicode input records for 0xE9 that differ only in
        // their flag, and the host sees é as the last emitted text.
        EXPECT_EQ(api.SentRecords(), (std::vector<InputRecord>{testing::Unicode(0xE9, false),
                                                               testing::Unicode(0xE9, true)}));
        ASSERT_FALSE(host.emitted.empty());
        EXPECT_EQ(host.emitted.back(), u"\u00E9");
    } else {
        EXPECT_TRUE(api.SentRecords().empty());
    }
    // Refused before the first check of the target: the target is left alone.
    const bool refusedAtOnce = c.suspended || c.secureBefore;
    // system.log records checks of the target. It stays empty only when the refusal comes from
    // suspension or a password field already known; remote-access and anti-cheat cases still reach
    // the target check.
    EXPECT_EQ(system.log.empty(), refusedAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineTextInsertionTest,
                         ::testing::Values(EngineCase{.name = "Editor",
                                                      .expected = InsertionOutcome::Inserted},
                                           EngineCase{.name = "PasswordFieldBefore",
                                                      .secureBefore = true,
                                                      .secureAfter = true,
                                                      .expected = InsertionOutcome::Refused},
                                           EngineCase{.name = "PasswordFieldFoundByTheRefresh",
                                                      .secureAfter = true,
                                                      .expected = InsertionOutcome::Refused},
                                           EngineCase{.name = "EngineSuspended",
                                                      .suspended = true,
                                                      .expected = InsertionOutcome::Refused},
                                           EngineCase{.name = "RemoteAccessClient",
                                                      .process = u"mstsc.exe",
                                                      .expected = InsertionOutcome::Refused},
                                           EngineCase{.name = "AntiCheatGame",
                                                      .process = u"VALORANT.exe",
                                                      .expected = InsertionOutcome::Refused}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varlune
