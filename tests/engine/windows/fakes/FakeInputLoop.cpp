#include "tests/engine/windows/fakes/FakeInputLoop.h"

#include <stdexcept>

#include "engine/core/VirtualKeys.h"

namespace varlune::testing {

using namespace virtual_keys;

namespace {

constexpr std::uint32_t kLowLevelUp = 0x80;
// Deeper than this, the engine is feeding its own input back to itself.
constexpr int kMaxNesting = 4;

}  // namespace

FakeInputLoop::FakeInputLoop(FakeWin32Api& api, FakeKeyboardHookSystem& hooks)
    : api_(api), hooks_(hooks) {
    api_.acceptedInputSink = [this](std::span<const InputRecord> records) { Inject(records); };
    api_.getAsyncKeyState.RespondWith([this](int vk) -> std::int16_t {
        return IsDown(static_cast<std::uint32_t>(vk)) ? std::int16_t(-32768) : std::int16_t(0);
    });
    api_.getKeyState.RespondWith([this](int vk) -> std::int16_t {
        const auto key = static_cast<std::uint32_t>(vk);
        return static_cast<std::int16_t>((IsDown(key) ? 0x8000 : 0) | (IsToggled(key) ? 1 : 0));
    });
}

FakeInputLoop::~FakeInputLoop() {
    api_.acceptedInputSink = nullptr;
}

bool FakeInputLoop::Physical(std::uint32_t virtualKey, std::uint32_t scanCode, bool keyDown,
                             std::uint32_t flags) {
    const std::uint32_t up = keyDown ? 0 : kLowLevelUp;
    return Deliver({virtualKey, scanCode, (flags & LowLevelExtended) | up, ++time_, 0}, keyDown);
}

void FakeInputLoop::Inject(std::span<const InputRecord> records) {
    if (depth_ >= kMaxNesting) {
        throw std::logic_error("injected input keeps coming back through the hook");
    }
    ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    for (const InputRecord& record : records) {
        const bool keyDown = (record.Flags & KeyEventKeyUp) == 0;
        std::uint32_t virtualKey = record.VirtualKey;
        if ((record.Flags & KeyEventUnicode) != 0) {
            virtualKey = kVkPacket;
        } else if ((record.Flags & KeyEventScanCode) != 0) {
            virtualKey = scanCodeToVirtualKey ? scanCodeToVirtualKey(record.ScanCode) : 0;
        }
        const std::uint32_t flags = LowLevelInjected |
                                    ((record.Flags & KeyEventExtendedKey) ? LowLevelExtended : 0) |
                                    (keyDown ? 0 : kLowLevelUp);
        const std::uint32_t time = record.Time != 0 ? record.Time : ++time_;
        Deliver({virtualKey, record.ScanCode, flags, time, record.ExtraInfo}, keyDown);
    }
}

bool FakeInputLoop::Deliver(const LowLevelKeyEvent& event, bool keyDown) {
    const std::uint64_t message = MessageFor(event.VirtualKey, keyDown);
    const std::size_t index = events_.size();
    events_.push_back({event, message, false});
    const bool swallowed = hooks_.DeliverToChain(0, message, event);
    events_[index].Swallowed = swallowed;
    const std::uint32_t vk = event.VirtualKey;
    if (!swallowed && vk != kVkPacket && vk < down_.size()) {
        if (keyDown && !down_[vk]) {
            toggled_[vk] = !toggled_[vk];
        }
        down_[vk] = keyDown;
    }
    return swallowed;
}

std::uint64_t FakeInputLoop::MessageFor(std::uint32_t virtualKey, bool keyDown) const {
    // Alt held without Ctrl, or Alt itself, makes the system key messages.
    const bool alt = IsDown(kVkMenu) || virtualKey == kVkMenu || virtualKey == kVkLMenu ||
                     virtualKey == kVkRMenu;
    if (alt && !IsDown(kVkControl)) {
        return keyDown ? WindowMessageSysKeyDown : WindowMessageSysKeyUp;
    }
    return keyDown ? WindowMessageKeyDown : WindowMessageKeyUp;
}

std::vector<FakeInputLoop::Delivered> FakeInputLoop::InjectedEvents() const {
    std::vector<Delivered> injected;
    for (const Delivered& delivered : events_) {
        if (delivered.Injected()) {
            injected.push_back(delivered);
        }
    }
    return injected;
}

std::vector<FakeInputLoop::Delivered> FakeInputLoop::KeyEventsReachingWindows() const {
    std::vector<Delivered> reached;
    for (const Delivered& delivered : events_) {
        if (!delivered.Swallowed && delivered.Event.VirtualKey != kVkPacket) {
            reached.push_back(delivered);
        }
    }
    return reached;
}

std::u16string FakeInputLoop::TypedText() const {
    std::u16string text;
    for (const Delivered& delivered : events_) {
        if (!delivered.Swallowed && delivered.Event.VirtualKey == kVkPacket &&
            delivered.KeyDown()) {
            text.push_back(static_cast<char16_t>(delivered.Event.ScanCode));
        }
    }
    return text;
}

bool FakeInputLoop::IsDown(std::uint32_t virtualKey) const {
    auto any = [this](std::uint32_t left, std::uint32_t right) {
        return down_[left] || down_[right];
    };
    switch (virtualKey) {
        case kVkShift:
            return down_[kVkShift] || any(kVkLShift, kVkRShift);
        case kVkControl:
            return down_[kVkControl] || any(kVkLControl, kVkRControl);
        case kVkMenu:
            return down_[kVkMenu] || any(kVkLMenu, kVkRMenu);
        default:
            return virtualKey < down_.size() && down_[virtualKey];
    }
}

bool FakeInputLoop::IsToggled(std::uint32_t virtualKey) const {
    return virtualKey < toggled_.size() && toggled_[virtualKey];
}

void FakeInputLoop::SetToggled(std::uint32_t virtualKey, bool on) {
    if (virtualKey < toggled_.size()) {
        toggled_[virtualKey] = on;
    }
}

std::vector<std::uint32_t> FakeInputLoop::KeysDown() const {
    std::vector<std::uint32_t> keys;
    for (std::uint32_t vk = 0; vk < down_.size(); ++vk) {
        if (down_[vk] && (vk < kVkShift || vk > kVkMenu)) {
            keys.push_back(vk);
        }
    }
    return keys;
}

}  // namespace varlune::testing
