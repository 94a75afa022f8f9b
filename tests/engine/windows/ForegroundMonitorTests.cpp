/*
 * Tests ForegroundMonitor over a scripted FakeWin32Api and FakeTypingHost. It covers how the
 * monitor installs and removes its WinEvent hooks, what its snapshot of the foreground holds, when
 * ForegroundChanged is raised, how the last foreign application and shell surfaces are tracked,
 * when a secure-input answer is rechecked, and how errors are reported and survived. The fixture
 * puts an editor window in front before each test, and Start builds the monitor with a clock that
 * reads the fixture's now, so tests move time by adding to now. Most tests change what the fake
 * reports with ShowWindow, then call Recompute or fire a WinEvent so the monitor reads it again.
 */
#include "engine/windows/ForegroundMonitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/windows/ForegroundTestSupport.h"
#include "tests/engine/windows/fakes/FakeTypingHost.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune {
namespace {

using testing::FakeTypingHost;
using testing::FakeWin32Api;
using testing::kFrenchLayout;
using testing::ReadableProcess;
using testing::ShowWindow;
using testing::UnreadableProcess;
using Mode = CompatibilityMode;
using Reason = CompatibilitySuspendReason;

constexpr WindowHandle kEditor = 0x100;
constexpr WindowHandle kEditorSecond = 0x101;
constexpr WindowHandle kStartMenu = 0x200;
constexpr WindowHandle kOwnWindow = 0x300;
constexpr WindowHandle kGame = 0x400;
constexpr std::uint32_t kEditorPid = 7;
constexpr std::int64_t kEditorStart = 0x01DB'1234'5678'9ABC;

class ForegroundMonitorTest : public ::testing::Test {
  protected:
    ForegroundMonitorTest() {
        // The editor is in front before any monitor exists, so the first snapshot each test takes
        // describes it.
        ShowWindow(api, kEditor, ReadableProcess(u"editor.exe", kEditorPid), kEditorStart);
    }

    ForegroundMonitor& Start() {
        // The clock lambda reads now on each call. Because ForegroundChanged is subscribed only
        // after make_unique returns, foregroundChanges counts only computations made after Start.
        monitor = std::make_unique<ForegroundMonitor>(api, host, [this] { return now; });
        monitor->ForegroundChanged.Add([this] { ++foregroundChanges; });
        return *monitor;
    }

    FakeWin32Api api;
    FakeTypingHost host;
    std::int64_t now = 100'000;
    int foregroundChanges = 0;
    // The fixture owns the monitor, so a test can destroy it early with reset.
    std::unique_ptr<ForegroundMonitor> monitor;
};

TEST_F(ForegroundMonitorTest, InstallsFourOutOfContextHooksInOrder) {
    Start();
    using Call = std::tuple<std::uint32_t, std::uint32_t, ModuleHandle, std::uint32_t,
                            std::uint32_t, std::uint32_t>;
    // Each tuple holds eventMin, eventMax, module, process id, thread id and flags, with the
    // callback left out. All four hooks cover every process and thread with zero flags, and the
    // third spans two events.
    const std::vector<Call> expected = {
        {0x3, 0x3, 0, 0, 0, 0},
        {0x8005, 0x8005, 0, 0, 0, 0},
        {0x14, 0x15, 0, 0, 0, 0},
        {0x20, 0x20, 0, 0, 0, 0},
    };
    EXPECT_EQ(api.setWinEventHook.Calls(), expected);
    EXPECT_TRUE(monitor->IsTracking());
}

TEST_F(ForegroundMonitorTest, FirstSnapshotDescribesTheForeground) {
    Start();
    // Fields not set here keep their defaults, which the ToString below shows as Native, None and
    // False.
    ForegroundMonitor::Snapshot expected;
    expected.Window = kEditor;
    expected.ProcessName = u"editor.exe";
    expected.FullPath = u"C:\\Apps\\editor.exe";
    expected.Hkl = kFrenchLayout;
    expected.Identity = {kEditorPid, kEditorStart};
    ASSERT_NE(monitor->Current(), nullptr);
    EXPECT_EQ(*monitor->Current(), expected);
    EXPECT_EQ(foregroundChanges, 0);  // raised inside the constructor, before the subscription
    EXPECT_EQ(monitor->LastApplicationIdentity(), expected.Identity);
    EXPECT_TRUE(monitor->IsForeignApplicationInFront());
    EXPECT_FALSE(monitor->IsShellSurfaceInFront());
    // ToString prints the window handle and the start ticks in decimal, so 0x100 appears as 256
    // and kEditorStart as 133720629935905468.
    EXPECT_EQ(expected.ToString(),
              "Snapshot { Window = 256, ProcessName = editor.exe, FullPath = C:\\Apps\\editor.exe, "
              "Hkl = 67896332, Mode = Native, SuspendReason = None, Identity = "
              "ForegroundProcessIdentity { ProcessId = 7, StartTimeTicks = 133720629935905468, "
              "IsValid = True }, SecureInput = False }");
}

TEST_F(ForegroundMonitorTest, StartTimeThatCannotBeReadIsZero) {
    // A start time that cannot be read is recorded as 0, and the identity still carries the
    // process id.
    api.tryGetProcessStartTime.Always(std::nullopt);
    Start();
    EXPECT_EQ(monitor->Current()->Identity, (ForegroundProcessIdentity{kEditorPid, 0}));
}

TEST_F(ForegroundMonitorTest, WithoutTheFocusHookEverythingIsUnknownForeground) {
    // Push queues the answers to the four SetWinEventHook calls in order, so the second hook
    // installed gets handle 0. After that, tracking is off, the snapshot is forced to Disabled
    // with UnknownForeground, and the live query reports layout 0 with Disabled.
    api.setWinEventHook.Push(1).Push(0).Push(3).Push(4);
    Start();
    EXPECT_FALSE(monitor->IsTracking());
    EXPECT_EQ(monitor->Current()->Mode, Mode::Disabled);
    EXPECT_EQ(monitor->Current()->SuspendReason, Reason::UnknownForeground);
    EXPECT_EQ(monitor->GetLiveLayoutAndMode(),
              (ForegroundMonitor::LiveLayoutAndMode{0, Mode::Disabled}));
    monitor->Dispose();
    // Only the hooks that were installed are removed.
    using Unhook = std::tuple<WinEventHookHandle>;
    // Handle 0 is not passed to UnhookWinEvent.
    EXPECT_EQ(api.unhookWinEvent.Calls(), (std::vector<Unhook>{{1}, {3}, {4}}));
}

TEST_F(ForegroundMonitorTest, HookInstallationErrorIsReportedAndTheRestGoesOn) {
    int call = 0;
    // Calls 1 to 3 return handles 1 to 3, and the fourth throws. The exception is reported under
    // the constructor's tag, construction completes, and tracking still reports true with three
    // hooks in place.
    api.setWinEventHook.RespondWith([&](auto...) -> WinEventHookHandle {
        if (++call == 4) {
            throw std::runtime_error("desktop switch hook refused");
        }
        return call;
    });
    Start();
    ASSERT_EQ(host.reported.size(), 1u);
    EXPECT_EQ(host.reported[0].tag, "ForegroundMonitor.ctor");
    EXPECT_TRUE(monitor->IsTracking());
    EXPECT_NE(monitor->Current(), nullptr);
}

// A readable foreground raises on every Recompute, even for the same window. An unreadable
// foreground, or no foreground at all, raises only when it differs from the previous one.
TEST_F(ForegroundMonitorTest, ForegroundChangedIsSilentOnlyForAnUnchangedUnreadableForeground) {
    Start();
    struct Step {
        const char* what;
        WindowHandle window;
        testing::ForegroundInfoAnswer info;
        std::int64_t start;
        bool raised;
    };
    const std::vector<Step> steps = {
        {"same window again", kEditor, ReadableProcess(u"editor.exe", kEditorPid), kEditorStart,
         true},
        {"another window of the same application", kEditorSecond,
         ReadableProcess(u"editor.exe", kEditorPid), kEditorStart, true},
        {"unreadable foreground", 0x500, UnreadableProcess(9), 0, true},
        {"the same unreadable foreground", 0x500, UnreadableProcess(9), 0, false},
        {"no foreground", 0, UnreadableProcess(0, 0), 0, true},
        {"still no foreground", 0, UnreadableProcess(0, 0), 0, false},
    };
    for (const Step& step : steps) {
        ShowWindow(api, step.window, step.info, step.start);
        // The counter is reset before each step so each Recompute is judged on its own.
        foregroundChanges = 0;
        monitor->Recompute();
        EXPECT_EQ(foregroundChanges, step.raised ? 1 : 0) << step.what;
    }
}

// Shell surfaces, the program's own window and unreadable foregrounds leave
// LastApplicationIdentity on the editor. Only another readable application moves it.
TEST_F(ForegroundMonitorTest, LastApplicationMovesOnlyToOtherProcessesApplications) {
    Start();
    const ForegroundProcessIdentity editor{kEditorPid, kEditorStart};
    struct Step {
        const char* what;
        WindowHandle window;
        testing::ForegroundInfoAnswer info;
        ForegroundProcessIdentity last;
        bool shell;
        bool foreign;
    };
    const std::vector<Step> steps = {
        {"Start menu", kStartMenu, ReadableProcess(u"StartMenuExperienceHost.exe", 30), editor,
         true, false},
        {"taskbar in capitals", 0x201, ReadableProcess(u"EXPLORER.EXE", 31), editor, true, false},
        {"the program's own window", kOwnWindow, ReadableProcess(u"varlune.exe", 4242), editor,
         false, false},
        {"unreadable foreground", 0x500, UnreadableProcess(9), editor, false, false},
        {"another application", kGame, ReadableProcess(u"game.exe", 50), {50, 1}, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Every step uses start time 1, which is why the game's identity becomes {50, 1}.
        ShowWindow(api, step.window, step.info, 1);
        monitor->Recompute();
        EXPECT_EQ(monitor->LastApplicationIdentity(), step.last);
        EXPECT_EQ(monitor->IsShellSurfaceInFront(), step.shell);
        EXPECT_EQ(monitor->IsForeignApplicationInFront(), step.foreign);
    }
}

// With now at 100000 and the probe answering true, the recheck is due at 101000: at +999 no
// recompute is needed, at +1000 it is, and after Recompute the deadline is renewed.
TEST_F(ForegroundMonitorTest, PasswordFieldIsReexaminedOnceItsDeadlinePassed) {
    api.isSecureInputFocused.Always(true);
    Start();
    ASSERT_TRUE(monitor->Current()->SecureInput);
    now += 999;
    EXPECT_FALSE(monitor->NeedsRecompute());
    now += 1;
    EXPECT_TRUE(monitor->NeedsRecompute());
    monitor->Recompute();
    EXPECT_FALSE(monitor->NeedsRecompute());

    // Once the probe answers false no deadline is set, so time alone no longer asks for a
    // recompute.
    api.isSecureInputFocused.Always(false);
    now += 1000;
    monitor->Recompute();
    now += 5000;
    EXPECT_FALSE(monitor->NeedsRecompute());  // an ordinary field waits for a change of window
    EXPECT_FALSE(monitor->ForegroundChangedSinceSnapshot());

    // Changing the fake's foreground window is enough: both queries compare it with the snapshot's
    // window without waiting for a WinEvent.
    api.getForegroundWindow.Always(kEditorSecond);
    EXPECT_TRUE(monitor->NeedsRecompute());
    EXPECT_TRUE(monitor->ForegroundChangedSinceSnapshot());
}

TEST_F(ForegroundMonitorTest, LiveLayoutFollowsTheWindowThreadWhileTheSnapshotHolds) {
    Start();
    constexpr KeyboardLayoutHandle kEnglish = 0x04090409;
    // The live query asks for the layout of the foreground window's thread (77 here) on each call
    // rather than reusing the snapshot's layout.
    api.getWindowThreadId.Always(77);
    api.getKeyboardLayout.Always(kEnglish);
    EXPECT_EQ(monitor->GetLiveLayoutAndMode(),
              (ForegroundMonitor::LiveLayoutAndMode{kEnglish, Mode::Native}));
    EXPECT_EQ(std::get<0>(api.getKeyboardLayout.LastCall()), 77u);

    // A layout of 0, or a thread id of 0, falls back to the snapshot's layout.
    api.getKeyboardLayout.Always(0);
    EXPECT_EQ(monitor->GetLiveLayoutAndMode().Hkl, kFrenchLayout);
    api.getWindowThreadId.Always(0);
    EXPECT_EQ(monitor->GetLiveLayoutAndMode().Hkl, kFrenchLayout);

    // A key that beats the snapshot of a new foreground is not remapped.
    api.getForegroundWindow.Always(kGame);
    // While the fake's foreground differs from the snapshot's window, the query gives layout 0 and
    // Disabled until Recompute runs.
    EXPECT_EQ(monitor->GetLiveLayoutAndMode(),
              (ForegroundMonitor::LiveLayoutAndMode{0, Mode::Disabled}));
}

TEST_F(ForegroundMonitorTest, DebugLogWritesOneLinePerChangeOfModeAndReason) {
    // Debug lines are written only while the host enables them, and only when the mode or reason
    // differs from the previous computation.
    host.debugLog = true;
    Start();
    EXPECT_TRUE(host.debugLines.empty());  // nothing to compare the first computation with

    ShowWindow(api, kGame, ReadableProcess(u"VALORANT.exe", 51));
    monitor->Recompute();
    ShowWindow(api, kGame + 1, ReadableProcess(u"VALORANT.exe", 51));
    monitor->Recompute();  // another window, same decision: no line
    ShowWindow(api, 0x500, UnreadableProcess(9));
    monitor->Recompute();

    ASSERT_EQ(host.debugLines.size(), 2u);
    EXPECT_EQ(host.debugLines[0].tag, "CompatMode");
    // Each line shows the old and new mode, the old and new reason, the process name (unknown when
    // unreadable), hasFg, the pid and the tracking flag. hasFg is False for the unreadable
    // process.
    EXPECT_EQ(host.debugLines[0].text,
              u"Native \u2192 Disabled [None \u2192 AntiCheat] "
              u"(process=VALORANT.exe, hasFg=True, pid=51, tracking=True)");
    EXPECT_EQ(host.debugLines[1].text,
              u"Disabled \u2192 Disabled [AntiCheat \u2192 UnknownForeground] "
              u"(process=unknown, hasFg=False, pid=9, tracking=True)");
}

TEST_F(ForegroundMonitorTest, DebugLogIsSilentWhenTheHostSaysSo) {
    Start();
    ShowWindow(api, kGame, ReadableProcess(u"VALORANT.exe", 51));
    monitor->Recompute();
    // With debugLog left off, even a change to Disabled writes nothing.
    EXPECT_TRUE(host.debugLines.empty());
}

TEST_F(ForegroundMonitorTest, RecomputeErrorPublishesThePrecautionSnapshot) {
    Start();
    ShowWindow(api, kStartMenu, ReadableProcess(u"StartMenuExperienceHost.exe", 30));
    monitor->Recompute();
    ASSERT_TRUE(monitor->IsShellSurfaceInFront());
    api.getForegroundWindow.Always(kGame);
    api.tryGetForegroundInfo.RespondWith(
        [](WindowHandle) -> testing::ForegroundInfoAnswer { throw std::runtime_error("gone"); });
    foregroundChanges = 0;
    // Reading the foreground throws here. The error is reported under the Recompute tag and a
    // precaution snapshot is published: no window, Disabled, UnknownForeground and SecureInput
    // true.
    monitor->Recompute();

    ASSERT_EQ(host.reported.size(), 1u);
    EXPECT_EQ(host.reported[0].tag, "ForegroundMonitor.Recompute");
    EXPECT_EQ(host.reported[0].message, "gone");
    ForegroundMonitor::Snapshot precaution;
    precaution.Mode = Mode::Disabled;
    precaution.SuspendReason = Reason::UnknownForeground;
    precaution.SecureInput = true;
    EXPECT_EQ(*monitor->Current(), precaution);
    // The precaution snapshot clears the shell flag and raises ForegroundChanged once, but
    // LastApplicationIdentity keeps the editor from before the Start menu.
    EXPECT_FALSE(monitor->IsShellSurfaceInFront());
    EXPECT_EQ(foregroundChanges, 1);
    EXPECT_EQ(monitor->LastApplicationIdentity(),
              (ForegroundProcessIdentity{kEditorPid, kEditorStart}));
}

TEST_F(ForegroundMonitorTest, NestedRecomputeWinsOverTheOneItInterrupted) {
    Start();
    ShowWindow(api, kGame, ReadableProcess(u"game.exe", 50));
    bool nested = false;
    // The probe's first call runs a nested Recompute against a newer foreground. The outer
    // computation began earlier, so it must not publish over the inner result.
    api.isSecureInputFocused.RespondWith([&](WindowHandle) {
        if (!nested) {
            nested = true;
            // While the probe waits, the foreground moves on and a WinEvent arrives.
            ShowWindow(api, kEditorSecond, ReadableProcess(u"editor.exe", kEditorPid),
                       kEditorStart);
            monitor->Recompute();
        }
        // Both the outer and the nested probe answer false, so secure input plays no part in which
        // result wins.
        return false;
    });
    foregroundChanges = 0;
    monitor->Recompute();
    EXPECT_EQ(monitor->Current()->Window, kEditorSecond);
    EXPECT_EQ(foregroundChanges, 1);  // only the newer computation published
}

TEST_F(ForegroundMonitorTest, WinEventsRecomputeAndDesktopSwitchIsAnnounced) {
    Start();
    std::vector<std::uint32_t> switches;
    // The second subscriber throws, to show that a failing subscriber neither stops the first nor
    // blocks the recompute that follows.
    monitor->InputDesktopSwitched.Add([&](std::uint32_t time) { switches.push_back(time); });
    monitor->InputDesktopSwitched.Add([](std::uint32_t) { throw std::runtime_error("busy"); });

    ShowWindow(api, kGame, ReadableProcess(u"game.exe", 50));
    // The focus event alone makes the monitor recompute, so the game is current without a
    // Recompute call.
    EXPECT_EQ(api.FireWinEventToAll(ForegroundMonitor::kEventObjectFocus, kGame), 1);
    EXPECT_EQ(monitor->Current()->Window, kGame);

    ShowWindow(api, kEditor, ReadableProcess(u"editor.exe", kEditorPid), kEditorStart);
    // The desktop-switch event passes its time, 123456, to InputDesktopSwitched subscribers. The
    // throwing subscriber is reported under that event's tag.
    EXPECT_EQ(api.FireWinEventToAll(ForegroundMonitor::kEventSystemDesktopSwitch, 0, 123456), 1);
    EXPECT_EQ(switches, (std::vector<std::uint32_t>{123456}));
    ASSERT_EQ(host.reported.size(), 1u);
    EXPECT_EQ(host.reported[0].tag, "ForegroundMonitor.InputDesktopSwitched");
    EXPECT_EQ(monitor->Current()->Window, kEditor);  // recomputed after the announcement

    // The switch-end event is expected to return 1 but makes no announcement, so switches keeps
    // one entry.
    EXPECT_EQ(api.FireWinEventToAll(ForegroundMonitor::kEventSystemSwitchEnd, 0), 1);
    EXPECT_EQ(switches.size(), 1u);
}

TEST_F(ForegroundMonitorTest, FailingSubscriberIsReportedUnderTheEventTag) {
    Start();
    // The fixture's counter was subscribed first and still runs, and the failure is reported under
    // the ForegroundChanged tag.
    monitor->ForegroundChanged.Add([] { throw std::runtime_error("subscriber failed"); });
    monitor->Recompute();
    EXPECT_EQ(foregroundChanges, 1);
    ASSERT_EQ(host.reported.size(), 1u);
    EXPECT_EQ(host.reported[0].tag, "ForegroundMonitor.ForegroundChanged");
    EXPECT_NE(monitor->Current(), nullptr);
}

// The owner of a window that stays in front cannot change: a recheck asks only the
// password-field question again (and the layout and rule, which may change), and the process is
// opened again only for a new window or a new process.
TEST_F(ForegroundMonitorTest, RecheckReusesWhatWasReadAboutTheSameWindowAndProcess) {
    // Only a new window, a new process id, or an owner that could not be read the first time makes
    // the recheck open the process again. The probe is asked again in every case.
    struct Case {
        const char* name;
        WindowHandle window;
        std::uint32_t processId;
        bool firstReadable;
        bool rereads;
    };
    const std::vector<Case> cases = {
        {"same window, same process", kGame, 50, true, false},
        {"same window, new process", kGame, 51, true, true},
        {"new window of the same process", kEditorSecond, 50, true, true},
        {"the owner could not be read the first time", kGame, 50, false, true},
    };
    for (const Case& c : cases) {
        FakeWin32Api fake;
        // The module list includes the engine library, so a readable game process is Combo. An
        // unreadable first read gives Disabled instead.
        fake.tryGetModuleNames.Always({true, {u"kernel32.dll", u"UnityPlayer.dll"}});
        fake.isSecureInputFocused.Always(true);
        fake.getWindowThreadId.Always(9);
        fake.getKeyboardLayout.Always(kFrenchLayout);
        ShowWindow(fake, kGame,
                   c.firstReadable ? ReadableProcess(u"game.exe", 50) : UnreadableProcess(50),
                   kEditorStart);
        ForegroundMonitor watcher(fake, host, [this] { return now; });
        ASSERT_EQ(watcher.Current()->Mode, c.firstReadable ? Mode::Combo : Mode::Disabled)
            << c.name;

        ShowWindow(fake, c.window, ReadableProcess(u"game.exe", c.processId), kEditorStart);
        // The layout changes between the two computations, so a recheck that reuses the process
        // data must still read the layout afresh.
        fake.getKeyboardLayout.Always(0x08090809);  // the user switched layouts meanwhile
        fake.tryGetForegroundInfo.ClearCalls();
        fake.tryGetProcessStartTime.ClearCalls();
        fake.tryGetModuleNames.ClearCalls();
        fake.isSecureInputFocused.ClearCalls();
        // Advancing 1000 passes the secure-input deadline. When the window is unchanged, that
        // deadline is the only reason NeedsRecompute can answer true.
        now += 1000;
        if (c.window == kGame) {
            ASSERT_TRUE(watcher.NeedsRecompute()) << c.name;
        }
        watcher.Recompute();

        // One read each of foreground info, start time and modules when the process is opened
        // again, none otherwise.
        const std::size_t expectedReads = c.rereads ? 1 : 0;
        EXPECT_EQ(fake.tryGetForegroundInfo.CallCount(), expectedReads) << c.name;
        EXPECT_EQ(fake.tryGetProcessStartTime.CallCount(), expectedReads) << c.name;
        EXPECT_EQ(fake.tryGetModuleNames.CallCount(), expectedReads) << c.name;
        EXPECT_EQ(fake.isSecureInputFocused.CallCount(), 1u) << c.name;
        const ForegroundMonitor::Snapshot& snapshot = *watcher.Current();
        EXPECT_EQ(snapshot.Window, c.window) << c.name;
        EXPECT_EQ(snapshot.ProcessName, u"game.exe") << c.name;
        EXPECT_EQ(snapshot.FullPath, u"C:\\Apps\\game.exe") << c.name;
        EXPECT_EQ(snapshot.Identity, (ForegroundProcessIdentity{c.processId, kEditorStart}))
            << c.name;
        EXPECT_EQ(snapshot.Mode, Mode::Combo) << c.name;
        EXPECT_TRUE(snapshot.SecureInput) << c.name;
        // Checked only in the reuse case, where it shows the new layout was picked up without
        // reopening the process.
        if (!c.rereads) {
            EXPECT_EQ(snapshot.Hkl, 0x08090809u) << c.name;
        }
    }
}

TEST_F(ForegroundMonitorTest, RecheckStillAppliesARuleChangedMeanwhile) {
    api.isSecureInputFocused.Always(true);
    ShowWindow(api, kGame, ReadableProcess(u"game.exe", 50));
    Start();
    // The process has no engine library or rule, so the first snapshot is Native.
    ASSERT_EQ(monitor->Current()->Mode, Mode::Native);
    host.overrides[u"game.exe"] = u"forceOff";
    api.tryGetForegroundInfo.ClearCalls();
    monitor->Recompute();
    // The rule change is applied on the recheck although the foreground info is not read again.
    EXPECT_EQ(api.tryGetForegroundInfo.CallCount(), 0u);
    EXPECT_EQ(monitor->Current()->Mode, Mode::Disabled);
    EXPECT_EQ(monitor->Current()->SuspendReason, Reason::UserOverride);
}

TEST_F(ForegroundMonitorTest, DisposeRemovesEveryHookOnce) {
    Start();
    // ActiveWinEventHooks counts hooks installed and not yet removed.
    ASSERT_EQ(api.ActiveWinEventHooks(), 4u);
    monitor->Dispose();
    EXPECT_EQ(api.ActiveWinEventHooks(), 0u);
    EXPECT_FALSE(monitor->IsTracking());
    monitor->Dispose();
    monitor.reset();
    // The second Dispose and the destructor remove nothing more, so each of the four hooks is
    // unhooked exactly once.
    EXPECT_EQ(api.unhookWinEvent.CallCount(), 4u);
}

TEST_F(ForegroundMonitorTest, CallbackKeptByWindowsAfterDisposeFindsNobody) {
    WinEventCallback kept;
    // Capture the callback the way a Windows that failed to unhook would still hold it.
    struct CapturingApi : FakeWin32Api {
        WinEventCallback* kept = nullptr;
        WinEventHookHandle SetWinEventHook(std::uint32_t eventMin, std::uint32_t eventMax,
                                           ModuleHandle module, WinEventCallback callback,
                                           std::uint32_t processId, std::uint32_t threadId,
                                           std::uint32_t flags) override {
            *kept = callback;
            // The callback is recorded before it is moved into the base class, so kept holds a
            // working copy.
            return FakeWin32Api::SetWinEventHook(eventMin, eventMax, module, std::move(callback),
                                                 processId, threadId, flags);
        }
    } capturing;
    capturing.kept = &kept;
    ShowWindow(capturing, kEditor, ReadableProcess(u"editor.exe", kEditorPid));
    { ForegroundMonitor disposed(capturing, host); }
    const std::size_t queries = capturing.tryGetForegroundInfo.CallCount();
    kept(1, ForegroundMonitor::kEventSystemForeground, kEditor, 0, 0, 0, 0);
    // Invoking the kept callback after destruction must not query the foreground, so the info call
    // count stays the same.
    EXPECT_EQ(capturing.tryGetForegroundInfo.CallCount(), queries);
}

}  // namespace
}  // namespace varlune
