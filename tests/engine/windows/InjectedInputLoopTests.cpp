// The hook and the key mapper as one loop: what the engine sends comes back through the hook
// from inside SendInput, as under Windows, and must pass on untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/windows/InjectionMarker.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/KeyboardHook.h"
#include "tests/engine/windows/KeyMapperTestSupport.h"
#include "tests/engine/windows/fakes/FakeInputLoop.h"
#include "tests/engine/windows/fakes/FakeKeyboardHookSystem.h"
#include "tests/engine/windows/fakes/FakeTypingHost.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune::testing {
namespace {

using namespace keys;

struct Key {
    std::uint32_t vk;
    std::uint32_t scan;
};
constexpr Key kCtrl{kVkLControl, kScanControl};
constexpr Key kShift{kVkLShift, kScanLShift};
constexpr Key kCapsLock{kVkCapital, kScanCapital};
// Positions under a US Windows layout: this layout's a sits where Windows puts Q.
constexpr Key kKeyOfA{'Q', kScanA};
constexpr Key kKeyOfZ{'W', kScanZ};
constexpr Key kKeyOfE{'E', kScanE};
constexpr Key kKeyOfCircumflex{kVkOem4, kScanCircumflex};
constexpr Key kKeyOfAmpersand{'1', kScanE01};

enum class Act { Down, Up, RefuseNextSend, Pause, ReleaseInjectedKeys };
struct Step {
    Act act;
    Key key{};
};
Step D(Key key) {
    return {Act::Down, key};
}
Step U(Key key) {
    return {Act::Up, key};
}
constexpr Step kRefuseNextSend{Act::RefuseNextSend};
constexpr Step kPause{Act::Pause};
constexpr Step kReleaseInjectedKeys{Act::ReleaseInjectedKeys};

// A key event that reached Windows: virtual key, key-down.
using WindowsKey = std::pair<std::uint32_t, bool>;

// A real hook over a real key mapper, on a scripted Windows that feeds input back through the
// hook; one per case.
struct Loop {
    Loop() {
        mapper = std::make_unique<KeyMapper>(EmbeddedLayout(), api, host);
        hook = std::make_unique<KeyboardHook>(*mapper, hooks, host);
        hook->Install();
        mapper->KeyDecided.Add([this](const KeyDecision& d) { decided.push_back(d.ScanCode); });
        hook->RawKeyDown.Add([this](std::uint32_t scan) { rawKeyDowns.push_back(scan); });
        // As the tray does with the chord, but at once, from inside the hook.
        mapper->ToggleRequested.Add([this] {
            ++toggles;
            const bool suspend = !mapper->SuspendedByApplication();
            mapper->SetSuspendedByApplication(suspend);
            hook->SetSuspended(suspend);
        });
    }

    // The answers of the physical key events, in order.
    std::vector<bool> Run(const std::vector<Step>& steps) {
        std::vector<bool> answers;
        for (const Step& step : steps) {
            switch (step.act) {
                case Act::Down:
                case Act::Up:
                    physicalDowns += step.act == Act::Down ? 1 : 0;
                    answers.push_back(
                        loop.Physical(step.key.vk, step.key.scan, step.act == Act::Down));
                    break;
                case Act::RefuseNextSend:
                    api.sendInput.Push(0);
                    break;
                case Act::Pause:
                    mapper->SetSuspendedByApplication(true);
                    hook->SetSuspended(true);
                    break;
                case Act::ReleaseInjectedKeys:
                    mapper->ReleaseInjectedKeys();
                    break;
            }
        }
        return answers;
    }

    std::vector<WindowsKey> KeysReachingWindows() const {
        std::vector<WindowsKey> keys;
        for (const FakeInputLoop::Delivered& d : loop.KeyEventsReachingWindows()) {
            keys.emplace_back(d.Event.VirtualKey, d.KeyDown());
        }
        return keys;
    }
    std::size_t CountReachingWindows(WindowsKey key) const {
        const std::vector<WindowsKey> keys = KeysReachingWindows();
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), key));
    }

    // The engine's own events all went through untouched, and none was mapped: every key the
    // mapper decided or reported was a physical one.
    void ExpectOwnEventsPassedOnce() const {
        for (const FakeInputLoop::Delivered& d : loop.InjectedEvents()) {
            EXPECT_EQ(d.Event.ExtraInfo, InjectionMarker());
            EXPECT_FALSE(d.Swallowed) << "injected virtual key " << d.Event.VirtualKey;
        }
        EXPECT_LE(rawKeyDowns.size(), physicalDowns);
        EXPECT_LE(decided.size(), physicalDowns);
        EXPECT_TRUE(host.reported.empty());
    }

    FakeWin32Api api;
    FakeTypingHost host;
    FakeKeyboardHookSystem hooks;
    FakeInputLoop loop{api, hooks};
    std::unique_ptr<KeyMapper> mapper;
    std::unique_ptr<KeyboardHook> hook;
    std::vector<std::uint32_t> decided;
    std::vector<std::uint32_t> rawKeyDowns;
    std::size_t physicalDowns = 0;
    int toggles = 0;
};

TEST(InjectedInputLoop, OwnEventsComeBackThroughTheHookAndPassUntouched) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::u16string typed;                 // what Windows typed from the engine's Unicode input
        std::vector<WindowsKey> windowsKeys;  // the other key events that reached Windows
        std::vector<std::uint32_t> decided;   // scan codes of the decided key-downs
        int toggles = 0;
        // Injected input of other programs is then remapped: only the marker tells the
        // engine's own apart.
        bool remoteHostAgent = false;
    };
    const std::vector<Case> cases = {
        {"a letter", {D(kKeyOfA), U(kKeyOfA)}, u"a", {}, {kScanA}},
        {"a held letter types at each repeat",
         {D(kKeyOfA), D(kKeyOfA), U(kKeyOfA)},
         u"aa",
         {},
         {kScanA, kScanA}},
        {"a dead key then a letter",
         {D(kKeyOfCircumflex), U(kKeyOfCircumflex), D(kKeyOfE), U(kKeyOfE)},
         u"\u00EA",
         {},
         {kScanCircumflex, kScanE}},
        {"a translated Ctrl shortcut",
         {D(kCtrl), D(kKeyOfZ), U(kKeyOfZ), U(kCtrl)},
         u"",
         {{kVkLControl, true}, {'Z', true}, {'Z', false}, {kVkLControl, false}},
         {kScanControl, kScanZ}},
        {"a dead key then a letter while a remote-access agent runs",
         {D(kKeyOfCircumflex), U(kKeyOfCircumflex), D(kKeyOfE), U(kKeyOfE)},
         u"\u00EA",
         {},
         {kScanCircumflex, kScanE},
         0,
         true},
        {"a translated Ctrl shortcut while a remote-access agent runs",
         {D(kCtrl), D(kKeyOfZ), U(kKeyOfZ), U(kCtrl)},
         u"",
         {{kVkLControl, true}, {'Z', true}, {'Z', false}, {kVkLControl, false}},
         {kScanControl, kScanZ},
         0,
         true},
        {"the toggle chord turns the engine off, then on again",
         {D(kCtrl), D(kShift), D(kCapsLock), D(kCapsLock), U(kCapsLock), U(kShift), U(kCtrl),
          D(kKeyOfA), U(kKeyOfA), D(kCtrl), D(kShift), D(kCapsLock), U(kCapsLock), U(kShift),
          U(kCtrl), D(kKeyOfA), U(kKeyOfA)},
         u"a",
         {{kVkLControl, true},
          {kVkLShift, true},
          {kVkLShift, false},
          {kVkLControl, false},
          {'Q', true},
          {'Q', false},
          {kVkLControl, true},
          {kVkLShift, true},
          {kVkLShift, false},
          {kVkLControl, false}},
         {kScanControl, kScanLShift, kScanA},
         2},
        {"the chord lifts a shortcut key the engine holds down",
         {D(kCtrl), D(kKeyOfZ), D(kShift), D(kCapsLock), U(kCapsLock), U(kShift), U(kKeyOfZ),
          U(kCtrl)},
         u"",
         {{kVkLControl, true},
          {'Z', true},
          {kVkLShift, true},
          {'Z', false},
          {kVkLShift, false},
          {'W', false},
          {kVkLControl, false}},
         {kScanControl, kScanZ, kScanLShift},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop rig;
        rig.hook->SetRemoteHostAgentActive(c.remoteHostAgent);
        rig.Run(c.steps);
        EXPECT_EQ(rig.loop.TypedText(), c.typed);
        EXPECT_EQ(rig.KeysReachingWindows(), c.windowsKeys);
        EXPECT_EQ(rig.decided, c.decided);
        EXPECT_EQ(rig.toggles, c.toggles);
        EXPECT_TRUE(rig.loop.KeysDown().empty());
        EXPECT_FALSE(
            rig.loop.IsToggled(kVkCapital));  // the chord's Caps Lock never reached Windows
        rig.ExpectOwnEventsPassedOnce();
    }
}

// A refused auto-repeat must not make the engine forget the key its first press holds down.
TEST(InjectedInputLoop, RefusedRepeatOfAShortcutStillReleasesItsKey) {
    const std::vector<Step> pressAndRefusedRepeat = {D(kCtrl), D(kKeyOfZ), kRefuseNextSend,
                                                     D(kKeyOfZ)};
    struct Case {
        const char* name;
        std::vector<Step> release;
    };
    const std::vector<Case> cases = {
        {"key released before Ctrl", {U(kKeyOfZ), U(kCtrl)}},
        {"Ctrl released first", {U(kCtrl), U(kKeyOfZ)}},
        {"engine paused while the key is held", {kPause, U(kKeyOfZ), U(kCtrl)}},
        {"injected keys released while the key is held",
         {kReleaseInjectedKeys, U(kCtrl), U(kKeyOfZ)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop rig;
        const std::vector<bool> answers = rig.Run(pressAndRefusedRepeat);
        EXPECT_TRUE(answers.back()) << "the refused repeat keeps the first press's decision";
        ASSERT_TRUE(rig.loop.IsDown('Z'));
        rig.Run(c.release);
        EXPECT_TRUE(rig.loop.KeysDown().empty());
        EXPECT_EQ(rig.CountReachingWindows({'Z', false}), 1u);
        EXPECT_EQ(rig.CountReachingWindows({'W', true}), 0u);
        rig.ExpectOwnEventsPassedOnce();
    }
}

// What Windows would not take: a plain character goes to Windows as it is, a translated
// shortcut goes nowhere, since with Ctrl held the key is another shortcut there.
TEST(InjectedInputLoop, RefusedFirstPress) {
    struct Case {
        const char* name;
        Key key;
        bool withCtrl;
        bool keyReachesWindows;
    };
    const std::vector<Case> cases = {
        {"plain character", kKeyOfA, false, true},
        {"letter shortcut", kKeyOfZ, true, false},
        {"digit shortcut", kKeyOfAmpersand, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop rig;
        std::vector<Step> steps = {kRefuseNextSend, D(c.key), U(c.key)};
        if (c.withCtrl) {
            steps.insert(steps.begin(), D(kCtrl));
            steps.push_back(U(kCtrl));
        }
        const std::vector<bool> answers = rig.Run(steps);
        EXPECT_EQ(answers[c.withCtrl ? 1 : 0], !c.keyReachesWindows);
        EXPECT_EQ(rig.CountReachingWindows({c.key.vk, true}), c.keyReachesWindows ? 1u : 0u);
        EXPECT_TRUE(rig.loop.KeysDown().empty());
        ASSERT_EQ(rig.host.warnings.size(), 1u);
        EXPECT_EQ(rig.host.warnings[0].tag, "EmissionRefusee");
        rig.ExpectOwnEventsPassedOnce();
    }
}

}  // namespace
}  // namespace varlune::testing
