/*
 * Tests LayerDisplay against FakeDisplayHost, which answers capability and state queries from
 * public fields and writes each display action to a log. Refresh updates the tooltip, then the
 * layer indicator, then the virtual keyboard, and redraws the tray icon first only when Caps Lock
 * has changed. The indicator is suppressed in password fields and while the display is inactive. A
 * separate test checks how VirtualKeyboardModifiersFor hides held modifiers during secure input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/LayerDisplay.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using Log = std::vector<std::string>;

class FakeDisplayHost final : public ILayerDisplayHost {
  public:
    bool HasKeyMapper() override { return mapper; }
    EngineModifierView Modifiers() override { return view; }
    void UpdateTrayIcon() override { log.push_back("icon"); }
    void RefreshTooltip() override { log.push_back("tooltip"); }
    bool HasLayerIndicator() override { return indicator; }
    MaintainableLayerState ForegroundLayerState() override { return layer; }
    bool ProbeReportsPasswordField() override { return password; }
    bool IsEffectivelyActive() override { return active; }
    void UpdateLayerIndicator(const MaintainableLayerState& state, bool suppress) override {
        // Logs "state" only when the passed state has the host's mode, so a wrong state shows up
        // as "?".
        log.push_back(std::string("indicator ") + (state.Mode == layer.Mode ? "state" : "?") +
                      (suppress ? " suppressed" : ""));
    }
    bool HasVirtualKeyboard() override { return keyboard; }
    void SetVirtualKeyboardModifiers(const VirtualKeyboardModifiers& given) override {
        log.push_back("keyboard");
        modifiers = given;
    }

    Log log;
    bool mapper = true;
    bool indicator = true;
    bool keyboard = true;
    bool password = false;
    bool active = true;
    EngineModifierView view;
    MaintainableLayerState layer;
    VirtualKeyboardModifiers modifiers;
};

TEST(VirtualKeyboardModifiersTest, APasswordFieldShowsNothingHeldButCapsLock) {
    EngineModifierView view{false, true, true, true, true, true, u"dk_greek"};
    EXPECT_EQ(VirtualKeyboardModifiersFor(view),
              (VirtualKeyboardModifiers{true, true, true, true, true, u"dk_greek"}));
    // With secureInput set, the held modifiers and the dead key are cleared and only Caps Lock is
    // kept.
    view.secureInput = true;
    EXPECT_EQ(VirtualKeyboardModifiersFor(view),
              (VirtualKeyboardModifiers{false, false, false, false, true, std::nullopt}));
}

TEST(LayerDisplayTest, RefreshRedrawsTheIconOnlyWhenCapsLockMoved) {
    testing::ProcessLogCapture capture;
    FakeDisplayHost host;
    LayerDisplay display(host);
    // Caps Lock starts off, which the display treats as unchanged, so no icon is drawn.
    display.Refresh();
    EXPECT_EQ(host.log, (Log{"tooltip", "indicator state", "keyboard"}));
    host.log.clear();
    host.view.capsLock = true;
    display.Refresh();
    // The second Refresh with Caps Lock still on draws no icon, because the change is seen only
    // once.
    display.Refresh();
    EXPECT_EQ(host.log, (Log{"icon", "tooltip", "indicator state", "keyboard", "tooltip",
                             "indicator state", "keyboard"}));
    EXPECT_TRUE(host.modifiers.capsLock);
}

TEST(LayerDisplayTest, TheIndicatorIsSuppressedInPasswordFieldsAndWhileInactive) {
    struct Case {
        bool mapper;
        bool indicator;
        bool keyboard;
        bool password;
        bool active;
        Log expected;
    };
    // Without a key mapper Refresh stops after the tooltip, while a missing indicator or virtual
    // keyboard skips only that step.
    const Case cases[] = {
        {true, true, true, true, true, {"tooltip", "indicator state suppressed", "keyboard"}},
        {true, true, true, false, false, {"tooltip", "indicator state suppressed", "keyboard"}},
        {true, false, true, false, true, {"tooltip", "keyboard"}},
        {true, true, false, false, true, {"tooltip", "indicator state"}},
        {false, true, true, false, true, {"tooltip"}},
    };
    for (const auto& c : cases) {
        FakeDisplayHost host;
        host.mapper = c.mapper;
        host.indicator = c.indicator;
        host.keyboard = c.keyboard;
        host.password = c.password;
        host.active = c.active;
        LayerDisplay(host).Refresh();
        EXPECT_EQ(host.log, c.expected);
    }
}

}  // namespace
}  // namespace varlune::shell
