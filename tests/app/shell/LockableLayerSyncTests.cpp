/*
 * Checks how LockableLayerSync turns the four stored switches (master, Greek, Cyrillic,
 * scientific) into settings on the host's MaintainableLayerManager. It also checks how a menu
 * toggle writes those switches back, refreshes the display and reloads an open layers window. The
 * fixture reads and writes the process-wide ConfigManager and hands sync a FakeLayerHost, whose
 * counters record refreshes and window reloads. Separate tests cover StateChangePoster, which lets
 * at most one state-change post be outstanding, and the helpers LayerMayHaveBeenUsed and
 * CapsLockMemory.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/shell/LockableLayerSync.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/TrayWindowServices.h"
#include "engine/windows/MaintainableLayerManager.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

// Every member is a no-op except LoadSettings, whose call count shows whether a toggle reloaded
// the window.
class FakeLayersWindow final : public IMaintainableLayersWindow {
  public:
    void AddSettingsChangedHandler(std::function<void()>) override {}
    void Dispose() override {}
    void LoadSettings() override { ++loads; }
    void Show() override {}
    int loads = 0;
};

class FakeLayerHost final : public ILockableLayerHost {
  public:
    // withMapper and withWindow decide whether the host hands out its manager and window or null,
    // so tests can run sync against a host that lacks either. By default the manager is present
    // and the window absent.
    MaintainableLayerManager* LayerManager() override { return withMapper ? &manager : nullptr; }
    IMaintainableLayersWindow* LayersWindow() override { return withWindow ? &window : nullptr; }
    void RefreshLayerDisplay() override { ++refreshes; }

    MaintainableLayerManager manager;
    FakeLayersWindow window;
    bool withMapper = true;
    bool withWindow = false;
    int refreshes = 0;
};

class LockableLayerSyncTest : public ::testing::Test {
  protected:
    ConfigManager& Config() { return *ProcessStore::Config(); }
    // Writes the switches in the same order Stored reads them back, which is also the order of the
    // Case vectors below.
    void SetLayers(bool master, bool greek, bool cyrillic, bool scientific) {
        Config().Set(keys::MaintainableLayersEnabled, master);
        Config().Set(keys::MaintainableGreekEnabled, greek);
        Config().Set(keys::MaintainableCyrillicEnabled, cyrillic);
        Config().Set(keys::MaintainableScientificEnabled, scientific);
    }
    std::vector<bool> Stored() {
        return {Config().Get(keys::MaintainableLayersEnabled),
                Config().Get(keys::MaintainableGreekEnabled),
                Config().Get(keys::MaintainableCyrillicEnabled),
                Config().Get(keys::MaintainableScientificEnabled)};
    }

    // Declared before host and sync, so it is constructed before sync's initializer calls
    // Config().
    testing::ProcessLogCapture capture;
    FakeLayerHost host;
    LockableLayerSync sync{Config(), host};
};

TEST_F(LockableLayerSyncTest, SettingsConfigureTheLayerManager) {
    // Absent per-layer settings count as on.
    EXPECT_EQ(AllowedLockableLayers(Config()),
              (std::vector<std::u16string>{u"dk_greek", u"dk_cyrillic", u"dk_scientific"}));
    // Master on with only Cyrillic on: of the three layers only dk_cyrillic is allowed afterwards,
    // and the 300 ms double-tap setting reaches the manager as its double-press time.
    SetLayers(true, false, true, false);
    Config().SetMaintainableDoubleTapMilliseconds(300);
    sync.ApplyLockableLayerSettings();
    EXPECT_TRUE(host.manager.Enabled());
    EXPECT_FALSE(host.manager.IsAllowed(u"dk_greek"));
    EXPECT_TRUE(host.manager.IsAllowed(u"dk_cyrillic"));
    EXPECT_FALSE(host.manager.IsAllowed(u"dk_scientific"));
    EXPECT_EQ(host.manager.DoublePressMilliseconds(), 300);

    // With no manager to configure, the apply must do nothing: the manager keeps Enabled from the
    // previous apply although master is now stored off.
    host.withMapper = false;
    SetLayers(false, true, true, true);
    sync.ApplyLockableLayerSettings();  // nothing to configure, nothing fails
    EXPECT_TRUE(host.manager.Enabled());
}

TEST_F(LockableLayerSyncTest, MenuSwitchInvertsOneLayerAndDerivesTheMasterSwitch) {
    struct Case {
        std::vector<bool> before;  // master, Greek, Cyrillic, scientific
        LockableLayer layer;
        std::vector<bool> after;
    };
    // Third case: everything is on and Cyrillic is toggled off; Greek and scientific stay on, so
    // the master stays on.
    const Case cases[] = {
        // Master off: every layer counts as off, so Greek alone comes on.
        {{false, true, true, true}, LockableLayer::Greek, {true, true, false, false}},
        {{false, false, false, false}, LockableLayer::Scientific, {true, false, false, true}},
        {{true, true, true, true}, LockableLayer::Cyrillic, {true, true, false, true}},
        // The last layer off turns the master switch off.
        {{true, false, true, false}, LockableLayer::Cyrillic, {false, false, false, false}},
    };
    // host persists across iterations, so the refresh count is read before each toggle, and each
    // toggle must add exactly one.
    for (const auto& c : cases) {
        SetLayers(c.before[0], c.before[1], c.before[2], c.before[3]);
        const int refreshes = host.refreshes;
        sync.ToggleLockableLayer(c.layer);
        EXPECT_EQ(Stored(), c.after) << static_cast<int>(c.layer);
        // The manager mirrors what was stored: Enabled follows the derived master, and dk_greek's
        // permission follows the stored Greek switch.
        EXPECT_EQ(host.manager.Enabled(), c.after[0]);
        EXPECT_EQ(host.manager.IsAllowed(u"dk_greek"), c.after[1]);
        EXPECT_EQ(host.refreshes, refreshes + 1);
    }
}

TEST_F(LockableLayerSyncTest, AnOpenLayersWindowReloadsAfterAMenuSwitch) {
    sync.ToggleLockableLayer(LockableLayer::Greek);
    // No window is open yet, so nothing is reloaded.
    EXPECT_EQ(host.window.loads, 0);
    host.withWindow = true;
    sync.ToggleLockableLayer(LockableLayer::Greek);
    EXPECT_EQ(host.window.loads, 1);
    // The window's own save re-applies and refreshes without reloading it.
    SetLayers(true, false, false, true);
    // SettingsChangedHandler returns a callable, invoked here as the window's save would invoke
    // it.
    sync.SettingsChangedHandler()();
    EXPECT_TRUE(host.manager.IsAllowed(u"dk_scientific"));
    EXPECT_FALSE(host.manager.IsAllowed(u"dk_greek"));
    EXPECT_EQ(host.window.loads, 1);
    // Three refreshes: one per toggle and one for the handler call.
    EXPECT_EQ(host.refreshes, 3);
}

TEST(StateChangePosterTest, AtMostOneMessageIsPendingAndARefusedPostIsForgotten) {
    int posts = 0;
    bool accept = false;
    StateChangePoster poster([&] {
        ++posts;
        return accept;
    });
    // The refused post still calls the function once, but leaves nothing pending.
    poster.PostStateChanged();
    EXPECT_FALSE(poster.Pending());  // refused: the next change tries again
    accept = true;
    // posts goes from 1 to 2 on this call. The next call finds a message pending and does not
    // post, so posts stays 2 until OnStateChangedMessage clears the pending state and the
    // following post makes it 3.
    poster.PostStateChanged();
    poster.PostStateChanged();
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(poster.Pending());
    poster.OnStateChangedMessage();
    poster.PostStateChanged();
    EXPECT_EQ(posts, 3);
}

TEST(StateChangePosterTest, ChangesFromManyThreadsPostOnce) {
    // Atomic because the post function runs on whichever thread gets to post.
    std::atomic<int> posts{0};
    StateChangePoster poster([&] {
        ++posts;
        return true;
    });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 1000; ++j) {
                poster.PostStateChanged();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Nothing ever clears the pending state, so 8000 calls from eight threads must yield a single
    // post; that needs the pending check and set to happen as one atomic step.
    EXPECT_EQ(posts.load(), 1);
}

TEST(LayerMayHaveBeenUsedTest, AnyActiveModeRefreshesTheDisplay) {
    using Mode = MaintainableLayerMode;
    const std::pair<Mode, bool> cases[] = {
        {Mode::Inactive, false}, {Mode::OneShot, true}, {Mode::Locked, true}};
    for (const auto& [mode, used] : cases) {
        // A default state with only Mode set, so the result depends on the mode alone.
        MaintainableLayerState state;
        state.Mode = mode;
        EXPECT_EQ(LayerMayHaveBeenUsed(state), used);
    }
}

TEST(CapsLockMemoryTest, OnlyAChangeRedrawsTheIcon) {
    CapsLockMemory memory;
    // Pairs of Caps Lock state and expected Changed result. The first false reports no change, so
    // the memory starts as off; after that, only a flip reports true.
    const std::pair<bool, bool> steps[] = {
        {false, false}, {true, true}, {true, false}, {false, true}};
    for (const auto& [state, changed] : steps) {
        EXPECT_EQ(memory.Changed(state), changed);
    }
}

}  // namespace
}  // namespace varlune::shell
