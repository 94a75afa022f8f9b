/*
 * Shared fixture for key mapper tests. It holds a fake Win32 API whose key-state queries answer
 * from the fixture's own held set and toggle flags. It also holds a fake host, a settable clock
 * and a lazily built mapper over the embedded layout. Key, Down, Up, Tap and Hold update the held
 * set before handing each event to the mapper, so what the mapper reads back from Windows agrees
 * with what it is told. Record builders and Typed let tests compare what was sent through
 * SendInput.
 */
#pragma once
// A key mapper over the scripted Windows, with the real embedded layout, driven the way the
// keyboard hook drives it: modifier tracking first, then the decision.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/VirtualKeys.h"
#include "engine/windows/InjectionMarker.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/LayoutLoader.h"
#include "tests/engine/windows/ForegroundTestSupport.h"
#include "tests/engine/windows/fakes/FakeTypingHost.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune::testing {

// A function-local static, so the layout file is loaded once, on first use, and shared by every
// test after that.
inline const Layout& EmbeddedLayout() {
    static const Layout layout = LayoutLoader::Load("layout.json");
    return layout;
}

// The keys the tests press: Windows' keys, and the scan codes of this layout's keys, named after
// the character they type or their position.
namespace keys {
using namespace virtual_keys;
// Scan codes of the embedded layout's keys. They are named for what the layout types there, not
// for Windows' virtual keys at those positions.
inline constexpr std::uint32_t kScanA = 0x10, kScanZ = 0x11, kScanE = 0x12, kScanO = 0x18,
                               kScanCircumflex = 0x1A, kScanQ = 0x1E, kScanF = 0x21, kScanG = 0x22,
                               kScanC12 = 0x2B, kScanB10 = 0x35, kScanE01 = 0x02, kScanE02 = 0x03,
                               kScanE10 = 0x0B, kScanE12 = 0x0D;
}  // namespace keys

// Win32 SendInput flags: 4 is the Unicode flag and 2 the key-up flag, so a down is 4 and an up is
// 6. The unit goes in the scan field with vk 0. The last field carries the engine's injection
// marker.
inline InputRecord Unicode(char16_t unit, bool up) {
    return {0, unit, up ? 6u : 4u, 0, InjectionMarker()};
}
// 8 is the scan-code flag, with 2 added for a release. The key is identified by its scan code
// alone.
inline InputRecord ScanKey(std::uint16_t scan, bool up) {
    return {0, scan, up ? 10u : 8u, 0, InjectionMarker()};
}
// Flag bit 2 marks a release and bit 1 an extended key, for example Right Alt's press is
// VirtualKey(kVkRMenu, kScanMenu, false, true) with flags 1.
inline InputRecord VirtualKey(std::uint16_t vk, std::uint16_t scan, bool up,
                              bool extended = false) {
    return {vk, scan, (up ? 2u : 0u) | (extended ? 1u : 0u), 0, InjectionMarker()};
}

class KeyMapperFixture : public ::testing::Test {
  protected:
    KeyMapperFixture() {
        // -32768 is 0x8000, the high bit that GetAsyncKeyState sets for a key that is down. Every
        // key in held answers down and every other key answers 0.
        api.getAsyncKeyState.RespondWith(
            [this](int vk) -> std::int16_t { return held.count(vk) ? std::int16_t(-32768) : 0; });
        // GetKeyState's low bit is the toggle state. It is set only for Caps Lock or Num Lock, and
        // only when their flag is true.
        api.getKeyState.RespondWith([this](int vk) -> std::int16_t {
            return (vk == static_cast<int>(keys::kVkCapital) && capsToggle) ||
                           (vk == static_cast<int>(keys::kVkNumLock) && numLockToggle)
                       ? 1
                       : 0;
        });
    }

    // Built on first use, so a test can change the fakes or call mapper.reset() and get a new
    // mapper. The clock lambda reads now, so tests move time by assigning it.
    KeyMapper& Mapper() {
        if (!mapper) {
            mapper =
                std::make_unique<KeyMapper>(EmbeddedLayout(), api, host, [this] { return now; });
            // Counts each StateChanged notification so tests can check how many were raised.
            mapper->StateChanged.Add([this] { ++stateChanges; });
        }
        return *mapper;
    }

    // A foreground monitor whose window is in front with the given layout; forceOn / forceOff
    // rules give game mode and a suspended engine.
    void UseForeground(std::u16string process, KeyboardLayoutHandle layout,
                       bool secureInput = false) {
        // The monitor snapshots Windows when it is built, so the window, thread, layout and
        // secure-input answers are scripted before it is created.
        ShowWindow(api, 0x100, ReadableProcess(process, 77, {}, layout));
        api.getWindowThreadId.Always(7);
        api.getKeyboardLayout.Always(layout);
        api.isSecureInputFocused.Always(secureInput);
        monitor = std::make_unique<ForegroundMonitor>(api, host, [this] { return now; });
        Mapper().SetForegroundMonitor(monitor.get());
        // Gives the new monitor to the mapper and makes the mapper read the foreground at once, so
        // process rules such as forceOn apply before the next key.
        Mapper().OnForegroundChanged();
    }

    void EnableLayers() {
        // Turns the layer manager on with three named layers and puts a foreground into it, so
        // that layer switching is active for the test.
        Mapper().LayerManager().Configure(true, {u"dk_greek", u"dk_cyrillic", u"dk_scientific"},
                                          500);
        Mapper().LayerManager().SetForeground(10, 1, false);
    }

    // One key event as the hook hands it on.
    bool Key(std::uint32_t vk, std::uint32_t scan, bool down, std::uint32_t flags = 0) {
        // The held set changes first, so the key-state reads the mapper makes during this event
        // already see the key as down or up.
        if (down) {
            held.insert(static_cast<int>(vk));
        } else {
            held.erase(static_cast<int>(vk));
        }
        // Modifier tracking comes first and then the swallow decision, in the order the hook uses.
        // The true argument is passed on every event sent through the fixture.
        Mapper().UpdateModifiers(vk, scan, flags, down, true);
        return Mapper().HandleKey(vk, scan, flags, down);
    }
    bool Down(std::uint32_t vk, std::uint32_t scan, std::uint32_t flags = 0) {
        return Key(vk, scan, true, flags);
    }
    bool Up(std::uint32_t vk, std::uint32_t scan, std::uint32_t flags = 0) {
        return Key(vk, scan, false, flags);
    }
    // Key-down then key-up; the key-down's decision.
    bool Tap(std::uint32_t vk, std::uint32_t scan, std::uint32_t flags = 0) {
        const bool swallowed = Down(vk, scan, flags);
        Up(vk, scan, flags);
        return swallowed;
    }
    void Hold(std::uint32_t modifier) {
        using namespace keys;
        // Right Ctrl and Right Alt are the extended keys, so they get flag 1. Any modifier not
        // listed falls back to the Alt scan code.
        const bool extended = modifier == kVkRControl || modifier == kVkRMenu;
        const std::uint32_t scan = modifier == kVkLShift   ? kScanLShift
                                   : modifier == kVkRShift ? kScanRShift
                                   : modifier == kVkLControl || modifier == kVkRControl
                                       ? kScanControl
                                       : kScanMenu;
        Down(modifier, scan, extended ? 1 : 0);
    }

    // The text typed as Unicode records (key-downs).
    std::u16string Typed() const {
        std::u16string text;
        for (const InputRecord& r : api.SentRecords()) {
            // Comparing equal to the Unicode flag keeps only key-downs, because Unicode releases
            // also carry the key-up bit. Each typed unit is therefore counted once.
            if (r.Flags == KeyEventUnicode) {
                text.push_back(static_cast<char16_t>(r.ScanCode));
            }
        }
        return text;
    }

    FakeWin32Api api;
    FakeTypingHost host;
    std::set<int> held;
    bool capsToggle = false;
    // Num Lock starts on and Caps Lock off, which sets the toggle states that GetKeyState reports.
    bool numLockToggle = true;
    // Starting clock value that the mapper and monitor read through their lambdas.
    std::int64_t now = 1000;
    int stateChanges = 0;
    std::unique_ptr<ForegroundMonitor> monitor;
    std::unique_ptr<KeyMapper> mapper;
};

}  // namespace varlune::testing
