/*
 * Tests the keyboard hook on top of a real key mapper and the embedded layout, with Windows
 * scripted through fakes. Each test builds the hook with Start after setting the host's shortcuts
 * and switches. Events then go through OnHookCall with rising timestamps, and a held set drives
 * GetAsyncKeyState. Counters attached to the hook's and mapper's signals record requests for
 * toggle, search, on-screen keyboard and layout checks, and RawKeyDown collects reported scan
 * codes. The tests cover which events are mapped or passed, the chord and shortcut rules, held-key
 * release, hook installation and fault reporting.
 */
#include "engine/windows/KeyboardHook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/LayoutLoader.h"
#include "tests/engine/windows/ForegroundTestSupport.h"
#include "tests/engine/windows/fakes/FakeKeyboardHookSystem.h"
#include "tests/engine/windows/fakes/FakeTypingHost.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune {
namespace {

using testing::FakeKeyboardHookSystem;
using testing::FakeTypingHost;
using testing::FakeWin32Api;

using namespace virtual_keys;

// A key as the hook sees it: a Windows virtual key plus the scan code of its position.
struct Key {
    std::uint32_t vk;
    std::uint32_t scan;
};
constexpr Key LeftShift{kVkLShift, kScanLShift};
constexpr Key LeftCtrl{kVkLControl, kScanControl};
constexpr Key LeftAlt{kVkLMenu, kScanMenu};
constexpr Key CapsLock{kVkCapital, kScanCapital};
// Key positions under a US Windows layout: this layout's a sits where Windows puts Q.
constexpr Key KeyOfA{'Q', 0x10};
// The key that Windows calls A sits at this layout's q position, so it is not the key that types a
// here.
constexpr Key KeyOfQ{'A', 0x1E};
constexpr Key KeyOfF{'F', 0x21};

// The hook over a real key mapper and the embedded layout, on a scripted Windows that holds
// down exactly the keys the test pressed.
class KeyboardHookTest : public ::testing::Test {
  protected:
    // GetAsyncKeyState answers 0x8000, the down bit, only for keys in held_.
    KeyboardHookTest() : layout_(LayoutLoader::Load("layout.json")) {
        api_.getAsyncKeyState.RespondWith([this](int vk) -> std::int16_t {
            return held_.count(vk) != 0 ? static_cast<std::int16_t>(0x8000) : 0;
        });
    }

    // Shortcuts and switches of the host are read here: set them first.
    void Start() {
        // The hook goes first because it was built over *mapper_, and the monitor goes last so the
        // old mapper is not left pointing at it. Every call rebuilds from scratch, which is how
        // host settings changed in between take effect.
        hook_.reset();
        mapper_.reset();
        monitor_.reset();
        mapper_ = std::make_unique<KeyMapper>(layout_, api_, host_);
        hook_ = std::make_unique<KeyboardHook>(*mapper_, system_, host_);
        mapper_->ToggleRequested.Add([this] { ++toggles_; });
        hook_->SearchRequested.Add([this] { ++searches_; });
        hook_->VirtualKeyboardRequested.Add([this] { ++keyboards_; });
        hook_->LayoutMayHaveChanged.Add([this] { ++layoutChecks_; });
        hook_->RawKeyDown.Add([this](std::uint32_t scan) { rawKeys_.push_back(scan); });
    }

    bool Send(std::uint64_t message, Key key, std::uint32_t flags = 0, std::uintptr_t extra = 0,
              int code = 0) {
        // time_ is incremented before use, so each event has its own rising timestamp and the
        // latest one is always in time_. Code 0 is the usual action code of a hook call.
        return hook_->OnHookCall(code, message, {key.vk, key.scan, flags, ++time_, extra});
    }
    bool Down(Key key, std::uint32_t flags = 0, std::uintptr_t extra = 0) {
        held_.insert(static_cast<int>(key.vk));
        return Send(WindowMessageKeyDown, key, flags, extra);
    }
    bool Up(Key key, std::uint32_t flags = 0, std::uintptr_t extra = 0) {
        held_.erase(static_cast<int>(key.vk));
        return Send(WindowMessageKeyUp, key, flags, extra);
    }
    // Down and up; true when either was swallowed.
    bool Tap(Key key) {
        // Both halves are always sent, so the key-up is delivered even when the key-down is
        // swallowed.
        const bool down = Down(key);
        const bool up = Up(key);
        return down || up;
    }

    // A foreground monitor whose snapshot reports a password field, or not.
    void PutForeground(bool secureInput) {
        // The monitor reads this window when it is built, so the window and secure-input answer
        // are scripted first. It must be called after Start, which replaced mapper_.
        testing::ShowWindow(api_, 0x100, testing::ReadableProcess(u"notepad.exe", 77));
        api_.isSecureInputFocused.Always(secureInput);
        monitor_ = std::make_unique<ForegroundMonitor>(api_, host_);
        mapper_->SetForegroundMonitor(monitor_.get());
    }

    Layout layout_;
    FakeWin32Api api_;
    FakeTypingHost host_;
    FakeKeyboardHookSystem system_;
    std::unique_ptr<ForegroundMonitor> monitor_;
    std::unique_ptr<KeyMapper> mapper_;
    std::unique_ptr<KeyboardHook> hook_;
    std::set<int> held_;
    std::uint32_t time_ = 1'000;
    int toggles_ = 0;
    int searches_ = 0;
    int keyboards_ = 0;
    int layoutChecks_ = 0;
    std::vector<std::uint32_t> rawKeys_;
};

// Flag 0x10 marks an injected event. The engine's own marker in the extra field always passes,
// even with a remote agent active. Another program's injected key also passes, and so does a
// packet key carrying Unicode. With a remote agent active, an injected key that has no marker is
// remapped. A negative code passes, but its tick is still recorded.
TEST_F(KeyboardHookTest, LetsThroughWhatItMustNotTouch) {
    struct Case {
        const char* what;
        int code;
        Key key;
        std::uint32_t flags;
        bool ownMarker;
        bool remoteAgent;
        bool swallowed;
        bool mapped;  // reached the mapper: RawKeyDown and the mapped text
    };
    const std::vector<Case> cases = {
        {"a physical key of the layout is mapped", 0, KeyOfA, 0, false, false, true, true},
        {"the engine's own input", 0, KeyOfA, 0x10, true, false, false, false},
        {"the engine's own input, even for a remote agent", 0, KeyOfA, 0x10, true, true, false,
         false},
        {"Unicode input of another program", 0, {kVkPacket, 0}, 0x10, false, true, false, false},
        {"another program's injected key", 0, KeyOfA, 0x10, false, false, false, false},
        {"a remote agent's injected key is remapped", 0, KeyOfA, 0x10, false, true, true, true},
        {"a negative hook code", -1, KeyOfA, 0, false, false, false, false},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rawKeys_.clear();
        api_.sendInput.ClearCalls();
        // 0x1234 is just an extra value that is not the engine's marker.
        hook_->SetRemoteHostAgentActive(c.remoteAgent);
        // The fake clock moves each case, so LastEventTick equal to the new tick proves the event
        // was seen, including one with a negative code.
        system_.tick += 10;
        const std::uintptr_t extra = c.ownMarker ? InjectionMarker() : 0x1234;
        EXPECT_EQ(Send(WindowMessageKeyDown, c.key, c.flags, extra, c.code), c.swallowed);
        Send(WindowMessageKeyUp, c.key, c.flags, extra, c.code);
        EXPECT_EQ(rawKeys_.size(), c.mapped ? 1u : 0u);
        EXPECT_EQ(api_.sendInput.CallCount() != 0, c.mapped);
        EXPECT_EQ(hook_->LastEventTick(), system_.tick);  // every call is heard
    }
}

// Ctrl+Shift+Caps Lock is the toggle. Its press, its auto-repeats and its release are all
// swallowed, while a single request is raised and Caps Lock's state is left as it was. Because
// Caps Lock joined in, the bare Ctrl+Shift release does not count as a layout change.
TEST_F(KeyboardHookTest, ToggleChordIsOneRequestAndKeepsCapsLockFromWindows) {
    Start();
    Down(LeftCtrl);
    Down(LeftShift);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Down(CapsLock)) << "press " << i;  // the first and its auto-repeats
    }
    EXPECT_TRUE(Up(CapsLock));
    Up(LeftShift);
    Up(LeftCtrl);
    EXPECT_EQ(toggles_, 1);
    EXPECT_FALSE(mapper_->IsCapsLockOn());
    EXPECT_EQ(layoutChecks_, 0);  // Caps Lock used the chord

    // Without Ctrl and Shift, Caps Lock passes untouched and raises no toggle.
    EXPECT_FALSE(Tap(CapsLock));  // alone, it is Windows' again
    EXPECT_EQ(toggles_, 1);
}

// In every case the hook is suspended and remapping is off. The cases differ in the mapper's
// SetSuspendedByApplication flag and the keep-shortcuts switch. The chord is swallowed and counted
// only when toggles is 1. In all three cases the key of a then passes unmapped and unreported.
TEST_F(KeyboardHookTest, WhileSuspendedOnlyAUsersPauseKeepsTheToggleChord) {
    struct Case {
        const char* what;
        bool pausedByUser;
        bool keepShortcuts;
        int toggles;
        bool capsSwallowed;
    };
    const std::vector<Case> cases = {
        {"paused by the user: the chord ends the pause", true, false, 1, true},
        {"suspended for the application in front: keys pass", false, false, 0, false},
        {"forced off by the user's rule: shortcuts and toggle kept", false, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        toggles_ = 0;
        rawKeys_.clear();
        mapper_->SetSuspendedByApplication(c.pausedByUser);
        hook_->SetSuspended(true);
        hook_->SetRemappingEnabled(false);
        hook_->SetKeepShortcutsWhileSuspended(c.keepShortcuts);

        EXPECT_FALSE(Down(LeftCtrl));
        EXPECT_FALSE(Down(LeftShift));
        EXPECT_EQ(Down(CapsLock), c.capsSwallowed);
        // An auto-repeat gets the same decision as the first press, and so does the release.
        EXPECT_EQ(Down(CapsLock), c.capsSwallowed);  // auto-repeat
        EXPECT_EQ(Up(CapsLock), c.capsSwallowed);
        Up(LeftShift);
        Up(LeftCtrl);
        EXPECT_EQ(toggles_, c.toggles);

        api_.sendInput.ClearCalls();
        EXPECT_FALSE(Tap(KeyOfA));
        EXPECT_EQ(api_.sendInput.CallCount(), 0u);
        EXPECT_TRUE(rawKeys_.empty());
    }
}

// Ctrl and Shift pressed and released with nothing else raises LayoutMayHaveChanged once,
// whichever was pressed first. A letter in between cancels it. When Alt joins, the chord ends as
// Alt goes down, so the count is 1 before Ctrl or Shift is released.
TEST_F(KeyboardHookTest, BareCtrlShiftReleasedMeansTheLayoutMayHaveChanged) {
    struct Step {
        bool down;
        Key key;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int raised;
    };
    const std::vector<Case> cases = {
        {"Ctrl then Shift, released",
         {{true, LeftCtrl}, {true, LeftShift}, {false, LeftShift}, {false, LeftCtrl}},
         1},
        {"Shift then Ctrl, released",
         {{true, LeftShift}, {true, LeftCtrl}, {false, LeftCtrl}, {false, LeftShift}},
         1},
        {"Ctrl + Shift + A",
         {{true, LeftCtrl},
          {true, LeftShift},
          {true, KeyOfQ},
          {false, KeyOfQ},
          {false, LeftShift},
          {false, LeftCtrl}},
         0},
        {"Ctrl + Shift + Alt is not the bare chord",
         {{true, LeftCtrl}, {true, LeftShift}, {true, LeftAlt}, {false, LeftAlt}},
         1},
        {"Ctrl alone", {{true, LeftCtrl}, {false, LeftCtrl}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        layoutChecks_ = 0;
        for (const Step& s : c.steps) {
            // Each step is applied as given: a press with Down, a release with Up.
            s.down ? Down(s.key) : Up(s.key);
        }
        // The chord ends with its first release (for the Alt case: when Alt joins in).
        EXPECT_EQ(layoutChecks_, c.raised);
        // Loops over a copy because Up erases from held_. Keys still down are released so the next
        // case starts with nothing held.
        for (int vk : std::set<int>(held_)) {
            Up({static_cast<std::uint32_t>(vk), 0});
        }
    }
}

// Modifier set 3 is Ctrl+Shift, and vk 0 leaves a shortcut unset. Shortcuts match the key that
// types the letter in this layout, not Windows' letter. A shortcut on Caps Lock is dropped, and
// when two are identical the search wins. In a password field no shortcut fires.
TEST_F(KeyboardHookTest, ShortcutsFollowThisLayoutsKeys) {
    struct Case {
        const char* what;
        std::uint32_t searchVk;
        int searchSet;
        std::uint32_t keyboardVk;
        int keyboardSet;
        bool secureInput;
        Key key;
        int searches;
        int keyboards;
    };
    const std::vector<Case> cases = {
        {"the key that types a, wherever Windows puts A", 'A', 3, 0, 3, false, KeyOfA, 1, 0},
        {"Windows' A key is not this layout's a", 'A', 3, 0, 3, false, KeyOfQ, 0, 0},
        {"the on-screen keyboard", 'A', 3, 'F', 3, false, KeyOfF, 0, 1},
        {"the same shortcut twice: only the search", 'F', 3, 'F', 3, false, KeyOfF, 1, 0},
        {"Caps Lock is the toggle's", kVkCapital, 3, 'F', 3, false, KeyOfF, 0, 1},
        {"an invalid set reads as Ctrl + Shift", 'F', 1, 0, 3, false, KeyOfF, 1, 0},
        {"another set does not match Ctrl + Shift", 'F', 5, 0, 3, false, KeyOfF, 0, 0},
        {"withheld in a password field", 'F', 3, 0, 3, true, KeyOfF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.searchVk = c.searchVk;
        host_.searchModifiers = c.searchSet;
        host_.virtualKeyboardVk = c.keyboardVk;
        host_.virtualKeyboardModifiers = c.keyboardSet;
        Start();
        PutForeground(c.secureInput);
        searches_ = 0;
        keyboards_ = 0;
        rawKeys_.clear();

        Down(LeftCtrl);
        Down(LeftShift);
        // Ctrl and Shift were reported as raw key-downs too, so the list is cleared again to count
        // only the tested key.
        rawKeys_.clear();
        // A shortcut's key is consumed with its repeats and key-up; any other goes to mapping.
        if (c.searches + c.keyboards > 0) {
            EXPECT_TRUE(Down(c.key));
            EXPECT_TRUE(Down(c.key)) << "auto-repeat";
            EXPECT_TRUE(Up(c.key));
            EXPECT_TRUE(rawKeys_.empty());
        } else {
            Down(c.key);
            Up(c.key);
            // In a password field the key is mapped but not reported.
            EXPECT_EQ(rawKeys_.size(), c.secureInput ? 0u : 1u);
        }
        Up(LeftShift);
        Up(LeftCtrl);
        EXPECT_EQ(searches_, c.searches);
        EXPECT_EQ(keyboards_, c.keyboards);
    }
}

// RefreshShortcuts applies the host's current settings to the running hook without calling Start.
// A vk of 0 in the expected pair means the shortcut is disabled. Sets 1 and 9 are treated as set
// 3. The keyboard shortcut is dropped only when both key and set equal the search shortcut's.
TEST_F(KeyboardHookTest, RefreshShortcutsDisablesDuplicatesAndCapsLock) {
    struct Case {
        const char* what;
        std::uint32_t searchVk, keyboardVk;
        int searchSet, keyboardSet;
        KeyboardHook::Shortcut search, keyboard;
    };
    const std::vector<Case> cases = {
        {"as the host says", 'F', 'K', 5, 6, {'F', 5}, {'K', 6}},
        {"invalid sets read as Ctrl + Shift", 'F', 'K', 1, 9, {'F', 3}, {'K', 3}},
        {"identical shortcuts keep the search", 'F', 'F', 3, 3, {'F', 3}, {0, 3}},
        {"the same key with other sets stays", 'F', 'F', 3, 5, {'F', 3}, {'F', 5}},
        {"Caps Lock is disabled", kVkCapital, kVkCapital, 3, 5, {0, 3}, {0, 5}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.searchVk = c.searchVk;
        host_.virtualKeyboardVk = c.keyboardVk;
        host_.searchModifiers = c.searchSet;
        host_.virtualKeyboardModifiers = c.keyboardSet;
        hook_->RefreshShortcuts();
        EXPECT_EQ(hook_->SearchShortcut(), c.search);
        EXPECT_EQ(hook_->VirtualKeyboardShortcut(), c.keyboard);
    }
}

TEST_F(KeyboardHookTest, ReleasedHeldKeysStartAfreshAtTheirNextKeyDown) {
    struct Case {
        const char* what;
        // When set, the key is released only if it went down at or before the switch's time.
        // Without a value, every key is released.
        std::optional<std::int64_t> releaseOffset;  // from the key's down time; none: all keys
        int searches;
    };
    const std::vector<Case> cases = {
        {"held since before the switch", 5, 2},
        {"held since the switch's moment", 0, 2},
        {"pressed after the switch", -5, 1},
        {"every key", std::nullopt, 2},
    };
    host_.searchVk = 'F';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        searches_ = 0;
        Down(LeftCtrl);
        Down(LeftShift);
        Down(KeyOfF);
        // Send incremented time_ just before the F press, so time_ now holds that press's
        // timestamp exactly.
        const std::uint32_t downTime = time_;
        if (c.releaseOffset) {
            // Worked example: offset 5 or 0 places the switch at or after the press, so F is
            // forgotten. Its next press is then new and searches a second time, giving 2. Offset
            // -5 places the switch before the press, so F is kept. The next press is then an
            // auto-repeat and the count stays at 1.
            hook_->ReleaseHeldKeys(static_cast<std::uint32_t>(downTime + *c.releaseOffset));
        } else {
            hook_->ReleaseHeldKeys();
        }
        Down(KeyOfF);  // a first press again only when forgotten
        EXPECT_EQ(searches_, c.searches);
        Up(KeyOfF);
        Up(LeftShift);
        Up(LeftCtrl);
    }
}

// Install returns the existing handle while a hook is set. Reinstall sets a new hook before
// removing the old one, and events seen through both hooks in that window are counted once. A
// refused reinstall keeps the old hook with a warning. After Dispose it fails with a second
// warning, and Install throws.
TEST_F(KeyboardHookTest, InstallAndReinstall) {
    Start();
    const KeyboardHookHandle first = hook_->Install();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(hook_->Install(), first);  // already installed

    // While both hooks are set, Windows may deliver one event through each.
    int rawDowns = 0;
    hook_->RawKeyDown.Add([&](std::uint32_t) { ++rawDowns; });
    // Runs while the new and old hooks are both set. The same key-down and key-up go through each
    // hook, and 0x80 marks the key-up's flags as a release.
    system_.onDeliverPending = [&] {
        const LowLevelKeyEvent event{'F', 0x21, 0, 5'000, 0};
        const std::vector<KeyboardHookHandle> hooks = system_.ActiveHooks();
        ASSERT_EQ(hooks.size(), 2u);
        for (KeyboardHookHandle h : hooks) {
            system_.Deliver(h, 0, WindowMessageKeyDown, event);
        }
        for (KeyboardHookHandle h : hooks) {
            system_.Deliver(h, 0, WindowMessageKeyUp, {'F', 0x21, 0x80, 5'010, 0});
        }
    };
    EXPECT_TRUE(hook_->Reinstall());
    EXPECT_EQ(rawDowns, 1);
    EXPECT_EQ(system_.deliverCalls, 1);
    EXPECT_EQ(system_.unhooked, std::vector<KeyboardHookHandle>{first});
    const KeyboardHookHandle second = hook_->Handle();
    EXPECT_NE(second, first);

    // Outside a re-install, two identical events are two events.
    rawDowns = 0;
    for (int i = 0; i < 2; ++i) {
        // The same timestamp twice on one hook, outside a re-install, counts as two key-downs.
        system_.Deliver(second, 0, WindowMessageKeyDown, {'F', 0x21, 0, 6'000, 0});
    }
    EXPECT_EQ(rawDowns, 2);

    // The fake now refuses to set a hook. Reinstall still reports success because the previous
    // hook stays active.
    system_.refuse = true;
    EXPECT_TRUE(hook_->Reinstall());
    EXPECT_EQ(hook_->Handle(), second);
    hook_->Dispose();
    EXPECT_EQ(system_.ActiveHooks().size(), 0u);
    // With no hook left to keep, a refused reinstall fails.
    EXPECT_FALSE(hook_->Reinstall());
    ASSERT_EQ(host_.warnings.size(), 2u);
    EXPECT_EQ(host_.warnings[0].tag, "HookReinstallFailed");
    EXPECT_EQ(host_.warnings[0].text, u"SetWindowsHookEx returned NULL; keeping previous hook");
    EXPECT_EQ(host_.warnings[1].text, u"SetWindowsHookEx returned NULL; no hook installed");

    try {
        hook_->Install();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Impossible d'installer le hook clavier.");
    }
}

TEST_F(KeyboardHookTest, AFaultInTheCallbackIsReportedAndTheEventPasses) {
    Start();
    // A message value that does not fit in 32 bits makes the callback fail. The fault is reported
    // under the callback's tag, and the event passes rather than being swallowed.
    EXPECT_FALSE(Send(0x1'0000'0100ull, KeyOfA));  // a message code beyond 32 bits
    ASSERT_EQ(host_.reported.size(), 1u);
    EXPECT_EQ(host_.reported[0].tag, "KeyboardHook.HookCallback");

    hook_->RawKeyDown.Add([](std::uint32_t) { throw std::runtime_error("subscriber"); });
    // The throwing subscriber's error is reported under its own tag, and the key is still mapped
    // and swallowed.
    EXPECT_TRUE(Down(KeyOfA));  // a failing subscriber does not stop the mapping
    EXPECT_EQ(host_.reported.back().tag, "KeyboardHook.RawKeyDown");
}

// AnyKeyPressedSinceLastCheck asks about every key from 8 to 254 without stopping at the first
// hit, 247 calls in all, so each key's pressed-since-last-call bit is read and cleared. The low
// bit 1 means pressed since the last check. 0x8000 alone means held down but not newly pressed, so
// the answer is false.
TEST(KeyboardHookStaticTest, AnyKeyPressedAsksEveryKey) {
    FakeWin32Api api;
    api.getAsyncKeyState.RespondWith(
        [](int vk) -> std::int16_t { return vk == static_cast<int>(kVkA) ? 1 : 0; });
    EXPECT_TRUE(KeyboardHook::AnyKeyPressedSinceLastCheck(api));
    EXPECT_EQ(api.getAsyncKeyState.CallCount(), 247u);  // 8 to 254, each bit consumed
    EXPECT_EQ(std::get<0>(api.getAsyncKeyState.Calls().front()), static_cast<int>(kVkBack));

    api.getAsyncKeyState.Always(static_cast<std::int16_t>(0x8000));  // held, not newly pressed
    EXPECT_FALSE(KeyboardHook::AnyKeyPressedSinceLastCheck(api));
}

}  // namespace
}  // namespace varlune
