#pragma once
// Windows' input path for engine tests. Physical key events, and every record the engine sends
// with SendInput, go through the low-level keyboard hooks; the injected ones from inside
// SendInput, before it returns, as Windows does, with the injected flag, the record's extra
// information, and VK_PACKET for Unicode records. What no hook swallows reaches "Windows": its
// key state then answers GetKeyState and GetAsyncKeyState of the scripted Windows.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/windows/IKeyboardHookSystem.h"
#include "tests/engine/windows/fakes/FakeKeyboardHookSystem.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune::testing {

class FakeInputLoop {
  public:
    struct Delivered {
        LowLevelKeyEvent Event;
        std::uint64_t Message = 0;
        bool Swallowed = false;

        bool Injected() const { return (Event.Flags & LowLevelInjected) != 0; }
        bool KeyDown() const {
            return Message == WindowMessageKeyDown || Message == WindowMessageSysKeyDown;
        }
    };

    // Takes over the scripted SendInput's accepted records and the key-state answers.
    FakeInputLoop(FakeWin32Api& api, FakeKeyboardHookSystem& hooks);
    ~FakeInputLoop();
    FakeInputLoop(const FakeInputLoop&) = delete;
    FakeInputLoop& operator=(const FakeInputLoop&) = delete;

    // One physical key event (flags: LLKHF_EXTENDED or 0); true when a hook swallowed it.
    bool Physical(std::uint32_t virtualKey, std::uint32_t scanCode, bool keyDown,
                  std::uint32_t flags = 0);

    // Every event the hooks saw, physical and injected, in order.
    const std::vector<Delivered>& Events() const { return events_; }
    std::vector<Delivered> InjectedEvents() const;
    // The events that reached Windows (no hook swallowed them), without the Unicode ones.
    std::vector<Delivered> KeyEventsReachingWindows() const;
    // The Unicode units typed through VK_PACKET key-downs that reached Windows.
    std::u16string TypedText() const;
    void ClearEvents() { events_.clear(); }

    // Windows' key state as the events that reached it left it.
    bool IsDown(std::uint32_t virtualKey) const;
    bool IsToggled(std::uint32_t virtualKey) const;
    void SetToggled(std::uint32_t virtualKey, bool on);
    // Virtual keys held down, ascending; the side-less Shift, Ctrl and Alt are not listed.
    std::vector<std::uint32_t> KeysDown() const;

    // The virtual key Windows gives a scan-code record (its layout's); 0 unless set.
    std::function<std::uint32_t(std::uint32_t scanCode)> scanCodeToVirtualKey;

  private:
    bool Deliver(const LowLevelKeyEvent& event, bool keyDown);
    void Inject(std::span<const InputRecord> records);
    std::uint64_t MessageFor(std::uint32_t virtualKey, bool keyDown) const;

    FakeWin32Api& api_;
    FakeKeyboardHookSystem& hooks_;
    std::vector<Delivered> events_;
    std::array<bool, 256> down_{};
    std::array<bool, 256> toggled_{};
    std::uint32_t time_ = 50'000;
    int depth_ = 0;
};

}  // namespace varlune::testing
